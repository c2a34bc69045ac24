// What a program we start gets of ours: its standard files and nothing more, and the signal
// handling we were started with. Checked for both ways of starting one; what depends on how this
// process was started, or on a seccomp filter, through a helper started for it.
#include "framework/core/PersistentProcess.h"
#include "framework/core/Process.h"
#include "tests/support/FileBytes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {
// Runs a program to its end.
struct Starter {
    const char *name;
    std::function<void(const QString &program, const QStringList &arguments)> run;
};

const Starter Starters[] = {
    {"PersistentProcess",
     [](const QString &program, const QStringList &arguments) {
         fw::PersistentProcess process(program, arguments);
         ASSERT_TRUE(process.Start()) << process.LastError().toStdString();
         process.Stop({}, 60000); // waits for it to end
     }},
    {"Process::Run",
     [](const QString &program, const QStringList &arguments) {
         EXPECT_EQ(fw::Process::Run(fw::FolderItem(program), arguments), 0);
     }},
};

// Runs the helper, which starts the program through `starter` with close_range refused with
// `refusal` (0: allowed), as nohup in a script's background job would start it: SIGHUP, SIGINT
// and SIGQUIT ignored, every other signal's action the default, none blocked. Its exit code, -1
// when it did not run to its end.
int RunHelper(const char *starter, int refusal, const QString &program, const QStringList &arguments)
{
    QProcess helper;
    helper.setProgram(QStringLiteral(START_PROGRAM_HELPER));
    helper.setArguments(QStringList{starter, QString::number(refusal), program} + arguments);
    helper.setProcessChannelMode(QProcess::ForwardedChannels);
    helper.setChildProcessModifier([] {
        for (int number = 1; number < NSIG; ++number)
            ::signal(number, number == SIGHUP || number == SIGINT || number == SIGQUIT ? SIG_IGN : SIG_DFL);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
    });
    helper.start();
    if (!helper.waitForFinished(-1) || helper.exitStatus() != QProcess::NormalExit)
        return -1;
    return helper.exitCode();
}
} // namespace

// A file of ours open without close-on-exec (as outputs being written once were) stays ours.
TEST(StartedProgram, GetsNoFileOfOursButItsStandardThree)
{
    for (const Starter &starter : Starters) {
        SCOPED_TRACE(starter.name);
        QTemporaryDir folder;
        const int held = ::open(QFile::encodeName(folder.filePath("held")).constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(held, 0);
        const QString listing = folder.filePath("listing");
        starter.run("/bin/sh", {"-c", "exec ls /proc/self/fd > \"$1\"", "sh", listing});
        ::close(held);
        // 3 is the folder ls reads.
        EXPECT_EQ(QString::fromUtf8(ReadBytes(listing)), "0\n1\n2\n3\n");
    }
}

// Where close_range is refused, whether the kernel lacks it or a seccomp filter predates it, the
// descriptors are closed one by one, up to the highest open: the helper's own is above its limit
// on open files.
TEST(StartedProgram, GetsNoFileOfOursWhereCloseRangeIsRefused)
{
    for (const int refusal : {EPERM, ENOSYS}) {
        for (const Starter &starter : Starters) {
            SCOPED_TRACE(std::string(starter.name) + " " + std::strerror(refusal));
            QTemporaryDir folder;
            const QString listing = folder.filePath("listing");
            ASSERT_EQ(
                RunHelper(starter.name, refusal, "/bin/sh", {"-c", "exec ls /proc/self/fd > \"$1\"", "sh", listing}),
                0);
            EXPECT_EQ(QString::fromUtf8(ReadBytes(listing)), "0\n1\n2\n3\n");
        }
    }
}

// A signal ignored when we were started stays ignored for the program, even one we have caught
// or set to the default since (a terminal's hang-up must not end it when we run under nohup);
// nothing of our own reaches it: not what we ignore (SIGPIPE), nor what the starting thread
// blocks.
TEST(StartedProgram, KeepsTheSignalsIgnoredThatWeWereGivenAndNoneOfOurOwn)
{
    for (const Starter &starter : Starters) {
        SCOPED_TRACE(starter.name);
        QTemporaryDir folder;
        const QString found = folder.filePath("found");
        ASSERT_EQ(
            RunHelper(starter.name, 0, "/bin/sed", {"-n", "/^Sig\\(Blk\\|Ign\\)/w " + found, "/proc/self/status"}), 0);
        // SIGHUP, SIGINT and SIGQUIT are 1 to 3.
        EXPECT_EQ(QString::fromUtf8(ReadBytes(found)), "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000007\n");
    }
}

// Qt reports an exec that failed through a file of its own, which must stay open until then.
TEST(StartedProgram, ProcessRunTellsAProgramThatCannotStartFromOneThatFails)
{
    EXPECT_EQ(fw::Process::Run(fw::FolderItem("/nonexistent/tool"), {}), -1);
    EXPECT_EQ(fw::Process::Run(fw::FolderItem("/bin/sh"), {"-c", "exit 3"}), 3);
}
