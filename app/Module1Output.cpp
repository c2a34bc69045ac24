#include "app/Module1Output.h"

#include "app/ExifToolSession.h"
#include "app/Module1.h"
#include "app/Pathery.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Process.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/pictures/TiffPictureMBS.h"

#include <cstring>
#include <vector>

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
    return CopyrightOrder{fw::Process::ArgumentPath(*resources->Child(QStringLiteral("exiftool"))),
                          QString::fromUtf8(fw::DecodeHex(Diko->Value(key))), file, file->NativePath()};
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
    // The marks claim a copyright: they go only onto a file that took the notice.
    std::vector<ExifToolSession::Answer> answers{session.Run({QStringLiteral("-copyright=") + order.notice, path})};
    if (answers.front().Succeeded())
        answers.push_back(
            session.Run({QStringLiteral("-n"), QStringLiteral("-xmp:copyrightstatus=CS-PRO"),
                         QStringLiteral("-xmp-xmprights:marked=true"), QStringLiteral("-overwrite_original"), path}));

    if (!backupWasThere && backup->Exists()) {
        try {
            backup->Delete();
        } catch (const fw::IOException &error) {
            fw::System::DebugLog(error.Message);
        }
    }
    const ExifToolSession::Answer &failed = answers.back();
    if (failed.Succeeded())
        return {Stamping::Outcome::Stamped, {}};
    // Named as the user knows the file, never by the temporary name it was stamped under.
    const QString shown = order.shownAs.isEmpty() ? file.NativePath() : order.shownAs;
    const QString failure = QString(failed.failure).replace(path, shown);
    fw::System::DebugLog(QStringLiteral("Not stamped: ") + shown + QStringLiteral(": ") + failure);
    if (failed.answered)
        return {Stamping::Outcome::Failed,
                QStringLiteral("ExifTool reported an error (") + failure + QStringLiteral(")")};
    if (failed.reason == ExifToolSession::Answer::Reason::NotStarted)
        return {Stamping::Outcome::Failed,
                QStringLiteral("ExifTool could not be started (") + order.tool + QStringLiteral(")")};
    return {Stamping::Outcome::Failed, QStringLiteral("ExifTool failed (") + failure + QStringLiteral(")")};
}

std::future<Stamping> StampLater(const CopyrightOrder &order)
{
    auto promise = std::make_shared<std::promise<Stamping>>();
    std::future<Stamping> result = promise->get_future();
    ExifToolSession &session = ExifToolSession::Shared(order.tool);
    session.Post([order, promise, &session] {
        try {
            promise->set_value(Stamp(order, session));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return result;
}

Stamping Copyright(const fw::FolderItemRef &file)
{
    const std::optional<CopyrightOrder> order = CopyrightOrderFor(file);
    return order ? Stamp(*order, ExifToolSession::Shared(order->tool)) : Stamping{};
}

} // namespace Module1
