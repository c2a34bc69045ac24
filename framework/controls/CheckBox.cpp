/*
 * Wraps a QCheckBox that itself holds the ticked state; the caption is kept here as given, and
 * only its escaped form goes to the widget.
 */
#include "framework/controls/CheckBox.h"

#include "framework/controls/Caption.h"

#include <QCheckBox>

namespace fw {

CheckBox::CheckBox() : RectControl(new QCheckBox)
{
    // Setting the value the box already has does not emit toggled, so it raises no Action.
    QObject::connect(View(), &QCheckBox::toggled, SignalContext(), [this] { Raise([this] { Event_Action(); }); });
}

QCheckBox *CheckBox::View() const { return static_cast<QCheckBox *>(Widget()); }

void CheckBox::SetCaption(const QString &caption)
{
    caption_ = caption;
    if (View())
        View()->setText(LiteralCaption(caption));
}

bool CheckBox::Value() const { return View() && View()->isChecked(); }

void CheckBox::SetValue(bool ticked)
{
    if (View())
        View()->setChecked(ticked);
}

} // namespace fw
