// The batch's text and logo steps: the watermark text rendered at the output's scale, and the
// logo fitted to the logo box's scaled size, each placed where its box stands over the picture.
#include "mainwindow/BatchPipeline.h"

#include "app/Module1.h"
#include "app/PicBoxModule.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/pictures/Graphics.h"
#include "mainwindow/Window1.h"
#include "overlays/PicBox.h"
#include "overlays/TextBox.h"
#include "overlays/TextCanvas.h"

namespace {
// Where a box over the preview lands on the output: its place relative to the shown picture,
// times the scale factor.
double OnOutput(int boxEdge, float offset, int previewEdge, double scale)
{
    return (double(boxEdge) - double(offset) - double(previewEdge)) * scale;
}
} // namespace

void BatchPipeline::DrawText(fw::Picture &output, double scale, float offX, float offY) const
{
    TextCanvas *canvas = window_.CvsWatermark();
    TextBox *editor = window_.TextBox1();
    if (!canvas || !editor)
        return;
    const int64_t width = fw::ToInt64(double(canvas->Width()) * scale);
    // Too small to hold a pixel of text, or too large for a picture: this picture goes without it.
    if (fw::ToInt64(double(width) * 0.35) < 1 || width > fw::Picture::MaxSide) {
        fw::System::DebugLog(QStringLiteral("Text left out at width ") + fw::Str(width));
        return;
    }
    const fw::PictureRef text = canvas->PrintText(*editor->TextArea1(), int(width));
    fw::System::DebugLog(fw::Str(int64_t(text->Width())));
    const fw::Canvas &preview = *window_.CvsPreview();
    output.Graphics().DrawPicture(*text, OnOutput(canvas->Left(), offX, preview.Left(), scale),
                                  OnOutput(canvas->Top(), offY, preview.Top(), scale));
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
    fw::PictureRef fitted;
    try {
        fw::CheckPictureSize(width, height);
        fitted = PicBoxModule::PicBoxResizeToFit(logo, int(width), int(height));
    } catch (const fw::OutOfBoundsException &error) {
        // A logo that would be less than a pixel on a side is left out of this picture.
        fw::System::DebugLog(QStringLiteral("Logo left out: ") + error.Message);
        return;
    }
    const fw::Canvas &preview = *window_.CvsPreview();
    output.Graphics().DrawPicture(*fitted, OnOutput(box->Left(), offX, preview.Left(), scale),
                                  OnOutput(box->Top(), offY, preview.Top(), scale));
}
