#include "app/Module1Output.h"

#include "app/CopyrightNotice.h"
#include "app/ExifToolArguments.h"
#include "app/ExifToolSession.h"
#include "app/Module1.h"
#include "app/Pathery.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Process.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/pictures/TiffPictureMBS.h"

#include <QFile>
#include <cstring>

namespace Module1 {

fw::FolderItemRef Extension(const fw::FolderItemRef &file, const QString &extension)
{
    if (!file)
        throw fw::NilObjectException(QStringLiteral("Extension: no file"));
    const QString name = file->Name();
    const qsizetype firstDot = name.indexOf(QLatin1Char('.'));
    const bool hasDot = firstDot >= 0;
    const QString newName = (hasDot ? name.left(firstDot) : name) + QLatin1Char('.') + extension;
    const fw::FolderItemRef parent = file->Parent();
    if (!parent)
        throw fw::NilObjectException(QStringLiteral("Extension: no parent folder for ") + file->NativePath());
    fw::FolderItemRef result = parent->Child(newName);
    fw::System::DebugLog((hasDot ? QStringLiteral("ext ") : QStringLiteral("pas d'ext ")) + result->Name());
    return result;
}

void SaveRGB(const fw::PictureRef &picture, const fw::FolderItemRef &file, int)
{
    if (!file)
        return;
    fw::TiffPictureMBS writer;
    if (!writer.Create(file))
        return;
    writer.Pict = picture;
    if (writer.WriteRGB())
        fw::System::DebugLog(QStringLiteral("Wrote tiff file ") + file->Name());
    else
        fw::System::DebugLog(QStringLiteral("Failed to write tiff file ") + file->Name());
    writer.Close();
}

bool SaveRGB(const fw::PictureRef &picture, fw::AtomicFile &out)
{
    fw::TiffPictureMBS writer;
    bool written = writer.Create(out);
    if (written) {
        writer.Pict = picture;
        written = writer.WriteRGB();
        fw::System::DebugLog(
            (written ? QStringLiteral("Wrote tiff file ") : QStringLiteral("Failed to write tiff file ")) +
            out.TargetName());
        writer.Close();
    }
    if (writer.IOError())
        throw fw::IOException(QStringLiteral("Cannot write ") + out.Target() + QStringLiteral(": ") +
                                  QString::fromLocal8Bit(std::strerror(writer.IOError())),
                              writer.IOError());
    return written;
}

namespace {
// ExifTool in the resources folder, as the tool is started.
QString ToolIn(const fw::FolderItem &resources)
{
    return fw::Process::ArgumentPath(*resources.Child(QStringLiteral("exiftool")));
}

// The stamping's two commands: the notice; then the marks, written in place.
ExifToolSession::Arguments NoticeCommand(const QByteArray &notice, const QByteArray &path)
{
    return {"-copyright=" + notice, path};
}
ExifToolSession::Arguments MarksCommand(const QByteArray &path)
{
    return {"-n", "-xmp:copyrightstatus=CS-PRO", "-xmp-xmprights:marked=true", "-overwrite_original", path};
}

// ExifTool loads its writing code at its first write, whatever the file (about 0.2 s, as long
// as its own start). Stamping a one-pixel JPEG of ours first makes it do that while the batch
// composes its first picture. The file is a temporary file of ours in the temporary folder,
// where a run killed half-way leaves nothing that outlives the next start of the tool; it goes
// with the backup and any half-written copy the tool made of it. Without a temporary folder there
// is no warm-up.
std::optional<ExifToolSession::WarmUp> WarmUpStamping()
{
    const fw::FolderItemRef folder = ExifToolArguments::ValueFolder();
    if (!folder) {
        fw::System::DebugLog(QStringLiteral("No warm-up for ExifTool: there is no temporary folder"));
        return std::nullopt;
    }
    try {
        auto file =
            std::make_shared<fw::AtomicFile>(folder->Child(QStringLiteral("stampella-warm-up.jpeg"))->NativePath());
        fw::Picture(1, 1, 32).Save(*file, fw::Picture::SaveAsJPEG, fw::Picture::QualityDefault);
        const QString path = fw::Process::ArgumentPath(fw::FolderItem(file->TempPath()));
        const QByteArray pathBytes = QFile::encodeName(path);
        auto cleanUp = [file, path] {
            for (const QString &madeByTheTool : {QStringLiteral("_original"), QStringLiteral("_exiftool_tmp")}) {
                const fw::FolderItem made(path + madeByTheTool);
                try {
                    if (made.Exists())
                        made.Delete();
                } catch (const fw::IOException &error) {
                    fw::System::DebugLog(error.Message);
                }
            }
            file->Discard();
        };
        // A short notice of its own: the stored one may be large, and any text loads the same code.
        return ExifToolSession::WarmUp{
            {NoticeCommand(QByteArrayLiteral("\xC2\xA9 Stampella+"), pathBytes), MarksCommand(pathBytes)}, cleanUp};
    } catch (const fw::RuntimeException &error) {
        fw::System::DebugLog(QStringLiteral("No warm-up for ExifTool: ") + error.Message);
        return std::nullopt;
    }
}
} // namespace

std::optional<CopyrightOrder> CopyrightOrderFor(const fw::FolderItemRef &file)
{
    const QString key = QStringLiteral("FileInfo");
    if (!Diko || !Diko->HasKey(key))
        return std::nullopt;
    if (!file)
        throw fw::NilObjectException(QStringLiteral("Copyright: no file"));
    if (!file->Exists())
        return std::nullopt;
    const fw::FolderItemRef resources = Pathery::Resources();
    if (!resources)
        throw fw::NilObjectException(QStringLiteral("Copyright: no resources folder"));
    return CopyrightOrder{ToolIn(*resources), CopyrightNotice::BytesToStamp(Diko->Value(key)), file,
                          file->NativePath()};
}

Stamping Stamp(const CopyrightOrder &order, ExifToolSession &session)
{
    const fw::FolderItem &file = *order.file;
    // ExifTool never replaces an existing "<name>_original": one that is there now is the
    // user's own file and must stay.
    const fw::FolderItemRef parent = file.Parent();
    if (!parent)
        return {};
    const fw::FolderItemRef backup = parent->Child(file.Name() + QStringLiteral("_original"));
    const bool backupWasThere = backup->Exists();

    const QString path = fw::Process::ArgumentPath(file);
    const QByteArray pathBytes = QFile::encodeName(path);
    const ExifToolSession::Answer notice = session.Run(NoticeCommand(order.notice, pathBytes));
    // The marks claim a copyright: they go only onto a file that took the notice.
    std::optional<ExifToolSession::Answer> marks;
    if (notice.Succeeded())
        marks = session.Run(MarksCommand(pathBytes));

    if (!backupWasThere && backup->Exists()) {
        try {
            backup->Delete();
        } catch (const fw::IOException &error) {
            fw::System::DebugLog(error.Message);
        }
    }
    if (marks && marks->Succeeded())
        return {Stamping::Outcome::Stamped, {}};
    const ExifToolSession::Answer &failed = marks ? *marks : notice;
    // Named as the user knows the file, never by the temporary name it was stamped under.
    const QString shown = order.shownAs.isEmpty() ? file.NativePath() : order.shownAs;
    const QString failure = QString(failed.failure).replace(path, shown);
    fw::System::DebugLog((marks ? QStringLiteral("Not marked: ") : QStringLiteral("Not stamped: ")) + shown +
                         QStringLiteral(": ") + failure);
    const Stamping::Outcome outcome = marks ? Stamping::Outcome::Unmarked : Stamping::Outcome::Failed;
    switch (failed.status) {
    case ExifToolSession::Answer::Status::Answered:
        return {outcome, QStringLiteral("ExifTool reported an error (") + failure + QStringLiteral(")")};
    case ExifToolSession::Answer::Status::NotStarted:
        return {outcome, QStringLiteral("ExifTool could not be started (") + order.tool + QStringLiteral(")")};
    default: return {outcome, QStringLiteral("ExifTool failed (") + failure + QStringLiteral(")")};
    }
}

namespace {
Seams::StampTimes &StampTimesObserver()
{
    static Seams::StampTimes observer;
    return observer;
}
} // namespace

std::future<Stamping> StampLater(const CopyrightOrder &order)
{
    auto promise = std::make_shared<std::promise<Stamping>>();
    std::future<Stamping> result = promise->get_future();
    ExifToolSession &session = ExifToolSession::Shared(order.tool);
    session.Post([order, promise, &session, asked = std::chrono::steady_clock::now()] {
        try {
            Stamping stamping = Stamp(order, session);
            if (StampTimesObserver())
                StampTimesObserver()(asked, std::chrono::steady_clock::now());
            promise->set_value(std::move(stamping));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return result;
}

void PrepareStamping()
{
    if (!Diko || !Diko->HasKey(QStringLiteral("FileInfo")))
        return;
    if (const fw::FolderItemRef resources = Pathery::Resources())
        ExifToolSession::Shared(ToolIn(*resources)).StartSoon(WarmUpStamping);
}

Stamping Copyright(const fw::FolderItemRef &file)
{
    const std::optional<CopyrightOrder> order = CopyrightOrderFor(file);
    return order ? Stamp(*order, ExifToolSession::Shared(order->tool)) : Stamping{};
}

namespace Seams {
void SetStampTimes(StampTimes observer) { StampTimesObserver() = std::move(observer); }
} // namespace Seams

} // namespace Module1
