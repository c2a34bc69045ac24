// Draws the program's information icon: a blue disc with a white "i", at 41 x 41 pixels.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

// Paints the disc first and the letter over it, then saves to the path in the only argument; exits
// with 2 on a wrong argument count, 1 if saving fails.
int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    QGuiApplication app(argc, argv);
    const int side = 41;
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(22, 82, 170), 1.5));
    p.setBrush(QColor(52, 120, 220));
    // The outline straddles the edge at 1.5 and 39.5, so it reaches 0.75 to 40.25 and is not
    // clipped.
    p.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(17.5, 8.5, 6, 6));
    QPainterPath stem;
    stem.addRoundedRect(QRectF(17.5, 17, 6, 16), 1.5, 1.5);
    p.drawPath(stem);
    // Reaches left only; the foot below runs 14.5 to 26.5, centred on 20.5 like the stem.
    p.drawRoundedRect(QRectF(14.5, 17, 6, 3), 1, 1);
    p.drawRoundedRect(QRectF(14.5, 30, 12, 3), 1, 1);
    p.end();
    return icon.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
