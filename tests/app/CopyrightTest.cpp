#include "app/ExifToolSession.h"
#include "app/Module1.h"
#include "app/Module1Output.h"
#include "app/Pathery.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/Bundle.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "tests/support/ExifToolStandIn.h"
#include "tests/support/SamplePictures.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/WriterTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString Notice = QString::fromUtf8("He said \"it's $HOME; `ls` & ©2024 Zoë\" — 東京");

// Each test has its own resources folder, its own settings and pictures. Pathery::Resources
// keeps the folder it found while that exists, whichever test found it: it is asked afresh.
class Copyright : public testing::Test {
protected:
    void SetUp() override
    {
        savedDiko_ = Module1::Diko;
        Module1::Diko = std::make_shared<fw::Dictionary>();
        const QString path = resources_.path();
        fw::Bundle::SetResourcePathProvider([path] { return path; });
        Pathery::Forget();
        ASSERT_EQ(Pathery::Resources()->NativePath(), path);
    }
    void TearDown() override
    {
        ExifToolSession::EndShared();
        fw::Bundle::SetResourcePathProvider(nullptr);
        Pathery::Forget();
        Module1::Diko = savedDiko_;
    }

    void UseRealExifTool()
    {
        const QString link = QCoreApplication::applicationDirPath() + "/../share/stampella-plus/exiftool";
        ASSERT_TRUE(QFile::exists(link)) << "the build links exiftool into its resources folder";
        ASSERT_TRUE(QFile::link(link, resources_.filePath("exiftool")));
    }

    // A stand-in that records each command's arguments and the file it names (resolved, in
    // "paths"), and keeps a backup on the first command as ExifTool does (never over an existing
    // one).
    void UseRecorder()
    {
        WriteExifToolStandIn(resources_.filePath("exiftool"), records_.path(),
                             "readlink -f \"$last\" >> '" + records_.path() +
                                 "/paths'; "
                                 "if [ \"$count\" -eq 2 ] && [ ! -e \"${last}_original\" ]; then "
                                 "cp \"$last\" \"${last}_original\"; fi");
    }
    QStringList Paths() const
    {
        QFile paths(records_.filePath("paths"));
        return paths.open(QIODevice::ReadOnly) ? QString::fromUtf8(paths.readAll()).split('\n', Qt::SkipEmptyParts)
                                               : QStringList();
    }

    QList<QStringList> Runs() const
    {
        QList<QStringList> runs;
        for (int n = 0;; ++n) {
            QFile record(records_.filePath(QStringLiteral("run%1").arg(n)));
            if (!record.open(QIODevice::ReadOnly))
                return runs;
            QStringList arguments = QString::fromUtf8(record.readAll()).split(QChar(0));
            arguments.removeLast(); // every argument ends with a NUL
            runs.append(arguments);
        }
    }

    void StoreNotice(const QString &notice) { Module1::Diko->SetValue("FileInfo", fw::EncodeHex(notice.toUtf8())); }

    fw::FolderItemRef Picture(const QString &name, int format = fw::Picture::SaveAsJPEG)
    {
        auto file = std::make_shared<fw::FolderItem>(pictures_.filePath(name));
        PhotoLikePicture(40, 30)->Save(file, format);
        return file;
    }

    QTemporaryDir resources_, pictures_, records_;

private:
    std::shared_ptr<fw::Dictionary> savedDiko_;
};

// The tags of each file, read by one run of the tool. A value that is not UTF-8 comes in base64,
// marked "base64:" (-b).
QJsonArray TagsOf(const QStringList &files)
{
    QProcess tool;
    tool.start("/usr/bin/exiftool",
               QStringList{"-j", "-b", "-n", "-Copyright", "-XMP-plus:CopyrightStatus", "-XMP-xmpRights:Marked"} +
                   files);
    tool.waitForFinished(-1);
    return QJsonDocument::fromJson(tool.readAllStandardOutput()).array();
}
QJsonObject TagsOf(const fw::FolderItem &file) { return TagsOf(QStringList{file.NativePath()}).at(0).toObject(); }

// A value's bytes as the tool read them.
QByteArray BytesOf(const QJsonValue &value)
{
    const QString text = value.toString();
    return text.startsWith("base64:") ? QByteArray::fromBase64(text.mid(7).toLatin1()) : text.toUtf8();
}

QByteArray ContentsOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
} // namespace

TEST_F(Copyright, StampsJpegAndTiffWithTheRealToolAndLeavesNoBackup)
{
    UseRealExifTool();
    StoreNotice(Notice);
    const fw::FolderItemRef jpeg = Picture("photo one.jpeg");
    const auto tiff = std::make_shared<fw::FolderItem>(pictures_.filePath("scan.tiff"));
    Module1::SaveRGB(PhotoLikePicture(40, 30), tiff, 0);

    for (const fw::FolderItemRef &file : {jpeg, tiff}) {
        EXPECT_EQ(Module1::Copyright(file).outcome, Module1::Stamping::Outcome::Stamped);
        const QJsonObject tags = TagsOf(*file);
        EXPECT_EQ(tags["Copyright"].toString(), Notice) << file->Name().toStdString();
        EXPECT_EQ(tags["CopyrightStatus"].toString(), "CS-PRO") << file->Name().toStdString();
        EXPECT_EQ(tags["Marked"].toVariant().toString(), "true") << file->Name().toStdString();
    }
    EXPECT_EQ(FilesIn(pictures_.path()), QStringList({"photo one.jpeg", "scan.tiff"}));
    EXPECT_FALSE(QImage(jpeg->NativePath()).isNull());
}

TEST_F(Copyright, TheUsersOwnBackupSurvivesTheRealTool)
{
    UseRealExifTool();
    StoreNotice("Mine");
    const fw::FolderItemRef jpeg = Picture("-dash.jpeg");
    QFile own(pictures_.filePath("-dash.jpeg_original"));
    own.open(QIODevice::WriteOnly);
    own.write("the user's own file");
    own.close();

    Module1::Copyright(jpeg);
    EXPECT_EQ(TagsOf(*jpeg)["Copyright"].toString(), "Mine");
    EXPECT_EQ(ContentsOf(own.fileName()), QByteArray("the user's own file"));
    EXPECT_EQ(FilesIn(pictures_.path()), QStringList({"-dash.jpeg", "-dash.jpeg_original"}));
}

TEST_F(Copyright, PassesEachArgumentAsItIs)
{
    UseRecorder();
    StoreNotice(Notice);
    const fw::FolderItemRef file = Picture("-my photo; $x.jpeg");
    Module1::Copyright(file);

    const QString path = pictures_.filePath("-my photo; $x.jpeg");
    ASSERT_EQ(Runs().size(), 2);
    EXPECT_EQ(Runs()[0], QStringList({"-copyright=" + Notice, path}));
    EXPECT_EQ(Runs()[1], QStringList({"-n", "-xmp:copyrightstatus=CS-PRO", "-xmp-xmprights:marked=true",
                                      "-overwrite_original", path}));
    EXPECT_TRUE(path.startsWith('/'));
    EXPECT_EQ(FilesIn(pictures_.path()), QStringList({"-my photo; $x.jpeg"})); // the backup is gone
}

// Prepared for a batch, the tool first stamps a file of its own in the temporary folder, with
// the stamping's own commands (its first write is the slow one); the picture then gets the
// commands it always got, and nothing of that first write is left. A tool that has written
// already is not warmed up again.
TEST_F(Copyright, PreparingWarmsTheToolUpOnAFileOfItsOwnThatGoesAfterwards)
{
    UseRecorder();
    StoreNotice(Notice);
    const fw::FolderItemRef file = Picture("a.jpeg");
    Module1::PrepareStamping();
    EXPECT_EQ(Module1::Copyright(file).outcome, Module1::Stamping::Outcome::Stamped);

    const QList<QStringList> runs = Runs();
    const QStringList paths = Paths();
    ASSERT_EQ(runs.size(), 4);
    ASSERT_EQ(paths.size(), 4);
    EXPECT_TRUE(runs[0].first().startsWith("-copyright=")) << runs[0].join(' ').toStdString();
    EXPECT_EQ(runs[1].mid(0, 4), runs[3].mid(0, 4));
    EXPECT_EQ(paths[0], paths[1]);
    EXPECT_EQ(QFileInfo(paths[0]).path(), QFileInfo(QDir::tempPath()).canonicalFilePath());
    EXPECT_TRUE(fw::AtomicFile::IsTemporaryName(QFileInfo(paths[0]).fileName())) << paths[0].toStdString();
    EXPECT_EQ(runs[2], QStringList({"-copyright=" + Notice, file->NativePath()}));
    EXPECT_EQ(runs[3].last(), file->NativePath());
    // Gone with the backup the tool made of it, once the tool had answered.
    EXPECT_FALSE(QFile::exists(paths[0]));
    EXPECT_FALSE(QFile::exists(paths[0] + "_original"));
    EXPECT_EQ(FilesIn(pictures_.path()), QStringList({"a.jpeg"}));

    Module1::PrepareStamping();
    Module1::Copyright(Picture("b.jpeg"));
    EXPECT_EQ(Runs().size(), 6);
}

// Without a temporary folder (TMPDIR names none, and Qt's temporary path is empty then) there is
// no warm-up, rather than one on a file at the root; the picture is stamped as ever.
TEST_F(Copyright, WithoutATemporaryFolderThereIsNoWarmUp)
{
    UseRecorder();
    StoreNotice(Notice);
    const ScopedEnvironmentVariable tmpdir("TMPDIR", pictures_.filePath("missing").toUtf8());
    const fw::FolderItemRef file = Picture("a.jpeg");
    fw::System::StartLogCapture();
    Module1::PrepareStamping();
    EXPECT_EQ(Module1::Copyright(file).outcome, Module1::Stamping::Outcome::Stamped);
    const QStringList log = fw::System::TakeLogCapture();
    fw::System::StopLogCapture();

    const QList<QStringList> runs = Runs();
    ASSERT_EQ(runs.size(), 2) << "a warm-up was sent";
    EXPECT_EQ(runs[0].last(), file->NativePath());
    EXPECT_EQ(runs[1].last(), file->NativePath());
    EXPECT_EQ(log.filter("No warm-up for ExifTool: there is no temporary folder").size(), 1)
        << log.join('\n').toStdString();
    EXPECT_EQ(FilesIn(pictures_.path()), QStringList({"a.jpeg"}));
}

TEST_F(Copyright, AnEmptyNoticeStillRunsBothTimes)
{
    UseRecorder();
    StoreNotice("");
    const fw::FolderItemRef file = Picture("a.jpeg");
    Module1::Copyright(file);
    ASSERT_EQ(Runs().size(), 2);
    EXPECT_EQ(Runs()[0], QStringList({"-copyright=", file->NativePath()}));
}

TEST_F(Copyright, RunsNothingWithoutANoticeOrWithoutTheFile)
{
    UseRecorder();
    const fw::FolderItemRef file = Picture("a.jpeg");
    EXPECT_EQ(Module1::Copyright(file).outcome, Module1::Stamping::Outcome::NoNotice); // no notice stored
    Module1::Copyright(nullptr); // no notice: the file is not even looked at
    StoreNotice("x");
    Module1::Copyright(std::make_shared<fw::FolderItem>(pictures_.filePath("missing.jpeg")));
    EXPECT_TRUE(Runs().isEmpty());
    EXPECT_THROW(Module1::Copyright(nullptr), fw::NilObjectException);
    EXPECT_EQ(FilesIn(pictures_.path()), QStringList({"a.jpeg"}));
}

TEST_F(Copyright, AMissingToolIsLoggedAndChangesNothing)
{
    StoreNotice(Notice);
    const fw::FolderItemRef file = Picture("a.jpeg");
    QFile own(pictures_.filePath("a.jpeg_original"));
    own.open(QIODevice::WriteOnly);
    own.write("keep");
    own.close();
    const QByteArray before = ContentsOf(file->NativePath());

    fw::System::StartLogCapture();
    const Module1::Stamping stamping = Module1::Copyright(file);
    const QStringList log = fw::System::TakeLogCapture();
    fw::System::StopLogCapture();

    // The marks are not tried on a file that did not take the notice.
    EXPECT_EQ(log.filter("Cannot start " + resources_.filePath("exiftool")).size(), 1) << log.join('\n').toStdString();
    EXPECT_EQ(ContentsOf(file->NativePath()), before);
    EXPECT_EQ(ContentsOf(own.fileName()), QByteArray("keep"));
    EXPECT_EQ(stamping.outcome, Module1::Stamping::Outcome::Failed);
    EXPECT_TRUE(stamping.problem.contains("could not be started")) << stamping.problem.toStdString();
}

// Whatever a notice holds, the file carries exactly its stored bytes, read back by the tool
// itself: bytes that are not UTF-8 too (only a hand-edited settings file holds them). A notice
// has no line ends: one that a settings file holds anyway crosses with blanks in their place, as
// the notice window stores it, instead of being cut by the tool at its first line end.
TEST_F(Copyright, AnyNoticeIsStampedAsItsStoredBytes)
{
    UseRealExifTool();
    const struct {
        QByteArray stored, read;
    } notices[] = {
        {" mail me@x.com $5", " mail me@x.com $5"},
        {"costs $5", "costs $5"},
        {"@me", "@me"},
        {"  two blanks, $ and @", "  two blanks, $ and @"},
        {"tab\tinside", "tab\tinside"},
        {"\xC2\xA9 Zo\xC3\xAB \\ \"q\" #1 -n", "\xC2\xA9 Zo\xC3\xAB \\ \"q\" #1 -n"},
        {"\xA9 2025", "\xA9 2025"},
        {"caf\xE9 \xFF\xFE", "caf\xE9 \xFF\xFE"},
        {"line one\nline two", "line one line two"},
        {"first\r\nsecond", "first second"},
        {"$5\r\nmail me@x.com", "$5 mail me@x.com"},
        // The tool drops a value's trailing blanks, as it does on its own command line.
        {"ends with CR\r", "ends with CR"},
        {"\n\nblank lines\r\r", "  blank lines"},
    };
    QStringList files;
    for (const auto &notice : notices) {
        SCOPED_TRACE(notice.stored.toHex(' ').toStdString());
        Module1::Diko->SetValue("FileInfo", fw::EncodeHex(notice.stored));
        const fw::FolderItemRef file = Picture(QStringLiteral("p%1.jpeg").arg(files.size()));
        files << file->NativePath();
        const Module1::Stamping stamping = Module1::Copyright(file);
        EXPECT_EQ(stamping.outcome, Module1::Stamping::Outcome::Stamped) << stamping.problem.toStdString();
    }
    EXPECT_EQ(FilesIn(pictures_.path()).filter("_original"), QStringList());

    // Read back by one run of the tool for all the files: a start of Perl costs more than a stamp.
    const QJsonArray tags = TagsOf(files);
    ASSERT_EQ(tags.size(), files.size());
    for (qsizetype n = 0; n < files.size(); ++n) {
        SCOPED_TRACE(notices[n].stored.toHex(' ').toStdString());
        const QJsonObject read = tags[n].toObject();
        ASSERT_EQ(read["SourceFile"].toString(), files[n]);
        EXPECT_TRUE(read["Copyright"].isString()) << "a value that looks like a number loses its form";
        EXPECT_EQ(BytesOf(read["Copyright"]).toHex(' ').toStdString(), notices[n].read.toHex(' ').toStdString());
        EXPECT_EQ(read["CopyrightStatus"].toString(), "CS-PRO");
    }
}

// A file that did not take the notice claims no protection: the marks are not even tried.
TEST_F(Copyright, AFileThatRefusedTheNoticeIsNotMarked)
{
    WriteExifToolStandIn(resources_.filePath("exiftool"), records_.path(),
                         "echo 'Error: Not a valid JPEG - '\"$last\"");
    StoreNotice("(c) Ada");
    const fw::FolderItemRef file = Picture("a.jpeg");
    const Module1::Stamping stamping = Module1::Copyright(file);
    EXPECT_EQ(stamping.outcome, Module1::Stamping::Outcome::Failed);
    EXPECT_EQ(stamping.problem, "ExifTool reported an error (Error: Not a valid JPEG - " + file->NativePath() + ")");
    EXPECT_EQ(Runs().size(), 1);
}

// The notice is in when only the marks fail: the outcome says so, and why.
TEST_F(Copyright, MarksThatFailAfterTheNoticeLeaveItStampedButUnmarked)
{
    WriteExifToolStandIn(resources_.filePath("exiftool"), records_.path(),
                         "[ \"$count\" -eq 5 ] && echo 'Error: marks refused - '\"$last\"");
    StoreNotice("(c) Ada");
    const fw::FolderItemRef file = Picture("a.jpeg");
    const Module1::Stamping stamping = Module1::Copyright(file);
    EXPECT_EQ(stamping.outcome, Module1::Stamping::Outcome::Unmarked);
    EXPECT_EQ(stamping.problem, "ExifTool reported an error (Error: marks refused - " + file->NativePath() + ")");
    EXPECT_EQ(Runs().size(), 2);
}
