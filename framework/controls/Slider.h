#pragma once
// A horizontal slider. ValueChanged follows every change of the value; with live scrolling
// off, a drag of the thumb reports once, when the thumb is let go.
#include "framework/controls/Control.h"

class QSlider;

namespace fw {

class Slider : public RectControl {
public:
    Slider();

    int Minimum() const;
    int Maximum() const;
    void SetMinimum(int minimum);
    void SetMaximum(int maximum);
    int Value() const;
    // Clamped to Minimum .. Maximum.
    void SetValue(int value);
    int LineStep() const;
    void SetLineStep(int step);
    int PageStep() const;
    void SetPageStep(int step);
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
