#include "framework/pictures/TiffPictureMBS.h"

#include "framework/core/AtomicFile.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/pictures/FlatRows.h"

#include <QFile>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <tiffio.h>
#include <vector>

namespace fw {
namespace {
// Per-handle handlers: the process-wide ones are shared with Qt's own TIFF plugin, which
// replaces them whenever it reads a file.
int LogTiffMessage(TIFF *, void *kind, const char *module, const char *format, va_list arguments)
{
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    System::DebugLog(QStringLiteral("TIFF %1: %2: %3")
                         .arg(QString::fromLatin1(static_cast<const char *>(kind)),
                              QString::fromUtf8(module ? module : ""), QString::fromUtf8(text)));
    return 1; // handled: libtiff does not call its global handler as well
}

char ErrorKind[] = "error";
char WarningKind[] = "warning";

TIFF *OpenForWriting(const QString &path)
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, LogTiffMessage, ErrorKind);
    TIFFOpenOptionsSetWarningHandlerExtR(options, LogTiffMessage, WarningKind);
    TIFF *tiff = TIFFOpenExt(QFile::encodeName(path).constData(), "w", options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

float DotsPerInch(int dotsPerMeter) { return dotsPerMeter > 0 ? float(std::round(dotsPerMeter * 0.0254)) : 72.0f; }
} // namespace

TiffPictureMBS::TiffPictureMBS() = default;
TiffPictureMBS::~TiffPictureMBS() { Close(); }

bool TiffPictureMBS::Create(const FolderItemRef &file)
{
    Close();
    if (!file)
        return false;
    try {
        file_ = std::make_unique<AtomicFile>(file->NativePath());
    } catch (const IOException &) {
        return false;
    }
    tiff_ = OpenForWriting(file_->TempPath());
    if (!tiff_) {
        file_.reset();
        return false;
    }
    return true;
}

bool TiffPictureMBS::WriteRGB()
{
    if (!tiff_ || !file_ || !Pict)
        return false;
    bool written = false;
    try {
        written = WriteImage(Pict->Image());
    } catch (const OutOfBoundsException &) {
        written = false;
    }
    TIFFClose(tiff_);
    tiff_ = nullptr;
    if (!written) {
        file_.reset();
        return false;
    }
    try {
        file_->Commit();
    } catch (const IOException &) {
        written = false;
    }
    file_.reset();
    return written;
}

bool TiffPictureMBS::WriteImage(const QImage &image)
{
    const FlatRows rows(image);
    const uint32_t width = uint32_t(rows.Width());
    const uint32_t height = uint32_t(rows.Height());
    TIFFSetField(tiff_, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff_, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff_, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff_, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff_, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff_, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff_, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff_, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff_, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff_, 0));
    TIFFSetField(tiff_, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff_, TIFFTAG_XRESOLUTION, DotsPerInch(image.dotsPerMeterX()));
    TIFFSetField(tiff_, TIFFTAG_YRESOLUTION, DotsPerInch(image.dotsPerMeterY()));

    std::vector<QRgb> flat;
    std::vector<uint8_t> row(size_t(width) * 3);
    for (uint32_t y = 0; y < height; ++y) {
        const QRgb *pixels = rows.Row(int(y), flat);
        uint8_t *out = row.data();
        for (uint32_t x = 0; x < width; ++x) {
            *out++ = uint8_t(qRed(pixels[x]));
            *out++ = uint8_t(qGreen(pixels[x]));
            *out++ = uint8_t(qBlue(pixels[x]));
        }
        if (TIFFWriteScanline(tiff_, row.data(), y, 0) < 0)
            return false;
    }
    // Writing the directory also flushes the last strip: its failure is the write's failure.
    return TIFFWriteDirectory(tiff_) == 1;
}

void TiffPictureMBS::Close()
{
    if (tiff_) {
        TIFFClose(tiff_);
        tiff_ = nullptr;
    }
    file_.reset();
}

} // namespace fw
