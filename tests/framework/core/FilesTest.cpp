#include "framework/core/AtomicFile.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/TextStreams.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

TEST(AtomicFile, AnUncommittedWriteLeavesTheOldFileAndNoTemporary)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("out.txt");
    WriteBytes(target, "old");
    {
        fw::AtomicFile file(target);
        file.Write("new, but never committed");
    }
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});

    fw::AtomicFile file(target);
    file.Write("new");
    file.Commit();
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
}

TEST(AtomicFile, FailsCleanlyWhereNoFileCanBe)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("parent"), "a file, not a folder");
    EXPECT_THROW(fw::AtomicFile(dir.filePath("parent/child.txt")), fw::IOException);

    QDir().mkdir(dir.filePath("folder.txt"));
    QDir().mkdir(dir.filePath("folder.txt/inner"));
    fw::AtomicFile file(dir.filePath("folder.txt"));
    file.Write("x");
    EXPECT_THROW(file.Commit(), fw::IOException);
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.txt")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"parent"});
}

TEST(TextStreams, RoundTripUtf8AndRefuseFolders)
{
    QTemporaryDir dir;
    fw::FolderItem file(dir.filePath("t.txt"));
    auto out = fw::TextOutputStream::Create(file);
    out->WriteLine(QStringLiteral("Z\u00FCrich \u00A9"));
    out->Close();
    EXPECT_EQ(ReadBytes(file.NativePath()), QStringLiteral("Z\u00FCrich \u00A9\n").toUtf8());
    EXPECT_EQ(fw::TextInputStream::Open(file)->ReadAll(), QStringLiteral("Z\u00FCrich \u00A9\n"));

    fw::FolderItem folder(dir.path());
    EXPECT_THROW(fw::TextInputStream::Open(folder), fw::IOException);
    EXPECT_THROW(fw::TextOutputStream::Create(folder), fw::IOException);
    EXPECT_THROW(fw::TextInputStream::Open(fw::FolderItem(dir.filePath("missing"))), fw::IOException);
}

TEST(FolderItem, PathsNamesAndSameFile)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("a.jpg"), "x");
    QFile::link(dir.filePath("a.jpg"), dir.filePath("link.jpg"));
    fw::FolderItem a(dir.filePath("a.jpg"));
    fw::FolderItem viaDots(dir.path() + "/sub/../a.jpg");
    fw::FolderItem viaLink(dir.filePath("link.jpg"));
    EXPECT_EQ(a.Name(), "a.jpg");
    EXPECT_EQ(a.Parent()->NativePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(viaDots.NativePath(), a.NativePath());
    EXPECT_TRUE(a.IsSameFile(viaLink));
    EXPECT_EQ(viaLink.CanonicalPath(), a.CanonicalPath());
    EXPECT_FALSE(a.IsSameFile(fw::FolderItem(dir.filePath("missing"))));

    EXPECT_EQ(fw::GetFolderItem("", fw::PathType::Shell), nullptr);
    EXPECT_EQ(fw::GetFolderItem("relative/path", fw::PathType::Shell), nullptr);
    EXPECT_EQ(fw::GetFolderItem(a.ShellPath(), fw::PathType::Shell)->NativePath(), a.NativePath());
}

TEST(FolderItem, CopyUnlessPresentNeverReplacesAFileOfThatName)
{
    QTemporaryDir dir;
    QDir().mkdir(dir.filePath("into"));
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(i * 7));
    WriteBytes(dir.filePath("package.deb"), bytes);
    const fw::FolderItem source(dir.filePath("package.deb"));
    const fw::FolderItem into(dir.filePath("into"));

    EXPECT_TRUE(source.CopyFileToUnlessPresent(into));
    EXPECT_EQ(ReadBytes(dir.filePath("into/package.deb")), bytes);

    // A second copy, and a copy onto a folder of that name, leave what is there.
    WriteBytes(dir.filePath("into/package.deb"), "the user's own");
    EXPECT_FALSE(source.CopyFileToUnlessPresent(into));
    EXPECT_EQ(ReadBytes(dir.filePath("into/package.deb")), "the user's own");
    QDir().mkpath(dir.filePath("other/package.deb"));
    EXPECT_FALSE(source.CopyFileToUnlessPresent(fw::FolderItem(dir.filePath("other"))));
    EXPECT_TRUE(QFileInfo(dir.filePath("other/package.deb")).isDir());
    EXPECT_EQ(QDir(dir.filePath("into")).entryList(QDir::Files | QDir::Hidden), QStringList{"package.deb"});

    // Never onto a file given as the destination.
    EXPECT_THROW(source.CopyFileToUnlessPresent(fw::FolderItem(dir.filePath("into/package.deb"))), fw::IOException);
    EXPECT_EQ(ReadBytes(dir.filePath("into/package.deb")), "the user's own");
}

TEST(FolderItem, URLPathNamesTheFileWhateverItsPathHolds)
{
    for (const QString &path : {QStringLiteral("/plain/index.html"), QStringLiteral("/with space/and#hash/index.html"),
                                QStringLiteral("/a?query=no/100%/index.html"), QStringLiteral("/été/ü ñ.html")}) {
        const QString url = fw::FolderItem(path).URLPath();
        EXPECT_TRUE(url.startsWith("file:///")) << url.toStdString();
        EXPECT_EQ(QUrl(url).toLocalFile(), path) << url.toStdString();
        EXPECT_FALSE(QUrl(url).hasQuery() || QUrl(url).hasFragment()) << url.toStdString();
    }
}
