#include "framework/core/PersistentProcess.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {
// A stand-in tool: echoes every line, and answers "{done}" to "go"; ends on "bye".
const QString Shell = QStringLiteral("/bin/sh");
const QString Echoer =
    QStringLiteral("while IFS= read -r l; do case \"$l\" in go) echo '{done}';; bye) exit 0;; *) echo \"$l\"; echo "
                   "\"err $l\" >&2;; esac; done");

long MinorFaultsOfThisThread()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}
} // namespace

TEST(PersistentProcess, AnswersOneCommandAfterAnotherWithOutputAndErrorsTogether)
{
    fw::PersistentProcess process(Shell, {"-c", Echoer});
    ASSERT_TRUE(process.Start()) << process.LastError().toStdString();
    ASSERT_TRUE(process.Write("a b\ngo\n", 10000));
    EXPECT_EQ(process.ReadUntilLine("{done}", 10000), QByteArray("a b\nerr a b\n"));
    // A line that only begins like the answer is not the answer.
    ASSERT_TRUE(process.Write("{done}x\ngo\n", 10000));
    EXPECT_EQ(process.ReadUntilLine("{done}", 10000), QByteArray("{done}x\nerr {done}x\n"));
    EXPECT_TRUE(process.IsRunning());

    process.Stop("bye\n", 10000);
    EXPECT_FALSE(process.IsRunning());
    EXPECT_FALSE(process.Write("go\n", 10000));
}

TEST(PersistentProcess, AProgramThatCannotStartSaysWhy)
{
    fw::PersistentProcess process("/nonexistent/tool", {});
    EXPECT_FALSE(process.Start());
    EXPECT_FALSE(process.IsRunning());
    EXPECT_TRUE(process.LastError().contains("No such file")) << process.LastError().toStdString();
}

TEST(PersistentProcess, NoAnswerInTimeOrAnEndedProgramGivesNothing)
{
    fw::PersistentProcess silent("/bin/sleep", {"30"});
    ASSERT_TRUE(silent.Start());
    EXPECT_EQ(silent.ReadUntilLine("{done}", 200), std::nullopt);
    EXPECT_TRUE(silent.LastError().contains("no answer")) << silent.LastError().toStdString();
    // It ignores its input ending: Stop kills it after the grace time.
    silent.Stop("bye\n", 100);
    EXPECT_FALSE(silent.IsRunning());

    fw::PersistentProcess ending(Shell, {"-c", "echo partial; exit 3"});
    ASSERT_TRUE(ending.Start());
    EXPECT_EQ(ending.ReadUntilLine("{done}", 10000), std::nullopt);
    EXPECT_FALSE(ending.IsRunning());
    EXPECT_TRUE(ending.LastError().contains("ended"));
}

TEST(PersistentProcess, TheProgramEndsWithTheThreadThatStartedIt)
{
    // Even when nobody stops it (a crash), the program never outlives its starter.
    fw::PersistentProcess process("/bin/sleep", {"30"});
    std::thread([&] { ASSERT_TRUE(process.Start()); }).join();
    EXPECT_EQ(process.ReadUntilLine("{done}", 10000), std::nullopt);
    EXPECT_TRUE(process.LastError().contains("ended")) << process.LastError().toStdString();
    EXPECT_FALSE(process.IsRunning());
}

// A program that reads nothing holds a writer no longer than the time limit, and the interrupt
// flag ends a write or a read at once.
TEST(PersistentProcess, WritingIsLimitedInTimeAndEitherWaitIsInterrupted)
{
    fw::PersistentProcess deaf("/bin/sleep", {"30"});
    ASSERT_TRUE(deaf.Start());
    EXPECT_FALSE(deaf.Write(QByteArray(4 * 1024 * 1024, 'x'), 200));
    EXPECT_TRUE(deaf.LastError().contains("within 200 ms")) << deaf.LastError().toStdString();

    std::atomic<bool> interrupted = true;
    deaf.SetInterruptFlag(&interrupted);
    EXPECT_FALSE(deaf.Write(QByteArray(4 * 1024 * 1024, 'x'), 600000));
    EXPECT_EQ(deaf.LastError(), "interrupted");
    EXPECT_FALSE(deaf.ReadUntilLine("{done}", 600000));
    EXPECT_EQ(deaf.LastError(), "interrupted");
}

// Starting a program leaves our memory as it was. A fork would copy the page tables of the whole
// program while holding its memory map, and leave every page copy-on-write: each thread, the user
// interface's too, would stall on its page faults meanwhile and fault again at its next write to
// each page.
TEST(PersistentProcess, StartingAProgramLeavesOurMemoryAsItWas)
{
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    constexpr size_t Pages = 4096;
    const size_t size = Pages * page;
    void *memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    ::madvise(memory, size, MADV_NOHUGEPAGE); // a fault for each page, not one for 512
    auto *bytes = static_cast<volatile char *>(memory);
    const auto writeEveryPage = [&] {
        for (size_t at = 0; at < size; at += page)
            bytes[at] = char(bytes[at] + 1);
    };
    writeEveryPage();

    fw::PersistentProcess process("/bin/sleep", {"30"});
    ASSERT_TRUE(process.Start());
    const long before = MinorFaultsOfThisThread();
    writeEveryPage();
    EXPECT_LT(MinorFaultsOfThisThread() - before, long(Pages / 10));
    ::munmap(memory, size);
}
