#pragma once
// The program's one spelling dictionary: Debian's Hunspell dictionary for the user's language,
// else English. Loading one takes a tenth of a second or more, so it is loaded on a thread of
// Qt's pool, and only once something asks for it (a text area that checks spelling shows), never
// at start. A dictionary that cannot be opened gives way to the next, and one line in the debug
// log names it and what was taken instead; with no dictionary at all nothing is marked, and one
// line says so.
#include "framework/text/SpellingDictionary.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace fw::Spelling {

// Starts loading the dictionary unless it is loaded or loading. On the interface thread.
void Want();
// The dictionary: null before Want, while it loads, and when there is none.
SpellingDictionary *Dictionary();
// Whether the dictionary is loaded, or known to be missing.
bool Settled();
// Runs `changed` on the interface thread whenever the dictionary comes (or is known missing) or
// goes, for as long as `context` lives.
void OnChange(QObject *context, std::function<void()> changed);

// The language the environment asks for: LC_ALL, else LC_MESSAGES, else LANG (the first one
// set and not empty), as a locale name such as "de_DE.UTF-8".
QString EnvironmentLanguage();
// The dictionaries in `folder` for a locale name, best first, each as the path of its two files
// without their extension: the language in the locale's territory ("de_DE"), the language alone
// ("de"), the language in its own territory ("de_DE" for "de" or "de_CH", "en_US" for English),
// in any other; then English (en_US first). Only those whose two files are there; the first
// that opens is the one used. A locale name is letters, digits and "_-.@" ("de_DE.UTF-8@euro"):
// anything else (a path) names no language, and no dictionary outside the folder is named.
QStringList DictionariesFor(const QString &folder, const QString &locale);

// Test seams. Where dictionaries are looked for (unset: Debian's /usr/share/hunspell) and the
// locale asked for (unset: the environment's); they apply from the next load. Forget drops the
// dictionary (after a load under way ends) and tells OnChange's functions, so that the next Want
// looks again, and logs again when there is none.
void SetFolder(std::optional<QString> folder);
void SetLanguage(std::optional<QString> locale);
void Forget();

} // namespace fw::Spelling
