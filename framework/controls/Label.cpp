/*
 * Wraps a QLabel and keeps the control's own copy of text, alignment and flags, so the getters
 * answer without asking the widget. Each setter stores its value first and touches the widget just
 * when there is one.
 */
#include "framework/controls/Label.h"

#include <QLabel>

namespace fw {

Label::Label() : RectControl(new QLabel)
{
    View()->setTextFormat(Qt::PlainText); // a notice or a path is shown as typed, never as markup
    View()->setAutoFillBackground(false);
    ApplyAlignment();
}

QLabel *Label::View() const { return static_cast<QLabel *>(Widget()); }

void Label::SetText(const QString &text)
{
    // The text is kept as given; only the copy that is shown gets its line breaks changed.
    text_ = text;
    if (!View())
        return;
    QString shown = text;
    // CR LF goes first: the other way round, "a\r\nb" would show two breaks instead of one.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    View()->setText(shown);
}

void Label::SetAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    ApplyAlignment();
}

void Label::SetMultiline(bool multiline)
{
    multiline_ = multiline;
    if (View())
        View()->setWordWrap(multiline);
    // The vertical half of the alignment depends on multiline_, so it has to be set again here.
    ApplyAlignment();
}

void Label::SetSelectable(bool selectable)
{
    selectable_ = selectable;
    if (View())
        View()->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::ApplyAlignment()
{
    if (View())
        View()->setAlignment(HorizontalAlignment(alignment_) | (multiline_ ? Qt::AlignTop : Qt::AlignVCenter));
}

} // namespace fw
