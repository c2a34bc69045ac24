#pragma once
// Localisable string constants: looked up by full name, with the built-in English default.
#include <QString>

namespace fw {

// Only the built-in texts exist; the language code is accepted for every caller's sake.
QString LocalizedString(const QString &name, const QString &defaultText, const QString &language);

} // namespace fw
