#include "framework/core/AtomicFile.h"

#include "framework/core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

AtomicFile::AtomicFile(QString target) : target_(std::move(target))
{
    const QFileInfo info(target_);
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX.part"));
    temp.setAutoRemove(false);
    if (!temp.open())
        throw IOException(QStringLiteral("Cannot write into the folder of ") + target_);
    temp_ = temp.fileName();
    temp.close();
    // QTemporaryFile makes 0600 files; outputs get the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(temp_).constData(), 0666 & ~mask);
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Write(const QByteArray &bytes)
{
    QFile file(temp_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        throw IOException(QStringLiteral("Cannot write ") + target_);
    }
}

void AtomicFile::Commit()
{
    if (done_)
        return;
    if (std::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) != 0) {
        Discard();
        throw IOException(QStringLiteral("Cannot write ") + target_);
    }
    done_ = true;
}

bool AtomicFile::CommitUnlessPresent()
{
    if (done_)
        return false;
    const QByteArray from = QFile::encodeName(temp_);
    const QByteArray to = QFile::encodeName(target_);
    // The kernel refuses to replace the target, so no check-then-write race is left open.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        done_ = true;
        return true;
    }
    int error = errno;
    // A file system without that rename: a hard link refuses an existing name too.
    if (error == EINVAL)
        error = ::link(from.constData(), to.constData()) == 0 ? 0 : errno;
    Discard();
    if (error == 0)
        return true;
    if (error == EEXIST)
        return false;
    throw IOException(QStringLiteral("Cannot write ") + target_);
}

void AtomicFile::Discard()
{
    if (done_)
        return;
    QFile::remove(temp_);
    done_ = true;
}

} // namespace fw
