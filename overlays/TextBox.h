#pragma once
// The text box editor: a container control in which the user composes the styled watermark
// text. A tool row (style buttons, size popup, colour swatch, Font button) sits above the text
// area; a font list opens on demand. While the editor is closed the canvas ShowMe lies over the
// text area and shows a snapshot of the text: a double-click opens the editor again, an
// Option-drag (Alt on Linux) moves the box, a right-click offers the "Do not print" marking.
//
// The class's files: TextBox.cpp (lifecycle, show and hide, dragging), TextBoxDesign.cpp (the
// design), TextBoxStyling.cpp (size, style, font, colour, transparency), TextBoxPreview.cpp
// (ShowMe, the marking and the context menus).
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ContainerControl.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/Menu.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/Timer.h"
#include "framework/controls/Window.h"
#include "overlays/CustomPopupMenu.h"

#include <cstdint>
#include <memory>
#include <vector>

class TextBox : public fw::ContainerControl {
public:
    // The design, one row a control in creation order (TextBoxDesign.cpp).
    static const std::vector<fw::DesignRow> &Design();
    static constexpr int DesignWidth = 384;
    static constexpr int DesignHeight = 408;

    QString CueText;      // shown by the preview while the text is empty
    double ratio = 1.0;   // text size in the text area per size shown in the popup
    int64_t decalage = 0; // part of the class's interface; nothing uses it
    int64_t offset = 0;   // how far ShowEditor moved the box down to top 0
    int64_t marginBottom = 59, marginLeft = 30, marginRight = 30, marginTop = 24; // drag bounds
    bool Invisible = false;        // the "Do not print" marking, a display aid only
    std::weak_ptr<fw::Window> Win; // part of the class's interface; nothing uses it
    bool keepTextAreaVisible = true;

    // Raised by nothing; part of the class's interface.
    std::function<void(TextBox &)> GotFocused, LostFocused;

    // The text area's top in window pixels; assigning 0 changes nothing.
    int64_t myTop() const;
    void SetmyTop(int64_t value);

    // The transparency of every character (0 opaque .. 255 transparent).
    int64_t Alpha() const { return mAlpha; }
    void SetAlpha(int64_t value);
    // The colour last set, with Alpha as its alpha; setting it colours the selection.
    QColor TextColor() const { return mTextColor; }
    void SetTextColor(const QColor &color) override;

    // While a hold lives the editor passes none of its changes on; PassOn then passes the text
    // on once: the overlay text canvas rendered again, the text copied into the render area.
    // The main window holds the editor while it restores the text and its transparency, so that
    // the text is laid out once at opening, not once a step.
    class PassOnHold {
    public:
        explicit PassOnHold(TextBox *editor);
        ~PassOnHold();
        PassOnHold(const PassOnHold &) = delete;
        PassOnHold &operator=(const PassOnHold &) = delete;

    private:
        TextBox *editor_;
    };
    void PassOn();

    // The key of the editor's settings entries: "_wrapper_" and its name on its window.
    QString SettingsName() const;

    // Controls.
    fw::TextArea *TextAreaPrint(int index) const { return Find<fw::TextArea>(QStringLiteral("TextAreaPrint"), index); }
    fw::TextArea *TextArea1() const { return Find<fw::TextArea>(QStringLiteral("TextArea1")); }
    fw::Canvas *ShowMe() const { return Find<fw::Canvas>(QStringLiteral("ShowMe")); }
    fw::Label *CloseLabel() const { return Find<fw::Label>(QStringLiteral("CloseLabel")); }
    CustomPopupMenu *PopupMenu1() const { return Find<CustomPopupMenu>(QStringLiteral("PopupMenu1")); }
    fw::BevelButton *FontButton() const { return Find<fw::BevelButton>(QStringLiteral("FontButton")); }
    fw::BevelButton *BevelButtonBold() const { return Find<fw::BevelButton>(QStringLiteral("BevelButtonBold")); }
    fw::BevelButton *BevelButtonItalic() const { return Find<fw::BevelButton>(QStringLiteral("BevelButtonItalic")); }
    fw::BevelButton *BevelButtonUnderline() const
    {
        return Find<fw::BevelButton>(QStringLiteral("BevelButtonUnderline"));
    }
    fw::ListBox *Listbox1() const { return Find<fw::ListBox>(QStringLiteral("Listbox1")); }
    fw::Timer *TimerMonitorClickOutside() const { return Find<fw::Timer>(QStringLiteral("TimerMonitorClickOutside")); }
    fw::Timer *TimerShowMeMouseUp() const { return Find<fw::Timer>(QStringLiteral("TimerShowMeMouseUp")); }
    fw::Timer *TimerHideEditor() const { return Find<fw::Timer>(QStringLiteral("TimerHideEditor")); }
    fw::Timer *TimerInvalidate() const { return Find<fw::Timer>(QStringLiteral("TimerInvalidate")); }
    fw::Rectangle *RectTextColor() const { return Find<fw::Rectangle>(QStringLiteral("RectTextColor")); }
    // The drag timer, made when the editor opens (nil before).
    fw::Timer *DragTimer() const { return TimerFollowMouse.get(); }

    // Text area (TextBoxStyling.cpp, TextBoxPreview.cpp).
    bool TextArea1_ContextualMenuAction(fw::RectControl &sender, fw::MenuItem &hitItem);
    bool TextArea1_ConstructContextualMenu(fw::RectControl &sender, fw::MenuItem &base, int x, int y);
    bool TextArea1_KeyDown(fw::RectControl &sender, const QString &key);
    void TextArea1_SelChange(fw::TextArea &sender);
    void TextArea1_LostFocus(fw::RectControl &sender);
    void TextArea1_GotFocus(fw::RectControl &sender);
    void TextArea1_TextChange(fw::TextEdit &sender);
    void TextArea1_StyleChange(fw::TextArea &sender);

    // Preview (TextBoxPreview.cpp).
    void ShowMe_Open(fw::Canvas &sender);
    bool ShowMe_MouseDown(fw::RectControl &sender, int x, int y);
    bool ShowMe_KeyDown(fw::RectControl &sender, const QString &key);
    void ShowMe_Paint(fw::Canvas &sender, fw::Graphics &g, const std::vector<QRect> &areas);
    void ShowMe_DoubleClick(fw::Canvas &sender, int x, int y);
    void ShowMe_MouseUp(fw::RectControl &sender, int x, int y);
    bool ShowMe_ContextualMenuAction(fw::RectControl &sender, fw::MenuItem &hitItem);
    bool ShowMe_ConstructContextualMenu(fw::RectControl &sender, fw::MenuItem &base, int x, int y);
    bool CloseLabel_MouseDown(fw::RectControl &sender, int x, int y);
    void CloseLabel_MouseExit(fw::RectControl &sender);
    void CloseLabel_MouseEnter(fw::RectControl &sender);

    // Tool row and font list (TextBoxStyling.cpp).
    void PopupMenu1_Change(fw::PopupMenu &sender);
    void FontButton_Action(fw::BevelButton &sender);
    void BevelButtonBold_Action(fw::BevelButton &sender);
    void BevelButtonItalic_Action(fw::BevelButton &sender);
    void BevelButtonUnderline_Action(fw::BevelButton &sender);
    void Listbox1_Open(fw::ListBox &sender);
    bool Listbox1_CellClick(fw::ListBox &sender, int row, int column, int x, int y);
    bool Listbox1_CellTextPaint(fw::ListBox &sender, fw::Graphics &g, int row, int column, int x, int y);
    void Listbox1_MouseEnter(fw::RectControl &sender);
    void Listbox1_MouseExit(fw::RectControl &sender);
    void Listbox1_GotFocus(fw::RectControl &sender);
    bool Listbox1_KeyDown(fw::RectControl &sender, const QString &key);
    void Listbox1_LostFocus(fw::RectControl &sender);
    bool Listbox1_MouseDown(fw::RectControl &sender, int x, int y);
    void RectTextColor_Open(fw::Rectangle &sender);
    bool RectTextColor_MouseDown(fw::RectControl &sender, int x, int y);
    void RectTextColor_MouseUp(fw::RectControl &sender, int x, int y);

    // Timers (TextBox.cpp; the repaint timer in TextBoxPreview.cpp).
    void TimerMonitorClickOutside_Action(fw::Timer &sender);
    void TimerShowMeMouseUp_Action(fw::Timer &sender);
    void TimerHideEditor_Action(fw::Timer &sender);
    void TimerInvalidate_Action(fw::Timer &sender);

    void HideEditor();
    void ShowEditor();
    // Called with False when the editor opens and with True when it has closed; a hook.
    virtual void ControlsVisible(bool visible);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Close() override;

private:
    void BindHandlers();
    void TimerFollowMouse_Action(fw::Timer &sender);

    // What a change of the text passes on (TextBoxStyling.cpp): the overlay text canvas
    // rendered again, and the text copied into the main window's render area; both only when
    // the main window is open.
    void ReRender();
    void RtfCopy();
    void SizeDisplay();
    void ToggleStyle(fw::BevelButton &button, bool (fw::TextArea::*reads)() const, void (fw::TextArea::*sets)(bool));
    void ShowToolRow(bool visible);
    // Repaints the preview; its paint takes the snapshot of the text.
    void RepaintShowMe();
    void HideTextAreaAfterPaint_Action(fw::Timer &sender);

    bool MouseClickDown = false;
    int64_t MouseDownX = 0, MouseDownY = 0;
    bool MoveMe = false;
    std::shared_ptr<fw::Timer> TimerFollowMouse;
    int64_t mAlpha = 0;
    QColor mTextColor = QColor(0, 0, 0);

    // The paint of the preview hides the text area after it has drawn, never inside the paint.
    std::shared_ptr<fw::Timer> hideTextAreaAfterPaint_;
    // Set while the Alpha setter selects the last character: it passes the change on once, at its end.
    bool recolouring_ = false;
    int passOnHolds_ = 0;
};
