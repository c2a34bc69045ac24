// What a program we start gets of ours: its standard files and nothing more, and the signal
// handling of a program started from a shell. Checked for both ways of starting one.
#include "framework/core/PersistentProcess.h"
#include "framework/core/Process.h"
#include "tests/support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <pthread.h>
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

// Signal handling that the test changes, put back however the test ends.
struct SignalHandlingAsItWas {
    sigset_t mask{};
    struct sigaction hangUp {};
    struct sigaction user2 {};
    SignalHandlingAsItWas()
    {
        ::pthread_sigmask(SIG_SETMASK, nullptr, &mask);
        ::sigaction(SIGHUP, nullptr, &hangUp);
        ::sigaction(SIGUSR2, nullptr, &user2);
    }
    ~SignalHandlingAsItWas()
    {
        ::sigaction(SIGHUP, &hangUp, nullptr);
        ::sigaction(SIGUSR2, &user2, nullptr);
        ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    }
};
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

// Whatever the starting thread blocks and the process ignores, the program starts with nothing
// blocked and nothing ignored.
TEST(StartedProgram, RunsWithNoSignalBlockedOrIgnored)
{
    const SignalHandlingAsItWas putBack;
    sigset_t blocked;
    ::sigemptyset(&blocked);
    ::sigaddset(&blocked, SIGUSR1);
    ::sigaddset(&blocked, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGHUP, &ignore, nullptr);
    ::sigaction(SIGUSR2, &ignore, nullptr);

    for (const Starter &starter : Starters) {
        SCOPED_TRACE(starter.name);
        QTemporaryDir folder;
        const QString found = folder.filePath("found");
        starter.run("/bin/sed", {"-n", "/^Sig\\(Blk\\|Ign\\)/w " + found, "/proc/self/status"});
        EXPECT_EQ(QString::fromUtf8(ReadBytes(found)), "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
    }
}

// Qt reports an exec that failed through a file of its own, which must stay open until then.
TEST(StartedProgram, ProcessRunTellsAProgramThatCannotStartFromOneThatFails)
{
    EXPECT_EQ(fw::Process::Run(fw::FolderItem("/nonexistent/tool"), {}), -1);
    EXPECT_EQ(fw::Process::Run(fw::FolderItem("/bin/sh"), {"-c", "exit 3"}), 3);
}
