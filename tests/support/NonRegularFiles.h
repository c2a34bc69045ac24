#pragma once
// Files that are no regular files behind a picture's name: a named pipe, a bound socket and a
// link to a character device. A plain open of the pipe waits forever for a writer, so a step that
// meets them runs under a watchdog, which fails the test instead of letting it hang.
#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Opens the named pipe for writing without waiting and closes it: an open waiting on the pipe
// returns, and its reads find the end. True when there was such a reader (the open succeeds only
// then).
inline bool ReleasePipe(const QString &pipe)
{
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0)
        return false;
    ::close(writer);
    return true;
}

struct SpecialFile {
    const char *kind;
    QString path;
};

class SpecialFiles {
public:
    // In the folder: "b.jpg" a named pipe, "s.jpg" a socket, "z.jpg" a link to the device. A
    // test that reads a file whole names /dev/null: a step that read /dev/zero whole would fill
    // the memory rather than fail.
    explicit SpecialFiles(const QString &folder, const char *device = "/dev/zero")
    {
        const QString pipe = folder + "/b.jpg", socket = folder + "/s.jpg", link = folder + "/z.jpg";
        EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0) << std::strerror(errno);
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = QFile::encodeName(socket);
        EXPECT_LT(size_t(socketPath.size()), sizeof address.sun_path) << socketPath.constData();
        std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0)
            << std::strerror(errno);
        EXPECT_TRUE(QFile::link(QString::fromLatin1(device), link));
        files_ = {{"named pipe", pipe}, {"socket", socket}, {"character device", link}};
    }
    ~SpecialFiles() { ::close(socket_); }
    SpecialFiles(const SpecialFiles &) = delete;
    SpecialFiles &operator=(const SpecialFiles &) = delete;

    const std::vector<SpecialFile> &All() const { return files_; }
    QString Pipe() const { return files_[0].path; }

private:
    int socket_ = -1;
    std::vector<SpecialFile> files_;
};

// Runs the step on this thread while a watchdog waits. A step that is not done within the limit
// fails the test; the watchdog then keeps releasing the named pipe until the step ends, so that
// a step waiting on it goes on instead of hanging the test program. A reader of the pipe left
// after the step (another thread still waiting on it) fails the test too, and is released.
template <class Step>
testing::AssertionResult EndsWithin(std::chrono::milliseconds limit, const QString &pipe, Step &&step)
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false, late = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, limit, [&] { return done; }))
            return;
        late = true;
        while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; }))
            ReleasePipe(pipe);
    });
    std::exception_ptr failure;
    try {
        step();
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
    const bool readerLeft = ReleasePipe(pipe);
    if (failure)
        std::rethrow_exception(failure);
    if (late)
        return testing::AssertionFailure() << "still waiting after " << limit.count() << " ms";
    if (readerLeft)
        return testing::AssertionFailure() << "the pipe was left open for reading";
    return testing::AssertionSuccess();
}
