#pragma once
// The control words the RTF reader acts on, and what each stands for.
#include <string>

namespace fw::rtf {

// clang-format off
enum class Word {
    Unknown, Skip,                                      // ignored; a destination skipped whole
    FontTable, ColorTable, FwAlpha, FwSize,             // destinations read
    Par, Line, Tab, Character,                          // text
    Pard, Left, Center, Right, Justify,                 // paragraph
    Plain, Bold, Italic, Underline, UnderlineNone, Font, FontSize, Color, // character
    Red, Green, Blue, DefaultFont, FontCharset,         // tables
    Unicode, UnicodeSkip, Ansi, AnsiCodePage, Mac, Pc, Pca, Bin
};
// clang-format on

struct WordInfo {
    Word word = Word::Unknown;
    char16_t character = 0; // Word::Character: the character it stands for
};

WordInfo LookUpWord(const std::string &name);

} // namespace fw::rtf
