#pragma once
// Writes a picture as an RGB TIFF file (8 bits a sample, uncompressed, 72 dpi) on libtiff.
// The file is built in a temporary file beside the target and appears in place only when
// WriteRGB succeeds, so a failure never leaves half a file. libtiff's messages go to the
// debug log.
#include "framework/core/FolderItem.h"
#include "framework/pictures/Picture.h"

#include <memory>

struct tiff;

namespace fw {

class AtomicFile;

class TiffPictureMBS {
public:
    TiffPictureMBS();
    ~TiffPictureMBS(); // closes and discards whatever is unfinished
    TiffPictureMBS(const TiffPictureMBS &) = delete;
    TiffPictureMBS &operator=(const TiffPictureMBS &) = delete;

    // Opens the file for writing; false when it cannot (nil file, unwritable folder).
    bool Create(const FolderItemRef &file);

    // The picture that WriteRGB writes; laid onto white, since the file has no alpha.
    PictureRef Pict;

    // Writes Pict as one RGB image and puts the file in place; false on any failure.
    bool WriteRGB();

    // Releases the file; a file that WriteRGB did not finish is removed.
    void Close();

private:
    bool WriteImage(const QImage &image);

    ::tiff *tiff_ = nullptr;
    std::unique_ptr<AtomicFile> file_;
};

} // namespace fw
