#pragma once
// Checks shared by the writer tests: what a folder holds (hidden temporary files included) and
// the permissions a written file got.
#include "framework/core/FolderItem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>

// A file of that name in the folder.
inline fw::FolderItemRef FileIn(const QTemporaryDir &folder, const QString &name)
{
    return std::make_shared<fw::FolderItem>(folder.filePath(name));
}

inline QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline unsigned PermissionsOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777u;
}

// What a newly created file gets from the process's umask.
inline unsigned UsualPermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~unsigned(mask);
}

// A regular file where a folder is expected.
inline QString MakeFileAt(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("not a folder");
    return path;
}

// The MIME type that file(1) reads from the content.
inline QString MimeTypeOf(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("/usr/bin/file"), {QStringLiteral("--brief"), QStringLiteral("--mime-type"), path});
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}
