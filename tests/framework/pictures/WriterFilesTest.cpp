// The files the writers write are close-on-exec: a program started while one is being written
// (ExifTool, stamping the output before) never holds it.
#include "framework/core/AtomicFile.h"
#include "framework/pictures/GifDocument.h"
#include "framework/pictures/GifMBS.h"
#include "framework/pictures/Picture.h"
#include "framework/pictures/TiffPictureMBS.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Noise, which no writer compresses much: every output is far larger than a pipe holds.
fw::PictureRef Noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t seed = 1;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xFF000000u | (seed >> 8);
        }
    }
    return std::make_shared<fw::Picture>(image);
}

// Our descriptors that write to the file at that path; whether each is close-on-exec.
std::vector<bool> WritersOf(const QString &path)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return {};
    std::vector<bool> closeOnExec;
    for (const QString &entry :
         QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const int fd = entry.toInt();
        struct stat open {};
        if (::fstat(fd, &open) != 0 || open.st_dev != file.st_dev || open.st_ino != file.st_ino ||
            (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
            continue;
        closeOnExec.push_back((::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0);
    }
    return closeOnExec;
}

struct StreamingWriter {
    const char *name;
    std::function<void(fw::AtomicFile &, const fw::Picture &)> write;
};

const StreamingWriter StreamingWriters[] = {
    {"out.png", [](fw::AtomicFile &out, const fw::Picture &p) { p.Save(out, fw::Picture::SaveAsPNG); }},
    {"out.jpeg", [](fw::AtomicFile &out, const fw::Picture &p) { p.Save(out, fw::Picture::SaveAsJPEG, 100); }},
    {"out.bmp", [](fw::AtomicFile &out, const fw::Picture &p) { p.Save(out, fw::Picture::SaveAsWindowsBMP); }},
    {"out.gif", [](fw::AtomicFile &out, const fw::Picture &p) { fw::SaveAsGIFMBS(out, fw::GifDocumentFor(p)); }},
};
} // namespace

// Each writer is caught in the middle of its write: its temporary file is a named pipe, which the
// test reads only once it has looked at the writer's descriptor.
TEST(WriterFiles, AreCloseOnExecWhileBeingWritten)
{
    const fw::PictureRef picture = Noise(1024, 1024);
    for (const StreamingWriter &writer : StreamingWriters) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir folder;
        fw::AtomicFile out(folder.filePath(writer.name));
        const QByteArray temp = QFile::encodeName(out.TempPath());
        ASSERT_EQ(::unlink(temp.constData()), 0);
        ASSERT_EQ(::mkfifo(temp.constData(), 0600), 0);
        // Open before the writer, so that its open returns at once.
        const int reader = ::open(temp.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        std::future<void> writing = std::async(std::launch::async, [&] { writer.write(out, *picture); });
        // Read to the end however the test ends: the writer waits at a full pipe.
        struct Drain {
            int reader;
            ~Drain()
            {
                ::fcntl(reader, F_SETFL, 0);
                char bytes[65536];
                while (::read(reader, bytes, sizeof bytes) > 0) {
                }
                ::close(reader);
            }
        } drain{reader};

        // Its first bytes, or its end when it failed before any.
        pollfd ready{reader, POLLIN, 0};
        while (::poll(&ready, 1, 50) == 0 && writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        }
        EXPECT_EQ(WritersOf(out.TempPath()), std::vector<bool>{true});
    }
}

// The TIFF writer holds its file from Create on.
TEST(WriterFiles, TheTiffWritersFileIsCloseOnExec)
{
    QTemporaryDir folder;
    fw::AtomicFile out(folder.filePath("out.tiff"));
    fw::TiffPictureMBS writer;
    ASSERT_TRUE(writer.Create(out));
    EXPECT_EQ(WritersOf(out.TempPath()), std::vector<bool>{true});
    writer.Close();
}
