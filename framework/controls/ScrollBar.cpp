#include "framework/controls/ScrollBar.h"

#include <QScrollBar>

namespace fw {

ScrollBar::ScrollBar() : RectControl(new QScrollBar(Qt::Vertical))
{
    QObject::connect(View(), &QScrollBar::valueChanged, SignalContext(),
                     [this] { Raise([this] { Event_ValueChanged(); }); });
}

QScrollBar *ScrollBar::View() const { return static_cast<QScrollBar *>(Widget()); }

int ScrollBar::Minimum() const { return View() ? View()->minimum() : 0; }
int ScrollBar::Maximum() const { return View() ? View()->maximum() : 0; }
void ScrollBar::SetMinimum(int minimum)
{
    if (View())
        View()->setMinimum(minimum);
}
void ScrollBar::SetMaximum(int maximum)
{
    if (View())
        View()->setMaximum(maximum);
}
int ScrollBar::Value() const { return View() ? View()->value() : 0; }
void ScrollBar::SetValue(int value)
{
    if (View())
        View()->setValue(value);
}
int ScrollBar::LineStep() const { return View() ? View()->singleStep() : 0; }
void ScrollBar::SetLineStep(int step)
{
    if (View())
        View()->setSingleStep(step);
}
int ScrollBar::PageStep() const { return View() ? View()->pageStep() : 0; }
void ScrollBar::SetPageStep(int step)
{
    if (View())
        View()->setPageStep(step);
}

void ScrollBar::SetBounds(int left, int top, int width, int height)
{
    if (View())
        View()->setOrientation(width > height ? Qt::Horizontal : Qt::Vertical);
    RectControl::SetBounds(left, top, width, height);
}

} // namespace fw
