#include "app/ExifToolSession.h"

#include "app/ExifToolArguments.h"

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PersistentProcess.h"
#include "framework/core/System.h"

#include <QFile>
#include <vector>

namespace {

constexpr int StopGraceMs = 2000;

thread_local const ExifToolSession *CurrentSession = nullptr;

// The lines of the tool's answer that report an error.
QString ErrorLines(const QByteArray &output)
{
    QStringList errors;
    for (const QByteArray &line : output.split('\n')) {
        const QByteArray trimmed = line.trimmed();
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
    if (CurrentSession == this)
        return Execute(arguments);
    Answer answer;
    Post([&] { answer = Execute(arguments); }).get();
    return answer;
}

std::future<void> ExifToolSession::Post(std::function<void()> work)
{
    std::lock_guard lock(mutex_);
    if (!thread_.joinable())
        thread_ = std::thread([this] { Loop(); });
    queue_.emplace_back(std::move(work));
    std::future<void> done = queue_.back().get_future();
    wake_.notify_one();
    return done;
}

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
            wake_.wait(lock, [this] { return ending_ || !queue_.empty(); });
            if (queue_.empty())
                break;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
    // The tool is started and ended on this thread: it dies with the thread that started it.
    StopTool();
}

void ExifToolSession::StopTool()
{
    if (process_ && !interrupted_)
        process_->Stop(QByteArrayLiteral("-stay_open\nFalse\n"), StopGraceMs);
    process_.reset();
}

void ExifToolSession::TryAfresh()
{
    givenUp_ = false;
    interrupted_ = false;
}

void ExifToolSession::Interrupt()
{
    givenUp_ = true;
    interrupted_ = true;
}

ExifToolSession::Answer ExifToolSession::Execute(const Arguments &arguments)
{
    Answer answer;
    QByteArray command;
    ExifToolArguments::ValueFiles valueFiles;
    for (const QByteArray &argument : arguments) {
        std::optional<QByteArray> line = ExifToolArguments::Line(argument);
        if (!line)
            line = ExifToolArguments::ValueFileLine(argument, valueFiles);
        if (!line) {
            answer.status = Answer::Status::Refused;
            answer.failure = QStringLiteral("ExifTool cannot take this argument whole: ") + QString::fromUtf8(argument);
            return answer;
        }
        command += *line;
    }
    // A numbered command gets a numbered answer: nothing the tool echoes can pass for it.
    const QByteArray number = QByteArray::number(++serial_);
    command += "-execute" + number + '\n';
    const QByteArray ready = "{ready" + number + '}';

    // Killed while writing, the tool leaves "<file>_exiftool_tmp", which would stop the next
    // write to the same file.
    const fw::FolderItem leftover(arguments.isEmpty() ? QString()
                                                      : QFile::decodeName(arguments.last() + "_exiftool_tmp"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (givenUp_) {
            answer.status = interrupted_ ? Answer::Status::Interrupted : Answer::Status::NoAnswer;
            answer.failure = interrupted_
                                 ? QStringLiteral("the stamping was stopped")
                                 : tool_ + QStringLiteral(" gave no answer earlier and is not asked again until "
                                                          "the next batch");
            return answer;
        }
        if (!EnsureStarted(answer.failure)) {
            answer.status = Answer::Status::NotStarted;
            return answer;
        }
        const bool leftoverWasThere = !arguments.isEmpty() && leftover.Exists();
        if (process_->Write(command, timeLimitMs_)) {
            if (std::optional<QByteArray> output = process_->ReadUntilLine(ready, timeLimitMs_)) {
                answer.status = Answer::Status::Answered;
                answer.output = *output;
                answer.failure = ErrorLines(*output);
                return answer;
            }
        }
        answer.status = Answer::Status::NoAnswer;
        answer.failure = tool_ + QStringLiteral(" gave no answer: ") + process_->LastError();
        fw::System::DebugLog(answer.failure + (attempt == 0 ? QStringLiteral(" (started again)") : QString()));
        process_->Kill();
        if (!arguments.isEmpty() && !leftoverWasThere && leftover.Exists()) {
            try {
                leftover.Delete();
            } catch (const fw::IOException &error) {
                fw::System::DebugLog(error.Message);
            }
        }
    }
    givenUp_ = true;
    return answer;
}

bool ExifToolSession::EnsureStarted(QString &failure)
{
    if (!process_) {
        // Value files that a killed run of ours left behind.
        fw::AtomicFile::RemoveStale(ExifToolArguments::ValueFolder());
        process_ = std::make_unique<fw::PersistentProcess>(
            tool_, QStringList{QStringLiteral("-stay_open"), QStringLiteral("True"), QStringLiteral("-@"),
                               QStringLiteral("-")});
        process_->SetInterruptFlag(&interrupted_);
    }
    if (process_->Start())
        return true;
    failure = QStringLiteral("Cannot start ") + tool_ + QStringLiteral(": ") + process_->LastError();
    return false;
}

void ExifToolSession::StartSoon()
{
    Post([this] {
        QString failure;
        if (!givenUp_ && !EnsureStarted(failure))
            fw::System::DebugLog(failure);
    });
}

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
