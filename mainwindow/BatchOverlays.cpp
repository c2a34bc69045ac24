// The batch's text and logo steps: the watermark text rendered at the output's scale, and the
// logo fitted to the logo box's scaled size, each placed where its box stands over the picture.
#include "mainwindow/BatchPipeline.h"

#include "app/Module1.h"
#include "app/PicBoxModule.h"
#include "framework/controls/EventsWhileWaiting.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/pictures/Graphics.h"
#include "mainwindow/BatchContext.h"
#include "mainwindow/Window1.h"
#include "overlays/PicBox.h"
#include "overlays/TextBox.h"
#include "overlays/TextCanvas.h"

#include <algorithm>
#include <climits>
#include <future>

namespace {
// Where a box over the preview lands on the output: its place relative to the shown picture,
// times the scale factor.
double OnOutput(int boxEdge, float offset, int previewEdge, double scale)
{
    return (double(boxEdge) - double(offset) - double(previewEdge)) * scale;
}
} // namespace

bool BatchPipeline::DrawText(fw::Picture &output, double scale, float offX, float offY)
{
    TextCanvas *canvas = window_.CvsWatermark();
    TextBox *editor = window_.TextBox1();
    if (!canvas || !editor)
        return true;
    const int64_t width = fw::ToInt64(double(canvas->Width()) * scale);
    // Too small to hold a pixel of text: this picture goes without it.
    if (TextCanvas::HeightForWidth(width) < 1) {
        fw::System::DebugLog(QStringLiteral("Text left out at width ") + fw::Str(width));
        return true;
    }
    fw::System::DebugLog(fw::Str(width));
    fw::StyledText scaled = canvas->ScaledOutputText(*editor->TextArea1(), width);
    if (!LetEventsRun())
        return false;
    const TextCanvas::OutputText text = canvas->PrepareOutputText(std::move(scaled), width);
    if (!LetEventsRun())
        return false;
    // Drawn straight into the output, at any width: a text wider than a picture can be (on a
    // panorama) is drawn all the same, and costs no more than the output it covers. A long text
    // takes a while: it is drawn on the batch's drawing thread while the window answers.
    const fw::Canvas &preview = *window_.CvsPreview();
    const double x = OnOutput(canvas->Left(), offX, preview.Left(), scale);
    const double y = OnOutput(canvas->Top(), offY, preview.Top(), scale);
    const auto drawing = Batch().batch.drawingThread.Run([&] {
        fw::Graphics g(&output);
        TextCanvas::DrawOutputText(g, text, x, y);
    });
    return fw::RunEventsUntilReady(drawing, [&] { return Batch().batch.WindowGone(); }) || (drawing.wait(), false);
}

void BatchPipeline::DrawLogo(fw::Picture &output, double scale, float offX, float offY) const
{
    PicBox *box = window_.PicBox1();
    if (!box || !box->DisplayPic ||
        !Module1::Diko->HasKey(QStringLiteral("Picbox") + Module1::Tab() + QStringLiteral(".Image")))
        return;
    fw::System::DebugLog(QStringLiteral("image"));
    const fw::PictureRef logo = window_.CvsPicBoxOrgPic();
    const int64_t width = fw::ToInt64(double(box->Width()) * scale);
    const int64_t height = fw::ToInt64(double(box->Height()) * scale);
    if (!logo || width < 1 || height < 1) {
        // A logo that would be less than a pixel on a side is left out of this picture.
        fw::System::DebugLog(QStringLiteral("Logo left out at %1 x %2").arg(width).arg(height));
        return;
    }
    const fw::Canvas &preview = *window_.CvsPreview();
    const double x = OnOutput(box->Left(), offX, preview.Left(), scale);
    const double y = OnOutput(box->Top(), offY, preview.Top(), scale);
    auto &cached = Batch().fittedLogo;
    const QSize fitBox(int(std::min<int64_t>(width, INT_MAX)), int(std::min<int64_t>(height, INT_MAX)));
    const bool whiteTransparent = PicBoxModule::WhiteTransparentMode();
    try {
        if (cached.logo != logo || cached.box != fitBox || cached.whiteTransparent != whiteTransparent) {
            cached.fitted = PicBoxModule::PicBoxResizeToFit(logo, fitBox.width(), fitBox.height(),
                                                            PicBoxModule::ThinSides::Fail, whiteTransparent);
            cached.logo = logo;
            cached.box = fitBox;
            cached.whiteTransparent = whiteTransparent;
        }
    } catch (const fw::OutOfBoundsException &) {
        // Larger than a picture can be (on a panorama): drawn scaled straight from the logo, at
        // the size the fit gives.
        const double fit = std::min(double(width) / logo->Width(), double(height) / logo->Height());
        const double w = std::max<int64_t>(1, fw::ToInt64(logo->Width() * fit));
        const double h = std::max<int64_t>(1, fw::ToInt64(logo->Height() * fit));
        output.Graphics().DrawPicture(*logo, x, y, w, h);
        return;
    }
    output.Graphics().DrawPicture(*cached.fitted, x, y);
}
