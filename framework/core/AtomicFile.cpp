#include "framework/core/AtomicFile.h"

#include "framework/core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>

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

void AtomicFile::Discard()
{
    if (done_)
        return;
    QFile::remove(temp_);
    done_ = true;
}

} // namespace fw
