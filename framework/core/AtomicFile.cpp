/*
 * Carries one file write from an exclusively created temporary name to its final name, with
 * renames, links and removals made relative to one folder descriptor. The constructor opens the
 * folder and creates an empty temporary file, Write fills it, and a commit or Discard ends the
 * work by setting done_, after which further commits and discards do nothing. A process-wide set
 * of live names, guarded by a mutex, runs alongside: the constructor adds to it, MarkDone takes
 * from it, and RemoveStale consults it to tell this process's leftovers from files in progress.
 */
#include "framework/core/AtomicFile.h"

#include "framework/core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A temporary name, and what a tool may have made of it by appending to it.
const QRegularExpression &TemporaryName()
{
    // Anchored at the start only, so ".atomic-1234-aB3xY9.part~" matches as well. RemoveStale
    // takes the process number from the first group and cuts the name back to the length of the
    // match, so a change here must keep both.
    static const QRegularExpression pattern(QStringLiteral(R"(^\.atomic-(\d{1,10})-[A-Za-z0-9]{6}\.part)"));
    return pattern;
}

// The temporary names of this process's writers that are still at work.
struct LiveNames {
    std::mutex mutex;
    std::set<QByteArray> names;
};
LiveNames &Live()
{
    static LiveNames live;
    return live;
}

QByteArray NewTemporaryName()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray random(6, '\0');
    for (char &c : random)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    // Must keep matching TemporaryName, or RemoveStale would pass our leftovers by.
    return QByteArrayLiteral(".atomic-") + QByteArray::number(qint64(::getpid())) + '-' + random +
           QByteArrayLiteral(".part");
}

bool ProcessIsRunning(qint64 pid)
{
    // To kill, zero and negative numbers mean process groups, not one process.
    if (pid <= 0)
        return false;
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but we may
    // not signal it.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString DescriptorPath(int descriptor)
{
    return QStringLiteral("/proc/%1/fd/%2").arg(qint64(::getpid())).arg(descriptor);
}

} // namespace

AtomicFile::AtomicFile(QString target) : target_(std::move(target))
{
    const QFileInfo info(target_);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // O_PATH needs no read permission on the folder, yet serves the calls that take a folder
    // descriptor.
    folder_ = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        throw IOException(
            QStringLiteral("Cannot write into the folder of ") + target_ + QStringLiteral(": ") + Reason(errno), errno);
    for (int attempt = 0;; ++attempt) {
        tempName_ = NewTemporaryName();
        // O_EXCL makes a name already taken fail with EEXIST instead of opening that file. Mode
        // 0666 leaves the permissions to the umask, as for an ordinarily created file.
        const int file = ::openat(folder_, tempName_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0) {
            ::close(file);
            break;
        }
        // Kept before close, which may change errno.
        const int error = errno;
        // Only a taken name is worth another try, and attempts 0 to 21 allow 22 names at most. The
        // destructor does not run when a constructor throws, so the folder is closed here.
        if (error != EEXIST || attempt > 20) {
            ::close(folder_);
            throw IOException(QStringLiteral("Cannot write into the folder of ") + target_ + QStringLiteral(": ") +
                                  Reason(error),
                              error);
        }
    }
    const std::lock_guard lock(Live().mutex);
    Live().names.insert(tempName_);
}

AtomicFile::~AtomicFile()
{
    // Must come before the close, as it removes the file through the folder's descriptor.
    Discard();
    ::close(folder_);
}

QString AtomicFile::TargetName() const { return QFileInfo(target_).fileName(); }

QString AtomicFile::TempPath() const
{
    // Through the process's own entry for the open folder, which other programs can use too;
    // by the folder's path where there is no /proc.
    static const bool viaProc = ::access("/proc/self/fd", X_OK) == 0;
    const QString folder = viaProc ? DescriptorPath(folder_) : QFileInfo(target_).absolutePath();
    return folder + QLatin1Char('/') + QFile::decodeName(tempName_);
}

void AtomicFile::Write(const QByteArray &bytes)
{
    QFile file(TempPath());
    // QFile buffers, so a full disk may show only at the flush. Truncating makes each call replace
    // what an earlier one wrote.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        throw IOException(QStringLiteral("Cannot write ") + target_ + QStringLiteral(": ") + file.errorString());
    }
}

void AtomicFile::Commit()
{
    if (done_)
        return;
    const QByteArray name = QFile::encodeName(TargetName());
    if (::renameat(folder_, tempName_.constData(), folder_, name.constData()) != 0) {
        // Discard makes system calls of its own, which may change errno.
        const int error = errno;
        Discard();
        throw IOException(QStringLiteral("Cannot write ") + target_ + QStringLiteral(": ") + Reason(error), error);
    }
    MarkDone();
}

bool AtomicFile::CommitUnlessPresent()
{
    if (done_)
        return false;
    const QByteArray name = QFile::encodeName(TargetName());
    // The kernel refuses to replace the target, so no check-then-write race is left open.
    if (::renameat2(folder_, tempName_.constData(), folder_, name.constData(), RENAME_NOREPLACE) == 0) {
        MarkDone();
        return true;
    }
    int error = errno;
    // A file system without that rename: a hard link refuses an existing name too.
    if (error == EINVAL)
        error = ::linkat(folder_, tempName_.constData(), folder_, name.constData(), 0) == 0 ? 0 : errno;
    // After a successful link the file has two names; this removes the temporary one and the
    // target keeps the data. After a failure it removes the only one.
    Discard();
    if (error == 0)
        return true;
    if (error == EEXIST)
        return false;
    throw IOException(QStringLiteral("Cannot write ") + target_ + QStringLiteral(": ") + Reason(error), error);
}

void AtomicFile::Discard()
{
    if (done_)
        return;
    ::unlinkat(folder_, tempName_.constData(), 0);
    MarkDone();
}

void AtomicFile::MarkDone()
{
    done_ = true;
    // The name leaves the set only once the file is renamed or removed, so RemoveStale never finds
    // a file in progress unlisted here.
    const std::lock_guard lock(Live().mutex);
    Live().names.erase(tempName_);
}

FileId AtomicFile::FolderId() const
{
    struct stat info {};
    if (::fstat(folder_, &info) != 0)
        return {};
    return {uint64_t(info.st_dev), uint64_t(info.st_ino)};
}

QString AtomicFile::FolderCanonicalPath() const { return QFileInfo(DescriptorPath(folder_)).canonicalFilePath(); }

std::optional<FileId> AtomicFile::TargetId() const
{
    struct stat info {};
    if (::fstatat(folder_, QFile::encodeName(TargetName()).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return FileId{uint64_t(info.st_dev), uint64_t(info.st_ino)};
}

bool AtomicFile::IsTemporaryName(const QString &name) { return TemporaryName().match(name).hasMatch(); }

int AtomicFile::RemoveStale(const QString &folder)
{
    DIR *entries = ::opendir(QFile::encodeName(folder).constData());
    if (!entries)
        return 0;
    int removed = 0;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        // Latin-1 gives one character per byte, so the length of the match also counts bytes of
        // the name.
        const QRegularExpressionMatch match = TemporaryName().match(QString::fromLatin1(name));
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid == qint64(::getpid())) {
            // Ours: stale unless one of our writers still works on it (or on what it was made from).
            const QByteArray base = name.left(match.capturedLength(0));
            const std::lock_guard lock(Live().mutex);
            // For ".atomic-1234-aB3xY9.part~" the set is asked for the name without "~", so a
            // tool's backup stays as long as its writer works.
            if (Live().names.count(base))
                continue;
        } else if (ProcessIsRunning(pid)) {
            continue;
        }
        // Only regular files are removed: a folder or link that bears such a name stays, and an
        // entry that has vanished since the listing is skipped.
        struct stat info {};
        if (::fstatat(::dirfd(entries), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::unlinkat(::dirfd(entries), name.constData(), 0) == 0)
            ++removed;
    }
    ::closedir(entries);
    return removed;
}

} // namespace fw
