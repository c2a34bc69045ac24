#pragma once
// A picture: a QImage with the framework's two kinds (with an alpha channel, or depth 32 with
// the white-is-transparent flag) and the framework's side limits.
#include "framework/core/FolderItem.h"

#include <QImage>
#include <memory>

namespace fw {

class AtomicFile;
class Graphics;
class Picture;
using PictureRef = std::shared_ptr<Picture>;

class Picture {
public:
    static constexpr int MaxSide = 32767;

    // With an alpha channel, filled transparent. OutOfBoundsException outside 1..32767.
    Picture(int width, int height);
    // Depth 32: no alpha channel, filled white. OutOfBoundsException outside 1..32767.
    Picture(int width, int height, int depth);
    // Wraps an image as it is (a null image is an OutOfBoundsException).
    explicit Picture(QImage image);
    ~Picture();
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool HasAlphaChannel() const { return image_.hasAlphaChannel(); }
    int Depth() const { return 32; }

    // 1: white pixels count as transparent when the picture is drawn (depth-32 pictures).
    int Transparent = 0;

    fw::Graphics &Graphics();
    QImage &Image() { return image_; }
    const QImage &Image() const { return image_; }

    // The picture as it draws: white made transparent when the flag says so.
    QImage Rendered() const;
    // True when every pixel is fully opaque (always, without an alpha channel).
    bool IsOpaque() const;

    // What drawing the picture 1:1 onto a new transparent picture of its size gives, taking its
    // pixels instead of copying them when nothing else shares them: the batch's output picture
    // at the source's own size costs no second full-size picture.
    static PictureRef TakeAsAlphaPicture(PictureRef picture);
    // The picture laid onto white, for formats without alpha (Format_RGB32). White that the
    // flag makes transparent stays white, so the flag plays no part here.
    QImage FlattenedOntoWhite() const;

    // The framework's save formats and its default quality.
    static constexpr int SaveAsPNG = 150;
    static constexpr int SaveAsJPEG = 151;
    static constexpr int SaveAsWindowsBMP = 350;
    static constexpr int QualityDefault = -1;

    // Writes the picture through a temporary file in the target's folder. NilObjectException for
    // a nil file, UnsupportedFormatException for a format it cannot write, IOException otherwise.
    void Save(const FolderItemRef &file, int format, int quality = QualityDefault) const;
    // The same into an open temporary file, which the caller commits (or discards).
    void Save(AtomicFile &out, int format, int quality = QualityDefault) const;

    // Opens a picture file, by the bytes of its name, with its EXIF orientation applied; large
    // photos allowed; TIFF kinds Qt cannot read (CMYK, ...) through libtiff. The exceptions'
    // messages say why, to follow the file's name: IOException when the file cannot be read,
    // UnsupportedFormatException when it is empty, damaged or no picture, OutOfBoundsException
    // when it is too large.
    static PictureRef Open(const FolderItem &file);
    // The same, decoded into the memory of `into` when nothing else holds that picture and its
    // memory holds what the file needs (it is as large as the new picture or larger); `into` is
    // used up either way.
    static PictureRef Open(const FolderItem &file, PictureRef into);
    // A picture shipped with the program ("<resources>/<name>.png"); nil when it cannot be opened.
    static PictureRef Named(const QString &name);

private:
    // Memory to decode into: the picture's own image at its own size, else an image over its
    // memory that holds a share of it (`owner`); a null image when it cannot be reused.
    struct Reused {
        QImage image;
        std::shared_ptr<QImage> owner;
    };
    static Reused PixelsToReuse(PictureRef picture, QSize size, QImage::Format format);
    // The image that owns the memory the pixels lie in, when they were decoded into memory kept
    // from another picture; nil otherwise.
    std::shared_ptr<QImage> KeptMemory() const;

    QImage image_;
    std::unique_ptr<fw::Graphics> graphics_;
    // Not an owner: the pixels hold their memory, and it goes with them.
    std::weak_ptr<QImage> keptMemory_;
};

// Throws OutOfBoundsException unless both sides lie in 1..32767.
void CheckPictureSize(int64_t width, int64_t height);

} // namespace fw
