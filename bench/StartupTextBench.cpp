// Opening the main window with large stored watermark texts, and the RTF codec on texts with
// many fonts: milliseconds per case.
//   build/bin/startup_text_bench [characters...]
// The opening cases run each in a child process of its own (fresh caches, fresh settings); the
// time runs from the start-up chain to the main window shown and painted.
#include "app/Module1.h"
#include "app/startup/App.h"
#include "app/startup/Startup.h"
#include "framework/controls/QtApplication.h"
#include "framework/controls/Screen.h"
#include "framework/text/Rtf.h"
#include "mainwindow/Window1.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace {

const QString Root = QStringLiteral("/tmp/stampella-startup-bench");

// One unbroken word of `length` characters.
fw::StyledText OneWord(int length)
{
    fw::StyledText text;
    text.Append(QString(length, QLatin1Char('W')), fw::TextStyle{});
    return text;
}

// `fonts` runs of one word each, every run in a font of its own.
fw::StyledText ManyFonts(int fonts)
{
    fw::StyledText text;
    for (int i = 0; i < fonts; ++i) {
        fw::TextStyle style;
        style.Font = QStringLiteral("Font %1").arg(i);
        text.Append(QStringLiteral("word "), style);
    }
    return text;
}

double Milliseconds(const QElapsedTimer &clock) { return double(clock.nsecsElapsed()) / 1e6; }

// Child: the program started with the text stored, up to its main window painted.
int OpenChild(int argc, char **argv, const QString &kind, int amount)
{
    fw::QtApplication qt(argc, argv);
    qputenv("HOME", (Root + "/home").toUtf8());
    qputenv("XDG_DATA_HOME", (Root + "/home/data").toUtf8());
    QDir(Root + "/home").removeRecursively();
    fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1000)});
    const fw::StyledText text = kind == "word" ? OneWord(amount) : ManyFonts(amount);
    const QString settings = Module1::ProgramFolder()->NativePath();
    QDir().mkpath(settings);
    QFile file(settings + "/" + Module1::SettingsFileName);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write("savePath\t;\t" + QDir::tempPath().toUtf8() + "\n");
    file.write("Window1.TextBox1.TextArea1\tText\t;\t" + fw::ToRTF(text).toUtf8() + "\n");
    file.close();

    QElapsedTimer clock;
    clock.start();
    EarlyStartup();
    App::Instance().Launch(LateStartup);
    App::Instance().DoEvents();
    std::printf("%f\n", Milliseconds(clock));
    for (const auto &window : fw::Window::LiveWindows())
        window->Close();
    ReleaseAppInstance();
    return 0;
}

double RunChild(const char *self, const QString &kind, int amount)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(self), {"--open", kind, QString::number(amount)});
    child.waitForFinished(-1);
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble();
}

void CodecCase(int fonts)
{
    const fw::StyledText text = ManyFonts(fonts);
    QElapsedTimer clock;
    clock.start();
    const QString rtf = fw::ToRTF(text);
    const double write = Milliseconds(clock);
    clock.restart();
    const fw::StyledText back = fw::FromRTF(rtf);
    const double read = Milliseconds(clock);
    std::printf("%-34s %10.1f ms %10.1f ms\n", qPrintable(QStringLiteral("RTF of %1 fonts").arg(fonts)), write, read);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 4 && QString(argv[1]) == "--open")
        return OpenChild(argc, argv, QString(argv[2]), QString(argv[3]).toInt());

    QList<int> lengths;
    for (int i = 1; i < argc; ++i)
        lengths << QString(argv[i]).toInt();
    if (lengths.isEmpty())
        lengths = {1000, 100000, 300000, 1000000};

    std::printf("%-34s %13s\n", "opening the main window with", "time");
    for (const int length : lengths) {
        const double ms = RunChild(argv[0], "word", length);
        std::printf("%-34s %10.1f ms\n", qPrintable(QStringLiteral("one word of %1 characters").arg(length)), ms);
        std::fflush(stdout);
    }
    for (const int fonts : {500, 5000}) {
        const double ms = RunChild(argv[0], "fonts", fonts);
        std::printf("%-34s %10.1f ms\n", qPrintable(QStringLiteral("%1 runs in %1 fonts").arg(fonts)), ms);
        std::fflush(stdout);
    }

    fw::QtApplication qt(argc, argv);
    std::printf("\n%-34s %13s %13s\n", "RTF codec", "write", "read");
    for (const int fonts : {500, 5000, 20000})
        CodecCase(fonts);
    return 0;
}
