#pragma once
// The writing step of the batch: target name and format from the format choice, the writer the
// format selects, and the copyright stamping of JPEG and TIFF results.
//
// One picture goes through these steps, each its own function:
//   target   the save folder's child for the source and the chosen format, under a name that no
//            earlier picture of the batch has taken;
//   encode   the writer fills a temporary file of our own in the save folder (held open);
//   stamp    ExifTool stamps that temporary file, so the picture appears whole and stamped;
//   guard    the temporary file must not land on a source or in a source's folder;
//   commit   it is renamed onto the target.
#include "framework/core/AtomicFile.h"
#include "framework/core/FolderItem.h"
#include "framework/pictures/Picture.h"

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

struct BatchContext;
class Window1;

namespace OutputWriting {

// Stop: nothing more of this drop is written (the window went away, an output would reach a
// source, the disk refused a write: reported in the batch's message).
enum class Result { Written, Skipped, Stop };

// Writes one composed picture, the one at `queued` in the batch's queue, into the save folder. Lets pending
// events run once first, and goes on running them while a worker thread encodes the picture and
// ExifTool stamps it. A picture that cannot be written for its own reasons (no writer for its
// format, a writer's failure) is skipped and reported. A stamped picture is left in batch.pending
// while ExifTool stamps it, and a small unstamped one while it is encoded (when the batch
// overlaps its steps): CollectPending must collect it before anything else of the batch is shown
// or written, before another drop begins, and when the batch ends. Nothing may be pending when
// it is called (a picture that would replace one pending is a failure no step absorbs).
Result WriteOutputPicture(Window1 &window, const fw::PictureRef &output, const fw::FolderItemRef &source, size_t queued,
                          BatchContext &batch);
// The largest picture, in pixels, whose encoding runs while the next picture is composed (when
// it is not stamped). A third picture of its size is then in memory, 32 MB at most.
inline constexpr qint64 OverlappedEncodingPixels = 8'000'000;
// How long a stamping under way may still take once the window is gone.
inline constexpr std::chrono::seconds StampingGraceOnClose{5};

// The one collector of the pending picture: waits for its encoding and its stamping, running
// events meanwhile, then renames it into place (a picture its writer refused is skipped and
// reported; the batch may keep its memory: batch.written). Once the window is gone an encoding
// not yet done is not written, and a stamping is waited for the grace at most (StampingGraceOnClose);
// a tool that has not answered by then is cut off, and the picture renamed into place unstamped.
// What became of it (Written when nothing waited); Stop ends its drop only, always the drop under
// way. Failures other than the disk's (reported, Stop) are passed on.
Result CollectPending(BatchContext &batch);

// The writer key and extension of the chosen format option (index 0 to 5).
struct FormatChoice {
    QString key;       // selects the writer
    QString extension; // empty: the source's name is kept
};
FormatChoice ChoiceFor(int optionIndex, const QString &sourceName);
// The format that the window's selected option gives the source (no key when none is selected).
FormatChoice ChosenFormat(Window1 &window, const QString &sourceName);

// Whether the key selects a writer.
bool HasWriter(const QString &key);
// Whether the key's results are stamped with the copyright notice (JPEG and TIFF).
bool IsStamped(const QString &key);

// Writes the picture into the temporary file with the writer the key selects. Why the picture
// is not written when it cannot be for its own reasons (no writer can write it, the TIFF or GIF
// writer failed), empty when it is written; IOException when the disk refused the bytes, which
// ends the batch. Runs on any thread.
QString Encode(const QString &key, const fw::PictureRef &output, fw::AtomicFile &out);

// The GIF path: palette, dithering, one interlaced image with the palette on the screen and
// the image. The writer's result, which is also logged.
bool SaveGif(const fw::Picture &picture, const fw::FolderItemRef &target);
bool SaveGif(const fw::Picture &picture, fw::AtomicFile &out);

namespace Seams {
// Runs after a picture is encoded and before it is stamped: a test changes the disk there.
void SetBeforeStamping(std::function<void()> hook);
// Runs on the encoding thread before each encode, as part of it: a test makes encoding slow
// there, or fail.
void SetBeforeEncoding(std::function<void()> hook);
// The grace a stamping gets once the window is gone (StampingGraceOnClose when not set).
void SetStampingGraceOnClose(std::optional<std::chrono::milliseconds> grace);
} // namespace Seams

} // namespace OutputWriting
