#include "framework/pictures/Picture.h"

#include "framework/core/Bundle.h"
#include "framework/core/Exceptions.h"
#include "framework/core/RegularFile.h"
#include "framework/pictures/BlankPixels.h"
#include "framework/pictures/FlatRows.h"
#include "framework/pictures/Graphics.h"
#include "framework/pictures/PixelMemory.h"
#include "framework/pictures/TiffReading.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace fw {
namespace {
// Text is drawn at 72 dots per inch so that one point is one pixel.
constexpr int DotsPerMeter72 = 2835;
// Large photos are allowed; the side limit still holds.
constexpr int AllocationLimitMB = 1024;

// Qt's JPEG reader succeeds only once it has written every row (a cut file's missing data is
// decoded as grey). The others (BMP, PNG, GIF, TIFF) can stop part-way and still succeed,
// leaving the rest of the image they were given as it was.
bool WritesEveryPixel(const QByteArray &format) { return format == "jpeg"; }

// Qt's GIF reader decodes into an image of its own, which it clears, and hands that over: an
// image given to it would go unused.
bool FillsTheImageGiven(const QByteArray &format) { return format != "gif"; }

void CheckSourceSize(int width, int height)
{
    if (width > Picture::MaxSide || height > Picture::MaxSide)
        throw OutOfBoundsException(QStringLiteral("it is %1 x %2 pixels; the largest side a picture can have is %3")
                                       .arg(width)
                                       .arg(height)
                                       .arg(Picture::MaxSide));
    CheckPictureSize(width, height);
}

QImage Allocate(int width, int height, QImage::Format format)
{
    CheckPictureSize(width, height);
    QImage image = NewPixels(QSize(width, height), format);
    if (image.isNull())
        throw OutOfBoundsException(QStringLiteral("Not enough memory for a picture of %1 x %2").arg(width).arg(height));
    image.setDotsPerMeterX(DotsPerMeter72);
    image.setDotsPerMeterY(DotsPerMeter72);
    return image;
}
} // namespace

void CheckPictureSize(int64_t width, int64_t height)
{
    if (width < 1 || height < 1 || width > Picture::MaxSide || height > Picture::MaxSide)
        throw OutOfBoundsException(QStringLiteral("Picture size out of bounds: %1 x %2").arg(width).arg(height));
}

Picture::Picture(int width, int height) : image_(Allocate(width, height, QImage::Format_ARGB32_Premultiplied))
{
    image_.fill(Qt::transparent);
}

Picture::Picture(int width, int height, int /*depth*/) : image_(Allocate(width, height, QImage::Format_RGB32))
{
    image_.fill(Qt::white);
}

Picture::Picture(QImage image) : image_(std::move(image))
{
    if (image_.isNull())
        throw OutOfBoundsException(QStringLiteral("Empty picture"));
    CheckPictureSize(image_.width(), image_.height());
}

Picture::~Picture() = default;

Graphics &Picture::Graphics()
{
    if (!graphics_)
        graphics_ = std::make_unique<fw::Graphics>(this);
    return *graphics_;
}

QImage Picture::Rendered() const
{
    if (Transparent != 1 || image_.hasAlphaChannel())
        return image_;
    QImage out = image_.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                line[x] = 0;
    }
    return out;
}

QImage Picture::FlattenedOntoWhite() const
{
    if (!image_.hasAlphaChannel())
        return image_.convertToFormat(QImage::Format_RGB32);
    const FlatRows rows(image_);
    QImage out = NewPixels(image_.size(), QImage::Format_RGB32);
    if (out.isNull())
        throw OutOfBoundsException(QStringLiteral("Not enough memory to flatten a picture of %1 x %2")
                                       .arg(image_.width())
                                       .arg(image_.height()));
    out.setDotsPerMeterX(image_.dotsPerMeterX());
    out.setDotsPerMeterY(image_.dotsPerMeterY());
    std::vector<QRgb> buffer;
    for (int y = 0; y < rows.Height(); ++y) {
        const QRgb *row = rows.Row(y, buffer);
        std::copy(row, row + rows.Width(), reinterpret_cast<QRgb *>(out.scanLine(y)));
    }
    return out;
}

bool Picture::IsOpaque() const
{
    if (!image_.hasAlphaChannel())
        return true;
    if (image_.format() != QImage::Format_ARGB32_Premultiplied && image_.format() != QImage::Format_ARGB32)
        return false;
    // A row's pixels and-ed together keep alpha 255 only when every one has it; the loop has no
    // branch, so the compiler runs it on whole vectors of pixels.
    const int width = image_.width();
    const int height = image_.height();
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image_.constScanLine(y));
        QRgb all = 0xFF000000u;
        for (int x = 0; x < width; ++x)
            all &= line[x];
        if (all != 0xFF000000u)
            return false;
    }
    return true;
}

PictureRef Picture::TakeAsAlphaPicture(PictureRef picture)
{
    if (!picture)
        throw NilObjectException(QStringLiteral("No picture"));
    if (picture->Transparent == 1 || picture.use_count() > 1) {
        auto copy = std::make_shared<Picture>(picture->Width(), picture->Height());
        copy->Graphics().DrawPicture(*picture, 0, 0);
        return copy;
    }
    // An RGB32 picture (every pixel 0xffRRGGBB) already is a valid premultiplied one: only its
    // format changes, without a pass over its pixels. Other formats are converted in place
    // (within kept memory, where Qt would convert into new memory).
    QImage &image = picture->image_;
    constexpr QImage::Format premultiplied = QImage::Format_ARGB32_Premultiplied;
    if (image.format() != QImage::Format_RGB32 || !image.reinterpretAsFormat(premultiplied)) {
        if (!picture->KeptMemory() || !ConvertWithin(image, premultiplied))
            image.convertTo(premultiplied);
    }
    if (picture->image_.isNull())
        throw OutOfBoundsException(QStringLiteral("Not enough memory for the picture"));
    return picture;
}

PictureRef Picture::Open(const FolderItem &file) { return Open(file, nullptr); }

std::shared_ptr<QImage> Picture::KeptMemory() const
{
    std::shared_ptr<QImage> owner = keptMemory_.lock();
    return owner && owner->constBits() == image_.constBits() ? owner : nullptr;
}

Picture::Reused Picture::PixelsToReuse(PictureRef picture, QSize size, QImage::Format format)
{
    const qsizetype needed = PixelBytes(size, format);
    // Text keys cannot be removed from an image: pixels that carry some stay with their picture.
    if (!picture || picture.use_count() != 1 || needed < 0 || !picture->image_.textKeys().isEmpty())
        return {};
    std::shared_ptr<QImage> owner = picture->KeptMemory();
    QImage pixels = std::move(picture->image_);
    if (!pixels.isDetached())
        return {};
    if (owner)
        pixels = QImage(); // the earlier picture over kept memory gives up its share
    else
        owner = std::make_shared<QImage>(std::move(pixels));
    if (owner.use_count() != 1 || !owner->isDetached() || owner->sizeInBytes() < needed)
        return {};
    if (owner->size() != size || owner->depth() != QImage::toPixelFormat(format).bitsPerPixel())
        return {ImageOver(owner, size, format), owner};

    // At its own size the image itself is decoded into: memory of its own, which Qt converts in
    // place. What a reader does not set must be what a new image has.
    QImage whole = std::move(*owner);
    whole.reinterpretAsFormat(format);
    const QImage fresh(1, 1, format);
    whole.setDotsPerMeterX(fresh.dotsPerMeterX());
    whole.setDotsPerMeterY(fresh.dotsPerMeterY());
    whole.setOffset(fresh.offset());
    whole.setDevicePixelRatio(fresh.devicePixelRatio());
    whole.setColorSpace(fresh.colorSpace());
    return {std::move(whole), nullptr};
}

PictureRef Picture::Open(const FolderItem &file, PictureRef into)
{
    // By the bytes of its name, which need not be UTF-8 text; a named pipe or a device is
    // refused there without waiting on it.
    const RegularFile opened(file);
    if (opened.Size() == 0)
        throw UnsupportedFormatException(QStringLiteral("the file is empty"));
    QFile device;
    if (!device.open(opened.Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw IOException(QStringLiteral("the file cannot be read (%1)").arg(device.errorString()));

    QImageReader reader(&device);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(AllocationLimitMB);
    const QSize size = reader.size();
    if (size.isValid()) {
        CheckSourceSize(size.width(), size.height());
        if (qint64(size.width()) * size.height() * 4 > qint64(AllocationLimitMB) * 1024 * 1024)
            throw OutOfBoundsException(QStringLiteral("it is %1 x %2 pixels, more than a picture can hold in memory")
                                           .arg(size.width())
                                           .arg(size.height()));
    }
    // Readers fill an image of the size and format they need in place: memory kept from an
    // earlier picture as large or larger costs nothing new (nor its first touch, which was most
    // of a decode), and new memory comes in huge pages (PixelMemory.h).
    const QImage::Format format = reader.imageFormat();
    const bool inPlace = FillsTheImageGiven(reader.format());
    const bool keeps = into != nullptr;
    Reused reused = inPlace ? PixelsToReuse(std::move(into), size, format) : Reused{};
    into.reset();
    QImage image = std::move(reused.image);
    const qsizetype bytes = PixelBytes(size, format);
    const qsizetype limit = qint64(AllocationLimitMB) * 1024 * 1024;
    if (inPlace && image.isNull() && keeps && bytes >= 0 && bytes + bytes / 8 <= limit) {
        // The memory offered was too small: the caller keeps memory for the next picture, and
        // the pictures grow. New memory an eighth larger than this one needs goes on serving a
        // run of pictures each a little larger than the last (cropped, or from two cameras).
        reused.owner =
            std::make_shared<QImage>(NewPixels(QSize(size.width(), size.height() + size.height() / 8), format));
        image = ImageOver(reused.owner, size, format);
    }
    if (inPlace && image.isNull() && bytes >= 0 && bytes <= limit)
        image = NewPixels(size, format);
    // A damaged file can end before its last row and still read: the rows it never reached are
    // blank, the same on every opening, and never what the memory held before.
    if (!WritesEveryPixel(reader.format()))
        Blank(image);
    if (!reader.read(&image))
        image = QImage();
    if (image.isNull()) {
        if (reader.error() == QImageReader::DeviceError)
            throw IOException(QStringLiteral("the file cannot be read (%1)").arg(reader.errorString()));
        // Qt's TIFF reader refuses CMYK and other kinds that libtiff reads as RGBA.
        device.seek(0);
        if (LooksLikeTiff(device.peek(4)))
            image = ReadTiffAsRGBA(opened.Descriptor(), file.NativeBytes(), qint64(AllocationLimitMB) * 1024 * 1024);
        if (image.isNull())
            throw UnsupportedFormatException(
                QStringLiteral("it is damaged or not a picture in a known format (%1)").arg(reader.errorString()));
    }
    auto picture = std::make_shared<Picture>(std::move(image));
    // While its pixels lie in the kept memory (a turned picture's lie in new memory).
    if (reused.owner && reused.owner->constBits() == picture->image_.constBits())
        picture->keptMemory_ = reused.owner;
    return picture;
}

PictureRef Picture::Named(const QString &name)
{
    const QString path = Bundle::ResourcePath() + QLatin1Char('/') + name + QStringLiteral(".png");
    QImage image(path);
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(std::move(image));
}

} // namespace fw
