#include "framework/core/PersistentProcess.h"

#include "framework/core/ChildSetup.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fw {
namespace {

using Clock = PersistentProcess::Clock;

// How often a wait looks at the interrupt flag, and at a test's clock.
constexpr int InterruptCheckMs = 20;

std::function<Clock::time_point()> &TestClock()
{
    static std::function<Clock::time_point()> clock;
    return clock;
}

int RemainingMs(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - PersistentProcess::Now()).count();
    return int(std::max<long long>(0, left));
}

void CloseFile(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// What the child is given. It shares our memory until it runs the program, so it reads this and
// writes only `failure`.
struct ChildPlan {
    char *const *argv;
    int input;
    int output;
    pid_t parent;
    const ChildSetup::Preparation *setup;
    int failure; // errno of an exec that failed
};

int RunChild(void *data)
{
    auto *plan = static_cast<ChildPlan *>(data);
    // Killed when the thread that started it ends; a parent killed meanwhile would never tell.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != plan->parent)
        ::_exit(127);
    ::dup2(plan->input, STDIN_FILENO);
    ::dup2(plan->output, STDOUT_FILENO);
    ::dup2(plan->output, STDERR_FILENO);
    // Nothing of ours reaches the program: not the files other threads have open (an output
    // being written would stay held until the program ends), nor our signal handling. A handler
    // of ours would run on our memory, so the actions are reset while every signal is still
    // blocked; the mask the program starts with is empty, whatever this thread blocks.
    ChildSetup::CloseNonStandardFiles(*plan->setup);
    ChildSetup::ResetSignals();
    ::execv(plan->argv[0], plan->argv);
    plan->failure = errno;
    ::_exit(127);
}

// Starts the child the way posix_spawn does (which cannot ask for the death signal): it shares
// our memory, and this thread waits until it has run the program or failed to. A fork would copy
// the page tables of the whole program, holding its memory map locked meanwhile, and leave every
// page copy-on-write until the exec: the other threads, the user interface's among them, would
// stall at their next page fault. The child's pid, with `failure` set when the program could not
// be run; -1 (and `failure`) when no child was made.
pid_t SpawnChild(ChildPlan &plan, int &failure)
{
    // The child's stack, which it leaves at the exec.
    constexpr size_t StackSize = 64 * 1024;
    const std::unique_ptr<char[]> stack(new char[StackSize]);
    sigset_t all;
    sigset_t own;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &own);
    const pid_t pid = ::clone(RunChild, stack.get() + StackSize, CLONE_VM | CLONE_VFORK | SIGCHLD, &plan);
    const int cloneFailure = errno;
    ::pthread_sigmask(SIG_SETMASK, &own, nullptr);
    if (pid < 0) {
        failure = cloneFailure;
        return -1;
    }
    failure = plan.failure;
    return pid;
}

} // namespace

Clock::time_point PersistentProcess::Now() { return TestClock() ? TestClock()() : Clock::now(); }

void PersistentProcess::SetClock(std::function<Clock::time_point()> clock) { TestClock() = std::move(clock); }

PersistentProcess::PersistentProcess(QString program, QStringList arguments)
    : program_(std::move(program)), arguments_(std::move(arguments))
{
}

PersistentProcess::~PersistentProcess() { Kill(); }

bool PersistentProcess::Start()
{
    if (IsRunning())
        return true;
    error_.clear();
    buffer_.clear();

    // Everything the child needs is made before it starts: it only makes system calls.
    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(program_));
    for (const QString &argument : arguments_)
        storage.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &bytes : storage)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);

    // Its input is a socket so that writing to a program that died fails instead of raising
    // SIGPIPE; its output and error share one pipe.
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    auto closeAll = [&] {
        for (int *pair : {input, output}) {
            CloseFile(pair[0]);
            CloseFile(pair[1]);
        }
    };
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        closeAll();
        return false;
    }

    const ChildSetup::Preparation setup;
    ChildPlan plan{argv.data(), input[1], output[1], ::getpid(), &setup, 0};
    int failure = 0;
    const pid_t pid = SpawnChild(plan, failure);
    CloseFile(input[1]);
    CloseFile(output[1]);
    if (pid < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(failure));
        closeAll();
        return false;
    }
    pid_ = pid;
    // Writes wait in poll, with a time limit, never in send.
    ::fcntl(input[0], F_SETFL, ::fcntl(input[0], F_GETFL) | O_NONBLOCK);
    input_ = input[0];
    output_ = output[0];
    if (failure != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(failure));
        Kill();
        return false;
    }
    return true;
}

int PersistentProcess::WaitFor(int fd, short events, Clock::time_point deadline, int timeLimitMs)
{
    for (;;) {
        if (interrupt_ && interrupt_->load()) {
            error_ = QStringLiteral("interrupted");
            return -1;
        }
        const int left = RemainingMs(deadline);
        pollfd ready{fd, events, 0};
        const int polled = ::poll(&ready, 1, interrupt_ || TestClock() ? std::min(left, InterruptCheckMs) : left);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
        if (polled > 0)
            return 1;
        if (left == 0) {
            error_ = QStringLiteral("no answer within %1 ms").arg(timeLimitMs);
            return 0;
        }
    }
}

bool PersistentProcess::Write(const QByteArray &bytes, int timeLimitMs)
{
    if (input_ < 0)
        return false;
    const Clock::time_point deadline = Now() + std::chrono::milliseconds(timeLimitMs);
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(input_, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A full input: the program reads it, or the time limit ends the wait.
            if (WaitFor(input_, POLLOUT, deadline, timeLimitMs) <= 0)
                return false;
            continue;
        }
        if (n <= 0) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        sent += n;
    }
    return true;
}

std::optional<QByteArray> PersistentProcess::ReadUntilLine(const QByteArray &answer, int timeLimitMs)
{
    const Clock::time_point deadline = Now() + std::chrono::milliseconds(timeLimitMs);
    qsizetype lineStart = 0;
    for (;;) {
        // Complete lines already read.
        for (qsizetype end; (end = buffer_.indexOf('\n', lineStart)) >= 0; lineStart = end + 1) {
            if (QByteArrayView(buffer_).sliced(lineStart, end - lineStart) == answer) {
                QByteArray before = buffer_.left(lineStart);
                buffer_.remove(0, end + 1);
                return before;
            }
        }
        if (output_ < 0)
            return std::nullopt;
        if (WaitFor(output_, POLLIN, deadline, timeLimitMs) <= 0)
            return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::read(output_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error_ = QStringLiteral("the program ended");
            Kill();
            return std::nullopt;
        }
        buffer_.append(chunk, n);
    }
}

void PersistentProcess::Stop(const QByteArray &farewell, int graceMs)
{
    if (!IsRunning())
        return;
    if (!farewell.isEmpty())
        Write(farewell, graceMs);
    CloseFile(input_);
    const Clock::time_point deadline = Now() + std::chrono::milliseconds(graceMs);
    while (IsRunning() && Now() < deadline) {
        Reap(false);
        if (IsRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Kill();
}

void PersistentProcess::Kill()
{
    if (IsRunning()) {
        ::kill(pid_, SIGKILL);
        Reap(true);
    }
    CloseFiles();
}

void PersistentProcess::Reap(bool block)
{
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    // Reaped now, or by someone else before (then there is nothing left to wait for).
    if (done == pid_ || done < 0)
        pid_ = -1;
}

void PersistentProcess::CloseFiles()
{
    CloseFile(input_);
    CloseFile(output_);
    buffer_.clear();
}

} // namespace fw
