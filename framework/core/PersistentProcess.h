#pragma once
// An outside program started once and kept running, for tools that take one command after
// another on their standard input (a "stay open" mode). Started directly with an argument list
// (no shell); its standard output and error come back through one pipe, read up to an answer
// line, with a time limit.
//
// One thread at a time may use it. The program is killed when the thread that started it ends,
// so it never outlives us, not even a crash: start it from a thread that lives as long as the
// process is wanted.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace fw {

class PersistentProcess {
public:
    PersistentProcess(QString program, QStringList arguments);
    ~PersistentProcess(); // kills the program when it still runs
    PersistentProcess(const PersistentProcess &) = delete;
    PersistentProcess &operator=(const PersistentProcess &) = delete;

    // Starts the program unless it runs. False when it cannot be started (the reason is in
    // LastError()). Only the calling thread waits, until the program runs: nothing of ours is
    // copied for it, so the other threads go on undisturbed however large the process.
    bool Start();
    bool IsRunning() const { return pid_ > 0; }
    QString LastError() const { return error_; }

    // Sends the bytes to its input. False when it is gone, or has not taken them all within
    // timeLimitMs (a program that reads nothing while its input is full).
    bool Write(const QByteArray &bytes, int timeLimitMs);
    // What it printed before a line that equals `answer` (that line is taken too); nullopt when
    // the program ended, or timeLimitMs passed, first.
    std::optional<QByteArray> ReadUntilLine(const QByteArray &answer, int timeLimitMs);

    // Sends `farewell`, closes its input and waits up to graceMs for it to end; then kills it.
    void Stop(const QByteArray &farewell, int graceMs);
    void Kill();

    // While *flag holds, Write and ReadUntilLine fail at once ("interrupted"). The flag must
    // outlive this object.
    void SetInterruptFlag(const std::atomic<bool> *flag) { interrupt_ = flag; }

    // The clock that time limits run on: the steady clock, unless a test has set one of its own
    // (nil: the steady clock again), which waits then look at every few milliseconds. Set it while
    // no process is used.
    using Clock = std::chrono::steady_clock;
    static Clock::time_point Now();
    static void SetClock(std::function<Clock::time_point()> clock);

private:
    // Waits up to the deadline for `events` on fd, in short slices so that the interrupt flag is
    // seen. 1 ready, 0 time out (error_ set), -1 interrupted or failed (error_ set).
    int WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline, int timeLimitMs);
    void Reap(bool block);
    void CloseFiles();

    QString program_;
    QStringList arguments_;
    QString error_;
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    QByteArray buffer_; // read but not yet taken
    const std::atomic<bool> *interrupt_ = nullptr;
};

} // namespace fw
