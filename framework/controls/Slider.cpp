#include "framework/controls/Slider.h"

#include <QSlider>

namespace fw {

Slider::Slider() : RectControl(new QSlider(Qt::Horizontal))
{
    View()->setTickPosition(QSlider::NoTicks);
    QObject::connect(View(), &QSlider::valueChanged, SignalContext(),
                     [this] { Raise([this] { Event_ValueChanged(); }); });
}

QSlider *Slider::View() const { return static_cast<QSlider *>(Widget()); }

int Slider::Minimum() const { return View() ? View()->minimum() : 0; }
int Slider::Maximum() const { return View() ? View()->maximum() : 0; }
void Slider::SetMinimum(int minimum)
{
    if (View())
        View()->setMinimum(minimum);
}
void Slider::SetMaximum(int maximum)
{
    if (View())
        View()->setMaximum(maximum);
}
int Slider::Value() const { return View() ? View()->value() : 0; }
void Slider::SetValue(int value)
{
    if (View())
        View()->setValue(value);
}
int Slider::LineStep() const { return View() ? View()->singleStep() : 0; }
void Slider::SetLineStep(int step)
{
    if (View())
        View()->setSingleStep(step);
}
int Slider::PageStep() const { return View() ? View()->pageStep() : 0; }
void Slider::SetPageStep(int step)
{
    if (View())
        View()->setPageStep(step);
}
bool Slider::LiveScroll() const { return View() && View()->hasTracking(); }
void Slider::SetLiveScroll(bool live)
{
    if (View())
        View()->setTracking(live);
}

} // namespace fw
