// The real batch (main window offscreen, one real drop of photo-like pictures, a logo and one
// line of text) against ImageMagick and libvips doing the same work on the same files: the same
// logo and text composited at the same places, the same format, quality and encoder settings
// (bench/OtherTools.h), and for stamped rows the same two ExifTool commands sent to one ExifTool
// kept running, as the program does. JPEG rows also show libjpeg-turbo decoding and encoding the
// same files with kept buffers and the accurate DCT.
// The pictures of a drop are each a pixel wider than the one before (a batch of mixed sizes, as
// from two cameras or cropped pictures), except in the rows marked "one size".
// Seconds per picture (medians of the repeats), the whole process's peak memory, and the longest
// time the user-interface thread went without running events from the drop to the last file.
//   bench/setup.sh && build/bin/pipeline_bench [pictures-per-drop [repeats [1|6|24 [rows]]]]
//   (rows: only those whose label holds this text, e.g. "png -> png")
//   build/bin/pipeline_bench --steps [passes [1|6|24]]   where the time of one picture goes
//   build/bin/pipeline_bench --stamp-waits [runs]  the first stamped picture's wait (StampWaits.h)
// Each measurement runs in a child process of its own, so its peak memory is its own.
#include "app/startup/Startup.h"
#include "bench/BenchRuns.h"
#include "bench/BenchScene.h"
#include "bench/BenchWindow.h"
#include "bench/OtherTools.h"
#include "bench/PipelineSteps.h"
#include "bench/StallMeter.h"
#include "bench/StampWaits.h"
#include "bench/TurboBaseline.h"
#include "framework/controls/QtApplication.h"
#include "mainwindow/BatchPipeline.h"
#include "mainwindow/Window1.h"
#include "tests/support/SamplePictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageWriter>
#include <QMimeData>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace BenchScene;

namespace {

struct Config {
    int megapixels;    // 1, 6 or 24
    QString in;        // "jpg" or "png"
    int option;        // the format option: 0 same as original, 2 GIF, 5 TIFF
    QString outSuffix; // what the written files end in
    bool stamp;
    bool overlap = true;  // the batch's steps overlapping (Stampella+ only)
    bool oneSize = false; // every picture of the drop the same size
};

QSize SizeFor(int megapixels)
{
    switch (megapixels) {
    case 1: return {1200, 800};
    case 24: return {6000, 4000};
    default: return {3000, 2000};
    }
}

// The sizes a run measures, smallest first: small pictures show the costs every picture pays.
const int Sizes[] = {1, 6, 24};

QStringList Inputs(const Config &c, int count)
{
    QStringList paths;
    const QString folder = QStringLiteral("%1/in/%2mp%3").arg(Root).arg(c.megapixels).arg(c.oneSize ? "-one-size" : "");
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("%1/photo%2.%3").arg(folder).arg(i).arg(c.in);
    return paths;
}

// Made once, before any measurement, so no child's time or memory includes them. Written whole
// under their names, so a bench that runs beside this one never reads half a file. Each picture
// differs from the one before: a pixel wider, or (one size) turned over.
void MakeInputs(const Config &c, int count)
{
    const QStringList paths = Inputs(c, count);
    QDir().mkpath(QFileInfo(paths.first()).path());
    for (int i = 0; i < count; ++i) {
        if (QFileInfo::exists(paths[i]))
            continue;
        const QSize size = SizeFor(c.megapixels);
        const QImage picture = c.oneSize ? PhotoLikeImage(size.width(), size.height()).mirrored(i % 2, i / 2 % 2)
                                         : PhotoLikeImage(size.width() + i, size.height());
        QSaveFile file(paths[i]);
        file.open(QIODevice::WriteOnly);
        QImageWriter writer(&file, c.in == "png" ? "png" : "jpeg");
        writer.setQuality(c.in == "png" ? 80 : 90);
        if (!writer.write(picture) || !file.commit())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(paths[i]));
    }
}

// The whole process's peak resident memory (what the system saw, not what the batch counted).
long PeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// The peak of the largest child process waited for (convert, vips, ExifTool).
long ChildrenPeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

struct Measured {
    double seconds = 0; // per picture
    long peakKb = 0;
    double stallSeconds = 0;
    bool complete = true; // every picture written
    bool ran = true;      // the child ended and reported
};

// One drop of all the pictures on the real main window.
Measured RunStampella(const Config &c, const QStringList &inputs, const QString &work, const QString &out)
{
    auto window = OpenBenchWindow(work, out, c.option, c.stamp);
    BatchPipeline::Overlap = c.overlap;

    QWidget *target = window->CvsPreview()->Widget();
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : inputs)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);

    // Measured from outside the batch: from the drop until its last file is there.
    StallMeter stalls;
    QElapsedTimer clock;
    stalls.Start();
    clock.start();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    const bool written = RunEventsUntilWritten(out, int(inputs.size()), 30 * 60 * 1000);
    const qint64 end = clock.nsecsElapsed();
    stalls.Stop();
    if (!written)
        std::fprintf(stderr, "the batch did not write every picture\n");

    window.reset();
    return {end / 1e9 / inputs.size(), PeakKilobytes(), stalls.LongestSeconds(), written};
}

// A JPEG's bytes past its SOI and application segments (the JFIF header's density differs).
QByteArray PastHeaders(const QByteArray &jpeg)
{
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF &&
           ((uchar(jpeg[at + 1]) & 0xF0) == 0xE0 || uchar(jpeg[at + 1]) == 0xFE))
        at += 2 + (uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]));
    return jpeg.mid(at);
}

// Whether libjpeg-turbo as the floor uses it decodes the pixels the program decodes and encodes
// the bytes the program writes: prints two flags.
int CheckTurbo(const QString &path, const QString &work)
{
    const fw::PictureRef ours = fw::Picture::Open(fw::FolderItem(path));
    const QImage pixels = ours->Image().convertToFormat(QImage::Format_RGB32);
    const QString written = work + "/turbo-check.jpg";
    ours->Save(std::make_shared<fw::FolderItem>(written), fw::Picture::SaveAsJPEG);
    QFile file(written);
    file.open(QIODevice::ReadOnly);
    const QByteArray theirs = TurboEncode(pixels);
    std::printf("%d %d\n", TurboDecode(path) == pixels ? 1 : 0,
                !theirs.isEmpty() && PastHeaders(file.readAll()) == PastHeaders(theirs) ? 1 : 0);
    return 0;
}

int Child(int argc, char **argv)
{
    fw::QtApplication qt(argc, argv);
    const QString tool = argv[2];
    const Config c{QString(argv[3]).toInt(), argv[4],
                   QString(argv[5]).toInt(), argv[6],
                   QString(argv[7]) == "1",  QString(argv[9]) == "1",
                   QString(argv[10]) == "1"};
    const QString work = argv[11];
    const QStringList inputs = Inputs(c, QString(argv[8]).toInt());
    if (tool == "turbo-check")
        return CheckTurbo(inputs.first(), work);
    const QString out = QStringLiteral("%1/out/%2").arg(work, tool);
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    Measured m;
    if (tool == "magick")
        m.seconds = RunMagick(inputs, out, c.outSuffix, c.stamp);
    else if (tool == "vips")
        m.seconds = RunVips(inputs, work, out, c.outSuffix, c.stamp);
    else if (tool == "turbo")
        m.seconds = RunTurboBaseline(inputs, out);
    else
        m = RunStampella(c, inputs, work, out);
    const int written = int(QDir(out).entryList(QDir::Files).size());
    m.peakKb = tool == "magick" || tool == "vips" ? ChildrenPeakKilobytes() : PeakKilobytes();
    std::printf("%f %ld %f %d\n", m.seconds, m.peakKb, m.stallSeconds, m.complete && written == inputs.size() ? 1 : 0);
    if (tool == "stampella")
        ReleaseAppInstance();
    return 0;
}

QStringList RunChild(const char *self, const QString &tool, const Config &c, int count, const QString &work)
{
    QProcess child;
    // The program's debug log, kept for a look when a row seems wrong.
    child.setStandardErrorFile(work + "/" + tool + ".log", QIODevice::Append);
    child.start(QString::fromLocal8Bit(self),
                {"--child", tool, QString::number(c.megapixels), c.in, QString::number(c.option), c.outSuffix,
                 c.stamp ? "1" : "0", QString::number(count), c.overlap ? "1" : "0", c.oneSize ? "1" : "0", work});
    const bool ended = child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    const QStringList parts = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(' ');
    if (!ended || child.error() == QProcess::FailedToStart)
        std::fprintf(stderr, "%s child failed (%s); see %s/%s.log\n", qPrintable(tool), qPrintable(child.errorString()),
                     qPrintable(work), qPrintable(tool));
    return ended ? parts : QStringList();
}

Measured Measure(const char *self, const QString &tool, const Config &c, int count, const QString &work)
{
    const QStringList parts = RunChild(self, tool, c, count, work);
    if (parts.size() < 4)
        return {0, 0, 0, false, false};
    return {parts[0].toDouble(), parts[1].toLong(), parts[2].toDouble(), parts[3] == "1"};
}

std::vector<Config> RowsFor(int megapixels)
{
    return {
        {megapixels, "jpg", 0, "jpg", false},  {megapixels, "jpg", 0, "jpg", false, true, true},
        {megapixels, "jpg", 0, "jpg", true},   {megapixels, "png", 0, "png", false},
        {megapixels, "jpg", 5, "tiff", false}, {megapixels, "jpg", 5, "tiff", true},
        {megapixels, "jpg", 2, "gif", false},  {megapixels, "jpg", 0, "jpg", true, false},
    };
}

QString Label(const Config &c)
{
    return QStringLiteral("%1 MP %2 -> %3%4%5%6")
        .arg(c.megapixels)
        .arg(c.in, c.outSuffix, c.stamp ? " +stamp" : "", c.overlap ? "" : " serial", c.oneSize ? " one size" : "");
}

QString Seconds(double s) { return s > 0 ? QString::asprintf("%7.3f s", s) : QStringLiteral("failed"); }
QString Ratio(double a, double b) { return a > 0 && b > 0 ? QString::asprintf("%5.2f", a / b) : QString(); }

// One row: each tool in turn, `repeats` times.
void RunRow(const char *self, const Config &c, int count, int repeats, const QString &work)
{
    std::vector<double> ours, magick, vips, turbo, stalls;
    long peakOurs = 0, peakMagick = 0, peakVips = 0;
    bool complete = true;
    auto keep = [&](const Measured &m, std::vector<double> &times, long &peak) {
        complete = complete && m.ran && m.complete;
        if (m.ran)
            times.push_back(m.seconds);
        peak = std::max(peak, m.peakKb);
    };
    for (int r = 0; r < repeats; ++r) {
        const Measured s = Measure(self, "stampella", c, count, work);
        keep(s, ours, peakOurs);
        if (s.ran)
            stalls.push_back(s.stallSeconds);
        keep(Measure(self, "magick", c, count, work), magick, peakMagick);
        keep(Measure(self, "vips", c, count, work), vips, peakVips);
        if (c.outSuffix == "jpg" && !c.stamp)
            turbo.push_back(Measure(self, "turbo", c, count, work).seconds);
    }
    const double s = Median(ours), m = Median(magick), v = Median(vips), t = Median(turbo);
    const double longest = stalls.empty() ? 0 : *std::max_element(stalls.begin(), stalls.end());
    std::printf("%-30s %9s %9s %5s %9s %5s %9s %5s %6ld %6ld %6ld %6.3f (%.3f)%s\n", qPrintable(Label(c)),
                qPrintable(Seconds(s)), qPrintable(Seconds(m)), qPrintable(Ratio(s, m)), qPrintable(Seconds(v)),
                qPrintable(Ratio(s, v)), t > 0 ? qPrintable(Seconds(t)) : "", qPrintable(Ratio(s, t)), peakOurs / 1024,
                peakMagick / 1024, peakVips / 1024, Median(stalls), longest,
                complete ? "" : "  (not every picture written: see the logs)");
    std::fflush(stdout);
}

// What one more stamped file costs beyond an unstamped one, from drops of n and 2n pictures
// (the first stamp's start of the tool cancels out).
void RunStampCost(const char *self, int megapixels, int count, int repeats, const QString &work)
{
    std::vector<double> extra;
    for (int r = 0; r < repeats; ++r) {
        double further[2];
        for (bool stamp : {false, true}) {
            const Config c{megapixels, "jpg", 0, "jpg", stamp};
            const double few = Measure(self, "stampella", c, count, work).seconds * count;
            const double more = Measure(self, "stampella", c, 2 * count, work).seconds * 2 * count;
            further[stamp] = (more - few) / count;
        }
        extra.push_back(further[1] - further[0]);
    }
    std::printf("%d MP: each further stamped file costs %+.0f ms beyond an unstamped one\n", megapixels,
                Median(extra) * 1000);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 12 && QString(argv[1]) == "--child")
        return Child(argc, argv);
    if (argc >= 6 && QString(argv[1]) == "--stamp-waits-child")
        return StampWaitsChild(argc, argv);
    if (argc >= 2 && QString(argv[1]) == "--stamp-waits")
        return RunStampWaits(argv[0], argc, argv);
    // Everything of this run (logs, outputs, the program's settings) in a folder of its own.
    const QString work = QStringLiteral("%1/run-%2").arg(Root).arg(getpid());
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    // The pictures written go at the end; the logs stay for a look when a row seems wrong.
    struct RemoveOutputs {
        QString work;
        ~RemoveOutputs()
        {
            QDir(work + "/out").removeRecursively();
            QDir(work + "/home").removeRecursively();
        }
    } removeOutputs{work};
    if (argc >= 2 && QString(argv[1]) == "--steps") {
        fw::QtApplication qt(argc, argv);
        const int megapixels = argc > 3 ? atoi(argv[3]) : 24;
        const Config jpeg{megapixels, "jpg", 0, "jpg", false};
        MakeInputs(jpeg, 2);
        RunSteps(work, Inputs(jpeg, 2), argc > 2 ? std::max(1, atoi(argv[2])) : 3, megapixels);
        return 0;
    }

    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 4;
    const int repeats = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    const int only = argc > 3 ? atoi(argv[3]) : 0;
    const QString rows = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    {
        QCoreApplication app(argc, argv);
        LogoFile();
        for (int megapixels : Sizes)
            if (!only || megapixels == only)
                for (const Config &c : RowsFor(megapixels))
                    if (Label(c).contains(rows))
                        MakeInputs(c, 2 * count);
    }

    const Config jpeg{only ? only : 6, "jpg", 0, "jpg", false};
    const QStringList checked = RunChild(argv[0], "turbo-check", jpeg, 1, work);
    std::printf("libjpeg-turbo, accurate DCT: decodes the program's pixels: %s; encodes its bytes (past the JFIF "
                "header): %s\n",
                checked.value(0) == "1" ? "yes" : "NO", checked.value(1) == "1" ? "yes" : "NO");
    std::printf("%d pictures a drop, medians of %d runs; seconds per picture; peaks (MB) are whole processes, the "
                "largest of the runs; UI stall (s): the median and the longest of the runs\n",
                count, repeats);
    std::printf("%-30s %9s %9s %5s %9s %5s %9s %5s %6s %6s %6s %s\n", "work", "ours", "ImageMgk", "ratio", "libvips",
                "ratio", "turbojpeg", "ratio", "peak", "IM", "vips", "UI stall (max)");
    for (int megapixels : Sizes) {
        if (only && megapixels != only)
            continue;
        for (const Config &c : RowsFor(megapixels))
            if (Label(c).contains(rows))
                RunRow(argv[0], c, count, repeats, work);
        if (rows.isEmpty())
            RunStampCost(argv[0], megapixels, count, repeats, work);
    }
    return 0;
}
