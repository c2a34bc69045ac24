/*
 * Picks and checks places in the program's folder for logo files; creating that folder is the one
 * change it makes on disk. A dropped file's path goes through PlainName and then CopyDestination,
 * while picture data goes straight to FreePngFile. HoldsLogo decides both what a copy may replace
 * and what may be deleted. A free name is not reserved: no file exists there until the caller
 * writes it.
 */
#include "overlays/LogoStore.h"

#include "app/Module1.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"

namespace LogoStore {
namespace {

constexpr int MaxNameTries = 10000;
const QString FallbackName = QStringLiteral("Logo.png");

bool IsSettingsFile(const QString &name) { return name.compare(Module1::SettingsFileName, Qt::CaseInsensitive) == 0; }

bool HoldsLogo(const fw::FolderItem &file, const PictureNameTest &isPictureName)
{
    return file.IsRegularFile() && !IsSettingsFile(file.Name()) && isPictureName(file.Name());
}

} // namespace

fw::FolderItemRef Folder()
{
    fw::FolderItemRef folder = Module1::ProgramFolder();
    if (!folder)
        throw fw::IOException(QStringLiteral("The program's folder cannot be found."));
    // A regular file in the folder's place counts as existing, so nothing is created over it and
    // the next check throws.
    if (!folder->Exists())
        folder->CreateAsFolder();
    if (!folder->IsFolder())
        throw fw::IOException(QStringLiteral("The program's folder is not a folder: ") + folder->NativePath());
    return folder;
}

bool FitsSettings(const QString &text)
{
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')) &&
           !text.contains(Module1::Tab() + QStringLiteral(";") + Module1::Tab());
}

QString PlainName(const QString &droppedPath)
{
    // A path that ends in a slash has an empty last section and so gets the fallback name.
    const QString name = droppedPath.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") || IsSettingsFile(name))
        return FallbackName;
    return name;
}

fw::FolderItemRef CopyDestination(const fw::FolderItem &store, const fw::FolderItem &source, const QString &name,
                                  const PictureNameTest &isPictureName)
{
    fw::FolderItemRef target = store.Child(name);
    if (!target->Exists() || target->IsSameFile(source) || HoldsLogo(*target, isPictureName))
        return target;
    // "Logo.png" splits into "Logo" and ".png", so the first try is "Logo 2.png". A dot at
    // position 0 starts no extension: ".png" becomes ".png 2".
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2; n < MaxNameTries; ++n) {
        target = store.Child(base + QLatin1Char(' ') + fw::Str(n) + extension);
        if (!target->Exists())
            return target;
    }
    throw fw::IOException(QStringLiteral("No free name for ") + name + QStringLiteral(" in ") + store.NativePath());
}

fw::FolderItemRef FreePngFile(const fw::FolderItem &store, uint64_t number)
{
    // n bounds the tries while number makes the name: 255 gives "FF.png", and if that is taken,
    // "100.png".
    for (int n = 0; n < MaxNameTries; ++n, ++number) {
        fw::FolderItemRef target = store.Child(QString::number(number, 16).toUpper() + QStringLiteral(".png"));
        if (!target->Exists())
            return target;
    }
    throw fw::IOException(QStringLiteral("No free name for a picture in ") + store.NativePath());
}

bool IsDeletableLogo(const fw::FolderItem &file, const fw::FolderItem &store, const PictureNameTest &isPictureName)
{
    // Canonical paths let two spellings of the same folder match; a file without a parent is
    // refused.
    const fw::FolderItemRef parent = file.Parent();
    return parent && parent->CanonicalPath() == store.CanonicalPath() && HoldsLogo(file, isPictureName);
}

} // namespace LogoStore
