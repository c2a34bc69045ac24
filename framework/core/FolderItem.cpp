/*
 * Wraps a path and answers questions about the file there, or copies, creates and deletes it. An
 * item has its path as text and, only when the name's bytes are not valid UTF-8, those bytes too;
 * NativeBytes picks the form that system calls get. Parent and Child carry the bytes along, so
 * such files stay reachable while the text serves for display and messages. Copies read the whole
 * source through Contents and then write through AtomicFile.
 */
#include "framework/core/FolderItem.h"

#include "framework/core/AtomicFile.h"
#include "framework/core/Exceptions.h"
#include "framework/core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {
// Invalid bytes decode to a replacement character, which encodes back to other bytes, so the round
// trip shows them.
bool IsUtf8(const QByteArray &bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

// stat(2) of the file, links followed; false when there is none.
bool StatOf(const QByteArray &path, struct stat &info) { return ::stat(path.constData(), &info) == 0; }
} // namespace

QString PathFromNativeBytes(const QByteArray &bytes)
{
    QStringList names;
    // Each name is judged alone: one that is not UTF-8 is read as Latin-1 without garbling the
    // UTF-8 names around it.
    for (const QByteArray &name : bytes.split('/'))
        names << (IsUtf8(name) ? QString::fromUtf8(name) : QString::fromLatin1(name));
    return names.join(QLatin1Char('/'));
}

FolderItem::FolderItem(const QString &path) : path_(QDir::cleanPath(path)) {}

FolderItemRef FolderItem::FromNativeBytes(const QByteArray &bytes)
{
    auto item = std::make_shared<FolderItem>(PathFromNativeBytes(bytes));
    // For valid UTF-8 the text alone gives the bytes back, so bytes_ stays empty, which the other
    // methods take as the sign of an ordinary path.
    if (!IsUtf8(bytes))
        item->bytes_ = bytes;
    return item;
}

QByteArray FolderItem::NativeBytes() const { return bytes_.isEmpty() ? QFile::encodeName(path_) : bytes_; }

bool FolderItem::Exists() const
{
    struct stat info {};
    // A link is not followed, so one whose target is missing still exists here, though IsFolder
    // and IsRegularFile are both false for it.
    return ::lstat(NativeBytes().constData(), &info) == 0;
}

bool FolderItem::IsFolder() const
{
    struct stat info {};
    return StatOf(NativeBytes(), info) && S_ISDIR(info.st_mode);
}

bool FolderItem::IsRegularFile() const
{
    struct stat info {};
    return StatOf(NativeBytes(), info) && S_ISREG(info.st_mode);
}

QString FolderItem::Name() const { return QFileInfo(path_).fileName(); }

QString FolderItem::URLPath() const
{
    // Every byte of the path but the unreserved ones and the slashes percent-encoded: a space,
    // "#" or "?" in a name stays part of the path.
    return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(NativeBytes(), "/"));
}

int64_t FolderItem::Length() const
{
    struct stat info {};
    // A missing file also counts as 0 bytes long.
    return StatOf(NativeBytes(), info) ? int64_t(info.st_size) : 0;
}

std::optional<FileId> FolderItem::Id() const
{
    struct stat info {};
    if (!StatOf(NativeBytes(), info))
        return std::nullopt;
    return FileId{uint64_t(info.st_dev), uint64_t(info.st_ino)};
}

FolderItemRef FolderItem::Parent() const
{
    if (path_ == QStringLiteral("/"))
        return nullptr;
    if (!bytes_.isEmpty()) {
        const qsizetype slash = bytes_.lastIndexOf('/');
        // For a name directly under the root the slash is at 0, and cutting there would leave an
        // empty path. A parent whose own bytes are valid UTF-8 becomes an ordinary item again.
        return FromNativeBytes(slash > 0 ? bytes_.left(slash) : QByteArrayLiteral("/"));
    }
    return std::make_shared<FolderItem>(QFileInfo(path_).absolutePath());
}

FolderItemRef FolderItem::Child(const QString &name) const
{
    if (!bytes_.isEmpty())
        return FromNativeBytes(bytes_ + '/' + QFile::encodeName(name));
    return std::make_shared<FolderItem>(path_ + QLatin1Char('/') + name);
}

void FolderItem::CreateAsFolder() const
{
    // The second test asks the file system whether a folder is really there now.
    if (!QDir().mkpath(path_) || !QFileInfo(path_).isDir())
        throw IOException(QStringLiteral("Cannot create the folder ") + path_);
}

void FolderItem::Delete() const
{
    if (!bytes_.isEmpty()) {
        // unlink takes files and links but refuses a folder, which rmdir then removes if it is
        // empty.
        if (::unlink(bytes_.constData()) != 0 && ::rmdir(bytes_.constData()) != 0)
            throw IOException(QStringLiteral("Cannot delete ") + path_, errno);
        return;
    }
    const QFileInfo info(path_);
    // isDir follows links, so a link to a folder needs the second test: the link itself is
    // removed, not the folder behind it.
    const bool ok = info.isDir() && !info.isSymLink() ? QDir().rmdir(path_) : QFile::remove(path_);
    if (!ok)
        throw IOException(QStringLiteral("Cannot delete ") + path_);
}

void FolderItem::CopyFileTo(const FolderItem &destination) const
{
    // Copying "/a/x.jpg" to the folder "/b" writes "/b/x.jpg"; a destination that is no folder is
    // taken as the new file's own path.
    const QString target = destination.IsFolder() ? destination.Child(Name())->NativePath() : destination.NativePath();
    // Read before the temporary file is made, so an unreadable source leaves the target's folder
    // untouched.
    const QByteArray bytes = Contents();
    AtomicFile out(target);
    out.Write(bytes);
    out.Commit();
}

bool FolderItem::CopyFileToUnlessPresent(const FolderItem &folder) const
{
    if (!folder.IsFolder())
        throw IOException(QStringLiteral("Not a folder: ") + folder.path_);
    const FolderItemRef target = folder.Child(Name());
    // Spares reading the source when the answer is already known. A file that appears after this
    // test is still kept, as CommitUnlessPresent decides at the end.
    if (target->Exists())
        return false;
    const QByteArray bytes = Contents();
    AtomicFile out(target->NativePath());
    out.Write(bytes);
    return out.CommitUnlessPresent();
}

QByteArray FolderItem::Contents() const
{
    try {
        // An IOException from the read is thrown again with the path in front, its error number
        // kept for callers that look at it.
        return RegularFile(*this).ReadAll();
    } catch (const IOException &error) {
        throw IOException(QStringLiteral("Cannot read ") + path_ + QStringLiteral(": ") + error.Message,
                          error.ErrorNumber);
    }
}

QString FolderItem::CanonicalPath() const
{
    if (!bytes_.isEmpty()) {
        char resolved[PATH_MAX];
        // The buffer has the PATH_MAX bytes that realpath may fill. On failure the path is
        // returned as it stands, as below.
        return ::realpath(bytes_.constData(), resolved) ? PathFromNativeBytes(QByteArray(resolved)) : path_;
    }
    const QString canonical = QFileInfo(path_).canonicalFilePath();
    // Qt gives an empty canonical path for a file that does not exist.
    return canonical.isEmpty() ? path_ : canonical;
}

bool FolderItem::IsSameFile(const FolderItem &other) const
{
    const std::optional<FileId> a = Id(), b = other.Id();
    // Two missing files are not the same file, even under equal paths. Hard links to one file are,
    // as they share device and inode.
    return a && b && *a == *b;
}

FolderItemRef GetFolderItem(const QString &text, PathType)
{
    // A relative path gives null, so nothing depends on the current folder.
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
FolderItemRef Temporary()
{
    // Qt gives an empty path for a TMPDIR that names no folder: a child of it would be a child of
    // the root.
    const QString path = QDir::tempPath();
    if (path.isEmpty())
        return nullptr;
    auto folder = std::make_shared<FolderItem>(path);
    return folder->IsFolder() ? folder : nullptr;
}
} // namespace SpecialFolder

} // namespace fw
