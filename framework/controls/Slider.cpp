/*
 * Joins a horizontal QSlider to the control and range interfaces and raises Event_ValueChanged
 * from its valueChanged signal.
 */
#include "framework/controls/Slider.h"

#include <QSlider>

namespace fw {

Slider::Slider() : RectControl(new QSlider(Qt::Horizontal)), RangeValue(static_cast<QSlider *>(Widget()))
{
    View()->setTickPosition(QSlider::NoTicks);
    QObject::connect(View(), &QSlider::valueChanged, SignalContext(),
                     [this] { Raise([this] { Event_ValueChanged(); }); });
}

QSlider *Slider::View() const { return static_cast<QSlider *>(Widget()); }

// The setting lives in the widget as Qt's tracking flag, which starts on; without a widget this
// reads false.
bool Slider::LiveScroll() const { return View() && View()->hasTracking(); }
void Slider::SetLiveScroll(bool live)
{
    if (View())
        View()->setTracking(live);
}

} // namespace fw
