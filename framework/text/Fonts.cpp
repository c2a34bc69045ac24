#include "framework/text/Fonts.h"

#include <QFontDatabase>

namespace fw {

QStringList InstalledFonts()
{
    QStringList names;
    for (const QString &family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            names.append(family);
    return names;
}

} // namespace fw
