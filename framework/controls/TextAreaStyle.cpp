// The styles of a text area's selection and paragraphs, and drawing it into a picture.
#include "framework/controls/TextArea.h"
#include "framework/controls/TextAreaView.h"
#include "framework/pictures/ColorAlpha.h"
#include "framework/pictures/Picture.h"
#include "framework/text/StyledTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace fw {
namespace {

// The format of the selection's first character, or the typing format at the caret.
QTextCharFormat SelectionFormat(const QTextEdit &view)
{
    const QTextCursor cursor = view.textCursor();
    if (!cursor.hasSelection())
        return view.currentCharFormat();
    QTextCursor first(view.document());
    // A cursor's charFormat is that of the character before it, so the cursor goes one past the
    // start: for a selection from 3 to 7 it stands at 4 and reads character 3.
    first.setPosition(cursor.selectionStart() + 1);
    return first.charFormat();
}

TextStyle SelectionStyle(const QTextEdit *view)
{
    // Without a view this gives a default TextStyle, so the Sel getters below need no check of
    // their own.
    return view ? FromCharFormat(SelectionFormat(*view), view->document()->defaultFont()) : TextStyle{};
}

// Sets the alignment of the blocks from the one holding `from` to the one holding `to`.
void AlignBlocks(QTextDocument &document, int from, int to, TextAlignment alignment)
{
    // The edit block makes one undo step of all the paragraphs.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // A paragraph that starts exactly at `to` is included: in "ab\ncd", with paragraphs at 0 and
    // 3, the range 0 to 3 aligns both.
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        ApplyAlignment(format, alignment);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

} // namespace

// A count rather than a flag, so that with nested holds only the end of the outermost brings it
// back to 0. A copy would count down without having counted up, hence no copying.
struct TextArea::Restyling {
    explicit Restyling(TextArea &area) : area_(area) { ++area_.restyling_; }
    ~Restyling() { --area_.restyling_; }
    Restyling(const Restyling &) = delete;
    Restyling &operator=(const Restyling &) = delete;

private:
    TextArea &area_;
};

// Merging touches only the properties that `format` sets, so each setter fills in just one: making
// a selection of mixed sizes bold leaves the sizes as they are.
void TextArea::MergeSelection(const QTextCharFormat &format)
{
    const Restyling restyling(*this);
    if (View())
        View()->mergeCurrentCharFormat(format);
}

QColor TextArea::TextColor() const { return View() ? View()->palette().color(QPalette::Text) : QColor(Qt::black); }

void TextArea::SetTextSize(double points)
{
    RectControl::SetTextSize(points);
    if (!View())
        return;
    const Restyling restyling(*this);
    // In points, which the 72 dpi layout makes pixels; the widget hands its font to the document.
    QFont font = View()->font();
    // Only the size comes from the default font; the family and weight the view has now stay.
    if (points > 0)
        font.setPointSizeF(points);
    else
        font.setPointSizeF(DefaultTextAreaFont(View()).pointSizeF());
    View()->setFont(font);
    View()->document()->setDefaultFont(font);
}

TextAlignment TextArea::Alignment() const
{
    // Read from the first paragraph alone, even if later ones differ.
    return View() ? AlignmentOf(View()->document()->begin().blockFormat()) : TextAlignment::Default;
}

void TextArea::SetAlignment(TextAlignment alignment)
{
    const Restyling restyling(*this);
    // characterCount lies beyond the start of the last paragraph, so the loop reaches them all.
    if (View())
        AlignBlocks(*View()->document(), 0, View()->document()->characterCount(), alignment);
}

TextAlignment TextArea::SelAlignment() const
{
    // The paragraph holding the caret end of the selection, which need not be the first one
    // selected.
    return View() ? AlignmentOf(View()->textCursor().blockFormat()) : TextAlignment::Default;
}

void TextArea::SetSelAlignment(TextAlignment alignment)
{
    if (!View())
        return;
    const Restyling restyling(*this);
    const QTextCursor cursor = View()->textCursor();
    AlignBlocks(*View()->document(), cursor.selectionStart(), cursor.selectionEnd(), alignment);
}

bool TextArea::SelBold() const { return SelectionStyle(View()).Bold; }
bool TextArea::SelItalic() const { return SelectionStyle(View()).Italic; }
bool TextArea::SelUnderline() const { return SelectionStyle(View()).Underline; }
float TextArea::SelTextSize() const { return SelectionStyle(View()).Size; }
QString TextArea::SelTextFont() const { return SelectionStyle(View()).Font; }
QColor TextArea::SelTextColor() const
{
    // The document keeps the character's own colour; the area's alpha is put on only as it is
    // read. Opaque red under an alpha of 128 reads as red with 128, while the text still holds
    // opaque red.
    const QColor own = SelectionStyle(View()).TextColor;
    return textAlpha_ ? WithAlpha(own, *textAlpha_) : own;
}

void TextArea::SetSelBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    MergeSelection(format);
}

void TextArea::SetSelItalic(bool italic)
{
    QTextCharFormat format;
    format.setFontItalic(italic);
    MergeSelection(format);
}

void TextArea::SetSelUnderline(bool underline)
{
    QTextCharFormat format;
    format.setFontUnderline(underline);
    MergeSelection(format);
}

void TextArea::SetSelTextSize(float points)
{
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(double(points));
    MergeSelection(format);
}

void TextArea::SetSelTextFont(const QString &font)
{
    // The view is checked here, ahead of MergeSelection's own check, because "System" is resolved
    // through the document's default font.
    if (!View() || font.isEmpty())
        return;
    QTextCharFormat format;
    format.setFontFamilies(
        QStringList{font == QStringLiteral("System") ? View()->document()->defaultFont().family() : font});
    MergeSelection(format);
}

void TextArea::SetSelTextColor(const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(QBrush(color));
    MergeSelection(format);
}

void TextArea::SetTextAlpha(int alpha)
{
    // 300 becomes 255 and -5 becomes 0. Setting 0 is not the same as leaving it unset: it shows
    // every character opaque, even one whose own colour is not.
    textAlpha_ = std::clamp(alpha, 0, 255);
    // Shading the text anew ends in an (empty) edit, which is no change of the styles.
    const Restyling restyling(*this);
    if (View())
        ShowTextAlpha(View(), textAlpha_);
}

void TextArea::SetHideSelection(bool hide) { SetHideSelectionWhenInactive(View(), hide); }

void TextArea::NoteSelection()
{
    const int start = SelStart(), length = SelLength();
    if (start == lastSelStart_ && length == lastSelLength_)
        return;
    // Stored before the event is raised, so that a handler which leads back here with the
    // selection unchanged stops at the test above instead of raising again.
    lastSelStart_ = start;
    lastSelLength_ = length;
    Raise([this] { Event_SelChange(); });
}

void TextArea::DrawInto(Picture &target, int x, int y)
{
    QTextEdit *view = View();
    if (!view)
        return;
    QPainter painter(&target.Image());
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(x, y);
    if (!transparent_)
        painter.fillRect(view->rect(), view->palette().color(QPalette::Base));
    // The text as the viewport shows it, scrolled as it is.
    const QRect viewport = view->viewport()->geometry();
    // Clipped before the scroll is applied, so the clip stays on the viewport while the text moves
    // beneath it.
    painter.setClipRect(viewport);
    painter.translate(viewport.topLeft());
    const QPoint scroll(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
    painter.translate(-scroll);
    // The context is given no selections and no cursor position, which keeps both out of the
    // picture.
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = view->palette();
    // The clip is in document coordinates: scrolled down by 40 with a viewport 100 high, it covers
    // 40 to 140, and the translation above puts 40 at the viewport's top.
    context.clip = QRectF(scroll, viewport.size());
    view->document()->documentLayout()->draw(&painter, context);
}

} // namespace fw
