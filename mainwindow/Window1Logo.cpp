// The two transparency sliders and the logo picture they act on.
#include "mainwindow/Window1.h"

#include "app/Module1.h"
#include "framework/core/Text.h"
#include "mainwindow/LogoRendering.h"

namespace {

// One key per slider, used for both reading and writing. It contains the control's name, so
// renaming a slider in the design leaves its stored value behind.
QString SliderKey(const fw::Slider &slider) { return slider.Name() + Module1::Tab() + QStringLiteral("value"); }

} // namespace

// LogoWhiteTransparent is read only when rendering, so code that changes it must also set
// CvsPicBoxOrgPicCached to nil, or the old rendering is returned.
fw::PictureRef Window1::CvsPicBoxOrgPic()
{
    if (mCvsPicBoxOrgPic && !CvsPicBoxOrgPicCached)
        CvsPicBoxOrgPicCached =
            LogoRendering::Render(*mCvsPicBoxOrgPic, LogoWhiteTransparent, SliderTransparency()->Value());
    return mCvsPicBoxOrgPic ? CvsPicBoxOrgPicCached : nullptr;
}

void Window1::SetCvsPicBoxOrgPic(fw::PictureRef logo)
{
    mCvsPicBoxOrgPic = std::move(logo);
    CvsPicBoxOrgPicCached = nullptr;
}

// A stored value the slider cannot hold (not a number, out of range) gives the nearest it can.
void Window1::RestoreSlider(fw::Slider &slider)
{
    const QString key = SliderKey(slider);
    if (!Module1::Diko->HasKey(key))
        return;
    const int64_t stored = fw::ToInt64(fw::Val(Module1::Diko->Value(key)));
    // Clamped as 64 bits before narrowing to int, so a huge number cannot wrap into the range: 300
    // gives 255 and -5 gives 0.
    slider.SetValue(int(std::clamp<int64_t>(stored, slider.Minimum(), slider.Maximum())));
}

void Window1::StoreSlider(fw::Slider &slider) { Module1::Diko->SetValue(SliderKey(slider), fw::Str(slider.Value())); }

void Window1::SliderTransparency_ValueChanged(fw::Slider &)
{
    // Nothing is rendered here; the next read of CvsPicBoxOrgPic does that, so several changes
    // between two reads cost one rendering.
    CvsPicBoxOrgPicCached = nullptr;
    if (auto *logoBox = Find<fw::RectControl>(QStringLiteral("PicBox1")))
        logoBox->Invalidate();
}

void Window1::SliderTransparency_Open(fw::Slider &sender) { RestoreSlider(sender); }
void Window1::SliderTransparency_Close(fw::Slider &sender) { StoreSlider(sender); }

void Window1::SliderTransparencyText_ValueChanged(fw::Slider &sender) { GiveEditorAlpha(sender.Value()); }
void Window1::SliderTransparencyText_Open(fw::Slider &sender) { RestoreSlider(sender); }
void Window1::SliderTransparencyText_Close(fw::Slider &sender) { StoreSlider(sender); }
