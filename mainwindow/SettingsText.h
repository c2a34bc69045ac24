#pragma once
// Whether a text can be a settings value: the settings file keeps one entry a line, key and
// value joined by tab ; tab, so a value holding a line end or that separator would split into
// other entries.
#include <QString>

namespace SettingsText {

bool Fits(const QString &value);

} // namespace SettingsText
