/*
 * Tests the value exactly as given, without trimming or escaping; an empty one passes.
 */
#include "mainwindow/SettingsText.h"

namespace SettingsText {

bool Fits(const QString &value)
{
    return !value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n')) &&
           !value.contains(QStringLiteral("\t;\t"));
}

} // namespace SettingsText
