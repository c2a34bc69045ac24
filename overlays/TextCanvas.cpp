#include "overlays/TextCanvas.h"

#include "framework/controls/Pointer.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/Rtf.h"
#include "framework/text/StyledTextDrawing.h"
#include "overlays/OverlayHost.h"
#include "overlays/StoredGeometry.h"
#include "overlays/TextBox.h"

#include <algorithm>

namespace {

const QColor FrameColor(102, 204, 255);
const QColor PenColor(255, 0, 0);

// The styled text as the output form renders it: every size times w / 420, every colour's
// alpha the text transparency. Each run changes as it was before any change, in one pass: runs
// that come to look alike merge once, whatever their number.
fw::StyledText ScaledForOutput(fw::StyledText text, int w, int alpha)
{
    const double factor = double(w) / TextCanvas::FrameWidth;
    text.RestyleEveryRun([&](fw::TextStyle &style) {
        style.Size = float(double(style.Size) * factor);
        style.TextColor = fw::WithAlpha(style.TextColor, alpha);
    });
    return text;
}

} // namespace

int64_t TextCanvas::HeightForWidth(int64_t width) { return fw::ToInt64(double(width) * 0.35); }

TextCanvas::TextCanvas() = default;
TextCanvas::~TextCanvas() = default;

void TextCanvas::Event_Open()
{
    // Its place counts in window pixels from now on, not inside the preview.
    Parent = nullptr;
    // It lies over the preview: photos dropped on it are the preview's.
    PassDropsBeneath();
    MouseMoveTimer = std::make_unique<fw::Timer>();
    MouseMoveTimer->Action = [this](fw::Timer &sender) { MouseMoveTimer_Action(sender); };
    MouseMoveTimer->SetPeriod(2);
    StoredGeometry::Restore(*this, Name(), {.MinWidth = MinimumWidth, .MinHeight = MinimumHeight});
}

void TextCanvas::Event_Close()
{
    if (MouseMoveTimer) {
        MouseMoveTimer->Action = nullptr;
        MouseMoveTimer->SetRunMode(fw::Timer::Mode::Off);
    }
    StoredGeometry::Store(*this, Name());
}

void TextCanvas::Event_Paint(fw::Graphics &g, const std::vector<QRect> &)
{
    if (BackPic)
        g.DrawPicture(*BackPic, 0, 0);
    g.DrawingColor = FrameColor;
    g.DrawRect(0, 0, Width(), Height());
    g.FillRect(Width() - HandleSize, Height() - HandleSize, HandleSize, HandleSize);
}

bool TextCanvas::Event_MouseDown(int x, int y)
{
    downX = x;
    downY = y;
    if (MouseMoveTimer)
        MouseMoveTimer->SetRunMode(fw::Timer::Mode::Multiple);
    return true;
}

void TextCanvas::Event_MouseUp(int, int)
{
    fw::System::DebugLog(QStringLiteral("TextCanvas.MouseUp"));
    if (MouseMoveTimer)
        MouseMoveTimer->SetRunMode(fw::Timer::Mode::Off);
    downX = -1;
    downY = -1;
    RenderEditorText();
}

void TextCanvas::Event_MouseMove(int x, int y)
{
    const bool overHandle = x >= Width() - HandleSize && y >= Height() - HandleSize;
    SetCursor(overHandle ? fw::MouseCursor::Standard : fw::MouseCursor::Hand);
}

QPoint TextCanvas::PointerInCanvas() const { return fw::Pointer::Current().Position - ScreenPointOf(*this, 0, 0); }

// Whether a tick moves or resizes is decided anew from where the pointer is at that tick.
void TextCanvas::MouseMoveTimer_Action(fw::Timer &)
{
    const QPoint p = PointerInCanvas();
    const int64_t x = p.x(), y = p.y();
    if (x < Width() - HandleSize && y < Height() - HandleSize) {
        // downX and downY stay: the point of the canvas under the pointer stays the same.
        if (x != downX && downX > -1)
            SetLeft(int(Left() + (x - downX)));
        if (y != downY && downY > -1)
            SetTop(int(Top() + (y - downY)));
        return;
    }
    bool widthChanged = false;
    if (x != downX && downX > -1) {
        SetWidth(int(std::clamp<int64_t>(Width() + x - downX, MinimumWidth, fw::Picture::MaxSide)));
        if (Resized)
            Resized(*this);
        downX = PointerInCanvas().x();
        widthChanged = true;
    }
    SetHeight(int(HeightForWidth(Width())));
    if (widthChanged)
        RenderEditorText();
}

// The editor on the canvas's window: on the main window, TextBox1's text area.
void TextCanvas::RenderEditorText()
{
    const TextBox *editor = TrueWindow() ? TrueWindow()->Find<TextBox>(QStringLiteral("TextBox1")) : nullptr;
    if (fw::TextArea *text = editor ? editor->TextArea1() : nullptr)
        PrintText(*text);
}

void TextCanvas::PrintText(fw::TextArea &ta)
{
    // A canvas that code has made empty has nothing to hold a picture; it shows nothing.
    BackPic = nullptr;
    if (Width() >= 1 && Height() >= 1) {
        BackPic = std::make_shared<fw::Picture>(Width(), Height());
        fw::Graphics &g = BackPic->Graphics();
        g.DrawingColor = fw::WithAlpha(PenColor, int(std::clamp<int64_t>(Alpha, 0, 255)));
        // Laid out in the frame and stretched to the canvas, as the output form lays it out at
        // any width: the preview shows the lines and the alignment that the pictures get.
        fw::DrawStyledText(g, ta.StyledText(), 0, 0,
                           {.WrapWidth = double(FrameWidth),
                            .HeightLimit = double(FrameHeight),
                            .ScaleX = double(Width()) / FrameWidth,
                            .ScaleY = double(Height()) / FrameHeight});
    }
    Invalidate();
}

fw::PictureRef TextCanvas::PrintText(fw::TextArea &ta, int w)
{
    const int64_t height = HeightForWidth(w);
    fw::CheckPictureSize(w, height);
    auto picture = std::make_shared<fw::Picture>(w, int(height));
    DrawOutputText(picture->Graphics(), ta, w, 0, 0);
    return picture;
}

void TextCanvas::DrawOutputText(fw::Graphics &g, fw::TextArea &ta, int64_t w, double x, double y)
{
    DrawOutputText(g, PrepareOutputText(ScaledOutputText(ta, w), w), x, y);
}

// On the main window the text goes through its render area, as the text slider sets its alpha; a
// canvas on another window renders the same text itself, opaque (the slider's design value).
fw::StyledText TextCanvas::ScaledOutputText(fw::TextArea &ta, int64_t w)
{
    Window1 *main = MainWindowOf(*this);
    fw::Slider *slider = main ? main->SliderTransparencyText() : nullptr;
    const int alpha = slider ? slider->Value() : 0;
    return ScaledForOutput(fw::FromRTF(fw::ToRTF(ta.StyledText())), int(w), alpha);
}

TextCanvas::OutputText TextCanvas::PrepareOutputText(fw::StyledText text, int64_t w)
{
    const int64_t height = HeightForWidth(w);
    Window1 *main = MainWindowOf(*this);
    fw::TextArea *renderArea = main ? main->TextAreaRenderText() : nullptr;
    if (renderArea) {
        renderArea->SetStyledText(text);
        renderArea->SetWidth(int(w));
        renderArea->SetHeight(int(height));
        // Taking the text leaves the caret after it; set again, it would have the area lay its
        // whole text out at once to show the caret, which nobody sees.
        const int end = int(renderArea->Text().size());
        if (renderArea->SelStart() != end || renderArea->SelLength() != 0)
            renderArea->SetSelection(end, 0);
        text = renderArea->StyledText();
    }

    // The height limit follows the canvas's aspect; the text's own box, w x height, bounds it
    // as a picture of that size would.
    const double limit = Height() > 0 ? double(fw::ToInt64(double(w) * Width() / Height())) : double(height);
    return {std::move(text),
            fw::WithAlpha(PenColor, int(std::clamp<int64_t>(Alpha, 0, 255))),
            {.WrapWidth = double(w), .HeightLimit = std::min(limit, double(height))}};
}

void TextCanvas::DrawOutputText(fw::Graphics &g, const OutputText &text, double x, double y)
{
    g.DrawingColor = text.color;
    fw::DrawStyledText(g, text.text, x, y, text.block);
}
