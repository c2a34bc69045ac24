// The real batch (main window offscreen, one real drop of photo-like pictures, a logo and one
// line of text) against ImageMagick doing the same work on the same files: the same logo and
// text composited at the same places, the same format, quality and encoder settings (no alpha
// channel in PNG, no optimised Huffman tables in JPEG), and for stamped rows the same two
// ExifTool commands sent to one ExifTool kept running, as the program does. JPEG rows also show
// libjpeg-turbo decoding and encoding the same files with kept buffers and the accurate DCT.
// Seconds per picture (medians of the repeats), the whole process's peak memory, and the longest
// time the user-interface thread went without running events from the drop to the last file.
//   bench/setup.sh && build/bin/pipeline_bench [pictures-per-drop [repeats [6|24 [rows]]]]
//   (rows: only those whose label holds this text, e.g. "png -> png")
//   build/bin/pipeline_bench --steps      where the time of one 24 MP picture goes
// Each measurement runs in a child process of its own, so its peak memory is its own.
#include "app/ExifToolSession.h"
#include "app/Module1.h"
#include "app/Module1Output.h"
#include "app/PicBoxModule.h"
#include "app/startup/App.h"
#include "app/startup/Startup.h"
#include "bench/StallMeter.h"
#include "bench/StayOpenExifTool.h"
#include "bench/TurboBaseline.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/QtApplication.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Screen.h"
#include "framework/controls/Slider.h"
#include "framework/core/Process.h"
#include "framework/core/Text.h"
#include "framework/pictures/Graphics.h"
#include "mainwindow/BatchPipeline.h"
#include "mainwindow/Window1.h"
#include "overlays/PicBox.h"
#include "overlays/TextBox.h"
#include "overlays/TextCanvas.h"
#include "tests/support/SamplePictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The generated inputs are kept here from run to run; each run works in a folder of its own.
const QString Root = QStringLiteral("/tmp/stampella-bench");
const QString Notice = QStringLiteral("\u00A9 2026 Bench Studio");
const QString Exiftool = QStringLiteral("/usr/bin/exiftool");
const QString Font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

// The scene both tools draw, in window coordinates over the design's 530 x 530 preview.
const QRect Preview(112, 200, 530, 530);
const QRect TextBox(140, 560, 360, 126); // 0.35 x its width high
const QRect LogoBox(500, 300, 110, 110);
const QString Line = QStringLiteral("\u00A9 2026 Bench Studio");
constexpr float TextSize = 28;
constexpr int TextTransparency = 80; // of 255

struct Config {
    int megapixels;    // 6 or 24
    QString in;        // "jpg" or "png"
    int option;        // the format option: 0 same as original, 2 GIF, 5 TIFF
    QString outSuffix; // what the written files end in
    bool stamp;
    bool overlap = true; // the batch's steps overlapping (Stampella+ only)
};

QSize SizeFor(int megapixels) { return megapixels == 24 ? QSize(6000, 4000) : QSize(3000, 2000); }

QStringList Inputs(const Config &c, int count)
{
    QStringList paths;
    const QString folder = QStringLiteral("%1/in/%2mp").arg(Root).arg(c.megapixels);
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("%1/photo%2.%3").arg(folder).arg(i).arg(c.in);
    return paths;
}

// Made once, before any measurement, so no child's time or memory includes them. Written whole
// under their names, so a bench that runs beside this one never reads half a file.
void MakeInputs(const Config &c, int count)
{
    const QStringList paths = Inputs(c, count);
    QDir().mkpath(QFileInfo(paths.first()).path());
    for (int i = 0; i < count; ++i) {
        if (QFileInfo::exists(paths[i]))
            continue;
        const QSize size = SizeFor(c.megapixels);
        QSaveFile file(paths[i]);
        file.open(QIODevice::WriteOnly);
        QImageWriter writer(&file, c.in == "png" ? "png" : "jpeg");
        writer.setQuality(c.in == "png" ? 80 : 90);
        if (!writer.write(PhotoLikeImage(size.width() + i, size.height())) || !file.commit())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(paths[i]));
    }
}

// A round logo with soft transparent edges.
QString LogoFile()
{
    const QString path = Root + "/logo.png";
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(Root);
        QImage logo(400, 400, QImage::Format_ARGB32_Premultiplied);
        logo.fill(Qt::transparent);
        QPainter painter(&logo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(20, 90, 200));
        painter.setPen(QPen(QColor(255, 255, 255), 24));
        painter.drawEllipse(QRectF(20, 20, 360, 360));
        painter.end();
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        logo.save(&file, "png");
        file.commit();
    }
    return path;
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

// The peak of the largest child process waited for (ImageMagick's convert, ExifTool).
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

// Runs events until the folder holds `count` files (temporary files are hidden), whether the
// batch runs inside the drop's handler or beside the event loop. False when it took too long.
bool RunEventsUntilWritten(const QString &folder, int count, int limitMs)
{
    QEventLoop loop;
    bool written = false;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (QDir(folder).entryList(QDir::Files).size() >= count) {
            written = true;
            loop.quit();
        }
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return written;
}

// One drop of all the pictures on the real main window.
Measured RunStampella(const Config &c, const QStringList &inputs, const QString &work, const QString &out)
{
    qputenv("HOME", (work + "/home").toUtf8());
    qputenv("XDG_DATA_HOME", (work + "/home/data").toUtf8());
    QDir(work + "/home").removeRecursively();
    fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1000)});
    // A message at the end of a batch goes to the log instead of waiting for a click.
    fw::Seams::SetMsgBoxHandler([](const QString &text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
    EarlyStartup();
    App::Instance().Launch([] {});
    Module1::Diko->SetValue("savePath", out);
    if (c.stamp)
        Module1::Diko->SetValue("FileInfo", fw::EncodeHex(Notice.toUtf8()));
    auto window = Window1::Instance();
    fw::Canvas &preview = *window->CvsPreview();
    if (QRect(preview.Left(), preview.Top(), preview.Width(), preview.Height()) != Preview)
        std::fprintf(stderr, "the preview is not where the scene expects it\n");

    fw::DragItem logo;
    logo.FilePaths = {LogoFile()};
    window->PicBox1()->Event_DropObject(logo, 0);
    window->PicBox1()->SetBounds(LogoBox.x(), LogoBox.y(), LogoBox.width(), LogoBox.height());
    window->PicBox1()->Snapshot(); // the box shows its logo once it has painted
    window->TextBox1()->TextArea1()->SetStyledText(fw::StyledText(
        Line, fw::TextStyle{.Font = "DejaVu Sans", .Size = TextSize, .Bold = true, .TextColor = Qt::white}));
    window->SliderTransparencyText()->SetValue(TextTransparency);
    window->CvsWatermark()->SetBounds(TextBox.x(), TextBox.y(), TextBox.width(), TextBox.height());
    window->RbtnFileFormat(c.option)->SetValue(true);
    BatchPipeline::Overlap = c.overlap;

    QWidget *target = preview.Widget();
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

// Where the batch puts the text and the logo on a W x H source written at its own size.
struct Placement {
    QPointF text;
    int textWidth;
    QPointF logo;
    QSize logoSize;
};

Placement PlacementFor(QSize source)
{
    const QSize fit = PicBoxModule::FitSize(source.width(), source.height(), Preview.width(), Preview.height());
    const float offX = float((double(Preview.width()) - fit.width()) / 2.0);
    const float offY = float((double(Preview.height()) - fit.height()) / 2.0);
    const double scale = double(source.width() + source.height()) / double(fit.width() + fit.height());
    auto onOutput = [&](int edge, float offset, int previewEdge) {
        return (double(edge) - double(offset) - double(previewEdge)) * scale;
    };
    const QImage logo(LogoFile());
    return {QPointF(onOutput(TextBox.x(), offX, Preview.x()), onOutput(TextBox.y(), offY, Preview.y())),
            int(TextBox.width() * scale),
            QPointF(onOutput(LogoBox.x(), offX, Preview.x()), onOutput(LogoBox.y(), offY, Preview.y())),
            PicBoxModule::FitSize(logo.width(), logo.height(), int(LogoBox.width() * scale),
                                  int(LogoBox.height() * scale))};
}

// What the program writes: RGB PNG (opaque photos) at zlib level 1 with the Sub filter, JPEG
// at quality 75 with the standard Huffman tables, uncompressed RGB TIFF, dithered 256-colour GIF.
QStringList MagickFormatOptions(const QString &suffix)
{
    if (suffix == "png")
        return {"-alpha", "off", "-define", "png:compression-level=1", "-define", "png:compression-filter=1"};
    if (suffix == "tiff")
        return {"-alpha", "off", "-compress", "None"};
    if (suffix == "gif")
        return {"-dither", "FloydSteinberg", "-colors", "256", "-interlace", "GIF"};
    return {"-quality", "75", "-define", "jpeg:optimize-coding=false"};
}

// The program's two stamping commands, through the one ExifTool of the batch.
void Stamp(StayOpenExifTool &exiftool, const QString &target)
{
    if (!exiftool.Run({"-copyright=" + Notice, target}) ||
        !exiftool.Run(
            {"-n", "-xmp:copyrightstatus=CS-PRO", "-xmp-xmprights:marked=true", "-overwrite_original", target}))
        std::fprintf(stderr, "ExifTool did not answer for %s\n", qPrintable(target));
    QFile::remove(target + "_original");
}

// ImageMagick composites the same logo and text at the same places, one process a picture.
Measured RunMagick(const Config &c, const QStringList &inputs, const QString &out)
{
    StayOpenExifTool exiftool(Exiftool);
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : inputs) {
        const Placement at = PlacementFor(QImageReader(path).size());
        const double pointSize = TextSize * at.textWidth / TextCanvas::FrameWidth;
        const QString target = out + "/" + QFileInfo(path).completeBaseName() + "." + c.outSuffix;
        QStringList args{path,
                         "(",
                         LogoFile(),
                         "-resize",
                         QStringLiteral("%1x%2!").arg(at.logoSize.width()).arg(at.logoSize.height()),
                         ")",
                         "-geometry",
                         QStringLiteral("+%1+%2").arg(int(at.logo.x())).arg(int(at.logo.y())),
                         "-composite",
                         "-font",
                         Font,
                         "-pointsize",
                         QString::number(pointSize),
                         "-fill",
                         QStringLiteral("rgba(255,255,255,%1)").arg((255 - TextTransparency) / 255.0),
                         "-gravity",
                         "NorthWest",
                         "-annotate",
                         QStringLiteral("+%1+%2").arg(int(at.text.x())).arg(int(at.text.y())),
                         Line};
        args << MagickFormatOptions(c.outSuffix) << target;
        if (QProcess::execute("/usr/bin/convert", args) != 0)
            std::fprintf(stderr, "convert failed for %s\n", qPrintable(path));
        if (c.stamp)
            Stamp(exiftool, target);
    }
    const double seconds = clock.nsecsElapsed() / 1e9 / inputs.size();
    return {seconds, 0, 0};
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
    const Config c{QString(argv[3]).toInt(), argv[4], QString(argv[5]).toInt(), argv[6], QString(argv[7]) == "1",
                   QString(argv[9]) == "1"};
    const QString work = argv[10];
    const QStringList inputs = Inputs(c, QString(argv[8]).toInt());
    if (tool == "turbo-check")
        return CheckTurbo(inputs.first(), work);
    const QString out = QStringLiteral("%1/out/%2").arg(work, tool);
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    Measured m;
    if (tool == "magick")
        m = RunMagick(c, inputs, out);
    else if (tool == "turbo")
        m = {RunTurboBaseline(inputs, out), 0, 0};
    else
        m = RunStampella(c, inputs, work, out);
    const int written = int(QDir(out).entryList(QDir::Files).size());
    m.peakKb = tool == "magick" ? ChildrenPeakKilobytes() : PeakKilobytes();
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
                 c.stamp ? "1" : "0", QString::number(count), c.overlap ? "1" : "0", work});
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

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each step of one 24 MP picture on its own.
void Steps(const QString &work)
{
    const QString out = work + "/out";
    QDir().mkpath(out);
    const Config jpeg{24, "jpg", 0, "jpg", false};
    MakeInputs(jpeg, 1);
    const QString path = Inputs(jpeg, 1).first();
    QElapsedTimer clock;
    auto lap = [&](const char *name) {
        std::printf("  %-36s %7.3f s\n", name, clock.nsecsElapsed() / 1e9);
        clock.restart();
    };
    std::printf("Steps of one 24 MP JPEG picture:\n");
    clock.start();
    auto source = fw::Picture::Open(fw::FolderItem(path));
    lap("decode into a fresh picture");
    QImageReader again(path);
    again.read(&source->Image());
    lap("decode into the kept picture");
    auto fit = PicBoxModule::PicBoxResizeToFit(source, 530, 530);
    lap("preview fit");
    auto output = fw::Picture::TakeAsAlphaPicture(std::move(source));
    lap("output picture (source taken over)");
    fw::Picture whole(6000, 2100);
    whole.Graphics().DrawPicture(*output, 0, 0, 6000, 2100, 0, 0, 6000, 2100);
    lap("a 0.35 x width text layer filled, drawn");
    const bool opaque = output->IsOpaque();
    lap(opaque ? "opaque check (opaque)" : "opaque check (not opaque)");
    auto target = std::make_shared<fw::FolderItem>(out + "/steps.jpg");
    output->Save(target, fw::Picture::SaveAsJPEG);
    lap("JPEG encode");
    Module1::SaveRGB(output, std::make_shared<fw::FolderItem>(out + "/steps.tiff"), 0);
    lap("TIFF encode");
    output->Save(std::make_shared<fw::FolderItem>(out + "/steps.png"), fw::Picture::SaveAsPNG);
    lap("PNG encode");
    auto png = fw::Picture::Open(fw::FolderItem(out + "/steps.png"));
    lap("PNG decode");
    Module1::Diko = std::make_shared<fw::Dictionary>();
    Module1::Diko->SetValue("FileInfo", fw::EncodeHex(Notice.toUtf8()));
    const fw::FolderItem tool(Exiftool);
    const QString file = target->NativePath();
    fw::Process::Run(tool, {"-copyright=" + Notice, file});
    fw::Process::Run(tool,
                     {"-n", "-xmp:copyrightstatus=CS-PRO", "-xmp-xmprights:marked=true", "-overwrite_original", file});
    QFile::remove(file + "_original");
    lap("stamping: two ExifTool processes");
    ExifToolSession session(Exiftool);
    session.Run({"-ver"});
    clock.restart();
    for (int i = 0; i < 2; ++i) {
        output->Save(target, fw::Picture::SaveAsJPEG);
        clock.restart();
        session.Run({"-copyright=" + Notice.toUtf8(), file.toUtf8()});
        session.Run(
            {"-n", "-xmp:copyrightstatus=CS-PRO", "-xmp-xmprights:marked=true", "-overwrite_original", file.toUtf8()});
        QFile::remove(file + "_original");
        lap(i == 0 ? "stamping: the session (first file)" : "stamping: the session (next file)");
    }
}

std::vector<Config> RowsFor(int megapixels)
{
    return {
        {megapixels, "jpg", 0, "jpg", false},       {megapixels, "jpg", 0, "jpg", true},
        {megapixels, "png", 0, "png", false},       {megapixels, "jpg", 5, "tiff", false},
        {megapixels, "jpg", 5, "tiff", true},       {megapixels, "jpg", 2, "gif", false},
        {megapixels, "jpg", 0, "jpg", true, false},
    };
}

QString Seconds(double s) { return s > 0 ? QString::asprintf("%8.3f s", s) : QStringLiteral("failed"); }
QString Ratio(double a, double b) { return a > 0 && b > 0 ? QString::asprintf("%6.2f", a / b) : QString(); }

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 11 && QString(argv[1]) == "--child")
        return Child(argc, argv);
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
        Steps(work);
        return 0;
    }

    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 4;
    const int repeats = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    const int only = argc > 3 ? atoi(argv[3]) : 0;
    const QString rows = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    {
        QCoreApplication app(argc, argv);
        LogoFile();
        for (int megapixels : {6, 24})
            if (!only || megapixels == only)
                for (const Config &c : RowsFor(megapixels))
                    MakeInputs(c, 2 * count);
    }

    const Config jpeg{only ? only : 6, "jpg", 0, "jpg", false};
    const QStringList checked = RunChild(argv[0], "turbo-check", jpeg, 1, work);
    std::printf("libjpeg-turbo, accurate DCT: decodes the program's pixels: %s; encodes its bytes (past the JFIF "
                "header): %s\n",
                checked.value(0) == "1" ? "yes" : "NO", checked.value(1) == "1" ? "yes" : "NO");
    std::printf("%d pictures a drop, medians of %d runs; seconds per picture; peaks are whole processes (largest of "
                "the runs); UI stall: the median and the longest of the runs\n",
                count, repeats);
    std::printf("%-30s %10s %10s %6s %10s %6s %9s %9s %17s\n", "work", "Stampella+", "ImageMgck", "ratio", "turbojpeg",
                "ratio", "peak S+", "peak IM", "UI stall (max)");
    for (int megapixels : {6, 24}) {
        if (only && megapixels != only)
            continue;
        for (const Config &c : RowsFor(megapixels)) {
            const QString row = QStringLiteral("%1 MP %2 -> %3%4%5")
                                    .arg(megapixels)
                                    .arg(c.in, c.outSuffix, c.stamp ? " +stamp" : "", c.overlap ? "" : " serial");
            if (!row.contains(rows))
                continue;
            std::vector<double> ours, magick, turbo, stalls;
            long peakOurs = 0, peakMagick = 0;
            bool complete = true;
            for (int r = 0; r < repeats; ++r) {
                const Measured s = Measure(argv[0], "stampella", c, count, work);
                const Measured m = Measure(argv[0], "magick", c, count, work);
                complete = complete && s.ran && m.ran && s.complete && m.complete;
                if (s.ran)
                    ours.push_back(s.seconds);
                if (m.ran)
                    magick.push_back(m.seconds);
                if (s.ran)
                    stalls.push_back(s.stallSeconds);
                peakOurs = std::max(peakOurs, s.peakKb);
                peakMagick = std::max(peakMagick, m.peakKb);
                if (c.outSuffix == "jpg" && !c.stamp)
                    turbo.push_back(Measure(argv[0], "turbo", c, count, work).seconds);
            }
            const double s = Median(ours), m = Median(magick), t = Median(turbo);
            const double longest = stalls.empty() ? 0 : *std::max_element(stalls.begin(), stalls.end());
            std::printf("%-30s %10s %10s %6s %10s %6s %6ld MB %6ld MB %7.3f (%.3f) s%s\n", qPrintable(row),
                        qPrintable(Seconds(s)), qPrintable(Seconds(m)), qPrintable(Ratio(s, m)),
                        t > 0 ? qPrintable(Seconds(t)) : "", qPrintable(Ratio(s, t)), peakOurs / 1024,
                        peakMagick / 1024, Median(stalls), longest,
                        complete ? "" : "  (not every picture written: see the logs)");
            std::fflush(stdout);
        }
        if (!rows.isEmpty())
            continue;
        // What one more stamped file costs beyond an unstamped one, from drops of n and 2n
        // pictures (the first stamp's start of the tool cancels out).
        std::vector<double> extra;
        for (int r = 0; r < repeats; ++r) {
            double further[2];
            for (bool stamp : {false, true}) {
                const Config c{megapixels, "jpg", 0, "jpg", stamp};
                const double few = Measure(argv[0], "stampella", c, count, work).seconds * count;
                const double more = Measure(argv[0], "stampella", c, 2 * count, work).seconds * 2 * count;
                further[stamp] = (more - few) / count;
            }
            extra.push_back(further[1] - further[0]);
        }
        std::printf("%d MP: each further stamped file costs %+.0f ms beyond an unstamped one\n", megapixels,
                    Median(extra) * 1000);
        std::fflush(stdout);
    }
    return 0;
}
