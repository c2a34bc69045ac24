#pragma once
// Output file services of the batch: the output name for a chosen format, the TIFF writer
// call, and stamping the stored copyright notice into a written file with ExifTool.
#include "framework/core/AtomicFile.h"
#include "framework/core/FolderItem.h"
#include "framework/pictures/Picture.h"

#include <QString>
#include <chrono>
#include <functional>
#include <future>
#include <optional>

class ExifToolSession;

namespace Module1 {

// The file in the same folder named with the text before the first dot of the name, a dot and
// the extension (a name without a dot keeps its whole name). Touches no file; logs
// "ext <name>" or "pas d'ext <name>". NilObjectException for a nil file.
fw::FolderItemRef Extension(const fw::FolderItemRef &file, const QString &extension);

// Writes the picture as an RGB TIFF file and logs "Wrote tiff file <name>" or
// "Failed to write tiff file <name>". A nil file, or a file that cannot be created, writes and
// logs nothing. The integer plays no part.
void SaveRGB(const fw::PictureRef &picture, const fw::FolderItemRef &file, int unused);
// The batch's form: writes into the temporary file of out (which the caller commits), logging
// as above under the target's name. IOException when the disk refused the bytes (a full disk);
// false when the writer failed for another reason.
bool SaveRGB(const fw::PictureRef &picture, fw::AtomicFile &out);

// What the copyright stamping did.
struct Stamping {
    // Unmarked: the notice is in, the marks that claim it (CS-PRO, Marked) are not.
    enum class Outcome { NoNotice, Stamped, Unmarked, Failed };
    Outcome outcome = Outcome::NoNotice;
    QString problem; // why, when it failed or the marks did
};

// What stamping one file needs, read from the settings (on the user-interface thread): the
// tool, the notice and the file.
struct CopyrightOrder {
    QString tool;
    QByteArray notice; // the stored bytes, line ends as blanks
    fw::FolderItemRef file;
    QString shownAs; // the file as messages name it (the target of a temporary file)
};
// Nothing when no notice is stored under "FileInfo" or the file does not exist.
// NilObjectException for a nil file while a notice is stored.
std::optional<CopyrightOrder> CopyrightOrderFor(const fw::FolderItemRef &file);

// Runs ExifTool's two commands on the file through the session (the copyright tag; then, only
// when the tag was written, XMP copyright status CS-PRO and the marked flag) and removes the
// backup "<name>_original" that the first made; a backup that was there before stays. Failed,
// and logged, when the tool could not be started, gave no answer or reported an error for the
// notice; Unmarked when that happened to the marks alone. Runs on any thread: it reads no
// settings.
Stamping Stamp(const CopyrightOrder &order, ExifToolSession &session);
// The same through the program's session with the order's tool, on the session's thread, while
// the caller goes on.
std::future<Stamping> StampLater(const CopyrightOrder &order);

// Starts the program's ExifTool in the background when a notice is stored, and has it stamp a
// small file of its own in the temporary folder: it starts and loads its writing code while the
// batch composes its first picture, rather than while that picture waits for its stamp.
void PrepareStamping();

// Stamps the stored notice into the file when one is stored and the file exists.
Stamping Copyright(const fw::FolderItemRef &file);

namespace Seams {
// Told, on the session's thread, when each stamping of StampLater was asked for and when it was
// done: how long a picture waited for its stamp, for the benchmark.
using StampTimes =
    std::function<void(std::chrono::steady_clock::time_point asked, std::chrono::steady_clock::time_point done)>;
void SetStampTimes(StampTimes observer);
} // namespace Seams

} // namespace Module1
