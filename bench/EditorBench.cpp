// The text box editor with long texts: milliseconds for one step of the text transparency
// slider (the Alpha setter) and for one character typed at the end, per text length.
//   build/bin/editor_bench
// The editor stands on a window of its own (no main window, so nothing renders the overlay).
#include "app/Module1.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/QtApplication.h"
#include "framework/controls/Window.h"
#include "framework/core/Dictionary.h"
#include "overlays/TextBox.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextEdit>
#include <cstdio>
#include <cstdlib>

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
    window->Close();
    return 0;
}
