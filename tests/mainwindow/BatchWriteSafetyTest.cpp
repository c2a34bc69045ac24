// The write step never reaches a source, stamps only its own temporary files, tells every write
// that failed, and never lets two sources of one drop overwrite each other's output.
#include "app/ExifToolSession.h"
#include "app/Pathery.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/Bundle.h"
#include "framework/core/Text.h"
#include "mainwindow/BatchPipeline.h"
#include "tests/mainwindow/BatchFixture.h"
#include "tests/support/ExifToolStandIn.h"
#include "tests/support/FileSizeLimit.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace {
class BatchWriteSafety : public BatchFixture {
protected:
    void TearDown() override
    {
        OutputWriting::Seams::SetBeforeStamping(nullptr);
        OutputWriting::Seams::SetStampingGraceOnClose(std::nullopt);
        ExifToolSession::EndShared();
        fw::Bundle::SetResourcePathProvider(nullptr);
        Pathery::Forget();
        BatchFixture::TearDown();
    }

    void StoreNotice(const QString &notice) { Module1::Diko->SetValue("FileInfo", fw::EncodeHex(notice.toUtf8())); }

    // A picture that compresses badly, so that its file is large in every format.
    QString MakeNoise(const QString &name, int side)
    {
        QImage image(side, side, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                image.setPixel(x, y, random.generate() | 0xFF000000u);
        const QString path = in + "/" + name;
        EXPECT_TRUE(image.save(path, "png"));
        return path;
    }

    // The save folder's entries that are not finished outputs.
    QStringList Leftovers(const QString &folder) const
    {
        QStringList left;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (name.startsWith('.') || name.endsWith("_original"))
                left << name;
        return left;
    }
};

int DeadProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return int(child);
}
} // namespace

TEST_F(BatchWriteSafety, ALinkSwappedInWhileStampingNeverReachesTheSource)
{
    StoreNotice("(c) Ada");
    const QString source = MakePicture("s.jpg", 40, 30, "jpeg");
    // A file of the user's beside it that a changed name would hit.
    const QString other = MakePicture("t.jpeg", 40, 30, "jpeg");
    const QByteArray sourceBytes = ReadAll(source), otherBytes = ReadAll(other);
    const QString real = out + ".real";
    // Between writing and stamping, the save folder becomes a link to the sources' folder.
    OutputWriting::Seams::SetBeforeStamping([&] {
        ASSERT_TRUE(QDir().rename(out, real));
        ASSERT_TRUE(QFile::link(in, out));
    });

    for (int format : {0, 3}) { // the source's own name, then "t.png" written as t.jpeg
        SCOPED_TRACE(format);
        ChooseFormat(format);
        dialogs->messages.clear();
        Drop({format == 0 ? source : MakePicture("t.png", 40, 30)});
        EXPECT_EQ(dialogs->messages, QStringList{BatchPipeline::SameFolderMessage()});
        EXPECT_EQ(ReadAll(source), sourceBytes);
        EXPECT_EQ(ReadAll(other), otherBytes);
        EXPECT_EQ(QDir(in).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  format == 0 ? QStringList({"s.jpg", "t.jpeg"}) : QStringList({"s.jpg", "t.jpeg", "t.png"}));
        EXPECT_TRUE(QDir(real).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // Undo the swap for the next round.
        QFile::remove(out);
        QDir().rename(real, out);
    }
}

TEST_F(BatchWriteSafety, ExifToolGetsOnlyOurTemporaryFilesAndItsFailuresAreListed)
{
    QTemporaryDir resources, records;
    fw::Bundle::SetResourcePathProvider([path = resources.path()] { return path; });
    Pathery::Forget();
    StoreNotice("(c) Ada");
    struct Case {
        const char *refuses; // when the stand-in refuses (shell test); nullptr: no tool at all
        int runs;            // the commands it is given
        const char *heading; // of the list in the batch's message; nullptr: no message
        const char *listed;
    };
    const Case cases[] = {
        {"false", 4, nullptr, nullptr},
        {"true", 2, "2 pictures were written without the copyright notice:", "ExifTool reported an error"},
        // Only the marks: the notice is in, and the message says so.
        {"[ $count -eq 5 ]", 4, "2 pictures carry the copyright notice, but not the marks",
         "ExifTool reported an error"},
        {nullptr, 0, "2 pictures were written without the copyright notice:", "could not be started"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refuses ? c.refuses : "missing");
        // The tool changes between cases: the session with the old one ends.
        ExifToolSession::EndShared();
        QFile::remove(resources.filePath("exiftool"));
        QDir(records.path()).removeRecursively();
        QDir().mkpath(records.path());
        if (c.refuses)
            WriteExifToolStandIn(
                resources.filePath("exiftool"), records.path(),
                QStringLiteral("readlink -f \"$last\" >> '%1/paths'; if %2; then echo \"Error: refused - $last\"; fi")
                    .arg(records.path(), c.refuses));
        dialogs->messages.clear();
        Drop({MakePicture("a.jpg", 20, 20, "jpeg"), MakePicture("b.tif", 20, 20), MakePicture("c.png", 20, 20)});

        EXPECT_EQ(Written(), QStringList({"a.jpg", "b.tif", "c.png"}));
        if (c.refuses) {
            QFile paths(records.filePath("paths"));
            ASSERT_TRUE(paths.open(QIODevice::ReadOnly));
            QStringList handed = QString::fromUtf8(paths.readAll()).split('\n', Qt::SkipEmptyParts);
            // First the warm-up's two commands, on a file of its own in the temporary folder.
            ASSERT_GE(handed.size(), 2);
            for (const QString &path : handed.mid(0, 2)) {
                EXPECT_TRUE(fw::AtomicFile::IsTemporaryName(QFileInfo(path).fileName())) << path.toStdString();
                EXPECT_EQ(QFileInfo(path).path(), QFileInfo(QDir::tempPath()).canonicalFilePath())
                    << path.toStdString();
            }
            handed.remove(0, 2);
            // Two runs for each of a.jpg and b.tif; the second only after the first took.
            EXPECT_EQ(handed.size(), c.runs);
            for (const QString &path : handed) {
                EXPECT_TRUE(fw::AtomicFile::IsTemporaryName(QFileInfo(path).fileName())) << path.toStdString();
                EXPECT_EQ(QFileInfo(path).path(), QFileInfo(out).canonicalFilePath()) << path.toStdString();
            }
        }
        if (c.heading) {
            ASSERT_EQ(dialogs->messages.size(), 1);
            const QString message = dialogs->messages.first();
            EXPECT_TRUE(message.startsWith(c.heading)) << message.toStdString();
            EXPECT_EQ(message.count("copyright notice"), 1) << message.toStdString();
            EXPECT_TRUE(message.contains("\"a.jpg\": ") && message.contains("\"b.tif\": ") &&
                        message.contains(c.listed) && !message.contains("c.png"))
                << message.toStdString();
            // The files as the user knows them, never our temporary names.
            EXPECT_FALSE(message.contains("/proc/") || message.contains(".part")) << message.toStdString();
            if (c.refuses) {
                EXPECT_TRUE(message.contains("refused - " + out + "/a.jpg")) << message.toStdString();
            }
        } else {
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("\n").toStdString();
        }
    }
}

// Closing the window while ExifTool does not answer: the tool gets its grace, and no more. The
// picture stays whole under its name, unstamped, and the tool is neither waited for to its time
// limit nor started again.
TEST_F(BatchWriteSafety, AWindowClosedWhileTheToolIsSilentWaitsOnlyForTheGrace)
{
    // A short grace, far from the tool's time limit, so that a busy machine cannot blur the two.
    const std::chrono::milliseconds grace(300);
    OutputWriting::Seams::SetStampingGraceOnClose(grace);
    ASSERT_LT(grace * 50, std::chrono::milliseconds(ExifToolSession::DefaultTimeLimitMs));
    QTemporaryDir resources, records;
    fw::Bundle::SetResourcePathProvider([path = resources.path()] { return path; });
    Pathery::Forget();
    StoreNotice("(c) Ada");
    WriteExifToolStandIn(resources.filePath("exiftool"), records.path(), "exec sleep 120");
    const QString source = MakePicture("a.jpg", 20, 20, "jpeg");
    // Once the picture waits for its stamp (the tool is silent from its warm-up on), the window goes.
    bool stamping = false;
    OutputWriting::Seams::SetBeforeStamping([&] { stamping = true; });
    QElapsedTimer sinceClose;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (stamping && QFile::exists(records.filePath("run0")) && window->IsOpen()) {
            sinceClose.start();
            window->Close();
        }
    });
    closer.start();
    Drop({source});
    closer.stop();

    ASSERT_TRUE(sinceClose.isValid());
    const auto waited = std::chrono::milliseconds(sinceClose.elapsed());
    EXPECT_GE(waited, grace - std::chrono::milliseconds(50));
    EXPECT_LT(waited, grace * 50) << "waited for the tool's time limit, not the grace";
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(Written(), QStringList({"a.jpg"}));
    EXPECT_FALSE(QImage(out + "/a.jpg").isNull());
    EXPECT_EQ(Leftovers(out), QStringList());
    QFile starts(records.filePath("starts"));
    ASSERT_TRUE(starts.open(QIODevice::ReadOnly));
    EXPECT_EQ(starts.readAll().count('\n'), 1) << "the silent tool was started again";
}

// Closing the window while a slow ExifTool stamps: the tool answers within the grace, and the
// picture appears with the notice.
TEST_F(BatchWriteSafety, AWindowClosedWhileTheToolStampsLeavesThePictureStamped)
{
    // A grace no busy machine can outlast: the tool answers within it, however slowly.
    OutputWriting::Seams::SetStampingGraceOnClose(std::chrono::minutes(10));
    QTemporaryDir resources;
    fw::Bundle::SetResourcePathProvider([path = resources.path()] { return path; });
    Pathery::Forget();
    StoreNotice("(c) Ada");
    // The real tool, a second slower to start than it is.
    QFile slow(resources.filePath("exiftool"));
    ASSERT_TRUE(slow.open(QIODevice::WriteOnly));
    slow.write("#!/bin/sh\nsleep 1\nexec /usr/bin/exiftool \"$@\"\n");
    slow.close();
    slow.setPermissions(slow.permissions() | QFileDevice::ExeOwner);
    bool stamping = false;
    OutputWriting::Seams::SetBeforeStamping([&] { stamping = true; });
    QElapsedTimer sinceClose;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (stamping && window->IsOpen()) {
            sinceClose.start();
            window->Close();
        }
    });
    closer.start();
    Drop({MakePicture("a.jpg", 20, 20, "jpeg")});
    closer.stop();

    ASSERT_TRUE(sinceClose.isValid());
    EXPECT_EQ(Written(), QStringList({"a.jpg"}));
    QProcess read;
    read.start("/usr/bin/exiftool", {"-s3", "-Copyright", "-XMP-xmpRights:Marked", out + "/a.jpg"});
    ASSERT_TRUE(read.waitForFinished(30000));
    EXPECT_EQ(read.readAllStandardOutput(), "(c) Ada\ntrue\n");
}

TEST_F(BatchWriteSafety, AFailedWriteStopsTheBatchNamingTheFileAndTheReason)
{
    struct Case {
        int format;
        const char *second; // the output of the second picture
    };
    const Case cases[] = {{4, "p2.png"}, {3, "p2.jpeg"}, {1, "p2.bmp"}, {2, "p2.gif"}, {5, "p2.tiff"}};
    const QString small1 = MakePicture("p1.png", 8, 8), small3 = MakePicture("p3.png", 8, 8);
    const QString big = MakeNoise("p2.png", 300);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.second);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        ChooseFormat(c.format);
        dialogs->messages.clear();
        {
            // A disk that takes no more than 16 KB a file: the second picture does not fit.
            const FileSizeLimit limit(16 * 1024);
            Drop({small1, big, small3});
        }
        EXPECT_EQ(Written().size(), 1) << Written().join(", ").toStdString(); // p1 only, no temporary file
        ASSERT_EQ(dialogs->messages.size(), 1);
        const QString message = dialogs->messages.first();
        EXPECT_TRUE(message.startsWith("Writing stopped at \"p2.png\".")) << message.toStdString();
        EXPECT_TRUE(message.contains("File too large")) << message.toStdString();
        EXPECT_FALSE(message.contains("/proc/") || message.contains(".part")) << message.toStdString();
    }

    // A folder in the target's place.
    QDir(out).removeRecursively();
    QDir().mkpath(out + "/p2.png/inside");
    ChooseFormat(0);
    dialogs->messages.clear();
    Drop({small1, MakePicture("p2.png", 8, 8), small3});
    EXPECT_EQ(Written(), QStringList{"p1.png"});
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.first().contains("p2.png") && dialogs->messages.first().contains("Is a directory"))
        << dialogs->messages.first().toStdString();
}

TEST_F(BatchWriteSafety, LongNamesStaleTemporariesAndSharedNames)
{
    // Names of 243 bytes: the temporary files' own names stay short.
    const QString stem(239, QLatin1Char('n'));
    // Temporary files left by killed runs, and files of the user's that only look alike.
    const QString dead = QString::number(DeadProcessId()), self = QString::number(::getpid());
    for (const QString &name :
         {".atomic-" + dead + "-abcdef.part", ".atomic-" + dead + "-abcdef.part_original",
          ".atomic-" + self + "-ZZZZZZ.part", QString(".atomic-notours.part"), QString("mine.part")})
        MakeFile("../chosen/watermarked/" + name, "left over");
    // Two sources with one output name: a.png and a.jpg as JPEG, x.png from two folders.
    const QString in2 = MakeFolder("in2");
    const QString x2 = in2 + "/x.png";
    ASSERT_TRUE(QImage(7, 5, QImage::Format_RGB32).save(x2));
    const QStringList drop{MakePicture(stem + ".jpg", 20, 20, "jpeg"),
                           MakePicture(stem + ".gif", 20, 20),
                           MakePicture(stem + ".tif", 20, 20),
                           MakePicture("a.png", 30, 20),
                           MakePicture("a.jpg", 40, 20, "jpeg"),
                           MakePicture("x.png", 10, 10),
                           x2};

    ChooseFormat(0);
    Drop(drop);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("\n").toStdString();
    EXPECT_EQ(Written(), QStringList({".atomic-notours.part", "a.jpg", "a.png", "mine.part", stem + ".gif",
                                      stem + ".jpg", stem + ".tif", "x 2.png", "x.png"}));
    EXPECT_EQ(SizeOf(out + "/x.png"), QSize(10, 10));
    EXPECT_EQ(SizeOf(out + "/x 2.png"), QSize(7, 5));

    ChooseFormat(3);
    for (int round = 0; round < 2; ++round) { // the same drop again gives the same names
        Drop({drop[3], drop[4]});
        EXPECT_EQ(SizeOf(out + "/a.jpeg"), QSize(30, 20));
        EXPECT_EQ(SizeOf(out + "/a 2.jpeg"), QSize(40, 20));
        EXPECT_FALSE(QFileInfo::exists(out + "/a 3.jpeg"));
    }
    EXPECT_TRUE(Leftovers(out) == QStringList({".atomic-notours.part"})) << Leftovers(out).join(", ").toStdString();
}

TEST_F(BatchWriteSafety, NoSaveFolderAndNoWayToMakeOneAsksOnceAndGoesQuiet)
{
    Module1::Diko->Remove("savePath");
    // The program's own folder cannot hold the fallback folder: a file stands in its place.
    const QString own = Module1::ProgramFolder()->NativePath();
    QDir(own).removeRecursively();
    MakeFile("../" + QFileInfo(own).fileName(), "not a folder");
    ASSERT_TRUE(QFileInfo(own).isFile());

    Drop({MakePicture("a.png", 20, 20)});
    EXPECT_EQ(folderAsked, 1);
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.first().contains("Stampella+")) << dialogs->messages.first().toStdString();
    // No recovery ran: the same window, which asks nothing more by itself.
    EXPECT_EQ(Window1::Instance(), window);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->TimerSavePath()->RunMode(), fw::Timer::Mode::Off);

    QFile::remove(own);
    QDir().mkpath(own);
}
