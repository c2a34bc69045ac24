#include "framework/pictures/TiffPictureMBS.h"

#include "framework/core/AtomicFile.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/pictures/FlatRows.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>
#include <vector>

namespace fw {

struct TiffChannel {
    int descriptor = -1;
    int error = 0;
    ~TiffChannel()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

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

// Strips of up to about a megabyte: libtiff's own default (8 KB) gives a photo one row a strip,
// 4,000 strips at 24 MP, whose offsets ExifTool rewrites one by one when it stamps the file
// (0.35 s for the two stamping commands, against 0.19 s at 58 rows a strip and 0.18 s for one
// strip).
constexpr uint32_t StripBytes = 1 << 20;

uint32_t RowsPerStrip(uint32_t width, uint32_t height)
{
    const uint64_t rowBytes = std::max<uint64_t>(uint64_t(width) * 3, 1);
    return uint32_t(std::clamp<uint64_t>(StripBytes / rowBytes, 1, std::max<uint32_t>(height, 1)));
}

char ErrorKind[] = "error";
char WarningKind[] = "warning";

// libtiff writes through these, so a failed write keeps the system's reason.
struct Io {
    static tmsize_t Read(thandle_t handle, void *buffer, tmsize_t size)
    {
        return ::read(Descriptor(handle), buffer, size_t(size));
    }
    static tmsize_t Write(thandle_t handle, void *buffer, tmsize_t size)
    {
        auto *bytes = static_cast<const char *>(buffer);
        tmsize_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(Descriptor(handle), bytes + done, size_t(size - done));
            if (n <= 0) {
                Remember(handle, n < 0 ? errno : ENOSPC);
                return done > 0 ? done : -1;
            }
            done += n;
        }
        return done;
    }
    static toff_t Seek(thandle_t handle, toff_t offset, int whence)
    {
        return toff_t(::lseek(Descriptor(handle), off_t(offset), whence));
    }
    static int Close(thandle_t) { return 0; } // the descriptor is closed with the channel
    static toff_t Size(thandle_t handle)
    {
        struct stat info {};
        return ::fstat(Descriptor(handle), &info) == 0 ? toff_t(info.st_size) : 0;
    }
    static int Map(thandle_t, void **, toff_t *) { return 0; }
    static void Unmap(thandle_t, void *, toff_t) {}

    static int Descriptor(thandle_t handle) { return static_cast<TiffChannel *>(handle)->descriptor; }
    static void Remember(thandle_t handle, int error)
    {
        auto *channel = static_cast<TiffChannel *>(handle);
        if (!channel->error)
            channel->error = error;
    }
};

// Three bytes a pixel, red first. Whole words are read and written where the row allows, which
// runs several times faster than byte by byte.
void PackRgb(const QRgb *pixels, uint32_t width, uint8_t *out)
{
    static_assert(std::endian::native == std::endian::little, "the words are laid out little-endian");
    uint32_t x = 0;
    for (; x + 4 <= width; x += 4, out += 12) {
        const QRgb a = pixels[x], b = pixels[x + 1], c = pixels[x + 2], d = pixels[x + 3];
        // Bytes in memory order: R G B of a, b, c, d; little-endian words.
        const uint32_t w0 = qRed(a) | qGreen(a) << 8 | qBlue(a) << 16 | uint32_t(qRed(b)) << 24;
        const uint32_t w1 = qGreen(b) | qBlue(b) << 8 | qRed(c) << 16 | uint32_t(qGreen(c)) << 24;
        const uint32_t w2 = qBlue(c) | qRed(d) << 8 | qGreen(d) << 16 | uint32_t(qBlue(d)) << 24;
        std::memcpy(out, &w0, 4);
        std::memcpy(out + 4, &w1, 4);
        std::memcpy(out + 8, &w2, 4);
    }
    for (; x < width; ++x) {
        *out++ = uint8_t(qRed(pixels[x]));
        *out++ = uint8_t(qGreen(pixels[x]));
        *out++ = uint8_t(qBlue(pixels[x]));
    }
}

float DotsPerInch(int dotsPerMeter) { return dotsPerMeter > 0 ? float(std::round(dotsPerMeter * 0.0254)) : 72.0f; }
} // namespace

TiffPictureMBS::TiffPictureMBS() = default;
TiffPictureMBS::~TiffPictureMBS() { Close(); }

bool TiffPictureMBS::Create(const FolderItemRef &file)
{
    Close();
    ioError_ = 0;
    if (!file)
        return false;
    try {
        owned_ = std::make_unique<AtomicFile>(file->NativePath());
    } catch (const IOException &error) {
        ioError_ = error.ErrorNumber;
        return false;
    }
    file_ = owned_.get();
    return Open();
}

bool TiffPictureMBS::Create(AtomicFile &out)
{
    Close();
    ioError_ = 0;
    file_ = &out;
    return Open();
}

bool TiffPictureMBS::Open()
{
    channel_ = std::make_unique<TiffChannel>();
    channel_->descriptor = ::open(QFile::encodeName(file_->TempPath()).constData(), O_RDWR | O_TRUNC | O_CLOEXEC);
    if (channel_->descriptor >= 0) {
        TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, LogTiffMessage, ErrorKind);
        TIFFOpenOptionsSetWarningHandlerExtR(options, LogTiffMessage, WarningKind);
        tiff_ = TIFFClientOpenExt(QFile::encodeName(file_->TargetName()).constData(), "w", channel_.get(), Io::Read,
                                  Io::Write, Io::Seek, Io::Close, Io::Size, Io::Map, Io::Unmap, options);
        TIFFOpenOptionsFree(options);
    } else {
        ioError_ = errno;
    }
    if (!tiff_) {
        Close();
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
    ioError_ = channel_->error;
    written = written && !ioError_;
    if (written && owned_) {
        try {
            owned_->Commit();
        } catch (const IOException &error) {
            ioError_ = error.ErrorNumber;
            written = false;
        }
    }
    Close();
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
    TIFFSetField(tiff_, TIFFTAG_ROWSPERSTRIP, RowsPerStrip(width, height));
    TIFFSetField(tiff_, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff_, TIFFTAG_XRESOLUTION, DotsPerInch(image.dotsPerMeterX()));
    TIFFSetField(tiff_, TIFFTAG_YRESOLUTION, DotsPerInch(image.dotsPerMeterY()));

    std::vector<QRgb> flat;
    std::vector<uint8_t> row(size_t(width) * 3);
    for (uint32_t y = 0; y < height; ++y) {
        const QRgb *pixels = rows.Row(int(y), flat);
        PackRgb(pixels, width, row.data());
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
    channel_.reset();
    owned_.reset();
    file_ = nullptr;
}

} // namespace fw
