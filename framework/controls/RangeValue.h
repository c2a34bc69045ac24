#pragma once
// What a slider and a scroll bar share: a value in a range, moved by a line step or a page step.
#include <QPointer>

class QAbstractSlider;

namespace fw {

class RangeValue {
public:
    explicit RangeValue(QAbstractSlider *view);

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

private:
    QPointer<QAbstractSlider> view_;
};

} // namespace fw
