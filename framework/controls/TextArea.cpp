#include "framework/controls/TextArea.h"

#include "framework/controls/TextAreaView.h"
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/StyledTextDocument.h"

#include <QScopeGuard>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace fw {

TextArea::TextArea() : TextEdit(NewTextAreaView())
{
    View()->setAcceptRichText(true);
    // Qt reports style changes as text changes too; only a change of the text counts here.
    QObject::connect(View(), &QTextEdit::textChanged, SignalContext(), [this] { NoteChange(); });
    QObject::connect(View(), &QTextEdit::cursorPositionChanged, SignalContext(), [this] { NoteSelection(); });
    QObject::connect(View(), &QTextEdit::selectionChanged, SignalContext(), [this] { NoteSelection(); });
}

QTextEdit *TextArea::View() const { return static_cast<QTextEdit *>(Widget()); }

void TextArea::NoteChange()
{
    const QString text = Text();
    if (text == lastText_) {
        if (restyling_ == 0)
            Raise([this] { Event_StyleChange(); });
        return;
    }
    lastText_ = text;
    Raise([this] { Event_TextChange(); });
}

QString TextArea::Text() const { return View() ? View()->toPlainText() : QString(); }

void TextArea::SetText(const QString &text)
{
    if (View())
        View()->setPlainText(text);
}

void TextArea::SetBorder(bool border)
{
    if (View())
        View()->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextArea::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    if (View())
        View()->viewport()->setAutoFillBackground(!transparent);
}

void TextArea::SetSpellCheck(bool check)
{
    TextEdit::SetSpellCheck(check);
    if (View())
        SetSpellingMarks(View(), check);
}

std::vector<TextSpan> TextArea::SpellingMarks() const
{
    return View() ? SpellingMarksOf(View()) : std::vector<TextSpan>();
}

void TextArea::SetStyled(bool styled)
{
    styled_ = styled;
    if (View())
        View()->setAcceptRichText(styled);
}

fw::StyledText TextArea::StyledText() const
{
    const fw::StyledText own(View() ? View()->document() : nullptr);
    if (!textAlpha_)
        return own;
    // Built run by run, in one pass: runs that come to look alike merge as they are appended.
    fw::StyledText shown;
    for (int r = 0; r < own.StyleRunCount(); ++r) {
        TextStyle style = own.StyleRunStyle(r);
        style.TextColor = WithAlpha(style.TextColor, *textAlpha_);
        shown.Append(own.StyleRunText(r), style);
    }
    for (int p = 0; p < own.ParagraphCount() && p < shown.ParagraphCount(); ++p)
        shown.SetParagraphAlignment(p, own.ParagraphAlignment(p));
    return shown;
}

void TextArea::SetStyledText(const fw::StyledText &text)
{
    if (!View())
        return;
    QTextDocument &document = *View()->document();
    document.setUndoRedoEnabled(false);
    // Laid out as it went in, the whole text would be at once; laid out once it is in, only what
    // is asked for, and the rest in steps while events run.
    document.setLayoutEnabled(false);
    // Back on even when the text fails to go in: the area must still show and undo what it holds.
    const auto restore = qScopeGuard([&document] {
        document.setLayoutEnabled(true);
        document.setUndoRedoEnabled(true);
    });
    ToDocument(text, document);
}

void TextArea::SetScrollbarVertical(bool shown)
{
    if (View())
        View()->setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextArea::SetScrollbarHorizontal(bool shown)
{
    if (!View())
        return;
    View()->setHorizontalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Without a horizontal scroll bar the lines wrap at the area's width.
    View()->setLineWrapMode(shown ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

void TextArea::SetAcceptTabs(bool accept)
{
    if (View())
        View()->setTabChangesFocus(!accept);
}

int TextArea::SelStart() const { return View() ? View()->textCursor().selectionStart() : 0; }

int TextArea::SelLength() const
{
    if (!View())
        return 0;
    const QTextCursor cursor = View()->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextArea::SetSelection(int start, int length)
{
    if (!View())
        return;
    QTextCursor cursor = View()->textCursor();
    const int end = int(Text().size());
    const int from = std::clamp(start, 0, end);
    cursor.setPosition(from);
    cursor.setPosition(std::clamp(from + std::max(0, length), from, end), QTextCursor::KeepAnchor);
    View()->setTextCursor(cursor);
}

QString TextArea::SelText() const
{
    if (!View())
        return {};
    QString text = View()->textCursor().selectedText();
    // Qt marks line ends inside a selection with the paragraph separator.
    return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void TextArea::SetSelText(const QString &text)
{
    if (!View())
        return;
    QTextCursor cursor = View()->textCursor();
    cursor.insertText(text);
    View()->setTextCursor(cursor);
}

} // namespace fw
