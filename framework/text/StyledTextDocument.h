#pragma once
// Styled text to and from a QTextDocument, the document of the QTextEdit behind a styled text
// area. Sizes are points as they are; the 72 dpi rendering happens where the text is drawn.
#include "framework/text/StyledText.h"

#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextDocument;

namespace fw {

// The character format of a style: font "System" leaves the family to the document's default
// font, and a size of 0 or less leaves the size to it.
QTextCharFormat ToCharFormat(const TextStyle &style);
// The style of a character format; what the format leaves open comes from defaultFont
// ("System" for the family).
TextStyle FromCharFormat(const QTextCharFormat &format, const QFont &defaultFont);

// Default clears the block's alignment, so the document's own applies.
void ApplyAlignment(QTextBlockFormat &format, TextAlignment alignment);
TextAlignment AlignmentOf(const QTextBlockFormat &format);

// Replaces the document's content. A paragraph break's style goes to the block it starts, which
// is where Qt keeps the style of that separator. A CR or U+2029 inside a paragraph becomes a line
// separator (U+2028), so that the document has exactly one block per paragraph and positions
// stay the same.
void ToDocument(const StyledText &text, QTextDocument &document);
StyledText FromDocument(const QTextDocument &document);

} // namespace fw
