#pragma once
// The fonts installed on the system, and the font a family name is shown in.
#include <QStringList>

class QFont;

namespace fw {

// The family names of the installed fonts, each usable as a font name for drawing and for
// styled text; the system's private families are left out.
QStringList InstalledFonts();

// Gives the font the family. A heavy face that is not installed ("Arial Black" on a system
// without it) is shown in the family the system falls back to, at the heaviest weight that
// family has, so that text designed heavy stays heavy; any other missing family is left to the
// system's fallback as it is.
void SetFontFamily(QFont &font, const QString &family);

} // namespace fw
