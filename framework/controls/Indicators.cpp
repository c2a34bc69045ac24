/*
 * Wraps Qt widgets as a separator, a progress wheel and a progress bar. The wheel's timer runs
 * between its show and hide events; each tick moves the step on and asks for a repaint, and the
 * painter that ProgressWheel installs reads the step to shade the spokes. The bar keeps no numbers
 * of its own and asks the Qt widget for them.
 */
#include "framework/controls/Indicators.h"

#include "framework/controls/PaintedWidget.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <cmath>

namespace fw {
namespace {

// Twelve spokes, the brightest one moving round while the wheel shows.
class WheelWidget : public PaintedWidget {
public:
    WheelWidget()
    {
        // Twelve steps of 80 ms make a full turn in just under a second.
        timer_.setInterval(80);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            step_ = (step_ + 1) % Spokes;
            update();
        });
    }

    int Step() const { return step_; }
    static constexpr int Spokes = 12;

protected:
    void showEvent(QShowEvent *) override { timer_.start(); }
    void hideEvent(QHideEvent *) override { timer_.stop(); }

private:
    QTimer timer_;
    int step_ = 0;
};

} // namespace

Separator::Separator() : RectControl(new QFrame)
{
    auto *frame = static_cast<QFrame *>(Widget());
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
}

void Separator::SetBounds(int left, int top, int width, int height)
{
    if (auto *frame = static_cast<QFrame *>(Widget()))
        frame->setFrameShape(width > height ? QFrame::HLine : QFrame::VLine);
    RectControl::SetBounds(left, top, width, height);
}

ProgressWheel::ProgressWheel() : RectControl(new WheelWidget)
{
    auto *wheel = static_cast<WheelWidget *>(Widget());
    wheel->SetPainter(SignalContext(), [wheel](QPainter &painter, const QRect &box) {
        const double radius = std::min(box.width(), box.height()) / 2.0;
        if (radius < 2)
            return;
        painter.translate(QRectF(box).center());
        const QColor ink = wheel->palette().color(QPalette::WindowText);
        for (int i = 0; i < WheelWidget::Spokes; ++i) {
            QColor spoke = ink;
            // Adding Spokes keeps the remainder from going negative. At step 3, spoke 3 gives 0
            // and is faintest (0.15), spoke 4 gives 1, and spoke 2 gives 11 and is opaque.
            spoke.setAlphaF(0.15 + 0.85 * ((i + WheelWidget::Spokes - wheel->Step()) % WheelWidget::Spokes) /
                                       (WheelWidget::Spokes - 1));
            painter.setPen(QPen(spoke, std::max(1.0, radius / 5), Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
            painter.rotate(360.0 / WheelWidget::Spokes);
        }
    });
}

ProgressBar::ProgressBar() : RectControl(new QProgressBar)
{
    View()->setTextVisible(false);
    View()->setRange(0, 100);
    View()->setValue(0);
}

QProgressBar *ProgressBar::View() const { return static_cast<QProgressBar *>(Widget()); }

int ProgressBar::Value() const { return View() ? View()->value() : 0; }
void ProgressBar::SetValue(int value)
{
    // Qt ignores a value outside the range, so raise the maximum before setting a larger value.
    if (View())
        View()->setValue(value);
}
int ProgressBar::Maximum() const { return View() ? View()->maximum() : 0; }
void ProgressBar::SetMaximum(int maximum)
{
    // A negative maximum becomes 0 and so shows the endless bar too.
    if (View())
        View()->setRange(0, std::max(0, maximum));
}

} // namespace fw
