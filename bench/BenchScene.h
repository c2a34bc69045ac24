#pragma once
// The scene every tool of the pipeline benchmark draws: one logo and one line of text over the
// design's 530 x 530 preview, placed on each picture where the batch places them, and the
// program's two stamping commands.
#include "bench/StayOpenExifTool.h"

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

namespace BenchScene {

// The generated inputs are kept here from run to run; each run works in a folder of its own.
inline const QString Root = QStringLiteral("/tmp/stampella-bench");
inline const QString Notice = QStringLiteral("\u00A9 2026 Bench Studio");
inline const QString Exiftool = QStringLiteral("/usr/bin/exiftool");
inline const QString Font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

// In window coordinates.
inline const QRect Preview(112, 200, 530, 530);
inline const QRect TextBoxRect(140, 560, 360, 126); // 0.35 x its width high
inline const QRect LogoBoxRect(500, 300, 110, 110);
inline const QString Line = QStringLiteral("\u00A9 2026 Bench Studio");
constexpr float TextSize = 28;
constexpr int TextTransparency = 80; // of 255

// A round logo with soft transparent edges, made once.
QString LogoFile();

// Where the batch puts the text and the logo on a source written at its own size.
struct Placement {
    double scale; // output pixels per preview pixel
    QPointF text;
    int textWidth;
    double textPixels; // the text's size on this picture
    QPointF logo;
    QSize logoSize;
};
Placement PlacementFor(QSize source);

// The program's two stamping commands, through one ExifTool kept running.
void Stamp(StayOpenExifTool &exiftool, const QString &target);

} // namespace BenchScene
