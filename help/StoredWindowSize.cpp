/*
 * Turns a window size into text and back; reading splits the text at "x" and clamps each side, so
 * "5000x10" with minimum 300 x 200 and screen 1920 x 1080 gives 1920 x 200.
 */
#include "help/StoredWindowSize.h"

#include "framework/core/Text.h"

#include <QStringList>
#include <algorithm>

namespace StoredWindowSize {
namespace {

int Side(const QStringList &parts, qsizetype index, int current, int minimum, int screen)
{
    const int64_t asked = index < parts.size() ? fw::ToInt64(fw::Val(parts[index])) : current;
    // Clamped in 64 bits before the narrowing, so a huge stored number cannot wrap round in int.
    return int(std::max<int64_t>(minimum, std::min<int64_t>(asked, screen)));
}

} // namespace

QString ToText(QSize size) { return fw::Str(size.width()) + QStringLiteral("x") + fw::Str(size.height()); }

QSize FromText(const QString &text, QSize current, QSize minimum, QSize screen)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    return {Side(parts, 0, current.width(), minimum.width(), screen.width()),
            Side(parts, 1, current.height(), minimum.height(), screen.height())};
}

} // namespace StoredWindowSize
