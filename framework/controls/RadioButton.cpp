/*
 * Reports a QRadioButton's selection as Event_Action; the selected state lives in the widget, so
 * Value reads false once that is gone.
 */
#include "framework/controls/RadioButton.h"

#include "framework/controls/Caption.h"

#include <QRadioButton>

namespace fw {

RadioButton::RadioButton() : RectControl(new QRadioButton)
{
    // toggled also fires for the button that loses the selection; only the one that gains it
    // raises Action.
    QObject::connect(View(), &QRadioButton::toggled, SignalContext(), [this](bool on) {
        if (on)
            Raise([this] { Event_Action(); });
    });
}

QRadioButton *RadioButton::View() const { return static_cast<QRadioButton *>(Widget()); }

void RadioButton::SetCaption(const QString &caption)
{
    caption_ = caption;
    if (View())
        View()->setText(LiteralCaption(caption));
}

bool RadioButton::Value() const { return View() && View()->isChecked(); }

void RadioButton::SetValue(bool selected)
{
    if (View())
        View()->setChecked(selected);
}

} // namespace fw
