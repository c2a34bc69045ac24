#pragma once
// A scroll bar, horizontal when its box is wider than high, vertical otherwise.
#include "framework/controls/Control.h"

class QScrollBar;

namespace fw {

class ScrollBar : public RectControl {
public:
    ScrollBar();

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
