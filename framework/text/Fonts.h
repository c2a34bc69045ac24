#pragma once
// The fonts installed on the system.
#include <QStringList>

namespace fw {

// The family names of the installed fonts, each usable as a font name for drawing and for
// styled text; the system's private families are left out.
QStringList InstalledFonts();

} // namespace fw
