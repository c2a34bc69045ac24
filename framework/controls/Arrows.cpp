/*
 * Builds small arrow controls out of Qt tool buttons and turns their signals into events through
 * Raise. The disclosure triangle keeps its open state in the button's checked flag, so a click and
 * SetValue end in the same toggled signal, which first updates the arrow and then raises
 * Event_Action.
 */
#include "framework/controls/Arrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace fw {
namespace {

Qt::ArrowType ArrowOf(Facing facing)
{
    switch (facing) {
    case Facing::Right: return Qt::RightArrow;
    case Facing::Left: return Qt::LeftArrow;
    case Facing::Up: return Qt::UpArrow;
    case Facing::Down: return Qt::DownArrow;
    }
    // Reached only by a value outside the enumeration.
    return Qt::RightArrow;
}

QToolButton *ArrowButton(Qt::ArrowType arrow)
{
    auto *button = new QToolButton;
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    // Clicking an arrow leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

DisclosureTriangle::DisclosureTriangle() : RectControl(ArrowButton(Qt::RightArrow))
{
    View()->setCheckable(true);
    QObject::connect(View(), &QToolButton::toggled, SignalContext(), [this] {
        ShowFacing();
        Raise([this] { Event_Action(); });
    });
}

QToolButton *DisclosureTriangle::View() const { return static_cast<QToolButton *>(Widget()); }

bool DisclosureTriangle::Value() const { return View() && View()->isChecked(); }

void DisclosureTriangle::SetValue(bool open)
{
    if (View())
        View()->setChecked(open);
}

void DisclosureTriangle::SetClosedFacing(Facing facing)
{
    // Only Left is kept as such; Up and Down become Right.
    closedFacing_ = facing == Facing::Left ? Facing::Left : Facing::Right;
    ShowFacing();
}

void DisclosureTriangle::ShowFacing()
{
    // An open triangle points down whatever the closed facing is, so a new facing shows once it
    // closes.
    if (View())
        View()->setArrowType(Value() ? Qt::DownArrow : ArrowOf(closedFacing_));
}

PopupArrow::PopupArrow() : RectControl(ArrowButton(Qt::DownArrow)) {}

void PopupArrow::SetDirection(Facing facing)
{
    facing_ = facing;
    if (auto *button = static_cast<QToolButton *>(Widget()))
        button->setArrowType(ArrowOf(facing));
}

UpDownArrows::UpDownArrows() : RectControl(new QWidget)
{
    auto *layout = new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const bool up : {true, false}) {
        QToolButton *button = ArrowButton(up ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRaise(false);
        // Holding a button down repeats its clicked signal, so Event_Up or Event_Down is raised
        // again and again until release.
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        QObject::connect(button, &QToolButton::clicked, SignalContext(),
                         [this, up] { Raise([this, up] { up ? Event_Up() : Event_Down(); }); });
    }
}

} // namespace fw
