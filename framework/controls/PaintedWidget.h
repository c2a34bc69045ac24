#pragma once
// A plain widget that its control paints (framework-internal). The painter is set once the
// control stands; it runs only while the control's context lives, since the widget belongs to
// the window's content and may outlive its control.
#include <QPointer>
#include <QWidget>
#include <functional>

class QPainter;

namespace fw {

class PaintedWidget : public QWidget {
public:
    using Painter = std::function<void(QPainter &, const QRect &)>;
    void SetPainter(QObject *context, Painter paint);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QObject> context_;
    Painter paint_;
};

} // namespace fw
