#include "framework/text/StyledTextDocument.h"

#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace fw {

namespace {

const QString systemFont = QStringLiteral("System");

// QTextCursor::insertText would open a block at CR and U+2029 as well as at '\n'.
QString WithinParagraph(QString text)
{
    for (QChar &c : text)
        if (c == QLatin1Char('\r') || c == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
    return text;
}

} // namespace

QTextCharFormat ToCharFormat(const TextStyle &style)
{
    QTextCharFormat format;
    if (style.Font != systemFont) {
        format.setFontFamilies(QStringList{style.Font});
        // Qt's format table hashes a list of families by its type alone: formats that differ
        // only in the family would all fall into one bucket, and a text in thousands of fonts
        // would be compared format by format. The single name tells them apart.
        format.setProperty(QTextFormat::FontFamily, style.Font);
    }
    if (style.Size > 0)
        format.setFontPointSize(double(style.Size));
    format.setFontWeight(style.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.Italic);
    format.setFontUnderline(style.Underline);
    format.setForeground(QBrush(style.TextColor));
    return format;
}

TextStyle FromCharFormat(const QTextCharFormat &format, const QFont &defaultFont)
{
    TextStyle style;
    // Qt 6 keeps the family in a list; formats made the older way hold a single name.
    QStringList families = format.fontFamilies().toStringList();
    if (families.isEmpty())
        families = QStringList{format.stringProperty(QTextFormat::FontFamily)};
    style.Font = families.first().isEmpty() ? systemFont : families.first();
    style.Size =
        float(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultFont.pointSizeF());
    style.Bold = format.fontWeight() >= QFont::DemiBold;
    style.Italic = format.fontItalic();
    style.Underline = format.fontUnderline();
    const QBrush brush = format.foreground();
    style.TextColor = brush.style() == Qt::NoBrush ? QColor(0, 0, 0) : brush.color().toRgb();
    return style;
}

void ApplyAlignment(QTextBlockFormat &format, TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Default: format.clearProperty(QTextFormat::BlockAlignment); break;
    case TextAlignment::Left: format.setAlignment(Qt::AlignLeft); break;
    case TextAlignment::Center: format.setAlignment(Qt::AlignHCenter); break;
    case TextAlignment::Right: format.setAlignment(Qt::AlignRight); break;
    }
}

TextAlignment AlignmentOf(const QTextBlockFormat &format)
{
    if (!format.hasProperty(QTextFormat::BlockAlignment))
        return TextAlignment::Default;
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return TextAlignment::Center;
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        return TextAlignment::Right;
    if (horizontal & (Qt::AlignLeft | Qt::AlignLeading))
        return TextAlignment::Left;
    return TextAlignment::Default; // justified: the model has no such alignment
}

void ToDocument(const StyledText &text, QTextDocument &document)
{
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // An edit block left open would hold back the document's change signals from then on.
    const auto endBlock = qScopeGuard([&cursor] { cursor.endEditBlock(); });
    QTextBlockFormat block;
    ApplyAlignment(block, text.ParagraphAlignment(0));
    cursor.setBlockFormat(block);
    int paragraph = 0;
    for (int r = 0; r < text.StyleRunCount(); ++r) {
        const QTextCharFormat format = ToCharFormat(text.StyleRunStyle(r));
        if (r == 0)
            cursor.setBlockCharFormat(format);
        const QStringList pieces = text.StyleRunText(r).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0) {
                QTextBlockFormat next;
                ApplyAlignment(next, text.ParagraphAlignment(++paragraph));
                cursor.insertBlock(next, format);
            }
            if (!pieces[i].isEmpty())
                cursor.insertText(WithinParagraph(pieces[i]), format);
        }
    }
}

StyledText FromDocument(const QTextDocument &document)
{
    StyledText result;
    const QFont defaultFont = document.defaultFont();
    std::vector<TextAlignment> alignments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            result.Append(QStringLiteral("\n"), FromCharFormat(block.charFormat(), defaultFont));
        alignments.push_back(AlignmentOf(block.blockFormat()));
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (piece.isValid())
                result.Append(piece.text(), FromCharFormat(piece.charFormat(), defaultFont));
        }
    }
    for (size_t i = 0; i < alignments.size() && int(i) < result.ParagraphCount(); ++i)
        result.SetParagraphAlignment(int(i), alignments[i]);
    return result;
}

} // namespace fw
