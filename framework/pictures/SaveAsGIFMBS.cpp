// Writes a GIFMBS document with giflib. giflib opens files by name with mode 0600, so the
// temporary file is opened here and giflib's bytes are written to it by our own function.
#include "framework/core/AtomicFile.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/pictures/GifMBS.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gif_lib.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace fw {
namespace {
// GIF stores sizes and positions as unsigned 16-bit numbers; a larger value would not fit its
// field.
constexpr int MaxGifSide = 65535;

// giflib allocates the tables, so its own function has to free them.
struct MapDeleter {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, MapDeleter>;

void LogFailure(const QString &reason) { System::DebugLog(QStringLiteral("GIF: ") + reason); }

bool ValidSide(int side) { return side >= 1 && side <= MaxGifSide; }

// The table padded to 2^depth entries, as GIF stores it. Nil for no table.
ColorMap MakeColorMap(const GifPaletteRef &palette, int depth)
{
    if (!palette)
        return nullptr;
    // Given no colours, giflib zeroes the entries, so slots past the palette's count stay black: 5
    // colours at depth 3 give 8 entries, the last 3 black. The copy loop has no bounds check of
    // its own and relies on ValidTable having passed.
    ColorMap map(GifMakeMapObject(1 << depth, nullptr));
    if (!map)
        return nullptr;
    for (int i = 0; i < palette->Count(); ++i)
        map->Colors[i] = GifColorType{palette->Red(i), palette->Green(i), palette->Blue(i)};
    return map;
}

// A nil palette passes as long as the depth is in range, so callers for whom a table is required
// test for nil themselves.
bool ValidTable(const GifPaletteRef &palette, int depth)
{
    return depth >= 1 && depth <= 8 && (!palette || palette->Count() <= (1 << depth));
}

// Why the document cannot be written; empty when it can.
QString Problem(const GIFMBS &gif)
{
    // WriteDocument and WriteImage use the screen, the blocks and their pictures without testing
    // them, so each condition they rely on has to be settled here, before giflib is opened.
    const GifScreenRef &screen = gif.Screen;
    if (!screen)
        return QStringLiteral("no logical screen");
    if (!ValidSide(screen->Width) || !ValidSide(screen->Height))
        return QStringLiteral("screen size %1 x %2 out of range").arg(screen->Width).arg(screen->Height);
    if (screen->HasPalette && (!screen->Palette || !ValidTable(screen->Palette, screen->PaletteDepth)))
        return QStringLiteral("unusable global colour table");
    // The file holds this value less one in three bits, so just 1 to 8 can be stored.
    if (screen->ColorResolution < 1 || screen->ColorResolution > 8)
        return QStringLiteral("colour resolution %1 out of range").arg(screen->ColorResolution);
    if (screen->BackgroundColor < 0 || screen->BackgroundColor > 255)
        return QStringLiteral("background colour %1 out of range").arg(screen->BackgroundColor);
    if (gif.Blocks().empty())
        return QStringLiteral("no image");
    for (const GifBlockRef &block : gif.Blocks()) {
        if (!block || block->Intro != GifBlockMBS::ImageSeparator || !block->Picture)
            return QStringLiteral("a block that is no image");
        const GifPictureMBS &image = *block->Picture;
        if (!ValidSide(image.Width) || !ValidSide(image.Height))
            return QStringLiteral("image size %1 x %2 out of range").arg(image.Width).arg(image.Height);
        // Zero is a valid position though not a valid side, hence no ValidSide here.
        if (image.Left < 0 || image.Top < 0 || image.Left > MaxGifSide || image.Top > MaxGifSide)
            return QStringLiteral("image position out of range");
        // WriteImage reads exactly Width x Height bytes, one index a pixel. The product is taken
        // in qsizetype because 65535 x 65535 is more than an int holds.
        if (image.Data.size() != qsizetype(image.Width) * image.Height)
            return QStringLiteral("image data of %1 bytes for %2 x %3 pixels")
                .arg(image.Data.size())
                .arg(image.Width)
                .arg(image.Height);
        if (!ValidTable(image.Palette, image.PaletteDepth))
            return QStringLiteral("unusable local colour table");
        if (!image.Palette && !screen->HasPalette)
            return QStringLiteral("an image without any colour table");
    }
    return {};
}

// Rows in the order GIF stores them: as they are, or in the four interlace passes.
std::vector<int> RowOrder(int height, bool interlace)
{
    std::vector<int> rows;
    rows.reserve(size_t(height));
    if (!interlace) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // For 10 rows the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9: each row once.
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            rows.push_back(y);
    return rows;
}

bool WriteImage(GifFileType *file, const GifPictureMBS &image)
{
    // A nil map means two things: no local palette, so the image falls back on the global table,
    // or a failed allocation. The test below tells them apart.
    ColorMap local = MakeColorMap(image.Palette, image.PaletteDepth);
    if (image.Palette && !local)
        return false;
    if (EGifPutImageDesc(file, image.Left, image.Top, image.Width, image.Height, image.Interlace, local.get()) !=
        GIF_OK)
        return false;
    // EGifPutLine masks the line in place, so it gets a copy of each row.
    std::vector<GifPixelType> line(size_t(image.Width));
    const auto *data = reinterpret_cast<const GifPixelType *>(image.Data.constData());
    // giflib writes lines in the order it gets them and merely records the interlace flag, so the
    // reordering has to happen here.
    for (int y : RowOrder(image.Height, image.Interlace)) {
        const GifPixelType *row = data + size_t(y) * size_t(image.Width);
        line.assign(row, row + image.Width);
        if (EGifPutLine(file, line.data(), image.Width) != GIF_OK)
            return false;
    }
    return true;
}

// Where giflib's bytes go: the open temporary file, keeping the reason of a failed write.
struct Output {
    int descriptor = -1;
    int error = 0;

    // Loops because a write may take just part of the bytes: if 60 of 100 go out, the next call
    // offers the other 40. Returning less than the size tells giflib that the write failed. The
    // first error is kept, even if giflib calls again; a write of 0 bytes sets no errno, so it is
    // recorded as a full disk.
    static int Write(GifFileType *file, const GifByteType *bytes, int size)
    {
        auto *out = static_cast<Output *>(file->UserData);
        int done = 0;
        while (done < size) {
            const ssize_t n = ::write(out->descriptor, bytes + done, size_t(size - done));
            if (n <= 0) {
                if (!out->error)
                    out->error = n < 0 ? errno : ENOSPC;
                return done;
            }
            done += int(n);
        }
        return done;
    }
};

// Writes the whole document through the output.
bool WriteDocument(Output &output, const GIFMBS &gif, QString &reason)
{
    int error = 0;
    // giflib keeps the pointer to the output as UserData, so the output must outlive the file
    // handle.
    GifFileType *file = EGifOpen(&output, Output::Write, &error);
    if (!file) {
        reason = QString::fromUtf8(GifErrorString(error));
        return false;
    }
    const GifScreenMBS &screen = *gif.Screen;
    ColorMap global = screen.HasPalette ? MakeColorMap(screen.Palette, screen.PaletteDepth) : nullptr;
    bool ok =
        (!screen.HasPalette || global) && EGifPutScreenDesc(file, screen.Width, screen.Height, screen.ColorResolution,
                                                            screen.BackgroundColor, global.get()) == GIF_OK;
    for (const GifBlockRef &block : gif.Blocks()) {
        if (!ok)
            break;
        ok = WriteImage(file, *block->Picture);
    }
    // Read before the close below, which releases the handle and its error code with it.
    if (!ok)
        reason = QString::fromUtf8(GifErrorString(file->Error));
    // Closing writes the trailer: a failure there is a failed write too.
    if (EGifCloseFile(file, &error) != GIF_OK && ok) {
        // The close comes first in the condition, so it runs after an earlier failure too, whose
        // reason then stays as it was.
        ok = false;
        reason = QString::fromUtf8(GifErrorString(error));
    }
    return ok;
}
} // namespace

// Fails in two ways: an unusable document or a giflib failure is logged and gives false, while a
// system error throws IOException. Committing is left to the caller.
bool SaveAsGIFMBS(AtomicFile &out, const GIFMBS &gif)
{
    const QString problem = Problem(gif);
    if (!problem.isEmpty()) {
        LogFailure(problem + QStringLiteral(": ") + out.Target());
        return false;
    }
    Output output;
    output.descriptor = ::open(QFile::encodeName(out.TempPath()).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (output.descriptor < 0)
        throw IOException(QStringLiteral("Cannot write ") + out.Target() + QStringLiteral(": ") +
                              QString::fromLocal8Bit(std::strerror(errno)),
                          errno);
    QString reason;
    bool written = WriteDocument(output, gif, reason);
    // A write error may surface only at the close; it counts unless an earlier one is already
    // held.
    if (::close(output.descriptor) != 0 && !output.error)
        output.error = errno;
    // Tested before the giflib result, so a full disk is reported with the system's reason instead
    // of giflib's general one.
    if (output.error)
        throw IOException(QStringLiteral("Cannot write ") + out.Target() + QStringLiteral(": ") +
                              QString::fromLocal8Bit(std::strerror(output.error)),
                          output.error);
    if (!written)
        LogFailure(reason + QStringLiteral(": ") + out.Target());
    return written;
}

bool SaveAsGIFMBS(const FolderItemRef &file, const GIFMBS &gif)
{
    if (!file)
        throw NilObjectException(QStringLiteral("SaveAsGIFMBS: no file"));
    try {
        AtomicFile out(file->NativePath());
        // Returning here skips the commit, so the target is replaced only by a completely written
        // file.
        if (!SaveAsGIFMBS(out, gif))
            return false;
        out.Commit();
    } catch (const IOException &e) {
        // Only IOException turns into false; a nil file is thrown before the try and reaches the
        // caller.
        LogFailure(e.Message);
        return false;
    }
    return true;
}

} // namespace fw
