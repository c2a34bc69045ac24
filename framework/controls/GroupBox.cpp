/*
 * Wraps a QGroupBox and keeps the caption as given, since the title shown is what LiteralCaption
 * makes of it.
 */
#include "framework/controls/GroupBox.h"

#include "framework/controls/Caption.h"

#include <QGroupBox>

namespace fw {

GroupBox::GroupBox() : RectControl(new QGroupBox) {}

QGroupBox *GroupBox::View() const { return static_cast<QGroupBox *>(Widget()); }

void GroupBox::SetCaption(const QString &caption)
{
    caption_ = caption;
    if (View())
        View()->setTitle(LiteralCaption(caption));
}

} // namespace fw
