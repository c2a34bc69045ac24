#pragma once
// The canvas that shows the watermark text over the preview and renders it for output. A drag
// moves it; a drag in its right or bottom 10-pixel strip resizes it at the text's fixed aspect.
// The drag follows the global pointer from a 2 ms timer.
#include "framework/controls/Canvas.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/Timer.h"
#include "framework/pictures/Picture.h"
#include "framework/text/StyledText.h"
#include "framework/text/StyledTextDrawing.h"

#include <cstdint>
#include <functional>
#include <memory>

class TextCanvas : public fw::Canvas {
public:
    // The text reference frame: the editor's text area, which every rendering scales from.
    static constexpr int FrameWidth = 420;
    static constexpr int FrameHeight = 147;
    static constexpr int MinimumWidth = 10;
    static constexpr int MinimumHeight = 3;
    static constexpr int HandleSize = 10;

    // Int(w x 0.35) in double precision: 180 gives 62, not 63.
    static int64_t HeightForWidth(int64_t width);

    TextCanvas();
    ~TextCanvas() override;

    fw::PictureRef BackPic;
    int64_t Alpha = 0;
    int64_t downX = -1;
    int64_t downY = -1;
    std::unique_ptr<fw::Timer> MouseMoveTimer;

    // Raised during a resize drag after each change of the width.
    std::function<void(TextCanvas &)> Resized;

    void Event_Paint(fw::Graphics &g, const std::vector<QRect> &areas) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Open() override;
    void Event_Close() override;
    void Event_MouseMove(int x, int y) override;

    // The preview form: the text drawn into BackPic at the canvas's size, then a repaint.
    void PrintText(fw::TextArea &ta);
    void MouseMoveTimer_Action(fw::Timer &sender);
    // The output form: a picture w wide and Int(w x 0.35) high, transparent but for the text,
    // with every font size scaled by w / 420 and the text slider's value as every run's alpha.
    // It works in the main window's render area, whose content, size and selection it replaces;
    // ta is not changed. OutOfBoundsException when w or its height lies outside 1..32767.
    fw::PictureRef PrintText(fw::TextArea &ta, int w);
    // What that picture shows, drawn straight into g with its top left corner at (x, y): the same
    // text at any width, costing no more than the part of g it covers.
    void DrawOutputText(fw::Graphics &g, fw::TextArea &ta, int64_t w, double x, double y);

    // The same in three steps, so that a long text need not hold the window: the editor's text
    // scaled for the width, with the text slider's alpha; then that text through the render area,
    // both on the interface thread; then the drawing, on any thread.
    struct OutputText {
        fw::StyledText text;
        QColor color;
        fw::StyledTextBlock block;
    };
    fw::StyledText ScaledOutputText(fw::TextArea &ta, int64_t w);
    OutputText PrepareOutputText(fw::StyledText text, int64_t w);
    static void DrawOutputText(fw::Graphics &g, const OutputText &text, double x, double y);

private:
    // The pointer relative to the canvas's top left corner.
    QPoint PointerInCanvas() const;
    // The preview form with the text box editor's text area, when the window has the editor.
    void RenderEditorText();
};
