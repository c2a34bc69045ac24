#pragma once
// The main window: the preview, the output options, the save folder, the two transparency
// sliders and the copyright notice. Its design is a table (Window1Design.cpp); each group of
// handlers lives in a file of its own (Window1SaveFolder, Window1Logo, Window1Preview,
// Window1Options).
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/Label.h"
#include "framework/controls/Menu.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/Slider.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/TextField.h"
#include "framework/controls/Timer.h"
#include "framework/controls/Window.h"
#include "framework/core/Exceptions.h"
#include "framework/pictures/Picture.h"
#include "overlays/PicBox.h"
#include "overlays/TextBox.h"
#include "overlays/TextCanvas.h"

#include <cstdint>
#include <memory>
#include <vector>

class Window1 : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("Window1.Window1"); }

    // The live main window, or a new one built from the design (which shows it).
    static std::shared_ptr<Window1> Instance();

    // The design, one row a control in creation order.
    static const std::vector<fw::DesignRow> &Design();

    // The preview's backdrop picture, made by the batch for each dropped picture.
    fw::PictureRef p;
    // 1: the logo's white is transparent.
    int64_t LogoWhiteTransparent = 0;
    // The logo as last rendered with its transparencies; nil: the next read renders it anew.
    fw::PictureRef CvsPicBoxOrgPicCached;
    // The logo with the white transparency and the logo slider's transparency applied; nil
    // when no logo is set. Rendered once per change and kept.
    fw::PictureRef CvsPicBoxOrgPic();
    void SetCvsPicBoxOrgPic(fw::PictureRef logo);

    // Controls.
    fw::Label *Label2() const { return Find<fw::Label>(QStringLiteral("Label2")); }
    fw::Label *Label3() const { return Find<fw::Label>(QStringLiteral("Label3")); }
    fw::Canvas *CvsPreview() const { return Find<fw::Canvas>(QStringLiteral("CvsPreview")); }
    TextCanvas *CvsWatermark() const { return Find<TextCanvas>(QStringLiteral("CvsWatermark")); }
    TextBox *TextBox1() const { return Find<TextBox>(QStringLiteral("TextBox1")); }
    PicBox *PicBox1() const { return Find<PicBox>(QStringLiteral("PicBox1")); }
    fw::PushButton *PbSelect() const { return Find<fw::PushButton>(QStringLiteral("PbSelect")); }
    fw::Label *LblSavePath() const { return Find<fw::Label>(QStringLiteral("LblSavePath")); }
    fw::Canvas *CvsManual() const { return Find<fw::Canvas>(QStringLiteral("CvsManual")); }
    fw::Slider *SliderTransparency() const { return Find<fw::Slider>(QStringLiteral("SliderTransparency")); }
    fw::PushButton *PbOpen() const { return Find<fw::PushButton>(QStringLiteral("PbOpen")); }
    fw::TextArea *TextAreaRenderText() const { return Find<fw::TextArea>(QStringLiteral("TextAreaRenderText")); }
    fw::Rectangle *Rectangle1() const { return Find<fw::Rectangle>(QStringLiteral("Rectangle1")); }
    fw::Label *Label1() const { return Find<fw::Label>(QStringLiteral("Label1")); }
    fw::RadioButton *RbtnFileFormat(int index) const
    {
        return Find<fw::RadioButton>(QStringLiteral("RbtnFileFormat"), index);
    }
    fw::Label *Label4() const { return Find<fw::Label>(QStringLiteral("Label4")); }
    fw::CheckBox *CkbxSize() const { return Find<fw::CheckBox>(QStringLiteral("CkbxSize")); }
    fw::Label *Label5() const { return Find<fw::Label>(QStringLiteral("Label5")); }
    fw::TextField *TfWidth() const { return Find<fw::TextField>(QStringLiteral("TfWidth")); }
    fw::TextField *TfHeight() const { return Find<fw::TextField>(QStringLiteral("TfHeight")); }
    fw::Label *Label6() const { return Find<fw::Label>(QStringLiteral("Label6")); }
    fw::Label *Label7() const { return Find<fw::Label>(QStringLiteral("Label7")); }
    fw::Slider *SliderTransparencyText() const { return Find<fw::Slider>(QStringLiteral("SliderTransparencyText")); }
    fw::Label *Label8() const { return Find<fw::Label>(QStringLiteral("Label8")); }
    fw::BevelButton *BvlFileInfo() const { return Find<fw::BevelButton>(QStringLiteral("BvlFileInfo")); }
    fw::Label *LblFileInfo() const { return Find<fw::Label>(QStringLiteral("LblFileInfo")); }
    fw::CheckBox *CkbxPrepareOnly() const { return Find<fw::CheckBox>(QStringLiteral("CkbxPrepareOnly")); }
    fw::Timer *TimerSavePath() const { return Find<fw::Timer>(QStringLiteral("TimerSavePath")); }

    // The menus and items of the window's menu bar, each found by its name and typed as its kind.
    std::shared_ptr<fw::MenuItem> FileMenu() const { return MenuItemNamed<fw::MenuItem>(QStringLiteral("FileMenu")); }
    std::shared_ptr<fw::MenuItem> FileSelectSavePath() const
    {
        return MenuItemNamed<fw::MenuItem>(QStringLiteral("FileSelectSavePath"));
    }
    std::shared_ptr<fw::MenuItem> FileFileInfo() const
    {
        return MenuItemNamed<fw::MenuItem>(QStringLiteral("FileFileInfo"));
    }
    std::shared_ptr<fw::QuitMenuItem> FileQuit() const
    {
        return MenuItemNamed<fw::QuitMenuItem>(QStringLiteral("FileQuit"));
    }
    std::shared_ptr<fw::MenuItem> EditMenu() const { return MenuItemNamed<fw::MenuItem>(QStringLiteral("EditMenu")); }
    std::shared_ptr<fw::MenuItem> EditUndo() const { return MenuItemNamed<fw::MenuItem>(QStringLiteral("EditUndo")); }
    std::shared_ptr<fw::MenuItem> EditSeparator1() const
    {
        return MenuItemNamed<fw::MenuItem>(QStringLiteral("EditSeparator1"));
    }
    std::shared_ptr<fw::MenuItem> EditCut() const { return MenuItemNamed<fw::MenuItem>(QStringLiteral("EditCut")); }
    std::shared_ptr<fw::MenuItem> EditCopy() const { return MenuItemNamed<fw::MenuItem>(QStringLiteral("EditCopy")); }
    std::shared_ptr<fw::MenuItem> EditPaste() const { return MenuItemNamed<fw::MenuItem>(QStringLiteral("EditPaste")); }
    std::shared_ptr<fw::MenuItem> EditClear() const { return MenuItemNamed<fw::MenuItem>(QStringLiteral("EditClear")); }
    std::shared_ptr<fw::MenuItem> EditSeparator2() const
    {
        return MenuItemNamed<fw::MenuItem>(QStringLiteral("EditSeparator2"));
    }
    std::shared_ptr<fw::MenuItem> EditSelectAll() const
    {
        return MenuItemNamed<fw::MenuItem>(QStringLiteral("EditSelectAll"));
    }
    std::shared_ptr<fw::MenuItem> ResetControlsPosition() const
    {
        return MenuItemNamed<fw::MenuItem>(QStringLiteral("ResetControlsPosition"));
    }
    std::shared_ptr<fw::MenuItem> WindowMenu() const
    {
        return MenuItemNamed<fw::MenuItem>(QStringLiteral("WindowMenu"));
    }
    std::shared_ptr<fw::MenuItem> WindowMainWindow() const
    {
        return MenuItemNamed<fw::MenuItem>(QStringLiteral("WindowMainWindow"));
    }
    std::shared_ptr<fw::MenuItem> WindowManualHelp() const
    {
        return MenuItemNamed<fw::MenuItem>(QStringLiteral("WindowManualHelp"));
    }
    std::shared_ptr<fw::ApplicationMenuItem> WindowAboutStampella() const
    {
        return MenuItemNamed<fw::ApplicationMenuItem>(QStringLiteral("WindowAboutStampella"));
    }

    // Preview, help icon and hover cues.
    void CvsPreview_Paint(fw::Canvas &sender, fw::Graphics &g, const std::vector<QRect> &areas);
    void CvsPreview_DragEnter(fw::RectControl &sender, fw::DragItem &item, int action);
    void CvsPreview_DropObject(fw::RectControl &sender, fw::DragItem &item, int action);
    // A drop this window took just before it closed (the recovery replaced it): written by the
    // window open now.
    void CvsPreview_DropAfterClose(fw::RectControl &sender, fw::DragItem &item, int action);
    void CvsPreview_Open(fw::Canvas &sender);
    void CvsWatermark_MouseEnter(fw::RectControl &sender);
    void CvsWatermark_MouseExit(fw::RectControl &sender);
    void TextBox1_Open(TextBox &sender);
    void PicBox1_MouseEnter(fw::RectControl &sender);
    void PicBox1_MouseExit(fw::RectControl &sender);
    bool CvsManual_MouseDown(fw::RectControl &sender, int x, int y);
    void CvsManual_MouseUp(fw::RectControl &sender, int x, int y);
    void CvsManual_MouseEnter(fw::RectControl &sender);
    void CvsManual_MouseExit(fw::RectControl &sender);

    // Save folder.
    void PbSelect_Action(fw::PushButton &sender);
    void PbOpen_Action(fw::PushButton &sender);
    void TimerSavePath_Action(fw::Timer &sender);

    // Transparency sliders.
    void SliderTransparency_ValueChanged(fw::Slider &sender);
    void SliderTransparency_Open(fw::Slider &sender);
    void SliderTransparency_Close(fw::Slider &sender);
    void SliderTransparencyText_ValueChanged(fw::Slider &sender);
    void SliderTransparencyText_Open(fw::Slider &sender);
    void SliderTransparencyText_Close(fw::Slider &sender);

    // Output options.
    void RbtnFileFormat_Action(fw::RadioButton &sender);
    void RbtnFileFormat_Open(fw::RadioButton &sender);
    void CkbxSize_Action(fw::CheckBox &sender);
    void CkbxSize_Open(fw::CheckBox &sender);
    bool TfWidth_KeyDown(fw::TextField &sender, const QString &key);
    void TfWidth_TextChange(fw::TextField &sender);
    void TfWidth_Open(fw::TextField &sender);
    bool TfHeight_KeyDown(fw::TextField &sender, const QString &key);
    void TfHeight_TextChange(fw::TextField &sender);
    void TfHeight_Open(fw::TextField &sender);
    void CkbxPrepareOnly_Open(fw::CheckBox &sender);

    // Copyright notice.
    void BvlFileInfo_Action(fw::BevelButton &sender);

    // Menu handlers.
    bool FileSelectSavePath_Action();
    bool FileFileInfo_Action();
    bool ResetControlsPosition_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;

private:
    // The menu bar's item of that name as kind T; NilObjectException when it has none such.
    template <class T> std::shared_ptr<T> MenuItemNamed(const QString &name) const
    {
        auto item = MenuBar() ? std::dynamic_pointer_cast<T>(MenuBar()->Find(name)) : nullptr;
        if (!item)
            throw fw::NilObjectException(QStringLiteral("The menu bar has no item %1 of its kind").arg(name));
        return item;
    }

    void BindHandlers();
    void ApplyCompactLayout();

    // The save folder stored in the settings, when it can be used as one; nil otherwise.
    fw::FolderItemRef StoredSaveFolder() const;
    // The folder chooser, asked again until it gives a usable folder or is cancelled.
    fw::FolderItemRef ChooseWatermarkedFolder();
    void RestoreSlider(fw::Slider &slider);
    void StoreSlider(fw::Slider &slider);
    void SizeTextChanged(fw::TextField &changed);
    void RestoreSizeFields();

    // The window's steps that act on the text box editor and the overlay text canvas.
    void RestoreWatermarkText();
    void StoreWatermarkText();
    void GiveEditorAlpha(int alpha);
    void ShrinkEditorForCompactLayout();

    fw::PictureRef mCvsPicBoxOrgPic;
};
