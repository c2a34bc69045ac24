/*
 * Feeds commands to one long-running tool and reads each answer up to a numbered ready line. Run
 * and StartSoon queue their work through Post, and Loop takes it off in order on the session's own
 * thread, where the process, the serial number and the pending warm-up are used without a lock.
 * Execute encodes the arguments, starts the tool if needed, lets a pending warm-up finish, then
 * writes and reads, with a second try on a new tool. The mutex guards the queue and the ending
 * flag; givenUp_ and interrupted_ are atomic because other threads set them.
 */
#include "app/ExifToolSession.h"

#include "app/ExifToolArguments.h"

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PersistentProcess.h"
#include "framework/core/System.h"
#include "framework/core/Threads.h"

#include <QFile>
#include <chrono>
#include <vector>

namespace {

constexpr int StopGraceMs = 2000;
// How often the session's thread, while it waits for work, looks whether a warm-up under way has
// been answered.
constexpr std::chrono::milliseconds WarmUpCheck(10);

// Set by Loop for the life of its thread, so that Run can tell whether it is already on the
// session's thread.
thread_local const ExifToolSession *CurrentSession = nullptr;

// The lines of the tool's answer that report an error.
QString ErrorLines(const QByteArray &output)
{
    QStringList errors;
    for (const QByteArray &line : output.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // The second test catches a summary such as "1 files weren't updated due to errors", which
        // does not begin with "Error". Warnings are not collected, so a warning alone still counts
        // as success.
        if (trimmed.startsWith("Error") || trimmed.contains("weren't updated"))
            errors << QString::fromUtf8(trimmed);
    }
    return errors.join(QStringLiteral("; "));
}

std::unique_ptr<ExifToolSession> &SharedSession()
{
    static std::unique_ptr<ExifToolSession> session;
    return session;
}

} // namespace

ExifToolSession::ExifToolSession(QString tool, int timeLimitMs) : tool_(std::move(tool)), timeLimitMs_(timeLimitMs) {}

ExifToolSession::~ExifToolSession() { End(); }

ExifToolSession::Answer ExifToolSession::Run(const Arguments &arguments)
{
    // Posted work is already on the session's thread: queueing here and waiting would wait for
    // itself for ever.
    if (CurrentSession == this)
        return Execute(arguments);
    Answer answer;
    // The task may write to the local answer by reference because get() blocks until it has run;
    // get() also rethrows what it threw.
    Post([&] { answer = Execute(arguments); }).get();
    return answer;
}

std::future<void> ExifToolSession::Post(std::function<void()> work)
{
    std::lock_guard lock(mutex_);
    if (!thread_.joinable())
        thread_ = fw::StartThread([this] { Loop(); });
    queue_.emplace_back(std::move(work));
    // Taken while the lock is held: once it is released, Loop may move the task out of the queue.
    std::future<void> done = queue_.back().get_future();
    wake_.notify_one();
    return done;
}

// Must not be called from posted work, since a thread cannot join itself. Does nothing when no
// thread was started.
void ExifToolSession::End()
{
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable())
            return;
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // Cleared only after the join, so that the thread a later Post starts does not end at once.
    std::lock_guard lock(mutex_);
    ending_ = false;
}

void ExifToolSession::Loop()
{
    CurrentSession = this;
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mutex_);
            const auto hasWork = [this] { return ending_ || !queue_.empty(); };
            // What a warm-up wrote goes as soon as it is answered, not at the next command.
            while (warmUp_ && !wake_.wait_for(lock, WarmUpCheck, hasWork)) {
                // Released while the tool is looked at and the clean-up may run, so that Post is
                // not held up.
                lock.unlock();
                CheckWarmUp();
                lock.lock();
            }
            wake_.wait(lock, hasWork);
            // Empty here means that ending_ woke the thread; work still queued at that point runs
            // first.
            if (queue_.empty())
                break;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // An exception from the work goes into its future and does not end the loop.
        task();
    }
    // The tool is started and ended on this thread: it dies with the thread that started it.
    StopTool();
}

void ExifToolSession::StopTool()
{
    // Nobody waits for a warm-up: it must not hold the end.
    if (process_ && warmUp_)
        process_->Kill();
    if (process_ && !interrupted_)
        process_->Stop(QByteArrayLiteral("-stay_open\nFalse\n"), StopGraceMs);
    // The process goes before the clean-up runs, which may remove files the tool had in use.
    process_.reset();
    DropWarmUp();
}

void ExifToolSession::TryAfresh()
{
    givenUp_ = false;
    interrupted_ = false;
}

// Sets flags only, without the mutex or the queue, so it takes effect while a command occupies the
// session's thread: the process was given the address of interrupted_, and Execute looks at
// givenUp_ before each try.
void ExifToolSession::Interrupt()
{
    givenUp_ = true;
    interrupted_ = true;
}

ExifToolSession::Answer ExifToolSession::Execute(const Arguments &arguments)
{
    Answer answer;
    QByteArray command;
    // Lives until this method returns, so a second try finds the same value files.
    ExifToolArguments::ValueFiles valueFiles;
    for (const QByteArray &argument : arguments) {
        // "-Title=a\nb" fits a C-string line; "-Title=$a\nb" does not, because of the "$", and
        // goes through a value file. All this comes before the tool is touched, so a refused
        // argument starts nothing.
        std::optional<QByteArray> line = ExifToolArguments::Line(argument);
        if (!line)
            line = ExifToolArguments::ValueFileLine(argument, valueFiles);
        if (!line) {
            answer.status = Answer::Status::Refused;
            const QString why =
                ExifToolArguments::ValueFolder()
                    ? QString()
                    : QStringLiteral(" (it would take a file in the temporary folder, and there is none)");
            answer.failure = QStringLiteral("ExifTool cannot take this argument whole") + why + QStringLiteral(": ") +
                             QString::fromUtf8(argument);
            return answer;
        }
        command += *line;
    }
    // A numbered command gets a numbered answer: nothing the tool echoes can pass for it.
    const QByteArray number = QByteArray::number(++serial_);
    // With serial 7 the command ends in "-execute7" and the answer is read up to "{ready7}".
    command += "-execute" + number + '\n';
    const QByteArray ready = "{ready" + number + '}';

    // Killed while writing, the tool leaves "<file>_exiftool_tmp", which would stop the next
    // write to the same file.
    const fw::FolderItem leftover(arguments.isEmpty() ? QString()
                                                      : QFile::decodeName(arguments.last() + "_exiftool_tmp"));
    // Counts the tries charged to this command. A tool that died on its warm-up is not charged;
    // that can happen once at most here, as the warm-up is dropped and the new tool gets none.
    for (int attempt = 0; attempt < 2;) {
        if (givenUp_) {
            answer.status = interrupted_ ? Answer::Status::Interrupted : Answer::Status::NoAnswer;
            answer.failure = interrupted_
                                 ? QStringLiteral("the stamping was stopped")
                                 : tool_ + QStringLiteral(" gave no answer earlier and is not asked again until "
                                                          "the next batch");
            return answer;
        }
        // A failed start ends the command without a second try, but does not set givenUp_, so the
        // next command tries to start the tool again.
        if (!EnsureStarted(answer.failure)) {
            answer.status = Answer::Status::NotStarted;
            return answer;
        }
        // The tool answers a warm-up first, within the time the command has to get in.
        int writeLimitMs = timeLimitMs_;
        if (warmUp_) {
            const auto waitStarted = fw::PersistentProcess::Now();
            const bool warmedUp = ReadWarmUpAnswer(timeLimitMs_);
            if (!warmedUp && !process_->IsRunning()) {
                // Ended on the warm-up, before it had the command: a new tool gets the command,
                // as if the warm-up had not been.
                fw::System::DebugLog(tool_ + QStringLiteral(" ended during its warm-up (started again)"));
                continue;
            }
            const auto waited =
                std::chrono::duration_cast<std::chrono::milliseconds>(fw::PersistentProcess::Now() - waitStarted);
            // With a limit of 30000 ms and 12000 spent on the warm-up, 18000 remain for writing;
            // reading the answer then has the full limit again. A warm-up still unanswered gives
            // -1: nothing is written, and the try counts as failed.
            writeLimitMs = warmedUp ? int(std::max<int64_t>(0, timeLimitMs_ - waited.count())) : -1;
        }
        // Noted before writing, so that only a leftover that appeared during this try is deleted,
        // not one that was there already.
        const bool leftoverWasThere = !arguments.isEmpty() && leftover.Exists();
        if (writeLimitMs >= 0 && process_->Write(command, writeLimitMs)) {
            toolWasSentWork_ = true;
            if (std::optional<QByteArray> output = process_->ReadUntilLine(ready, timeLimitMs_)) {
                answer.status = Answer::Status::Answered;
                answer.output = *output;
                // Errors the tool reports are still an answer: they fill failure but cause no
                // second try.
                answer.failure = ErrorLines(*output);
                return answer;
            }
        }
        answer.status = Answer::Status::NoAnswer;
        answer.failure = tool_ + QStringLiteral(" gave no answer: ") + process_->LastError();
        fw::System::DebugLog(answer.failure + (attempt == 0 ? QStringLiteral(" (started again)") : QString()));
        process_->Kill();
        DropWarmUp();
        if (!arguments.isEmpty() && !leftoverWasThere && leftover.Exists()) {
            try {
                leftover.Delete();
            } catch (const fw::IOException &error) {
                fw::System::DebugLog(error.Message);
            }
        }
        ++attempt;
    }
    givenUp_ = true;
    return answer;
}

bool ExifToolSession::EnsureStarted(QString &failure)
{
    if (!process_) {
        // Value files that a killed run of ours left behind.
        if (const fw::FolderItemRef folder = ExifToolArguments::ValueFolder())
            fw::AtomicFile::RemoveStale(folder->NativePath());
        process_ = std::make_unique<fw::PersistentProcess>(
            tool_, QStringList{QStringLiteral("-stay_open"), QStringLiteral("True"), QStringLiteral("-@"),
                               QStringLiteral("-")});
        // The flag belongs to the session; StopTool resets the process before the session's
        // members go.
        process_->SetInterruptFlag(&interrupted_);
    }
    if (process_->IsRunning())
        return true;
    // A new tool: whatever the one before was sent will not be answered.
    DropWarmUp();
    toolWasSentWork_ = false;
    if (process_->Start())
        return true;
    failure = QStringLiteral("Cannot start ") + tool_ + QStringLiteral(": ") + process_->LastError();
    return false;
}

void ExifToolSession::StartSoon(WarmUpMaker warmUp)
{
    // The future is dropped without blocking, as it comes from a packaged_task. Capturing `this`
    // holds because the destructor joins the thread.
    Post([this, warmUp = std::move(warmUp)] {
        if (givenUp_)
            return;
        QString failure;
        if (!EnsureStarted(failure)) {
            fw::System::DebugLog(failure);
            return;
        }
        // Tested when the work's turn comes: a command queued earlier may already have made the
        // tool load its code.
        if (warmUp && !toolWasSentWork_) {
            if (std::optional<WarmUp> commands = warmUp())
                SendWarmUp(std::move(*commands));
        }
    });
}

void ExifToolSession::SendWarmUp(WarmUp warmUp)
{
    if (warmUp.commands.empty()) {
        if (warmUp.cleanUp)
            warmUp.cleanUp();
        return;
    }
    QByteArray bytes;
    QByteArray ready;
    for (const Arguments &arguments : warmUp.commands) {
        for (const QByteArray &argument : arguments) {
            // One argument that does not fit a line drops the whole warm-up before anything is
            // written; its clean-up still runs.
            const std::optional<QByteArray> line = ExifToolArguments::Line(argument);
            if (!line) {
                if (warmUp.cleanUp)
                    warmUp.cleanUp();
                return;
            }
            bytes += *line;
        }
        const QByteArray number = QByteArray::number(++serial_);
        bytes += "-execute" + number + '\n';
        // Overwritten by each command, so only the last is waited for: with serials 4 and 5,
        // reading to "{ready5}" also takes the answer to 4.
        ready = "{ready" + number + '}';
    }
    // Recorded before the write, so that DropWarmUp finds the clean-up if the write fails.
    warmUp_ = PendingWarmUp{ready, std::move(warmUp.cleanUp), fw::PersistentProcess::Now()};
    toolWasSentWork_ = true;
    if (!process_->Write(bytes, timeLimitMs_)) {
        // Gone already: the next command starts a new tool.
        process_->Kill();
        DropWarmUp();
    }
}

bool ExifToolSession::ReadWarmUpAnswer(int timeLimitMs)
{
    const bool answered = process_->ReadUntilLine(warmUp_->ready, timeLimitMs).has_value();
    if (answered || !process_->IsRunning())
        DropWarmUp();
    return answered;
}

void ExifToolSession::CheckWarmUp()
{
    // A limit of 0 takes only an answer that is already there. False with no warm-up left means
    // the tool has ended and the read dropped it.
    if (ReadWarmUpAnswer(0) || !warmUp_)
        return;
    if (fw::PersistentProcess::Now() - warmUp_->sent < std::chrono::milliseconds(timeLimitMs_))
        return;
    // A tool stuck on its warm-up is stopped now rather than left holding its files; the next
    // command starts another, at no cost to its tries.
    fw::System::DebugLog(tool_ +
                         QStringLiteral(" did not answer its warm-up within %1 ms (stopped)").arg(timeLimitMs_));
    process_->Kill();
    DropWarmUp();
}

void ExifToolSession::DropWarmUp()
{
    if (!warmUp_)
        return;
    // Moved out and reset before the call, so each clean-up runs once, even if it led back here.
    const std::function<void()> cleanUp = std::move(warmUp_->cleanUp);
    warmUp_.reset();
    if (cleanUp)
        cleanUp();
}

// The reference holds until EndShared or a call with another path. Replacing a session blocks
// until its queued work is done, since its destructor calls End.
ExifToolSession &ExifToolSession::Shared(const QString &tool)
{
    std::unique_ptr<ExifToolSession> &session = SharedSession();
    if (session && session->Tool() != tool)
        session.reset();
    if (!session)
        session = std::make_unique<ExifToolSession>(tool);
    return *session;
}

void ExifToolSession::EndShared() { SharedSession().reset(); }

void ExifToolSession::TrySharedAfresh()
{
    if (SharedSession())
        SharedSession()->TryAfresh();
}

void ExifToolSession::InterruptShared()
{
    if (SharedSession())
        SharedSession()->Interrupt();
}
