// The text box editor with long texts: milliseconds for one step of the text transparency
// slider (the Alpha setter) and for one character typed at the end, per text length; then what
// spell checking adds to a key in a text of 2,000 words, and how long the dictionary takes to load;
// last, what a long word pasted into the checked editor costs once nothing happens: the share of a
// core used at rest, the longest wait of the event loop, and the memory that typing inside it takes.
//   build/bin/editor_bench [seconds at rest, 10 by default]
// The editor stands on a window of its own (no main window, so nothing renders the overlay).
#include "app/Module1.h"
#include "bench/StallMeter.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/QtApplication.h"
#include "framework/controls/Window.h"
#include "framework/core/Dictionary.h"
#include "framework/text/Spelling.h"
#include "overlays/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

class BenchWindow : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("BenchWindow"); }
    TextBox *Editor() const { return Find<TextBox>(QStringLiteral("TextBox1")); }

protected:
    void Layout() override
    {
        SetWidth(935);
        SetHeight(800);
    }
    void CreateControls() override
    {
        fw::BuildDesign(*this, {{.name = "TextBox1",
                                 .kind = fw::ControlKind::Custom,
                                 .left = 173,
                                 .top = 0,
                                 .width = 420,
                                 .height = 408,
                                 .make = [] { return std::make_shared<TextBox>(); },
                                 .configure = [](fw::Control &c) { static_cast<TextBox &>(c).ratio = 2.0; }}});
    }
};

// A text of about `length` characters whose colour changes every 10 characters.
fw::StyledText LongText(int length)
{
    fw::StyledText text;
    for (int i = 0; text.Length() < length; ++i) {
        fw::TextStyle style;
        style.TextColor = QColor((i * 37) % 256, (i * 91) % 256, (i * 53) % 256);
        text.Append(i % 8 == 7 ? QStringLiteral("watermark\n") : QStringLiteral("watermark "), style);
    }
    return text;
}

// About 2,000 words of the dictionary's own, one in twenty misspelt (two letters swapped), in
// paragraphs of `perParagraph` words.
QString WordsText(int perParagraph)
{
    QStringList known;
    QFile list(QStringLiteral("/usr/share/hunspell/en_US.dic"));
    if (list.open(QIODevice::ReadOnly))
        for (const QByteArray &line : list.readAll().split('\n')) {
            const QString word = QString::fromUtf8(line.split('/').first()).trimmed();
            if (word.size() > 2 && word.front().isLower())
                known << word;
        }
    if (known.isEmpty())
        known << QStringLiteral("watermark") << QStringLiteral("picture");
    QString text;
    uint32_t seed = 12345;
    for (int i = 1; i <= 2000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        QString word = known[int(seed % uint32_t(known.size()))];
        if (i % 20 == 0)
            std::swap(word[1], word[2]);
        text += word + (i % perParagraph == 0 ? QStringLiteral("\n") : QStringLiteral(" "));
    }
    return text;
}

// Milliseconds a key, typing `keys` at `position` (inside a word: each key checks it again), with
// the events a key brings run after it, the repaint of the marks among them.
double TypingMs(fw::TextArea &area, const QString &text, int position, const QString &keys)
{
    area.SetText(text);
    area.SetSelection(position, 0);
    QTest::qWait(200); // the first check of the whole text is done
    QElapsedTimer clock;
    clock.start();
    for (const QChar key : keys) {
        QTest::keyClick(area.Widget(), key.toLatin1());
        QApplication::processEvents();
    }
    return double(clock.nsecsElapsed()) / 1e6 / double(keys.size());
}

void SpellingFigures(BenchWindow &window)
{
    QElapsedTimer clock;
    clock.start();
    const auto dictionary = fw::SpellingDictionary::Open(QStringLiteral("/usr/share/hunspell/en_US.aff"),
                                                         QStringLiteral("/usr/share/hunspell/en_US.dic"));
    const double loadMs = double(clock.nsecsElapsed()) / 1e6;
    if (!dictionary) {
        std::printf("\nno en_US dictionary: spell checking not measured\n");
        return;
    }
    fw::Spelling::SetLanguage(QStringLiteral("en_US.UTF-8"));
    TextBox &editor = *window.Editor();
    fw::TextArea &area = *editor.TextArea1();
    window.Show();
    editor.ShowEditor();
    clock.restart();
    if (!QTest::qWaitFor([] { return fw::Spelling::Settled(); }, 10000))
        return;
    const double shownToReadyMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf("\nen_US dictionary: %.0f ms to load, %.0f ms from the area's first paint to its marks\n", loadMs,
                shownToReadyMs);

    std::printf("%22s %10s %12s %12s %12s\n", "2,000 words", "marks", "key ms off", "key ms on", "added ms");
    for (const int perParagraph : {100, 2000}) {
        const QString text = WordsText(perParagraph);
        // In the middle of a word in the middle of the text.
        int middle = int(text.size()) / 2;
        while (middle < text.size() && text[middle] != QLatin1Char(' '))
            ++middle;
        middle -= 2;
        const QString keys = QStringLiteral("abcdefghijklmnopqrst");
        area.SetSpellCheck(false);
        const double off = TypingMs(area, text, middle, keys);
        area.SetSpellCheck(true);
        const double on = TypingMs(area, text, middle, keys);
        const size_t marks = area.SpellingMarks().size();
        std::printf("%22s %10zu %12.3f %12.3f %12.3f\n", perParagraph == 2000 ? "one paragraph" : "paragraphs of 100",
                    marks, off, on, on - off);
    }
}

// Seconds of CPU the process has used, on all its threads.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The memory the process holds, in megabytes.
double ResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// A word of `letters` letters pasted into the checked editor, its check done; then the event loop
// runs with nothing to do for `seconds` (the caret blinks, the text box's timers run), and 120 keys
// are typed in the middle of the word.
void RestFigures(BenchWindow &window, double seconds)
{
    TextBox &editor = *window.Editor();
    fw::TextArea &area = *editor.TextArea1();
    QWidget *view = area.Widget();
    area.SetSpellCheck(true);
    std::printf("\n%10s %14s %16s %16s\n", "pasted word", "% core at rest", "longest wait ms", "MB per 120 keys");
    for (const int letters : {20000, 200000}) {
        area.SetText(QString());
        QApplication::setActiveWindow(window.NativeWindow());
        area.SetFocus();
        QGuiApplication::clipboard()->setText(QString(letters, QLatin1Char('w')));
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QTest::qWait(2000);
        const double cpu = CpuSeconds();
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(int(seconds * 1000));
        const double share = (CpuSeconds() - cpu) / (double(clock.nsecsElapsed()) / 1e9) * 100;
        // The meter's own 1 ms timer is no rest: it runs apart from the share above.
        StallMeter stalls;
        stalls.Start();
        QTest::qWait(int(std::min(seconds, 5.0) * 1000));
        stalls.Stop();
        area.SetSelection(letters / 2, 0);
        const double before = ResidentMb();
        for (int k = 0; k < 120; ++k) {
            QTest::keyClick(view, char('a' + k % 26));
            QApplication::processEvents();
        }
        const double grown = ResidentMb() - before;
        std::printf("%10d %14.1f %16.0f %16.1f\n", letters, share, stalls.LongestSeconds() * 1000, grown);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fw::QtApplication app(argc, argv);
    Module1::Diko = std::make_shared<fw::Dictionary>();
    auto window = fw::Window::Create<BenchWindow>();
    TextBox &editor = *window->Editor();
    std::printf("%10s %8s %14s %14s\n", "characters", "runs", "Alpha step ms", "keystroke ms");
    for (const int length : {1000, 10000, 50000}) {
        const fw::StyledText text = LongText(length);
        editor.TextArea1()->SetStyledText(text);
        QElapsedTimer clock;
        constexpr int steps = 5;
        clock.start();
        for (int a = 1; a <= steps; ++a)
            editor.SetAlpha(a * 10);
        const double alphaMs = double(clock.nsecsElapsed()) / 1e6 / steps;

        editor.TextArea1()->SetSelection(text.Length(), 0);
        editor.TextArea1()->SetFocus();
        clock.restart();
        for (int k = 0; k < steps; ++k)
            QTest::keyClick(editor.TextArea1()->Widget(), Qt::Key_A);
        const double keyMs = double(clock.nsecsElapsed()) / 1e6 / steps;
        std::printf("%10d %8d %14.2f %14.2f\n", text.Length(), text.StyleRunCount(), alphaMs, keyMs);
    }
    SpellingFigures(*window);
    if (fw::Spelling::Dictionary())
        RestFigures(*window, argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0);
    window->Close();
    return 0;
}
