#pragma once
// One ExifTool kept running for all stamping ("-stay_open True -@ -"): a command costs the
// tool's work on the file, not the start of a Perl interpreter. Each argument crosses as one
// line of the tool's argument file; an argument that a plain line cannot carry (a line end)
// goes in the tool's C-string form, and a "-TAG=VALUE" that form cannot carry either ("$" and
// "@" gain a backslash there) as "-TAG<=FILE", the value read from a file of ours. A tool that dies or does not answer
// within the time limit is killed and replaced, and the command sent once more.
//
// The tool runs on a thread of the session's own, so it can be used from any thread, and it
// ends with the session: never later than the program.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace fw {
class PersistentProcess;
}

class ExifToolSession {
public:
    static constexpr int DefaultTimeLimitMs = 30000;

    struct Answer {
        // Why there is no answer, when there is none.
        enum class Reason { None, Refused, NotStarted, NoAnswer };
        bool answered = false; // the tool ran the command and said it was ready
        Reason reason = Reason::None;
        QByteArray output; // what it printed for the command (output and errors)
        QString failure;   // why there is no answer, or the tool's error lines
        // Answered, and the tool reported no error for the file.
        bool Succeeded() const { return answered && failure.isEmpty(); }
    };

    explicit ExifToolSession(QString tool, int timeLimitMs = DefaultTimeLimitMs);
    ~ExifToolSession(); // End()
    ExifToolSession(const ExifToolSession &) = delete;
    ExifToolSession &operator=(const ExifToolSession &) = delete;

    QString Tool() const { return tool_; }

    // Runs one command and waits for it. The tool is started by the first command.
    Answer Run(const QStringList &arguments);
    // Runs `work` on the session's thread after everything sent before it; Run called from
    // `work` runs at once.
    std::future<void> Post(std::function<void()> work);
    // Lets queued work finish, then ends the tool (asked to stop, killed when it does not) and
    // the thread. A later Run starts them again.
    void End();

    // The argument as one line of the argument file, line end included; nullopt when no line
    // can carry it (a value then crosses in a file).
    static std::optional<QByteArray> ArgumentLine(const QString &argument);

    // A tool that gave no answer twice in a row (the second time after a restart) is not asked
    // again: later commands fail at once, until TryAfresh.
    void TryAfresh() { givenUp_ = false; }

    // The program's session with the tool at this path, started at the first stamp and ended
    // by EndShared (when the program quits). A different path ends the old session first.
    static ExifToolSession &Shared(const QString &tool);
    static void EndShared();
    // TryAfresh on the program's session, when there is one.
    static void TrySharedAfresh();

private:
    Answer Execute(const QStringList &arguments);
    void Loop();
    void StopTool();

    const QString tool_;
    const int timeLimitMs_;
    // Used on the session's thread only.
    std::unique_ptr<fw::PersistentProcess> process_;
    int serial_ = 0;
    std::atomic<bool> givenUp_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> queue_;
    bool ending_ = false;
    std::thread thread_;
};
