#include "framework/core/FolderItem.h"

#include "framework/core/AtomicFile.h"
#include "framework/core/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <sys/stat.h>

namespace fw {
namespace {
QByteArray Contents(const QString &path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot read ") + path);
    QByteArray bytes = source.readAll();
    if (bytes.size() != source.size())
        throw IOException(QStringLiteral("Cannot read ") + path);
    return bytes;
}
} // namespace

FolderItem::FolderItem(const QString &path) : path_(QDir::cleanPath(path)) {}

bool FolderItem::Exists() const { return QFileInfo::exists(path_) || QFileInfo(path_).isSymLink(); }
bool FolderItem::IsFolder() const { return QFileInfo(path_).isDir(); }
bool FolderItem::IsRegularFile() const { return QFileInfo(path_).isFile(); }
QString FolderItem::URLPath() const { return QString::fromUtf8(QUrl::fromLocalFile(path_).toEncoded()); }
QString FolderItem::Name() const { return QFileInfo(path_).fileName(); }
int64_t FolderItem::Length() const { return QFileInfo(path_).size(); }

FolderItemRef FolderItem::Parent() const
{
    if (path_ == QStringLiteral("/"))
        return nullptr;
    return std::make_shared<FolderItem>(QFileInfo(path_).absolutePath());
}

FolderItemRef FolderItem::Child(const QString &name) const
{
    return std::make_shared<FolderItem>(path_ + QLatin1Char('/') + name);
}

void FolderItem::CreateAsFolder() const
{
    if (!QDir().mkpath(path_) || !QFileInfo(path_).isDir())
        throw IOException(QStringLiteral("Cannot create the folder ") + path_);
}

void FolderItem::Delete() const
{
    const QFileInfo info(path_);
    const bool ok = info.isDir() && !info.isSymLink() ? QDir().rmdir(path_) : QFile::remove(path_);
    if (!ok)
        throw IOException(QStringLiteral("Cannot delete ") + path_);
}

void FolderItem::CopyFileTo(const FolderItem &destination) const
{
    const QString target = destination.IsFolder() ? destination.Child(Name())->NativePath() : destination.NativePath();
    const QByteArray bytes = Contents(path_);
    AtomicFile out(target);
    out.Write(bytes);
    out.Commit();
}

bool FolderItem::CopyFileToUnlessPresent(const FolderItem &folder) const
{
    if (!folder.IsFolder())
        throw IOException(QStringLiteral("Not a folder: ") + folder.path_);
    const FolderItemRef target = folder.Child(Name());
    if (target->Exists())
        return false;
    const QByteArray bytes = Contents(path_);
    AtomicFile out(target->NativePath());
    out.Write(bytes);
    return out.CommitUnlessPresent();
}

QString FolderItem::CanonicalPath() const
{
    const QString canonical = QFileInfo(path_).canonicalFilePath();
    return canonical.isEmpty() ? path_ : canonical;
}

bool FolderItem::IsSameFile(const FolderItem &other) const
{
    struct stat a {
    }, b{};
    if (::stat(QFile::encodeName(path_).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(other.path_).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

FolderItemRef GetFolderItem(const QString &text, PathType)
{
    if (text.isEmpty() || !QDir::isAbsolutePath(text))
        return nullptr;
    return std::make_shared<FolderItem>(text);
}

namespace SpecialFolder {
FolderItemRef ApplicationData()
{
    return std::make_shared<FolderItem>(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}
FolderItemRef Desktop()
{
    return std::make_shared<FolderItem>(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}
} // namespace SpecialFolder

} // namespace fw
