#include "bench/OtherTools.h"

#include "bench/BenchScene.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <cstdio>

using namespace BenchScene;

namespace {

QString TargetFor(const QString &source, const QString &out, const QString &suffix)
{
    return out + "/" + QFileInfo(source).completeBaseName() + "." + suffix;
}

// What the program writes: JPEG at quality 75 with 4:2:0 chroma (Qt's writer, whatever the
// source's), the accurate DCT both ways and the standard Huffman tables; RGB PNG (opaque photos)
// at zlib level 1 with filtered rows; uncompressed RGB TIFF; dithered 256-colour GIF.
QStringList MagickFormatOptions(const QString &suffix)
{
    // ImageMagick 6.9.11 writes every row unfiltered for the single filters (1 to 4): only its
    // adaptive choice (5) filters at all.
    if (suffix == "png")
        return {"-alpha", "off", "-define", "png:compression-level=1", "-define", "png:compression-filter=5"};
    if (suffix == "tiff")
        return {"-alpha", "off", "-compress", "None"};
    if (suffix == "gif")
        return {"-dither", "FloydSteinberg", "-colors", "256", "-interlace", "GIF"};
    return {"-quality", "75", "-sampling-factor", "2x2", "-define", "jpeg:optimize-coding=false"};
}

// The same for libvips's savers (its JPEG decoder and encoder take the accurate DCT already).
QString VipsSaveOptions(const QString &suffix)
{
    if (suffix == "png")
        return "[compression=1,filter=sub]";
    if (suffix == "tiff")
        return "[compression=none]";
    if (suffix == "gif")
        return "[interlace=true]";
    return "[Q=75,optimize-coding=false,subsample-mode=on]";
}

bool RunTool(const QString &program, const QStringList &arguments)
{
    if (QProcess::execute(program, arguments) == 0)
        return true;
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), qPrintable(arguments.join(' ')));
    return false;
}

} // namespace

double RunMagick(const QStringList &inputs, const QString &out, const QString &suffix, bool stamp)
{
    StayOpenExifTool exiftool(Exiftool);
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : inputs) {
        const Placement at = PlacementFor(QImageReader(path).size());
        const QString target = TargetFor(path, out, suffix);
        // Before the source, so that its decoding takes the accurate DCT too.
        QStringList args{"-define", "jpeg:dct-method=islow", path};
        args << "(" << LogoFile() << "-resize"
             << QStringLiteral("%1x%2!").arg(at.logoSize.width()).arg(at.logoSize.height()) << ")"
             << "-geometry" << QStringLiteral("+%1+%2").arg(int(at.logo.x())).arg(int(at.logo.y())) << "-composite";
        args << "-font" << Font << "-pointsize" << QString::number(at.textPixels) << "-fill"
             << QStringLiteral("rgba(255,255,255,%1)").arg((255 - TextTransparency) / 255.0) << "-gravity"
             << "NorthWest"
             << "-annotate" << QStringLiteral("+%1+%2").arg(int(at.text.x())).arg(int(at.text.y())) << Line;
        args << MagickFormatOptions(suffix) << target;
        RunTool("/usr/bin/convert", args);
        if (stamp)
            Stamp(exiftool, target);
    }
    return clock.nsecsElapsed() / 1e9 / inputs.size();
}

double RunVips(const QStringList &inputs, const QString &work, const QString &out, const QString &suffix, bool stamp)
{
    const QString vips = QStringLiteral("/usr/bin/vips");
    // The text layer as PNG: read back, its four bands are RGBA.
    const QString text = work + "/vips-text.v", textLayer = work + "/vips-text.png", logo = work + "/vips-logo.v",
                  composed = work + "/vips-composed.v";
    const double alpha = (255 - TextTransparency) / 255.0;
    StayOpenExifTool exiftool(Exiftool);
    QString layersFor; // the sizes the text and logo layers were made for
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : inputs) {
        const Placement at = PlacementFor(QImageReader(path).size());
        const QString target = TargetFor(path, out, suffix);
        // The text as a mask made white with the text's alpha, and the logo at its size: made
        // again only for a picture that needs other sizes, as a script would.
        const QString sizes =
            QStringLiteral("%1 %2 %3").arg(at.textPixels).arg(at.logoSize.width()).arg(at.logoSize.height());
        if (sizes != layersFor) {
            RunTool(vips, {"text", text, Line, "--font", QStringLiteral("DejaVu Sans Bold %1").arg(at.textPixels),
                           "--fontfile", Font, "--dpi", "72"});
            RunTool(vips,
                    {"linear", text, textLayer, QStringLiteral("0 0 0 %1").arg(alpha), "255 255 255 0", "--uchar"});
            RunTool(vips, {"thumbnail", LogoFile(), logo, QString::number(at.logoSize.width()), "--height",
                           QString::number(at.logoSize.height()), "--size", "force"});
            layersFor = sizes;
        }
        // The composite has an alpha channel. JPEG's and GIF's savers drop it; for PNG and TIFF
        // a second command does (the photo is opaque: dropping it changes no pixel).
        const bool keepsAlpha = suffix == "png" || suffix == "tiff";
        const QString composite = keepsAlpha ? composed : target + VipsSaveOptions(suffix);
        RunTool(vips, {"composite", QStringList{path, logo, textLayer}.join(' '), composite, "2 2", "--x",
                       QStringLiteral("%1 %2").arg(int(at.logo.x())).arg(int(at.text.x())), "--y",
                       QStringLiteral("%1 %2").arg(int(at.logo.y())).arg(int(at.text.y()))});
        if (keepsAlpha)
            RunTool(vips, {"extract_band", composed, target + VipsSaveOptions(suffix), "0", "--n", "3"});
        if (stamp)
            Stamp(exiftool, target);
    }
    return clock.nsecsElapsed() / 1e9 / inputs.size();
}
