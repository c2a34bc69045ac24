#include "app/ExifToolSession.h"

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PersistentProcess.h"
#include "framework/core/System.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <vector>

namespace {

constexpr int StopGraceMs = 2000;

thread_local const ExifToolSession *CurrentSession = nullptr;

bool IsPerlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The tool reads a plain line with its leading blanks and its trailing line-end characters
// removed, blanks before "=" and one blank after it removed in "-tag = value", and takes a line
// that is empty or begins with "#" for a comment. True when it reads `line` as it is.
bool ReadsAsItIs(const QByteArray &line)
{
    if (line.isEmpty() || line.contains('\n') || line.endsWith('\r') || IsPerlSpace(line.front()) ||
        line.front() == '#')
        return false;
    static const QRegularExpression assignment(QStringLiteral("^(-[-:\\w]+#?)\\s*([-+<]?=) ?"));
    const QRegularExpressionMatch match = assignment.match(QString::fromLatin1(line));
    return !match.hasMatch() || match.capturedLength(0) == match.capturedLength(1) + match.capturedLength(2);
}

// The tool's plain line for an argument, or nullopt when a plain line cannot carry it. The tool
// takes one blank after "=" away, so a value that begins with a blank gets one more.
std::optional<QByteArray> PlainLine(const QByteArray &argument)
{
    if (ReadsAsItIs(argument))
        return argument + '\n';
    static const QRegularExpression assignment(QStringLiteral("^-[-:\\w]+#?[-+<]?= "));
    const QRegularExpressionMatch match = assignment.match(QString::fromLatin1(argument));
    if (!match.hasMatch())
        return std::nullopt;
    QByteArray line = argument;
    line.insert(match.capturedLength(0), ' ');
    if (line.contains('\n') || line.endsWith('\r'))
        return std::nullopt;
    return line + '\n';
}

// "-TAG=VALUE" as "-TAG<=FILE": the tool reads the value whole from a file of ours, which lives
// as long as the command.
std::optional<QByteArray> ValueFileLine(const QString &argument, std::vector<std::unique_ptr<QTemporaryFile>> &files)
{
    static const QRegularExpression assignment(QStringLiteral("^(-[-:\\w]+)=(.*)$"),
                                               QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = assignment.match(argument);
    if (!match.hasMatch())
        return std::nullopt;
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/stampella-value-XXXXXX"));
    const QByteArray value = match.captured(2).toUtf8();
    if (!file->open() || file->write(value) != value.size() || !file->flush())
        return std::nullopt;
    // The tool takes "%" in a file name for a part of its own name patterns.
    const QByteArray line = (match.captured(1) + QStringLiteral("<=") + file->fileName()).toUtf8();
    if (line.contains('%') || !ReadsAsItIs(line))
        return std::nullopt;
    files.push_back(std::move(file));
    return line + '\n';
}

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

std::optional<QByteArray> ExifToolSession::ArgumentLine(const QString &argument)
{
    const QByteArray bytes = argument.toUtf8();
    if (std::optional<QByteArray> line = PlainLine(bytes))
        return line;
    // The C-string form takes \n, \r and \\ escapes, but this tool turns "$" and "@" in it into
    // "\$" and "\@", with no escape that gives them back.
    if (bytes.contains('$') || bytes.contains('@'))
        return std::nullopt;
    QByteArray line = QByteArrayLiteral("#[CSTR]");
    for (const char c : bytes) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c;
        }
    }
    return line + '\n';
}

ExifToolSession::Answer ExifToolSession::Run(const QStringList &arguments)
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
    if (process_)
        process_->Stop(QByteArrayLiteral("-stay_open\nFalse\n"), StopGraceMs);
    process_.reset();
}

ExifToolSession::Answer ExifToolSession::Execute(const QStringList &arguments)
{
    Answer answer;
    QByteArray command;
    std::vector<std::unique_ptr<QTemporaryFile>> valueFiles;
    for (const QString &argument : arguments) {
        std::optional<QByteArray> line = ArgumentLine(argument);
        if (!line)
            line = ValueFileLine(argument, valueFiles);
        if (!line) {
            answer.reason = Answer::Reason::Refused;
            answer.failure = QStringLiteral("ExifTool cannot take this argument whole: ") + argument;
            return answer;
        }
        command += *line;
    }
    // A numbered command gets a numbered answer: nothing the tool echoes can pass for it.
    const QByteArray number = QByteArray::number(++serial_);
    command += "-execute" + number + '\n';
    const QByteArray ready = "{ready" + number + '}';

    if (givenUp_) {
        answer.reason = Answer::Reason::NoAnswer;
        answer.failure = tool_ + QStringLiteral(" gave no answer earlier and is not asked again until the next batch");
        return answer;
    }
    // Killed while writing, the tool leaves "<file>_exiftool_tmp", which would stop the next
    // write to the same file.
    const fw::FolderItem leftover(arguments.isEmpty() ? QString() : arguments.last() + QStringLiteral("_exiftool_tmp"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!process_)
            process_ = std::make_unique<fw::PersistentProcess>(
                tool_, QStringList{QStringLiteral("-stay_open"), QStringLiteral("True"), QStringLiteral("-@"),
                                   QStringLiteral("-")});
        if (!process_->Start()) {
            answer.reason = Answer::Reason::NotStarted;
            answer.failure = QStringLiteral("Cannot start ") + tool_ + QStringLiteral(": ") + process_->LastError();
            return answer;
        }
        const bool leftoverWasThere = !arguments.isEmpty() && leftover.Exists();
        if (process_->Write(command)) {
            if (std::optional<QByteArray> output = process_->ReadUntilLine(ready, timeLimitMs_)) {
                answer.answered = true;
                answer.reason = Answer::Reason::None;
                answer.output = *output;
                answer.failure = ErrorLines(*output);
                return answer;
            }
        }
        answer.reason = Answer::Reason::NoAnswer;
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
