// The batch's text step with many style runs: the watermark text composed for one picture
// (TextCanvas::PrintText on the main window, as the batch calls it), per number of runs.
//   build/bin/styled_text_bench [width]
// Prints the median time of five and that run's longest time without an event turn (the
// composing, plus whatever it left for the event loop), and time(16,000) / time(1,000) against
// 16 (linear) and 256 (quadratic). Then the steps of the composing one by one at 20,000 runs.
#include "app/Module1.h"
#include "app/startup/App.h"
#include "app/startup/Startup.h"
#include "bench/StallMeter.h"
#include "framework/controls/QtApplication.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Screen.h"
#include "framework/controls/Slider.h"
#include "framework/pictures/ColorAlpha.h"
#include "framework/pictures/Picture.h"
#include "framework/text/Rtf.h"
#include "framework/text/StyledTextDrawing.h"
#include "mainwindow/Window1.h"
#include "overlays/TextBox.h"
#include "overlays/TextCanvas.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

const QString Root = QStringLiteral("/tmp/stampella-styled-text-bench");
constexpr int Repeats = 5;

// `runs` runs of one word each, bold and plain by turns, with a line end after every
// `paragraph` runs (none when 0).
fw::StyledText AlternatingRuns(int runs, int paragraph)
{
    fw::TextStyle plain;
    plain.Font = QStringLiteral("DejaVu Sans");
    plain.Size = 12;
    plain.TextColor = QColor(30, 60, 90);
    fw::TextStyle bold = plain;
    bold.Bold = true;
    fw::StyledText text;
    for (int i = 0; i < runs; ++i)
        text.Append(paragraph > 0 && i % paragraph == paragraph - 1 ? QStringLiteral("mark\n")
                                                                    : QStringLiteral("mark "),
                    i % 2 ? plain : bold);
    return text;
}

double Milliseconds(const QElapsedTimer &clock) { return double(clock.nsecsElapsed()) / 1e6; }

// Lets the event loop run for a while: what the composing left for it (deferred events, a
// layout in steps) runs now and counts in the longest stall.
void Settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200)
        App::Instance().DoEvents();
}

struct Result {
    double ms = 0, longestStallMs = 0;
};

Result Compose(Window1 &main, int w)
{
    TextCanvas &canvas = *main.CvsWatermark();
    fw::TextArea &editor = *main.TextBox1()->TextArea1();
    StallMeter meter;
    meter.Start();
    QElapsedTimer clock;
    clock.start();
    const fw::PictureRef picture = canvas.PrintText(editor, w);
    Result result{Milliseconds(clock), 0};
    Settle();
    meter.Stop();
    result.longestStallMs = meter.LongestSeconds() * 1e3;
    if (!picture)
        std::exit(1);
    return result;
}

// The steps of the composing, each on its own, as the output form takes them.
void Steps(Window1 &main, const fw::StyledText &text, int w)
{
    QElapsedTimer clock;
    clock.start();
    const QString rtf = fw::ToRTF(text);
    std::printf("  %-30s %9.1f ms\n", "RTF written", Milliseconds(clock));
    clock.restart();
    const fw::StyledText read = fw::FromRTF(rtf);
    std::printf("  %-30s %9.1f ms\n", "RTF read", Milliseconds(clock));
    clock.restart();
    fw::StyledText scaled = read;
    scaled.RestyleEveryRun([&](fw::TextStyle &style) {
        style.Size = float(double(style.Size) * (double(w) / TextCanvas::FrameWidth));
        style.TextColor = fw::WithAlpha(style.TextColor, 90);
    });
    std::printf("  %-30s %9.1f ms\n", "sizes scaled, alpha set", Milliseconds(clock));
    fw::TextArea &area = *main.TextAreaRenderText();
    clock.restart();
    area.SetStyledText(scaled);
    std::printf("  %-30s %9.1f ms\n", "render area takes the text", Milliseconds(clock));
    clock.restart();
    area.SetWidth(w);
    area.SetHeight(int(TextCanvas::HeightForWidth(w)));
    const int end = int(area.Text().size());
    if (area.SelStart() != end || area.SelLength() != 0)
        area.SetSelection(end, 0);
    std::printf("  %-30s %9.1f ms\n", "render area sized, caret at end", Milliseconds(clock));
    clock.restart();
    const fw::StyledText back = area.StyledText();
    std::printf("  %-30s %9.1f ms\n", "render area read back", Milliseconds(clock));
    fw::Picture picture(w, int(TextCanvas::HeightForWidth(w)));
    clock.restart();
    fw::DrawStyledText(picture.Graphics(), back, 0, 0,
                       {.WrapWidth = double(w), .HeightLimit = double(TextCanvas::HeightForWidth(w))});
    std::printf("  %-30s %9.1f ms\n", "drawn", Milliseconds(clock));
    Settle();
}

// One real batch: a 3000 x 2000 picture dropped on the preview and written as BMP (the quickest
// writer), with the text as it stands; the time from the drop to the file, and the longest time
// the interface thread went without an event turn meanwhile.
Result Batch(Window1 &main)
{
    const QString source = Root + "/source.png";
    if (!QFile::exists(source)) {
        QImage picture(3000, 2000, QImage::Format_RGB32);
        picture.fill(QColor(120, 150, 180));
        picture.save(source);
    }
    QDir(Root + "/out").removeRecursively();
    QDir().mkpath(Root + "/out");
    main.RbtnFileFormat(1)->SetValue(true);
    fw::DragItem item;
    item.FilePaths = {source};
    StallMeter meter;
    meter.Start();
    QElapsedTimer clock;
    clock.start();
    main.CvsPreview_DropObject(*main.CvsPreview(), item, 0);
    Result result{Milliseconds(clock), 0};
    Settle();
    meter.Stop();
    result.longestStallMs = meter.LongestSeconds() * 1e3;
    if (!QFile::exists(Root + "/out/source.bmp"))
        std::exit(1);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int w = argc > 1 ? QString(argv[1]).toInt() : 1260;
    fw::QtApplication qt(argc, argv);
    QDir(Root).removeRecursively();
    qputenv("HOME", (Root + "/home").toUtf8());
    qputenv("XDG_DATA_HOME", (Root + "/home/data").toUtf8());
    fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1050)});
    // A save folder stored, so that the main window does not ask for one.
    QDir().mkpath(Module1::ProgramFolder()->NativePath());
    QFile settings(Module1::ProgramFolder()->NativePath() + "/" + Module1::SettingsFileName);
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    settings.write("savePath\t;\t" + (Root + "/out").toUtf8() + "\n");
    settings.close();
    EarlyStartup();
    App::Instance().Launch(LateStartup);
    Settle();
    const std::shared_ptr<Window1> main = Window1::Instance();
    main->SliderTransparencyText()->SetValue(90);

    for (const int paragraph : {50, 0}) {
        std::printf("composing the text of a picture %d wide, %s\n", w,
                    paragraph ? "a paragraph every 50 runs" : "one paragraph");
        std::printf("%8s %12s %18s\n", "runs", "time", "longest stall");
        std::map<int, double> times;
        for (const int runs : {1000, 4000, 16000, 20000}) {
            main->TextBox1()->TextArea1()->SetStyledText(AlternatingRuns(runs, paragraph));
            Settle();
            Compose(*main, w); // warms the font caches
            // The median of a few, against the noise of a busy machine.
            std::vector<Result> results;
            for (int k = 0; k < Repeats; ++k)
                results.push_back(Compose(*main, w));
            std::sort(results.begin(), results.end(), [](const Result &a, const Result &b) { return a.ms < b.ms; });
            const Result &result = results[Repeats / 2];
            times[runs] = result.ms;
            std::printf("%8d %9.1f ms %15.1f ms\n", runs, result.ms, result.longestStallMs);
            std::fflush(stdout);
        }
        std::printf("time(16000) / time(1000) = %.1f (linear 16, quadratic 256)\n", times[16000] / times[1000]);
        const Result batch = Batch(*main);
        std::printf("a 3000 x 2000 picture composed and written as BMP by the batch at 20000 runs: %.1f ms, "
                    "longest stall %.1f ms\n",
                    batch.ms, batch.longestStallMs);
        std::printf("the steps at 20000 runs\n");
        Steps(*main, AlternatingRuns(20000, paragraph), w);
        std::printf("\n");
    }

    for (const auto &window : fw::Window::LiveWindows())
        window->Close();
    ReleaseAppInstance();
    return 0;
}
