/*
 * Chooses the wrap mode by measuring the gaps between line-break opportunities, stopping at the
 * first one above LongWordLength.
 */
#include "framework/text/LineBreaking.h"

#include <QTextBoundaryFinder>

namespace fw {

QTextOption::WrapMode WrapModeFor(const QString &text)
{
    if (text.size() > LongWordLength) {
        // The line-break opportunities that Qt's layout uses too.
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        qsizetype previous = 0;
        // The end of the text is a boundary too, so the last word is also measured.
        for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
            if (next - previous > LongWordLength)
                return QTextOption::WrapAnywhere;
            previous = next;
        }
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

} // namespace fw
