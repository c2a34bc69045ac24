#include "framework/core/RegularFile.h"

#include "framework/core/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {
IOException Unreadable(int error)
{
    return IOException(QStringLiteral("the file cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(error))),
                       error);
}

IOException NotAFile() { return IOException(QStringLiteral("it is not a file")); }
} // namespace

RegularFile::RegularFile(const FolderItem &file)
{
    const QByteArray path = file.NativeBytes();
    // Looked at before it is opened: opening some devices already does something.
    struct stat info {};
    if (::stat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        throw NotAFile();
    // O_NONBLOCK: a named pipe put there meanwhile opens at once instead of waiting for a
    // writer; O_NOCTTY: a terminal never becomes the program's.
    descriptor_ = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0)
        throw Unreadable(errno);
    // What was opened, not what the name showed a moment before.
    const int flags = ::fcntl(descriptor_, F_GETFL);
    if (::fstat(descriptor_, &info) != 0 || flags < 0) {
        const int error = errno;
        ::close(descriptor_);
        throw Unreadable(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(descriptor_);
        throw NotAFile();
    }
    // Reads of a regular file then wait for the disk as they always do.
    ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK);
    size_ = int64_t(info.st_size);
}

RegularFile::~RegularFile() { ::close(descriptor_); }

QByteArray RegularFile::ReadAll()
{
    QByteArray bytes;
    bytes.reserve(qsizetype(size_));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw Unreadable(errno);
        }
        bytes.append(buffer, qsizetype(got));
    }
}

} // namespace fw
