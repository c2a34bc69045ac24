#pragma once
// The small arrow controls: a disclosure triangle (open or closed), a popup arrow (a plain
// pointer in one direction) and up-down arrows (two stacked buttons).
#include "framework/controls/Control.h"

class QToolButton;

namespace fw {

enum class Facing { Right, Left, Up, Down };

class DisclosureTriangle : public RectControl {
public:
    DisclosureTriangle();

    // Open: pointing down.
    bool Value() const;
    void SetValue(bool open);
    // Closed, it points right or left.
    Facing ClosedFacing() const { return closedFacing_; }
    void SetClosedFacing(Facing facing);

    // Raised whenever the triangle opens or closes, by the user or by code.
    std::function<void(DisclosureTriangle &)> Action;
    virtual void Event_Action()
    {
        if (Action)
            Action(*this);
    }

private:
    QToolButton *View() const;
    void ShowFacing();
    Facing closedFacing_ = Facing::Right;
};

class PopupArrow : public RectControl {
public:
    PopupArrow();

    Facing Direction() const { return facing_; }
    void SetDirection(Facing facing);

private:
    Facing facing_ = Facing::Down;
};

class UpDownArrows : public RectControl {
public:
    UpDownArrows();

    std::function<void(UpDownArrows &)> Up, Down;
    virtual void Event_Up()
    {
        if (Up)
            Up(*this);
    }
    virtual void Event_Down()
    {
        if (Down)
            Down(*this);
    }
};

} // namespace fw
