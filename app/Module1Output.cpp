#include "app/Module1Output.h"

#include "app/Module1.h"
#include "app/Pathery.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Process.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/pictures/TiffPictureMBS.h"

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

Stamping Copyright(const fw::FolderItemRef &file)
{
    const QString key = QStringLiteral("FileInfo");
    if (!Diko || !Diko->HasKey(key))
        return {};
    if (!file)
        throw fw::NilObjectException(QStringLiteral("Copyright: no file"));
    if (!file->Exists())
        return {};

    const fw::FolderItemRef resources = Pathery::Resources();
    if (!resources)
        throw fw::NilObjectException(QStringLiteral("Copyright: no resources folder"));
    const fw::FolderItemRef tool = resources->Child(QStringLiteral("exiftool"));
    const QString notice = QString::fromUtf8(fw::DecodeHex(Diko->Value(key)));
    const QString path = fw::Process::ArgumentPath(*file);

    // ExifTool never replaces an existing "<name>_original": one that is there now is the
    // user's own file and must stay.
    const fw::FolderItemRef parent = file->Parent();
    if (!parent)
        return {};
    const fw::FolderItemRef backup = parent->Child(file->Name() + QStringLiteral("_original"));
    const bool backupWasThere = backup->Exists();

    const int first = fw::Process::Run(*tool, {QStringLiteral("-copyright=") + notice, path});
    const int second = fw::Process::Run(*tool, {QStringLiteral("-n"), QStringLiteral("-xmp:copyrightstatus=CS-PRO"),
                                                QStringLiteral("-xmp-xmprights:marked=true"),
                                                QStringLiteral("-overwrite_original"), path});

    if (!backupWasThere && backup->Exists()) {
        try {
            backup->Delete();
        } catch (const fw::IOException &error) {
            fw::System::DebugLog(error.Message);
        }
    }
    Stamping result{Stamping::Outcome::Stamped, {}};
    if (first < 0 || second < 0) {
        result = {Stamping::Outcome::Failed,
                  QStringLiteral("ExifTool could not be started (") + tool->NativePath() + QStringLiteral(")")};
    } else if (first != 0 || second != 0) {
        result = {Stamping::Outcome::Failed,
                  QStringLiteral("ExifTool reported an error (exit code %1)").arg(first != 0 ? first : second)};
    }
    return result;
}

} // namespace Module1
