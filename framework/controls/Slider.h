#pragma once
// A horizontal slider. ValueChanged follows every change of the value; with live scrolling
// off, a drag of the thumb reports once, when the thumb is let go.
#include "framework/controls/Control.h"
#include "framework/controls/RangeValue.h"

class QSlider;

namespace fw {

class Slider : public RectControl, public RangeValue {
public:
    Slider();

    bool LiveScroll() const;
    void SetLiveScroll(bool live);

    std::function<void(Slider &)> ValueChanged;
    virtual void Event_ValueChanged()
    {
        if (ValueChanged)
            ValueChanged(*this);
    }

private:
    QSlider *View() const;
};

} // namespace fw
