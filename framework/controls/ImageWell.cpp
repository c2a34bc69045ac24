/*
 * Paints the owner's current picture over an empty framed label, asking the owner for it at each
 * paint.
 */
#include "framework/controls/ImageWell.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace fw {
namespace {

class WellView : public QLabel {
public:
    QPointer<QObject> context;
    ImageWell *owner = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        // The context is tested first: it turns null when its object dies, while the plain owner
        // pointer would not.
        if (!context || !owner || !owner->Image())
            return;
        const QImage &image = owner->Image()->Image();
        QPainter painter(this);
        painter.setClipRect(contentsRect());
        // A 100 by 60 image starts 50 left of and 30 above the centre.
        painter.drawImage(contentsRect().center() - QPoint(image.width() / 2, image.height() / 2), image);
    }
};

} // namespace

ImageWell::ImageWell() : RectControl(new WellView)
{
    auto *view = static_cast<WellView *>(Widget());
    view->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    view->context = SignalContext();
    view->owner = this;
}

void ImageWell::SetImage(PictureRef picture)
{
    image_ = std::move(picture);
    Invalidate();
}

} // namespace fw
