#include "app/ExifToolSession.h"
#include "app/Module1Output.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PersistentProcess.h"
#include "framework/core/Process.h"
#include "tests/support/ExifToolStandIn.h"
#include "tests/support/SamplePictures.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/WriterTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString RealTool() { return QCoreApplication::applicationDirPath() + "/../share/stampella-plus/exiftool"; }

QStringList FirstRun(const QString &notice, const QString &path) { return {"-copyright=" + notice, path}; }
QStringList SecondRun(const QString &path)
{
    return {"-n", "-xmp:copyrightstatus=CS-PRO", "-xmp-xmprights:marked=true", "-overwrite_original", path};
}
ExifToolSession::Arguments AsBytes(const QStringList &arguments)
{
    ExifToolSession::Arguments bytes;
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    return bytes;
}

QByteArray ContentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The stand-in, except as `mode` says on its first start (die: it ends; hang: it never
// answers) or on every start (dead).
QString WriteStandIn(const QTemporaryDir &folder, const QString &mode)
{
    const QString path = folder.filePath("exiftool");
    const QString onExecute = mode == "die"    ? "[ \"$starts\" = 1 ] && exit 3"
                              : mode == "hang" ? "[ \"$starts\" = 1 ] && hang"
                              : mode == "dead" ? "exit 3"
                                               : "";
    WriteExifToolStandIn(path, folder.path(), onExecute);
    return path;
}

QStringList OurTemporaryFilesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".atomic-%1-*").arg(QCoreApplication::applicationPid())},
                                  QDir::Files | QDir::Hidden);
}

int StartsIn(const QTemporaryDir &folder) { return int(ContentsOf(folder.filePath("starts")).count('\n')); }

// The clock of the session's time limits while it lives: the steady clock, but five seconds pass
// at every look (one every few milliseconds) while a stand-in that hangs on purpose is silent. A
// silent tool is given up within moments, and a slow one (a loaded machine's) never, however long
// it takes to start.
class SilenceClock {
public:
    explicit SilenceClock(const QTemporaryDir &records) : hung_(records.filePath("hung"))
    {
        fw::PersistentProcess::SetClock([this] { return Now(); });
    }
    ~SilenceClock() { fw::PersistentProcess::SetClock(nullptr); }
    SilenceClock(const SilenceClock &) = delete;
    SilenceClock &operator=(const SilenceClock &) = delete;

private:
    using Clock = fw::PersistentProcess::Clock;
    Clock::time_point Now()
    {
        const std::lock_guard lock(mutex_);
        if (AStandInHangs())
            ahead_ += std::chrono::seconds(5);
        return Clock::now() + ahead_;
    }
    // One that has not been killed: it still sleeps.
    bool AStandInHangs() const
    {
        for (const QByteArray &pid : ContentsOf(hung_).split('\n'))
            if (!pid.isEmpty() && ContentsOf("/proc/" + QString::fromLatin1(pid) + "/comm") == "sleep\n")
                return true;
        return false;
    }

    const QString hung_;
    std::mutex mutex_;
    Clock::duration ahead_{};
};

// Runs the command queued right behind the warm-up, so that it waits on the warm-up: a session
// left idle meanwhile would stop a silent tool by itself, at no cost to the command's tries.
ExifToolSession::Answer RunAfterWarmUp(ExifToolSession &session, ExifToolSession::WarmUpMaker warmUp,
                                       const ExifToolSession::Arguments &command)
{
    std::promise<void> go;
    session.Post([held = go.get_future().share()] { held.wait(); });
    session.StartSoon(std::move(warmUp));
    ExifToolSession::Answer answer;
    std::future<void> ran = session.Post([&] { answer = session.Run(command); });
    go.set_value();
    ran.get();
    return answer;
}

// Waits, with a time limit a busy machine keeps, for a condition that another thread makes true.
bool Eventually(const std::function<bool()> &condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 20000)
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace

// What the tool writes through the session is byte for byte what two runs of its own write,
// the backup "<name>_original" included, whatever the notice holds. The runs of its own are given
// on one command line with "-execute" between them, which the tool runs as separate command
// lines: one start of Perl for all of them, not two for every case.
TEST(ExifToolSession, WritesWhatTwoSeparateRunsWrite)
{
    const QString tool = RealTool();
    ASSERT_TRUE(QFile::exists(tool)) << "the build links exiftool into its resources folder";
    ExifToolSession session(tool);
    QTemporaryDir folder;
    const auto picture = PhotoLikePicture(40, 30);

    const struct {
        QString name;
        QString notice;
    } cases[] = {
        {"plain.jpeg", QString::fromUtf8("\u00A9 2026 Zo\u00EB \"Studio\"; it's $HOME & @me")},
        {"empty.jpeg", ""},
        {"blanks.jpeg", "  leading and trailing  "},
        {"money.jpeg", " mail me@x.com $5"},
        {"lines-money.jpeg", "costs $5\nmail me@x.com"},
        {"twolines.jpeg", "first line\nsecond line\\n, \\ and \"quoted\""},
        {"carriage.jpeg", "ends with a carriage return\r"},
        {"hash.jpeg", "#1 = best"},
        {"dash.jpeg", "-execute"},
        {"scan.tiff", QString::fromUtf8("\u00A9 Tiff")},
    };
    QStringList runs;
    for (const auto &c : cases) {
        const QString byRuns = folder.filePath("runs " + c.name);
        const auto file = std::make_shared<fw::FolderItem>(byRuns);
        if (c.name.endsWith("tiff"))
            Module1::SaveRGB(picture, file, 0);
        else
            picture->Save(file, fw::Picture::SaveAsJPEG);
        ASSERT_TRUE(QFile::copy(byRuns, folder.filePath("session " + c.name)));
        runs << FirstRun(c.notice, byRuns) << "-execute" << SecondRun(byRuns) << "-execute";
    }
    ASSERT_EQ(fw::Process::Run(fw::FolderItem(tool), runs), 0);

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString byRuns = folder.filePath("runs " + c.name);
        const QString bySession = folder.filePath("session " + c.name);
        const ExifToolSession::Answer first = session.Run(AsBytes(FirstRun(c.notice, bySession)));
        const ExifToolSession::Answer second = session.Run(AsBytes(SecondRun(bySession)));

        EXPECT_TRUE(first.Succeeded()) << first.failure.toStdString();
        EXPECT_TRUE(second.Succeeded()) << second.failure.toStdString();
        EXPECT_EQ(ContentsOf(bySession), ContentsOf(byRuns));
        EXPECT_EQ(ContentsOf(bySession + "_original"), ContentsOf(byRuns + "_original"));
        EXPECT_NE(ContentsOf(bySession), ContentsOf(bySession + "_original")) << "nothing was written";
    }
}

TEST(ExifToolSession, SendsEachArgumentInTheSimplestFormThatCarriesIt)
{
    QTemporaryDir folder;
    // The stand-in keeps a copy of what a "-TAG<=FILE" names, while the file is there.
    ExifToolSession session(WriteStandIn(folder, "none"));
    WriteExifToolStandIn(
        folder.filePath("exiftool"), folder.path(),
        QStringLiteral("for f in '%1'/run*; do tr '\\0' '\\n' < \"$f\" | sed -n 's/^-copyright<=//p' | "
                       "while read -r v; do cp \"$v\" '%1/value'; done; done")
            .arg(folder.path()));
    EXPECT_TRUE(session.Run({"-copyright= mail me@x.com $5", "/tmp/a b.jpeg"}).Succeeded());
    EXPECT_TRUE(session.Run({"-copyright=two\nlines \\", "/tmp/a.jpeg"}).Succeeded());
    // "$" and "@" gain a backslash in the C-string form that a line end needs: the value goes in a file.
    EXPECT_TRUE(session.Run({"-copyright=costs $5\nor @me", "/tmp/a.jpeg"}).Succeeded());
    session.End();

    EXPECT_EQ(ContentsOf(folder.filePath("run0")), QByteArrayLiteral("-copyright=  mail me@x.com $5\0/tmp/a b.jpeg\0"));
    EXPECT_EQ(ContentsOf(folder.filePath("run1")),
              QByteArrayLiteral("#[CSTR]-copyright=two\\nlines \\\\\0/tmp/a.jpeg\0"));
    const QList<QByteArray> third = ContentsOf(folder.filePath("run2")).split('\0');
    ASSERT_EQ(third.size(), 3);
    EXPECT_TRUE(third[0].startsWith("-copyright<=/proc/")) << third[0].toStdString();
    EXPECT_EQ(ContentsOf(folder.filePath("value")), QByteArray("costs $5\nor @me"));
    EXPECT_EQ(OurTemporaryFilesIn(QDir::tempPath()), QStringList()) << "the value's file outlived its command";
    EXPECT_EQ(StartsIn(folder), 1);
}

TEST(ExifToolSession, ADeadOrSilentToolIsReplacedOnceForTheCommand)
{
    for (const QString mode : {"die", "hang"}) {
        SCOPED_TRACE(mode.toStdString());
        QTemporaryDir folder;
        const SilenceClock clock(folder);
        ExifToolSession session(WriteStandIn(folder, mode));
        const ExifToolSession::Answer answer = session.Run(AsBytes(FirstRun("x", "/tmp/a.jpeg")));
        EXPECT_TRUE(answer.Succeeded()) << answer.failure.toStdString();
        EXPECT_EQ(StartsIn(folder), 2);
        EXPECT_EQ(ContentsOf(folder.filePath("run0")), ContentsOf(folder.filePath("run1")));
        // The replacement goes on serving.
        EXPECT_TRUE(session.Run(AsBytes(SecondRun("/tmp/a.jpeg"))).Succeeded());
        EXPECT_EQ(StartsIn(folder), 2);
    }
}

// A tool that does not answer costs one wait (and one restart), not one for every file.
TEST(ExifToolSession, AToolThatNeverAnswersIsGivenUpUntilTriedAfresh)
{
    for (const char *mode : {"dead", "silent"}) {
        SCOPED_TRACE(mode);
        QTemporaryDir folder;
        const QString tool = WriteStandIn(folder, "dead");
        if (QString(mode) == "silent")
            WriteExifToolStandIn(tool, folder.path(), "hang");
        const SilenceClock clock(folder);
        ExifToolSession session(tool);
        const ExifToolSession::Answer first = session.Run(AsBytes(FirstRun("x", "/tmp/a.jpeg")));
        EXPECT_EQ(first.status, ExifToolSession::Answer::Status::NoAnswer);
        EXPECT_EQ(StartsIn(folder), 2);
        const ExifToolSession::Answer later = session.Run(AsBytes(FirstRun("x", "/tmp/b.jpeg")));
        EXPECT_EQ(later.status, ExifToolSession::Answer::Status::NoAnswer);
        EXPECT_EQ(StartsIn(folder), 2) << "asked again";
        session.TryAfresh();
        EXPECT_FALSE(session.Run(AsBytes(FirstRun("x", "/tmp/c.jpeg"))).Answered());
        EXPECT_EQ(StartsIn(folder), 4);
    }

    QTemporaryDir folder;
    ExifToolSession missing(folder.filePath("no-such-tool"));
    const ExifToolSession::Answer answer = missing.Run(AsBytes(FirstRun("x", "/tmp/a.jpeg")));
    EXPECT_EQ(answer.status, ExifToolSession::Answer::Status::NotStarted);
}

// A warm-up that the tool fails costs the command after it nothing: its answer never mixes into
// the command's; a tool that died on it is started again for the command without using up one
// of the command's tries; a tool that does not answer it holds the command no longer than one
// that does not answer the command (one wait, one restart). Its clean-up runs once, either way.
TEST(ExifToolSession, AWarmUpTheToolFailsCostsTheCommandNothing)
{
    struct Case {
        const char *tool;
        const char *onExecute; // the warm-up is command 0 of start 1
        bool answered;
        int starts;
    };
    const Case cases[] = {
        {"refuses it", "[ \"$n\" = 0 ] && echo 'Error: refused'", true, 1},
        {"dies on it, and on the command's first try", "[ \"$starts\" -le 2 ] && exit 3", true, 3},
        {"never answers it", "[ \"$n\" = 0 ] && hang", true, 2},
        {"never answers", "hang", false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        QTemporaryDir folder;
        const QString tool = folder.filePath("exiftool");
        WriteExifToolStandIn(tool, folder.path(), c.onExecute);
        const SilenceClock clock(folder);
        ExifToolSession session(tool);
        int cleanUps = 0;
        const ExifToolSession::Answer answer = RunAfterWarmUp(
            session,
            [&] {
                return ExifToolSession::WarmUp{{{"-warm", "/tmp/warm.jpeg"}}, [&] { ++cleanUps; }};
            },
            AsBytes(FirstRun("x", "/tmp/a.jpeg")));
        EXPECT_EQ(answer.Succeeded(), c.answered) << answer.failure.toStdString();
        EXPECT_EQ(StartsIn(folder), c.starts);
        EXPECT_EQ(ContentsOf(folder.filePath("run0")), QByteArrayLiteral("-warm\0/tmp/warm.jpeg\0"));
        session.End();
        EXPECT_EQ(cleanUps, 1);
    }
}

// What a warm-up wrote goes as soon as the tool has answered it, not at the next command; a tool
// that does not answer it within the time limit is stopped, and its warm-up cleaned up all the
// same. Either way the next command is answered.
TEST(ExifToolSession, AWarmUpIsCleanedUpOnceItIsOverWithoutWaitingForACommand)
{
    struct Case {
        const char *tool;
        const char *onExecute; // the warm-up is command 0 of start 1
        int starts;
    };
    const Case cases[] = {
        {"answers it", "", 1},
        {"never answers it", "[ \"$n\" = 0 ] && hang", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        QTemporaryDir folder;
        const QString tool = folder.filePath("exiftool");
        WriteExifToolStandIn(tool, folder.path(), c.onExecute);
        const SilenceClock clock(folder);
        ExifToolSession session(tool);
        std::atomic<int> cleanUps = 0;
        session.StartSoon([&] { return ExifToolSession::WarmUp{{{"-warm", "/tmp/warm.jpeg"}}, [&] { ++cleanUps; }}; });
        EXPECT_TRUE(Eventually([&] { return cleanUps == 1; })) << "the warm-up was left for a command";
        const ExifToolSession::Answer answer = session.Run(AsBytes(FirstRun("x", "/tmp/a.jpeg")));
        EXPECT_TRUE(answer.Succeeded()) << answer.failure.toStdString();
        EXPECT_EQ(StartsIn(folder), c.starts);
        session.End();
        EXPECT_EQ(cleanUps, 1);
    }
}

// Without a temporary folder (TMPDIR names none) a value that would need a file there is refused,
// with the reason, rather than put in a file somewhere else.
TEST(ExifToolSession, AValueThatNeedsAFileIsRefusedWithoutATemporaryFolder)
{
    QTemporaryDir folder;
    const ScopedEnvironmentVariable tmpdir("TMPDIR", folder.filePath("missing").toUtf8());
    ExifToolSession session(WriteStandIn(folder, "none"));
    const ExifToolSession::Answer refused = session.Run({"-copyright=costs $5\nor @me", "/tmp/a.jpeg"});
    EXPECT_EQ(refused.status, ExifToolSession::Answer::Status::Refused);
    EXPECT_TRUE(refused.failure.contains("temporary folder")) << refused.failure.toStdString();
    EXPECT_TRUE(session.Run({"-copyright=costs $5 or @me", "/tmp/a.jpeg"}).Succeeded());
    session.End();
    EXPECT_EQ(ContentsOf(folder.filePath("run0")), QByteArrayLiteral("-copyright=costs $5 or @me\0/tmp/a.jpeg\0"));
}

TEST(ExifToolSession, TheToolsOwnErrorIsTheAnswersFailure)
{
    ExifToolSession session(RealTool());
    QTemporaryDir folder;
    const ExifToolSession::Answer answer = session.Run(AsBytes(FirstRun("x", folder.filePath("missing.jpeg"))));
    EXPECT_TRUE(answer.Answered());
    EXPECT_FALSE(answer.Succeeded());
    EXPECT_TRUE(answer.failure.contains("Error")) << answer.failure.toStdString();
    EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
}

// Bytes cross as they are: no text conversion stands between the caller and the tool.
TEST(ExifToolSession, ArgumentsAreBytesThatCrossUnchanged)
{
    QTemporaryDir folder;
    ExifToolSession session(WriteStandIn(folder, "none"));
    EXPECT_TRUE(session.Run({"-copyright=\xA9 2025 caf\xE9", "/tmp/\xE9t\xE9.jpeg"}).Succeeded());
    session.End();
    EXPECT_EQ(ContentsOf(folder.filePath("run0")),
              QByteArrayLiteral("-copyright=\xA9 2025 caf\xE9\0/tmp/\xE9t\xE9.jpeg\0"));
}

// A tool that reads nothing cannot hold a writer longer than the time limit, however much is
// sent (more than the input's buffer holds).
TEST(ExifToolSession, ACommandTheToolDoesNotReadFailsWithinTheTimeLimit)
{
    QTemporaryDir folder;
    const QString tool = folder.filePath("exiftool");
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    const QByteArray records = folder.path().toUtf8();
    script.write("#!/bin/sh\necho started >> '" + records + "/starts'\necho $$ >> '" + records +
                 "/hung'\nexec sleep 60\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const SilenceClock clock(folder);
    ExifToolSession session(tool, 20000);
    const ExifToolSession::Answer answer = session.Run({"-copyright=" + QByteArray(1000000, 'x'), "/tmp/a.jpeg"});
    EXPECT_EQ(answer.status, ExifToolSession::Answer::Status::NoAnswer);
    EXPECT_TRUE(answer.failure.contains("no answer within 20000 ms")) << answer.failure.toStdString();
    EXPECT_EQ(StartsIn(folder), 2);
}

// Interrupted from another thread, a command that waits on a silent tool ends at once, and
// later ones fail at once too, until the session is tried afresh.
TEST(ExifToolSession, InterruptEndsTheWaitForASilentTool)
{
    QTemporaryDir folder;
    const QString tool = WriteStandIn(folder, "dead");
    WriteExifToolStandIn(tool, folder.path(), "exec sleep 60");
    // Only the interrupt can end this wait within the test's time.
    ExifToolSession session(tool, 600000);
    auto running = std::async(std::launch::async, [&] { return session.Run(AsBytes(FirstRun("x", "/tmp/a.jpeg"))); });
    while (StartsIn(folder) == 0 || !QFile::exists(folder.filePath("run0")))
        QThread::msleep(10);
    session.Interrupt();
    ASSERT_EQ(running.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(running.get().status, ExifToolSession::Answer::Status::Interrupted);
    EXPECT_EQ(session.Run(AsBytes(FirstRun("x", "/tmp/b.jpeg"))).status, ExifToolSession::Answer::Status::Interrupted);
    EXPECT_EQ(StartsIn(folder), 1);
    session.TryAfresh();
    WriteExifToolStandIn(tool, folder.path());
    EXPECT_TRUE(session.Run(AsBytes(FirstRun("x", "/tmp/c.jpeg"))).Succeeded());
}

// A value file that a killed run left behind is removed when the tool is next started.
TEST(ExifToolSession, ValueFilesOfAKilledRunAreRemoved)
{
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const QString stale = QDir::tempPath() + QStringLiteral("/.atomic-%1-AbCdEf.part").arg(gone);
    QFile file(stale);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("(c) left behind");
    file.close();
    QTemporaryDir folder;
    ExifToolSession session(WriteStandIn(folder, "none"));
    EXPECT_TRUE(session.Run(AsBytes(FirstRun("x", "/tmp/a.jpeg"))).Succeeded());
    EXPECT_FALSE(QFile::exists(stale));
}
