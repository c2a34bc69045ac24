#pragma once
// A scroll bar, horizontal when its box is wider than high, vertical otherwise.
#include "framework/controls/Control.h"
#include "framework/controls/RangeValue.h"

class QScrollBar;

namespace fw {

class ScrollBar : public RectControl, public RangeValue {
public:
    ScrollBar();

    void SetBounds(int left, int top, int width, int height) override;

    std::function<void(ScrollBar &)> ValueChanged;
    virtual void Event_ValueChanged()
    {
        if (ValueChanged)
            ValueChanged(*this);
    }

private:
    QScrollBar *View() const;
};

} // namespace fw
