#pragma once
// The spelling dictionary a test chooses (a folder of its own and a language), and the program's
// own choice again once the test ends; the dictionary loaded so far is forgotten each time.
#include "framework/text/Spelling.h"

#include <QString>
#include <optional>

inline void ChooseSpelling(const QString &folder, const QString &language)
{
    fw::Spelling::SetFolder(folder);
    fw::Spelling::SetLanguage(language);
    fw::Spelling::Forget();
}

inline void ForgetChosenSpelling()
{
    fw::Spelling::SetFolder(std::nullopt);
    fw::Spelling::SetLanguage(std::nullopt);
    fw::Spelling::Forget();
}
