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
struct TiffChannel;

class TiffPictureMBS {
public:
    TiffPictureMBS();
    ~TiffPictureMBS(); // closes and discards whatever is unfinished
    TiffPictureMBS(const TiffPictureMBS &) = delete;
    TiffPictureMBS &operator=(const TiffPictureMBS &) = delete;

    // Opens the file for writing; false when it cannot (nil file, unwritable folder).
    bool Create(const FolderItemRef &file);
    // Opens a temporary file for writing; WriteRGB then leaves committing it to the caller.
    bool Create(AtomicFile &out);

    // The picture that WriteRGB writes; laid onto white, since the file has no alpha.
    PictureRef Pict;

    // Writes Pict as one RGB image and puts the file in place; false on any failure.
    bool WriteRGB();

    // Releases the file; a file that WriteRGB did not finish is removed.
    void Close();

    // The system's error number when the last Create or WriteRGB failed because the file
    // could not be written (a full disk, ...); 0 otherwise.
    int IOError() const { return ioError_; }

private:
    bool Open();
    bool WriteImage(const QImage &image);

    ::tiff *tiff_ = nullptr;
    std::unique_ptr<TiffChannel> channel_; // the open file and the first write error on it
    std::unique_ptr<AtomicFile> owned_;    // the file of Create(FolderItemRef), committed here
    AtomicFile *file_ = nullptr;
    int ioError_ = 0;
};

} // namespace fw
