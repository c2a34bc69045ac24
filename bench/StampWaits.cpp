/*
 * Measures stamp waits by running the program again as a child for each drag time, format and run.
 * RunStampWaits() prepares the pictures, starts the children one after another and sums up their
 * numbers. StampWaitsChild() sends a made-up drag and drop to the preview, collects the times
 * reported through the stamp seam and prints them on one line. The two sides must agree on the
 * order of the arguments and on that line: a pair of numbers per picture, the hand-over and then
 * the wait.
 */
#include "bench/StampWaits.h"

#include "app/Module1Output.h"
#include "app/startup/Startup.h"
#include "bench/BenchRuns.h"
#include "bench/BenchScene.h"
#include "bench/BenchWindow.h"
#include "framework/controls/QtApplication.h"
#include "mainwindow/Window1.h"
#include "tests/support/SamplePictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QImageWriter>
#include <QMimeData>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <unistd.h>
#include <vector>

using namespace BenchScene;
using Clock = std::chrono::steady_clock;

namespace {

struct Row {
    const char *label;
    int option; // the format option: 0 the source's own (JPEG), 5 TIFF
};
const Row Rows[] = {{"jpg -> jpg +stamp", 0}, {"jpg -> tiff +stamp", 5}};
// How long the drag crosses the preview before it is released: at once (enter and drop together),
// and as a hand moves it.
const int DragTimesMs[] = {0, 300};

QStringList Inputs(int megapixels, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("%1/in/stamp-waits-%2mp/photo%3.jpg").arg(Root).arg(megapixels).arg(i);
    return paths;
}

// Photo-like JPEGs, each a pixel wider than the one before, made once and kept.
void MakeInputs(int megapixels, int count)
{
    // Only three sizes exist: asking for 12 gives 3000 x 2000, as asking for 6 does.
    const QSize size = megapixels >= 24 ? QSize(6000, 4000) : megapixels >= 6 ? QSize(3000, 2000) : QSize(1200, 800);
    const QStringList paths = Inputs(megapixels, count);
    QDir().mkpath(QFileInfo(paths.first()).path());
    for (int i = 0; i < count; ++i) {
        if (QFileInfo::exists(paths[i]))
            continue;
        // The file gets its name only at commit(), so an interrupted run leaves no half picture
        // that the check above would take for a finished one.
        QSaveFile file(paths[i]);
        file.open(QIODevice::WriteOnly);
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(90);
        if (!writer.write(PhotoLikeImage(size.width() + i, size.height())) || !file.commit())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(paths[i]));
    }
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    file.open(QIODevice::ReadOnly);
    // Keeps the first three fields: "0.52 0.58 0.59 1/467 12345" gives "0.52 0.58 0.59".
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

} // namespace

int StampWaitsChild(int argc, char **argv)
{
    fw::QtApplication qt(argc, argv);
    // argv[1] is the mode's flag, so the values start at argv[2], in the order the parent passes
    // them.
    const int option = atoi(argv[2]), megapixels = atoi(argv[3]), count = atoi(argv[4]);
    const QString work = QString::fromLocal8Bit(argv[5]);
    const int dragMs = argc > 6 ? atoi(argv[6]) : 0;
    const QString out = work + "/out/stamp-waits";
    // The children of one parent share this folder, so the pictures of the previous run must go
    // before this one waits for its own.
    QDir(out).removeRecursively();
    QDir().mkpath(out);

    std::mutex mutex;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> stamps;
    // The callback holds references to the two locals above, so it has to be taken out again
    // before this function returns. The lock allows for calls from another thread.
    Module1::Seams::SetStampTimes([&](Clock::time_point asked, Clock::time_point done) {
        const std::lock_guard lock(mutex);
        stamps.emplace_back(asked, done);
    });
    auto window = OpenBenchWindow(work, out, option, true);
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : Inputs(megapixels, count))
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    QWidget *target = window->CvsPreview()->Widget();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    // The pointer moves over the preview, a move a frame, until the release.
    const Clock::time_point entered = Clock::now();
    // With 0 ms the loop body never runs and the drop follows the enter directly; with 300 ms
    // there are about 18 moves. The small event loop lets the window's own events run between
    // them.
    for (int step = 1; Clock::now() - entered < std::chrono::milliseconds(dragMs); ++step) {
        QDragMoveEvent move(QPoint(10 + step, 10 + step), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &move);
        QEventLoop pause;
        QTimer::singleShot(16, &pause, &QEventLoop::quit);
        pause.exec();
    }
    // Taken before the event is sent, so that work done inside the drop handler counts too.
    const Clock::time_point dropped = Clock::now();
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    const bool written = RunEventsUntilWritten(out, count, 10 * 60 * 1000);
    window.reset();

    // Each picture: when it was handed to the tool (since the drop) and how long it waited.
    const std::lock_guard lock(mutex);
    // A picture handed over 120 ms after the drop and done at 200 ms prints as "120.0 80.0".
    for (const auto &[asked, done] : stamps)
        std::printf("%.1f %.1f ", Milliseconds(asked - dropped), Milliseconds(done - asked));
    std::printf("\n");
    Module1::Seams::SetStampTimes(nullptr);
    ReleaseAppInstance();
    // Success needs both the files and one reported stamp per picture; otherwise the parent leaves
    // the run out.
    return written && int(stamps.size()) == count ? 0 : 1;
}

int RunStampWaits(const char *self, int argc, char **argv)
{
    // atoi() gives 0 for text that is no number, which the lower bounds raise. A drop needs two
    // pictures, because the first is compared with the second.
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const int megapixels = argc > 3 ? std::max(1, atoi(argv[3])) : 6;
    const int count = argc > 4 ? std::max(2, atoi(argv[4])) : 4;
    // The process id keeps benchmarks running at the same time out of each other's folders.
    const QString work = QStringLiteral("%1/run-%2-stamp-waits").arg(Root).arg(getpid());
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    {
        // This application object lives only while the input files are made; the children are
        // awaited by blocking calls that need no event loop.
        QCoreApplication app(argc, argv);
        LogoFile();
        MakeInputs(megapixels, count);
    }
    std::printf("Stamp waits, %d MP, %d pictures a drop, %d runs (load average before: %s)\n", megapixels, count, runs,
                qPrintable(LoadAverage()));
    std::printf("  wait: from the picture handed to ExifTool until both its commands are done\n");
    for (const int dragMs : DragTimesMs)
        for (const Row &rowOfFormat : Rows) {
            // `row.label` points into these bytes, so `label` has to live as long as `row`.
            const QByteArray label = QByteArray(rowOfFormat.label) +
                                     (dragMs ? QStringLiteral(", %1 ms drag").arg(dragMs).toLatin1() : ", at once");
            const Row row{label.constData(), rowOfFormat.option};
            std::vector<double> first, second, extra;
            for (int r = 0; r < runs; ++r) {
                QProcess child;
                child.setStandardErrorFile(work + "/stamp-waits.log", QIODevice::Append);
                child.start(QString::fromLocal8Bit(self),
                            {"--stamp-waits-child", QString::number(row.option), QString::number(megapixels),
                             QString::number(count), work, QString::number(dragMs)});
                child.waitForFinished(-1);
                const QStringList parts =
                    QString::fromLatin1(child.readAllStandardOutput()).simplified().split(' ', Qt::SkipEmptyParts);
                // Four numbers are two pictures, the least the comparison needs. A failed run adds
                // nothing to the medians.
                if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || parts.size() < 4) {
                    std::printf("  %-32s run %d failed; see %s/stamp-waits.log\n", row.label, r + 1, qPrintable(work));
                    continue;
                }
                QStringList waits;
                // The waits are at the odd places: "120 80 130 60" gives 80 and 60, a difference
                // of 20.
                for (qsizetype i = 1; i < parts.size(); i += 2)
                    waits << parts[i];
                first.push_back(parts[1].toDouble());
                second.push_back(parts[3].toDouble());
                // Taken within each run, so the median of the differences need not equal the
                // difference of the two medians.
                extra.push_back(first.back() - second.back());
                std::printf("  %-32s run %d: first handed over at %4.0f ms; waits (ms) %s; first - second %+5.0f ms\n",
                            row.label, r + 1, parts[0].toDouble(), qPrintable(waits.join(' ')), extra.back());
                std::fflush(stdout);
            }
            // If all runs failed there is no largest difference to point at, hence the 0 in its
            // place.
            std::printf("  %-32s medians: first %.0f ms, second %.0f ms, first - second %+.0f ms (largest %+.0f ms)\n",
                        row.label, Median(first), Median(second), Median(extra),
                        extra.empty() ? 0.0 : *std::max_element(extra.begin(), extra.end()));
            std::fflush(stdout);
        }
    std::printf("load average after: %s\n", qPrintable(LoadAverage()));
    // The log stays in the work folder, since the failure messages refer to it.
    QDir(work + "/out").removeRecursively();
    QDir(work + "/home").removeRecursively();
    return 0;
}
