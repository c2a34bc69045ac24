// The real batch (main window offscreen, real drops) against ImageMagick doing the same work on
// the same photo-like pictures: seconds per picture, their ratio, and peak memory.
//   bench/setup.sh && build/bin/pipeline_bench [pictures-per-run]
// Each measurement runs in a child process of its own, so its peak memory is its own.
#include "app/Module1.h"
#include "app/Module1Output.h"
#include "app/PicBoxModule.h"
#include "app/startup/App.h"
#include "app/startup/Startup.h"
#include "framework/controls/QtApplication.h"
#include "framework/controls/Screen.h"
#include "framework/core/Text.h"
#include "mainwindow/Window1.h"
#include "tests/support/SamplePictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QMimeData>
#include <QProcess>
#include <cstdio>
#include <sys/resource.h>

namespace {

const QString Root = QStringLiteral("/tmp/stampella-bench");
const QString Notice = QStringLiteral("\u00A9 2026 Bench Studio");

struct Config {
    int megapixels; // 6 or 24
    QString format; // "jpg" or "png"
    bool stamp;
};

QSize SizeFor(int megapixels) { return megapixels == 24 ? QSize(6000, 4000) : QSize(3000, 2000); }

QStringList Inputs(const Config &c, int count)
{
    QStringList paths;
    const QString folder = QStringLiteral("%1/in/%2mp").arg(Root).arg(c.megapixels);
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/photo%2.%3").arg(folder).arg(i).arg(c.format);
        if (!QFileInfo::exists(path)) {
            const QSize size = SizeFor(c.megapixels);
            QImage image = PhotoLikeImage(size.width() + i, size.height());
            QImageWriter writer(path);
            writer.setQuality(c.format == "png" ? 80 : 90);
            writer.write(image);
        }
        paths << path;
    }
    return paths;
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One run of the real program over the pictures: seconds per picture.
double RunStampella(const Config &c, const QStringList &inputs, const QString &out)
{
    qputenv("HOME", (Root + "/home").toUtf8());
    qputenv("XDG_DATA_HOME", (Root + "/home/data").toUtf8());
    QDir(Root + "/home").removeRecursively();
    fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1000)});
    EarlyStartup();
    App::Instance().Launch([] {});
    Module1::Diko->SetValue("savePath", out);
    if (c.stamp)
        Module1::Diko->SetValue("FileInfo", fw::EncodeHex(Notice.toUtf8()));
    auto window = Window1::Instance();
    QWidget *preview = window->CvsPreview()->Widget();

    QElapsedTimer clock;
    clock.start();
    for (const QString &path : inputs) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(preview, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(preview, &drop);
        App::Instance().DoEvents();
    }
    return clock.elapsed() / 1000.0 / inputs.size();
}

// ImageMagick on the same pictures, the same output format and JPEG quality (Qt's default, 75).
double RunMagick(const Config &c, const QStringList &inputs, const QString &out)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : inputs) {
        const QString target = out + "/" + QFileInfo(path).fileName();
        QStringList args{path};
        if (c.format == "jpg")
            args << "-quality"
                 << "75";
        else
            args << "-define"
                 << "png:compression-level=1";
        args << target;
        QProcess::execute("/usr/bin/convert", args);
        if (c.stamp) {
            QProcess::execute("/usr/bin/exiftool", {"-q", "-copyright=" + Notice, target});
            QProcess::execute("/usr/bin/exiftool", {"-q", "-n", "-xmp:copyrightstatus=CS-PRO",
                                                    "-xmp-xmprights:marked=true", "-overwrite_original", target});
            QFile::remove(target + "_original");
        }
    }
    return clock.elapsed() / 1000.0 / inputs.size();
}

// Each step of one picture on its own: where the time goes.
void Steps(const QString &path, const QString &out)
{
    QElapsedTimer clock;
    auto lap = [&](const char *name) {
        std::printf("  %-28s %7.3f s\n", name, clock.nsecsElapsed() / 1e9);
        clock.restart();
    };
    clock.start();
    auto source = fw::Picture::Open(fw::FolderItem(path));
    lap("decode");
    auto fit = PicBoxModule::PicBoxResizeToFit(source, 530, 530);
    lap("preview fit");
    auto output = fw::Picture::TakeAsAlphaPicture(std::move(source));
    lap("compose (source taken over)");
    auto scaled = std::make_shared<fw::Picture>(3000, 2000);
    scaled->Graphics().DrawPicture(*output, 0, 0, 3000, 2000, 0, 0, output->Width(), output->Height());
    lap("compose (scaled to 6 MP)");
    auto target = std::make_shared<fw::FolderItem>(out + "/steps." + QFileInfo(path).suffix());
    output->Save(target, QFileInfo(path).suffix() == "png" ? fw::Picture::SaveAsPNG : fw::Picture::SaveAsJPEG);
    lap("encode");
    if (QFileInfo(path).suffix() == "png")
        return; // PNG results are never stamped
    Module1::Diko = std::make_shared<fw::Dictionary>();
    Module1::Diko->SetValue("FileInfo", fw::EncodeHex(Notice.toUtf8()));
    Module1::Copyright(target);
    lap("ExifTool (two runs)");
}

int Child(int argc, char **argv)
{
    fw::QtApplication qt(argc, argv);
    const Config c{QString(argv[2]).toInt(), QString(argv[3]), QString(argv[4]) == "1"};
    const bool magick = QString(argv[5]) == "magick";
    const int count = QString(argv[6]).toInt();
    const QStringList inputs = Inputs(c, count);
    const QString out = QStringLiteral("%1/out/%2-%3-%4").arg(Root).arg(argv[5]).arg(c.megapixels).arg(c.format);
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    const double seconds = magick ? RunMagick(c, inputs, out) : RunStampella(c, inputs, out);
    std::printf("%f %ld\n", seconds, PeakKilobytes());
    if (!magick)
        ReleaseAppInstance();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 7 && QString(argv[1]) == "--child")
        return Child(argc, argv);
    if (argc >= 2 && QString(argv[1]) == "--steps") {
        fw::QtApplication qt(argc, argv);
        QDir().mkpath(Root + "/out");
        for (const QString &format : {QStringLiteral("jpg"), QStringLiteral("png")}) {
            const QString path = Inputs({24, format, false}, 1).first();
            std::printf("Steps of one 24 MP %s picture:\n", qPrintable(format));
            Steps(path, Root + "/out");
        }
        return 0;
    }

    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::printf("%-22s %12s %12s %7s %12s\n", "work (per picture)", "Stampella+", "ImageMagick", "ratio",
                "peak memory");
    for (int megapixels : {6, 24}) {
        for (const char *format : {"jpg", "png"}) {
            for (bool stamp : {false, true}) {
                if (QString(format) == "png" && stamp)
                    continue; // PNG results are never stamped
                double seconds[2] = {0, 0};
                long peak = 0;
                for (int tool = 0; tool < 2; ++tool) {
                    QProcess child;
                    child.start(QString::fromLocal8Bit(argv[0]),
                                {"--child", QString::number(megapixels), format, stamp ? "1" : "0",
                                 tool ? "magick" : "stampella", QString::number(count)});
                    child.waitForFinished(-1);
                    const QStringList parts = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(' ');
                    seconds[tool] = parts.value(0).toDouble();
                    if (tool == 0)
                        peak = parts.value(1).toLong();
                }
                const QString work =
                    QStringLiteral("%1 MP %2%3").arg(megapixels).arg(format).arg(stamp ? " +stamp" : "");
                std::printf("%-22s %10.3f s %10.3f s %7.2f %9ld MB\n", qPrintable(work), seconds[0], seconds[1],
                            seconds[1] > 0 ? seconds[0] / seconds[1] : 0.0, peak / 1024);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
