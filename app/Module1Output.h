#pragma once
// Output file services of the batch: the output name for a chosen format, the TIFF writer
// call, and stamping the stored copyright notice into a written file with ExifTool.
#include "framework/core/AtomicFile.h"
#include "framework/core/FolderItem.h"
#include "framework/pictures/Picture.h"

#include <QString>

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
    enum class Outcome { NoNotice, Stamped, Failed };
    Outcome outcome = Outcome::NoNotice;
    QString problem; // why, when it failed
};

// When a notice is stored under "FileInfo" and the file exists: runs ExifTool twice (the
// copyright tag; then XMP copyright status CS-PRO and the marked flag) and removes the backup
// "<name>_original" that the first run made. A backup that was there before stays.
// Failed when the tool could not be started or reported an error. NilObjectException for a nil
// file while a notice is stored.
Stamping Copyright(const fw::FolderItemRef &file);

} // namespace Module1
