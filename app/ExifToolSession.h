#pragma once
// One ExifTool kept running for all stamping ("-stay_open True -@ -"): a command costs the
// tool's work on the file, not the start of a Perl interpreter. Arguments are bytes and cross
// unchanged, each as one line of the tool's argument file (ExifToolArguments). A tool that dies
// or does not answer within the time limit (for reading our command or for answering it) is
// killed and replaced, and the command sent once more.
//
// The tool runs on a thread of the session's own, so it can be used from any thread, and it
// ends with the session: never later than the program.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace fw {
class PersistentProcess;
}

class ExifToolSession {
public:
    static constexpr int DefaultTimeLimitMs = 30000;

    using Arguments = QList<QByteArray>;

    struct Answer {
        // Answered: the tool ran the command and said it was ready; otherwise why it did not.
        enum class Status { Answered, Refused, NotStarted, NoAnswer, Interrupted };
        Status status = Status::NoAnswer;
        QByteArray output; // what it printed for the command (output and errors)
        QString failure;   // why there is no answer, or the tool's error lines
        bool Answered() const { return status == Status::Answered; }
        // Answered, and the tool reported no error for the file.
        bool Succeeded() const { return Answered() && failure.isEmpty(); }
    };

    explicit ExifToolSession(QString tool, int timeLimitMs = DefaultTimeLimitMs);
    ~ExifToolSession(); // End()
    ExifToolSession(const ExifToolSession &) = delete;
    ExifToolSession &operator=(const ExifToolSession &) = delete;

    QString Tool() const { return tool_; }

    // Commands for the tool to run while nobody waits for them: a first write, which makes it
    // load its writing code before the first command that someone waits for.
    struct WarmUp {
        std::vector<Arguments> commands; // each argument fits one line of the argument file
        // Runs on the session's thread once the tool is done with the commands or gone (it
        // removes what they wrote).
        std::function<void()> cleanUp;
    };
    using WarmUpMaker = std::function<std::optional<WarmUp>()>;

    // Runs one command and waits for it. The tool is started by the first command.
    Answer Run(const Arguments &arguments);
    // Starts the tool on the session's thread, unless it runs or was given up, so that the first
    // command does not wait for it; returns at once. Given `warmUp`, a tool that has been sent
    // nothing yet is also sent the commands `warmUp` makes (there), without waiting. Their answers
    // are dropped, and the warm-up cleaned up, as soon as they come while the session waits for
    // work; a command sent meanwhile reads them first, within its own time limit, so a tool busy
    // with them holds the command no longer than one busy with the command itself. A tool that
    // died on them, or has not answered them within the time limit, is started again for the next
    // command at no cost to its tries; at End, one still busy with them is killed rather than
    // waited for.
    void StartSoon(WarmUpMaker warmUp = {});
    // Runs `work` on the session's thread after everything sent before it; Run called from
    // `work` runs at once.
    std::future<void> Post(std::function<void()> work);
    // Lets queued work finish, then ends the tool (asked to stop, killed when it does not) and
    // the thread. A later Run starts them again.
    void End();

    // A tool that gave no answer twice in a row (the second time after a restart) is not asked
    // again: later commands fail at once, until TryAfresh.
    void TryAfresh();
    // From any thread: the command under way and every later one fail at once (Interrupted),
    // the tool is killed, until TryAfresh. For a program that no longer waits for the answers.
    void Interrupt();

    // The program's session with the tool at this path, started at the first stamp and ended
    // by EndShared (when the program quits). A different path ends the old session first.
    static ExifToolSession &Shared(const QString &tool);
    static void EndShared();
    // TryAfresh and Interrupt on the program's session, when there is one.
    static void TrySharedAfresh();
    static void InterruptShared();

private:
    Answer Execute(const Arguments &arguments);
    // Makes the tool run (on the session's thread). False, with the reason, when it cannot start.
    bool EnsureStarted(QString &failure);
    void Loop();
    void StopTool();
    void SendWarmUp(WarmUp warmUp);
    // Waits up to timeLimitMs for the answer to the warm-up sent; true when it came. The warm-up
    // is cleaned up when it was answered or the tool is gone.
    bool ReadWarmUpAnswer(int timeLimitMs);
    // Between commands: cleans up a warm-up that has been answered, and stops a tool that has not
    // answered it within the time limit.
    void CheckWarmUp();
    // Cleans up a warm-up that the tool is done with or will never answer (it is gone).
    void DropWarmUp();

    const QString tool_;
    const int timeLimitMs_;
    // Used on the session's thread only.
    std::unique_ptr<fw::PersistentProcess> process_;
    int serial_ = 0;
    // The running tool was sent a command: the first one, which loads its code, is done or under
    // way.
    bool toolWasSentWork_ = false;
    // A warm-up sent and not answered yet: the answer line that ends it, its clean-up, and when
    // it was sent.
    struct PendingWarmUp {
        QByteArray ready;
        std::function<void()> cleanUp;
        std::chrono::steady_clock::time_point sent;
    };
    std::optional<PendingWarmUp> warmUp_;
    std::atomic<bool> givenUp_ = false;
    // Set with givenUp_ by Interrupt; the process's reads and writes look at it.
    std::atomic<bool> interrupted_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> queue_;
    bool ending_ = false;
    std::thread thread_;
};
