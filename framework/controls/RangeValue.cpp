/*
 * Passes range, value and steps straight to a QAbstractSlider and keeps no copy; once the widget
 * is gone, getters return 0 and setters do nothing.
 */
#include "framework/controls/RangeValue.h"

#include <QAbstractSlider>

namespace fw {

RangeValue::RangeValue(QAbstractSlider *view) : view_(view) {}

int RangeValue::Minimum() const { return view_ ? view_->minimum() : 0; }
int RangeValue::Maximum() const { return view_ ? view_->maximum() : 0; }
// Qt keeps the range ordered: in 0 to 100, a minimum of 120 lifts the maximum to 120 and the value
// with it.
void RangeValue::SetMinimum(int minimum)
{
    if (view_)
        view_->setMinimum(minimum);
}
void RangeValue::SetMaximum(int maximum)
{
    if (view_)
        view_->setMaximum(maximum);
}
int RangeValue::Value() const { return view_ ? view_->value() : 0; }
void RangeValue::SetValue(int value)
{
    if (view_)
        view_->setValue(value);
}
int RangeValue::LineStep() const { return view_ ? view_->singleStep() : 0; }
void RangeValue::SetLineStep(int step)
{
    if (view_)
        view_->setSingleStep(step);
}
int RangeValue::PageStep() const { return view_ ? view_->pageStep() : 0; }
void RangeValue::SetPageStep(int step)
{
    if (view_)
        view_->setPageStep(step);
}

} // namespace fw
