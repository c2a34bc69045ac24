/*
 * Wraps a QToolButton as a push button with a caption, an optional icon and an optional background
 * colour. Caption, icon and colour are stored in members before the widget is touched, so they are
 * kept even when there is no widget. A click by the user and a call to Push reach Event_Action
 * through the same signal.
 */
#include "framework/controls/BevelButton.h"

#include "framework/controls/Caption.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace fw {

BevelButton::BevelButton() : RectControl(new QToolButton)
{
    View()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    View()->setAutoRaise(false);
    View()->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(View(), &QToolButton::clicked, SignalContext(), [this] { Raise([this] { Event_Action(); }); });
}

QToolButton *BevelButton::View() const { return static_cast<QToolButton *>(Widget()); }

void BevelButton::SetCaption(const QString &caption)
{
    caption_ = caption;
    if (View())
        View()->setText(LiteralCaption(caption));
}

void BevelButton::SetIcon(PictureRef picture)
{
    icon_ = std::move(picture);
    if (!View())
        return;
    if (icon_) {
        View()->setIcon(QIcon(QPixmap::fromImage(icon_->Image())));
        // Without this the icon would be held to the style's default size instead of the picture's
        // own.
        View()->setIconSize(icon_->Image().size());
        View()->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        View()->setIcon(QIcon());
        View()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

void BevelButton::SetAcceptFocus(bool accept)
{
    if (View())
        View()->setFocusPolicy(accept ? Qt::StrongFocus : Qt::NoFocus);
}

// As with a user's click, a disabled button does not react.
void BevelButton::Push()
{
    if (View())
        View()->click();
}

} // namespace fw

namespace fw {

void BevelButton::SetBackColor(const QColor &color)
{
    backColor_ = color;
    ApplyBackColor();
}

void BevelButton::SetHasBackColor(bool on)
{
    hasBackColor_ = on;
    ApplyBackColor();
}

// Both setters end here, so colour and switch can be set in either order. Switched off, the button
// gets the default palette's colour back, while backColor_ stays for the next time.
void BevelButton::ApplyBackColor()
{
    if (!View())
        return;
    QPalette palette = View()->palette();
    palette.setColor(QPalette::Button, hasBackColor_ ? backColor_ : QPalette().color(QPalette::Button));
    View()->setPalette(palette);
}

} // namespace fw
