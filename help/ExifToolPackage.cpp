/*
 * Checks that the package is there before it asks for a folder, then copies it and reports a taken
 * name or an IOException in a message box. A successful copy ends without a message.
 */
#include "help/ExifToolPackage.h"

#include "app/Pathery.h"
#include "framework/controls/Dialogs.h"
#include "framework/core/Exceptions.h"

namespace ExifToolPackage {
namespace {

QString Quoted(const QString &text) { return QStringLiteral("\"") + text + QStringLiteral("\""); }

} // namespace

void SaveCopy()
{
    const fw::FolderItemRef resources = Pathery::Resources();
    // This goes to the caller as an exception, while a package missing from an existing folder is
    // only told to the user.
    if (!resources)
        throw fw::NilObjectException(QStringLiteral("No resources folder for the ExifTool package"));
    const fw::FolderItemRef package = resources->Child(QString::fromLatin1(FileName));
    // A build without network access has no package to offer.
    if (!package->IsRegularFile()) {
        fw::MsgBox(QStringLiteral("The ExifTool package is not included in this installation of Stampella+. On "
                                  "Debian, ExifTool is installed with: apt install libimage-exiftool-perl"));
        return;
    }

    fw::MsgBox(QStringLiteral("This will save a .deb containing the ExifTool Debian package. Click OK and select "
                              "the folder where to save"));
    const fw::FolderItemRef folder = fw::SelectFolder(QString());
    // Without a usable folder nothing is copied and no message follows.
    if (!folder || !folder->IsFolder())
        return;
    try {
        // False means the name was taken; a failed copy arrives as an IOException instead, so the
        // two get different messages.
        if (!package->CopyFileToUnlessPresent(*folder)) {
            fw::MsgBox(QStringLiteral("A file named ") + Quoted(package->Name()) + QStringLiteral(" is already in ") +
                       Quoted(folder->NativePath()) +
                       QStringLiteral(". It was left as it is and the package was not saved."));
        }
    } catch (const fw::IOException &error) {
        fw::MsgBox(QStringLiteral("The ExifTool package could not be saved in ") + Quoted(folder->NativePath()) +
                   QStringLiteral(": ") + error.Message);
    }
}

} // namespace ExifToolPackage
