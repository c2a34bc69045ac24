/*
 * Keeps the text and hint in a QLineEdit; without a widget, reads give empty strings and writes do
 * nothing.
 */
#include "framework/controls/TextField.h"

#include <QLineEdit>

namespace fw {

TextField::TextField() : TextEdit(new QLineEdit)
{
    // Qt emits this for setText too, so code and typing raise the same event; setting equal text
    // raises none.
    QObject::connect(View(), &QLineEdit::textChanged, SignalContext(),
                     [this] { Raise([this] { Event_TextChange(); }); });
}

QLineEdit *TextField::View() const { return static_cast<QLineEdit *>(Widget()); }

QString TextField::Text() const { return View() ? View()->text() : QString(); }

void TextField::SetText(const QString &text)
{
    if (View())
        View()->setText(text);
}

void TextField::SetBorder(bool border)
{
    if (View())
        View()->setFrame(border);
}
QString TextField::Hint() const { return View() ? View()->placeholderText() : QString(); }
void TextField::SetHint(const QString &hint)
{
    if (View())
        View()->setPlaceholderText(hint);
}

} // namespace fw
