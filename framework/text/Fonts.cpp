#include "framework/text/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>

namespace fw {
namespace {

// Whether the name ends in a word that makes the face a heavy one ("Arial Black").
bool NamesAHeavyFace(const QString &family)
{
    static const QStringList heavy{QStringLiteral("Black"), QStringLiteral("Heavy"), QStringLiteral("ExtraBold"),
                                   QStringLiteral("UltraBold"), QStringLiteral("Bold")};
    const QString last = family.section(QLatin1Char(' '), -1);
    // Without a space section() returns the whole name, so this test keeps a family called just
    // "Black" from counting as heavy.
    return family.contains(QLatin1Char(' ')) && heavy.contains(last, Qt::CaseInsensitive);
}

int HeaviestWeight(const QString &family)
{
    // Starting at Normal means that a family with only light styles, or with none, still gives
    // Normal.
    int heaviest = QFont::Normal;
    for (const QString &style : QFontDatabase::styles(family))
        heaviest = std::max(heaviest, QFontDatabase::weight(family, style));
    return heaviest;
}

} // namespace

QStringList InstalledFonts()
{
    QStringList names;
    for (const QString &family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            names.append(family);
    return names;
}

void SetFontFamily(QFont &font, const QString &family)
{
    font.setFamily(family);
    if (!NamesAHeavyFace(family) || QFontDatabase::hasFamily(family))
        return;
    QFont asked(family);
    asked.setStyleHint(QFont::SansSerif);
    const QString fallback = QFontInfo(asked).family();
    font.setFamily(fallback);
    font.setWeight(QFont::Weight(HeaviestWeight(fallback)));
}

} // namespace fw
