#include "framework/controls/TextAreaView.h"

#include "framework/controls/TextAreaSpelling.h"
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/LineBreaking.h"
#include "framework/text/StyledTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace fw {
namespace {

// 72 dpi: 2835 dots per metre.
QPaintDevice *Device72()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

// Draws every character with the area's alpha over its own colour's, as the layout's own
// formats: what it shows is no part of the text, so it is no undo step and no undo changes it.
class AlphaShading : public QSyntaxHighlighter {
public:
    explicit AlphaShading(QTextDocument *document) : QSyntaxHighlighter(document) {}

    std::optional<int> alpha;

protected:
    void highlightBlock(const QString &) override
    {
        if (!alpha)
            return;
        const QTextBlock block = currentBlock();
        const QFont defaultFont = document()->defaultFont();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QColor own = FromCharFormat(fragment.charFormat(), defaultFont).TextColor;
            if (AlphaOf(own) == *alpha)
                continue;
            QTextCharFormat shown;
            shown.setForeground(WithAlpha(own, *alpha));
            setFormat(fragment.position() - block.position(), fragment.length(), shown);
        }
    }
};

class TextAreaView : public QTextEdit {
public:
    TextAreaView()
    {
        document()->documentLayout()->setPaintDevice(Device72());
        setFont(DefaultTextAreaFont(this));
        // Told before the layout hears of the change, so a long word is never laid out the slow way.
        connect(document(), &QTextDocument::contentsChange, this, [this] { FollowLongWords(); });
    }

    bool hideSelectionWhenInactive = false;

    void SetSpelling(bool on)
    {
        if (!spelling_) {
            if (!on)
                return;
            spelling_ = std::make_unique<SpellingMarks>(this);
        }
        spelling_->SetOn(on);
    }
    std::vector<TextSpan> Spelling() const { return spelling_ ? spelling_->Marks() : std::vector<TextSpan>(); }

    void ShowAlpha(std::optional<int> alpha)
    {
        if (!alphaShading_) {
            if (!alpha)
                return;
            alphaShading_ = new AlphaShading(document());
        }
        alphaShading_->alpha = alpha;
        // Laid out once at the end, not once a paragraph; laid out again whatever happens.
        document()->setLayoutEnabled(false);
        const auto layOut = qScopeGuard([this] { document()->setLayoutEnabled(true); });
        alphaShading_->rehighlight();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        PaintText(event);
        // The marks over the text, on the screen alone.
        if (spelling_ && spelling_->On()) {
            spelling_->Seen();
            QPainter painter(viewport());
            spelling_->Paint(painter, QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()),
                             event->rect());
        }
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QTextEdit::focusOutEvent(event);
        if (spelling_)
            spelling_->FocusLost();
    }

    void PaintText(QPaintEvent *event)
    {
        if (!hideSelectionWhenInactive || hasFocus() || !textCursor().hasSelection()) {
            QTextEdit::paintEvent(event);
            return;
        }
        // As QTextEdit paints, without the selection (and without a caret, which only a
        // focused view shows).
        QPainter painter(viewport());
        const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        painter.translate(-scroll);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        context.clip = QRectF(event->rect().translated(scroll));
        painter.setClipRect(context.clip);
        document()->documentLayout()->draw(&painter, context);
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        if (!source)
            return;
        if (!acceptRichText() || !source->hasHtml()) {
            // Plain text takes the style at the caret; pictures and other data have no place.
            if (source->hasText())
                textCursor().insertText(source->text());
            return;
        }
        QTextDocument pasted;
        pasted.setDefaultFont(document()->defaultFont());
        pasted.setHtml(source->html());
        StyledText text = FromDocument(pasted);
        InsertStyled(text);
    }

private:
    AlphaShading *alphaShading_ = nullptr;    // a child of the document, made when first needed
    std::unique_ptr<SpellingMarks> spelling_; // made when first switched on

    void FollowLongWords()
    {
        const bool mayHoldOne = document()->characterCount() > LongWordLength;
        const QTextOption::WrapMode mode = WrapModeFor(mayHoldOne ? toPlainText() : QString());
        if (mode != wordWrapMode())
            setWordWrapMode(mode);
    }

    // Inserts run by run at the caret; pictures and other objects have no place in the text.
    void InsertStyled(const StyledText &text)
    {
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        for (int r = 0; r < text.StyleRunCount(); ++r) {
            const QTextCharFormat format = ToCharFormat(text.StyleRunStyle(r));
            QString piece = text.StyleRunText(r);
            piece.remove(QChar::ObjectReplacementCharacter);
            const QStringList lines = piece.split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    cursor.insertBlock(cursor.blockFormat(), format);
                if (!lines[i].isEmpty())
                    cursor.insertText(lines[i], format);
            }
        }
        cursor.endEditBlock();
        setTextCursor(cursor);
    }
};

} // namespace

QFont DefaultTextAreaFont(const QWidget *view)
{
    // The default font keeps the size in pixels that it has on the screen.
    QFont standard = QApplication::font(view);
    if (standard.pointSizeF() > 0)
        standard.setPointSizeF(standard.pointSizeF() * view->logicalDpiY() / 72.0);
    return standard;
}

QTextEdit *NewTextAreaView() { return new TextAreaView; }

void SetHideSelectionWhenInactive(QTextEdit *view, bool hide)
{
    if (auto *ours = dynamic_cast<TextAreaView *>(view)) {
        ours->hideSelectionWhenInactive = hide;
        ours->viewport()->update();
    }
}

void SetSpellingMarks(QTextEdit *view, bool on)
{
    if (auto *ours = dynamic_cast<TextAreaView *>(view))
        ours->SetSpelling(on);
}

std::vector<TextSpan> SpellingMarksOf(const QTextEdit *view)
{
    if (const auto *ours = dynamic_cast<const TextAreaView *>(view))
        return ours->Spelling();
    return {};
}

void ShowTextAlpha(QTextEdit *view, std::optional<int> alpha)
{
    if (auto *ours = dynamic_cast<TextAreaView *>(view))
        ours->ShowAlpha(alpha);
}

} // namespace fw
