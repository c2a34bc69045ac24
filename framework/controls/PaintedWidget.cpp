/*
 * Runs a painter function supplied by the owner on each paint event, antialiased.
 */
#include "framework/controls/PaintedWidget.h"

#include <QPainter>

namespace fw {

void PaintedWidget::SetPainter(QObject *context, Painter paint)
{
    // Becomes null by itself when the context is destroyed, which stops paintEvent from calling
    // into a control that is gone.
    context_ = context;
    paint_ = std::move(paint);
    update();
}

void PaintedWidget::paintEvent(QPaintEvent *)
{
    if (!context_ || !paint_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint_(painter, rect());
}

} // namespace fw
