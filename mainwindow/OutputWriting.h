#pragma once
// The writing step of the batch: target name and format from the format choice, the writer the
// format selects, and the copyright stamping of JPEG and TIFF results.
#include "framework/core/FolderItem.h"
#include "framework/pictures/Picture.h"

#include <QString>

class Window1;

namespace OutputWriting {

enum class Result { Written, Skipped, EndBatch };

// Writes one composed picture into the save folder. Lets pending events run once first; ends the
// batch when the window went away meanwhile or when the target would be the source itself.
// An unsupported format skips the picture; every other failure is passed on.
Result WriteOutputPicture(Window1 &window, const fw::PictureRef &output, const fw::FolderItemRef &source);

// The writer key and extension of the chosen format option (index 0 to 5).
struct FormatChoice {
    QString key;       // selects the writer
    QString extension; // empty: the source's name is kept
};
FormatChoice ChoiceFor(int optionIndex, const QString &sourceName);

// Writes the picture with the writer the key selects; false when the key selects none.
bool WriteWithKey(const QString &key, const fw::PictureRef &output, const fw::FolderItemRef &target);

// The GIF path: palette, dithering, one interlaced image with the palette on the screen and
// the image. The writer's result, which is also logged.
bool SaveGif(const fw::Picture &picture, const fw::FolderItemRef &target);

} // namespace OutputWriting
