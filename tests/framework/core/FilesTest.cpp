/*
 * Exercises the file classes on real files, mostly in a temporary folder that goes when the test
 * ends. An AtomicFile writes under a temporary name and only Commit gives the file its own, so the
 * tests check both the target's bytes and the folder's listing. A FolderItem carries the path to
 * the streams, the copies and RegularFile. Refusals differ by call: an IOException where the work
 * cannot be done, null where there is no folder or path to give, false where a copy would replace
 * something.
 */
#include "framework/core/AtomicFile.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/RegularFile.h"
#include "framework/core/TextStreams.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/ScopedEnvironmentVariable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(AtomicFile, AnUncommittedWriteLeavesTheOldFileAndNoTemporary)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("out.txt");
    WriteBytes(target, "old");
    {
        // Leaving this scope without Commit discards the write, so the destructor has to remove
        // the temporary. The listing below includes hidden files because the temporary's name
        // starts with a dot.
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
    // With a plain file as the parent there is no place for a temporary, so the constructor itself
    // throws, before any Write.
    EXPECT_THROW(fw::AtomicFile(dir.filePath("parent/child.txt")), fw::IOException);

    QDir().mkdir(dir.filePath("folder.txt"));
    QDir().mkdir(dir.filePath("folder.txt/inner"));
    // Here the temporary can be made, and the failure comes only at Commit, because a folder holds
    // the target's name. Its inner folder keeps it from being empty, so a plain rmdir could not
    // make room either.
    fw::AtomicFile file(dir.filePath("folder.txt"));
    file.Write("x");
    EXPECT_THROW(file.Commit(), fw::IOException);
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.txt")).isDir());
    // QDir::Files leaves folders out, so only "parent" may be listed. The AtomicFile is still
    // alive here: the failed Commit itself has to remove the temporary, not the destructor later.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"parent"});
}

TEST(TextStreams, RoundTripUtf8AndRefuseFolders)
{
    QTemporaryDir dir;
    fw::FolderItem file(dir.filePath("t.txt"));
    auto out = fw::TextOutputStream::Create(file);
    out->WriteLine(QStringLiteral("Z\u00FCrich \u00A9"));
    out->Close();
    // The bytes are UTF-8 without a byte order mark, and WriteLine adds a single line feed, which
    // ReadAll hands back with the text.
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
    // There is no folder "sub", so ".." has to be resolved in the text of the path; the system
    // would fail on it.
    fw::FolderItem viaDots(dir.path() + "/sub/../a.jpg");
    fw::FolderItem viaLink(dir.filePath("link.jpg"));
    EXPECT_EQ(a.Name(), "a.jpg");
    EXPECT_EQ(a.Parent()->NativePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(viaDots.NativePath(), a.NativePath());
    // Links are followed before the comparison. A missing file is the same as no other, which
    // gives false and not an exception.
    EXPECT_TRUE(a.IsSameFile(viaLink));
    EXPECT_EQ(viaLink.CanonicalPath(), a.CanonicalPath());
    EXPECT_FALSE(a.IsSameFile(fw::FolderItem(dir.filePath("missing"))));

    // A shell path has to be absolute: empty or relative text gives null, never an item that
    // depends on the working directory.
    EXPECT_EQ(fw::GetFolderItem("", fw::PathType::Shell), nullptr);
    EXPECT_EQ(fw::GetFolderItem("relative/path", fw::PathType::Shell), nullptr);
    EXPECT_EQ(fw::GetFolderItem(a.ShellPath(), fw::PathType::Shell)->NativePath(), a.NativePath());
}

TEST(FolderItem, CopyUnlessPresentNeverReplacesAFileOfThatName)
{
    QTemporaryDir dir;
    QDir().mkdir(dir.filePath("into"));
    QByteArray bytes;
    // The 70000 bytes exceed 64 KiB (65536), so a copy that stops after one block of that size
    // would show. As 7 is odd, i * 7 runs through all 256 byte values, zero included, so bytes
    // treated as text would show too.
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(i * 7));
    WriteBytes(dir.filePath("package.deb"), bytes);
    const fw::FolderItem source(dir.filePath("package.deb"));
    const fw::FolderItem into(dir.filePath("into"));

    // The argument is the folder to copy into, where the file keeps its name. True means that the
    // copy was made, false that a file or folder already has the name.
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
    // Left as they are, '#' would start a fragment, '?' a query and '%' an escape, and the path
    // read back would be cut short or changed. The files need not exist.
    for (const QString &path : {QStringLiteral("/plain/index.html"), QStringLiteral("/with space/and#hash/index.html"),
                                QStringLiteral("/a?query=no/100%/index.html"), QStringLiteral("/été/ü ñ.html")}) {
        const QString url = fw::FolderItem(path).URLPath();
        EXPECT_TRUE(url.startsWith("file:///")) << url.toStdString();
        EXPECT_EQ(QUrl(url).toLocalFile(), path) << url.toStdString();
        EXPECT_FALSE(QUrl(url).hasQuery() || QUrl(url).hasFragment()) << url.toStdString();
    }
}

TEST(AtomicFile, WritesIntoTheFolderItStartedInUnderAShortNameOfItsOwn)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("out"), moved = dir.filePath("out.moved"), other = dir.filePath("other");
    QDir().mkpath(folder);
    QDir().mkpath(other);
    // The name has 254 characters, one below the usual limit of 255 bytes, so a temporary named
    // after the target with a suffix added would not fit.
    const QString longName = QString(250, QLatin1Char('n')) + ".png";
    fw::AtomicFile file(folder + "/" + longName);
    EXPECT_TRUE(fw::AtomicFile::IsTemporaryName(QFileInfo(file.TempPath()).fileName()));
    EXPECT_LT(QFileInfo(file.TempPath()).fileName().size(), 40);
    file.Write("new");

    // The folder's path now leads elsewhere: the file still lands where it was begun.
    ASSERT_TRUE(QDir().rename(folder, moved));
    ASSERT_TRUE(QFile::link(other, folder));
    // The old path is now a link to "other", yet the canonical path and the id are still those of
    // the moved folder: the writer holds on to the folder itself, not to its path.
    EXPECT_EQ(file.FolderCanonicalPath(), QFileInfo(moved).canonicalFilePath());
    EXPECT_EQ(file.FolderId(), *fw::FolderItem(moved).Id());
    // Before Commit there is no file to identify; afterwards the id is that of the file in the
    // moved folder.
    EXPECT_FALSE(file.TargetId());
    file.Commit();
    EXPECT_EQ(ReadBytes(moved + "/" + longName), "new");
    EXPECT_EQ(file.TargetId(), fw::FolderItem(moved + "/" + longName).Id());
    // A commit that went by the old path would have put the file here.
    EXPECT_TRUE(QDir(other).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(QDir(moved).entryList(QDir::Files | QDir::Hidden), QStringList{longName});
}

TEST(AtomicFile, RemovesOnlyStaleTemporariesOfOurs)
{
    QTemporaryDir dir;
    // A child that exits at once and is waited for leaves a process id that no longer runs, for
    // use in the names below. Without the wait it would remain as a zombie, which still counts as
    // a process.
    const pid_t dead = ::fork();
    // Leaves the child without destructors, exit handlers or further tests, which would act on the
    // parent's folder and output.
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const QString self = QString::number(::getpid());
    fw::AtomicFile live(dir.filePath("live.png")); // a writer still at work
    const QString liveName = QFileInfo(live.TempPath()).fileName();
    struct Case {
        QString name;
        bool removed;
    };
    // The number in a name is the process id of its writer. A file goes when that process is dead,
    // or when it is this process and no open AtomicFile has the name; a tool's suffix after
    // ".part" changes neither rule. Process 1 runs as long as the system does, so its file stays.
    const Case cases[] = {
        {".atomic-" + QString::number(dead) + "-abc123.part", true},          // its run was killed
        {".atomic-" + QString::number(dead) + "-abc123.part_original", true}, // a tool's backup of one
        {".atomic-" + self + "-XYZ789.part", true},                           // ours, no writer owns it
        {liveName + "_exiftool_tmp", false},                                  // made from a live one
        {".atomic-1-abc123.part", false},                                     // a running process
        {".atomic-abc-abc123.part", false},                                   // not one of our names
        {"photo.atomic-" + QString::number(dead) + "-abc123.part", false},
        {"x.part", false},
    };
    for (const Case &c : cases)
        WriteBytes(dir.filePath(c.name), "x");
    EXPECT_EQ(fw::AtomicFile::RemoveStale(dir.path()), 3);
    for (const Case &c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(c.name)), !c.removed) << c.name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(live.TempPath()));
}

TEST(FolderItem, ANameThatIsNotUtf8IsReachedByItsBytes)
{
    QTemporaryDir dir;
    // E9 and E0 are accented letters in Latin-1 but not valid UTF-8 here. Qt encodes file names as
    // UTF-8, so the folder and the file are made by system calls that take the bytes.
    const QByteArray folder = QFile::encodeName(dir.path()) + "/d\xE9j\xE0";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray file = folder + "/caf\xE9.png";
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    ::close(fd);

    const fw::FolderItemRef item = fw::FolderItem::FromNativeBytes(file);
    EXPECT_EQ(item->Name(), QString::fromUtf8("caf\u00E9.png")); // shown as Latin-1
    EXPECT_EQ(item->NativeBytes(), file);
    EXPECT_TRUE(item->Exists());
    EXPECT_TRUE(item->IsRegularFile());
    EXPECT_EQ(item->Length(), 3);
    EXPECT_EQ(item->Parent()->NativeBytes(), folder);
    EXPECT_TRUE(item->Parent()->IsFolder());
    // Name is fit for display only: encoded again, its last letter before the dot becomes C3 A9
    // where the disk has E9. Such a file has to be passed on as an item or as bytes.
    EXPECT_TRUE(item->Parent()->Child(item->Name())->Exists() == false); // a name made from text is UTF-8
    EXPECT_TRUE(item->IsSameFile(*fw::FolderItem::FromNativeBytes(folder + "/./caf\xE9.png")));
    // This also relies on the temporary folder's path holding no symbolic link, which a canonical
    // path would resolve.
    EXPECT_EQ(item->CanonicalPath(), item->NativePath());
    // Valid UTF-8 stays as it is.
    EXPECT_EQ(fw::FolderItem::FromNativeBytes(QByteArray("/tmp/caf\xC3\xA9.png"))->Name(),
              QString::fromUtf8("caf\u00E9.png"));
    item->Delete();
    EXPECT_FALSE(item->Exists());
    item->Parent()->Delete(); // Qt could not name it to clean up
}

// The temporary folder is the one TMPDIR names, and nothing when TMPDIR names no folder: never the
// root, where a file named after it would otherwise go.
TEST(SpecialFolder, TheTemporaryFolderIsNilWhenTMPDIRNamesNoFolder)
{
    // Made before a case changes TMPDIR, since QTemporaryDir places its folder by that variable.
    QTemporaryDir dir;
    WriteBytes(dir.filePath("file"), "x");
    // "nil" stands for a null reference. The first case expects the canonical path, as the folder
    // may itself be reached through a link.
    const struct {
        QString tmpdir;
        QString folder;
    } cases[] = {
        {dir.path(), QFileInfo(dir.path()).canonicalFilePath()},
        {dir.filePath("missing"), "nil"},
        {dir.filePath("file"), "nil"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tmpdir.toStdString());
        const ScopedEnvironmentVariable tmpdir("TMPDIR", c.tmpdir.toUtf8());
        // TMPDIR has to be read at each call: a folder remembered from the first case would fail
        // the other two.
        const fw::FolderItemRef folder = fw::SpecialFolder::Temporary();
        EXPECT_EQ(folder ? folder->NativePath() : QString("nil"), c.folder);
    }
}

TEST(RegularFile, AnythingButARegularFileIsRefusedWithoutWaitingOnIt)
{
    QTemporaryDir dir;
    const SpecialFiles special(dir.path(), "/dev/null");
    QDir().mkdir(dir.filePath("folder.jpg"));
    std::vector<SpecialFile> refused = special.All();
    // POSIX lets a folder be opened for reading, so a successful open is not enough: the type has
    // to be checked.
    refused.push_back({"folder", dir.filePath("folder.jpg")});
    const fw::FolderItem copy(dir.filePath("copy.jpg"));
    for (const SpecialFile &file : refused) {
        SCOPED_TRACE(file.kind);
        const fw::FolderItem item(file.path);
        const auto openEveryWay = [&] {
            try {
                fw::RegularFile opened(item);
                ADD_FAILURE() << "opened";
            } catch (const fw::IOException &error) {
                // The message is the same for each kind, which shows that the type was refused and
                // not that the open failed for another reason.
                EXPECT_EQ(error.Message, "it is not a file");
            }
            // The settings file, and a logo copied into the store.
            EXPECT_THROW(fw::TextInputStream::Open(item), fw::IOException);
            EXPECT_THROW(item.CopyFileTo(copy), fw::IOException);
        };
        // A plain open of a named pipe for reading waits until a writer opens it, hence the limit
        // of five seconds on all three attempts together.
        EXPECT_TRUE(EndsWithin(std::chrono::seconds(5), special.Pipe(), openEveryWay));
        // A refused source must not leave even an empty copy behind.
        EXPECT_FALSE(copy.Exists());
    }

    WriteBytes(dir.filePath("a.jpg"), "abc");
    // An open with O_NONBLOCK does not wait on a pipe, but the flag stays on the descriptor until
    // it is cleared. An accepted file must come without it, as the last check shows.
    fw::RegularFile opened(fw::FolderItem(dir.filePath("a.jpg")));
    EXPECT_EQ(opened.Size(), 3);
    EXPECT_EQ(opened.ReadAll(), "abc");
    // Reads wait for the disk again, as on any file.
    EXPECT_EQ(::fcntl(opened.Descriptor(), F_GETFL) & O_NONBLOCK, 0);
}
