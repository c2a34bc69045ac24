/*
 * Sets up a fixed scene for the benchmark: a logo file, and the places and sizes of text and logo
 * on a full-size picture, worked out from their boxes in a preview. It also writes the notice and
 * the marks into a picture through ExifTool. The placement reads the logo's dimensions from its
 * file, which is drawn first if missing.
 */
#include "bench/BenchScene.h"

#include "app/PicBoxModule.h"
#include "overlays/TextCanvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <cstdio>

namespace BenchScene {

QString LogoFile()
{
    const QString path = Root + "/logo.png";
    // An existing file is used as it is, so a change to the drawing below shows only once the old
    // file is gone.
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(Root);
        QImage logo(400, 400, QImage::Format_ARGB32_Premultiplied);
        logo.fill(Qt::transparent);
        QPainter painter(&logo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(20, 90, 200));
        painter.setPen(QPen(QColor(255, 255, 255), 24));
        painter.drawEllipse(QRectF(20, 20, 360, 360));
        painter.end();
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        logo.save(&file, "png");
        file.commit();
    }
    return path;
}

Placement PlacementFor(QSize source)
{
    const QSize fit = PicBoxModule::FitSize(source.width(), source.height(), Preview.width(), Preview.height());
    const float offX = float((double(Preview.width()) - fit.width()) / 2.0);
    const float offY = float((double(Preview.height()) - fit.height()) / 2.0);
    // Source pixels per preview pixel, taken over both sides together: 4000 x 3000 shown as 800 x
    // 600 gives 7000 / 1400 = 5.
    const double scale = double(source.width() + source.height()) / double(fit.width() + fit.height());
    auto onOutput = [&](int edge, float offset, int previewEdge) {
        // Takes off the centring margin and the preview's own position before scaling: edge 150,
        // margin 100 and preview edge 10 at scale 5 give 200.
        return (double(edge) - double(offset) - double(previewEdge)) * scale;
    };
    const QImage logo(LogoFile());
    const int textWidth = int(TextBoxRect.width() * scale);
    return {scale,
            QPointF(onOutput(TextBoxRect.x(), offX, Preview.x()), onOutput(TextBoxRect.y(), offY, Preview.y())),
            textWidth,
            double(TextSize) * textWidth / TextCanvas::FrameWidth,
            QPointF(onOutput(LogoBoxRect.x(), offX, Preview.x()), onOutput(LogoBoxRect.y(), offY, Preview.y())),
            PicBoxModule::FitSize(logo.width(), logo.height(), int(LogoBoxRect.width() * scale),
                                  int(LogoBoxRect.height() * scale))};
}

void Stamp(StayOpenExifTool &exiftool, const QString &target)
{
    // The || stops at the first command that fails, so the marks are not sent after a notice that
    // got no answer.
    if (!exiftool.Run({"-copyright=" + Notice, target}) ||
        !exiftool.Run(
            {"-n", "-xmp:copyrightstatus=CS-PRO", "-xmp-xmprights:marked=true", "-overwrite_original", target}))
        std::fprintf(stderr, "ExifTool did not answer for %s\n", qPrintable(target));
    // The first command does not pass -overwrite_original, so ExifTool keeps the earlier picture
    // under this name.
    QFile::remove(target + "_original");
}

} // namespace BenchScene
