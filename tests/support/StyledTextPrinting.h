/*
 * Lets GoogleTest print styled text in failure messages; the overloads sit in namespace fw so that
 * argument-dependent lookup finds them.
 */
#pragma once
// Readable failure messages for styled text: every run with its style, every paragraph's alignment.
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/StyledText.h"

#include <ostream>

namespace fw {

// QColor's name() leaves the alpha out, so it is written separately; styles differing only in
// alpha would otherwise print alike.
inline void PrintTo(const TextStyle &s, std::ostream *os)
{
    *os << '[' << s.Font.toStdString() << ' ' << s.Size << (s.Bold ? " b" : "") << (s.Italic ? " i" : "")
        << (s.Underline ? " u" : "") << ' ' << s.TextColor.name().toStdString() << " alpha " << AlphaOf(s.TextColor)
        << ']';
}

inline void PrintTo(const StyledText &t, std::ostream *os)
{
    *os << "StyledText{";
    for (int r = 0; r < t.StyleRunCount(); ++r) {
        QString text = t.StyleRunText(r);
        // Keeps a run with line breaks on one line of the message.
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        *os << '"' << text.toStdString() << '"';
        PrintTo(t.StyleRunStyle(r), os);
        *os << ' ';
    }
    *os << "align";
    for (int p = 0; p < t.ParagraphCount(); ++p)
        *os << ' ' << int(t.ParagraphAlignment(p));
    *os << '}';
}

} // namespace fw
