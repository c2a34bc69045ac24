/*
 * Paints a widget in two layers, the backdrop's rendered image at the top left corner and then
 * whatever the Paint event draws over it, and turns double clicks into an event. The widget
 * reaches its canvas through a raw pointer that the constructor sets and the destructor clears, so
 * a widget that outlives its canvas paints nothing and raises nothing.
 */
#include "framework/controls/Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace fw {
namespace {
class CanvasWidget : public QWidget {
public:
    Canvas *owner = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!owner)
            return;
        QPainter painter(this);
        if (PictureRef backdrop = owner->Backdrop())
            painter.drawImage(QPoint(0, 0), backdrop->Rendered());
        std::vector<QRect> areas;
        for (const QRect &r : event->region())
            areas.push_back(r);
        Graphics g(&painter, width(), height());
        Canvas *canvas = owner;
        canvas->Raise([&] { canvas->Event_Paint(g, areas); });
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (owner) {
            const QPoint p = event->position().toPoint();
            Canvas *canvas = owner;
            canvas->Raise([&] { canvas->Event_DoubleClick(p.x(), p.y()); });
        }
        QWidget::mouseDoubleClickEvent(event);
    }
};
} // namespace

Canvas::Canvas() : RectControl(new CanvasWidget)
{
    static_cast<CanvasWidget *>(Widget())->owner = this;
    Widget()->setFocusPolicy(Qt::NoFocus);
    // Without tracking Qt reports mouse moves only while a button is held, so Event_MouseMove
    // would miss plain hovering.
    Widget()->setMouseTracking(true);
}

Canvas::~Canvas()
{
    if (Widget())
        static_cast<CanvasWidget *>(Widget())->owner = nullptr;
}

void Canvas::SetBackdrop(PictureRef picture)
{
    backdrop_ = std::move(picture);
    Invalidate();
}

void Canvas::SetAcceptFocus(bool accept)
{
    if (Widget())
        Widget()->setFocusPolicy(accept ? Qt::StrongFocus : Qt::NoFocus);
}

QImage Canvas::Snapshot()
{
    if (!Widget())
        return {};
    QImage image(Widget()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Rendering runs paintEvent, so a snapshot raises Event_Paint too. DrawWindowBackground is
    // left out, which keeps the parts nobody paints transparent.
    Widget()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace fw
