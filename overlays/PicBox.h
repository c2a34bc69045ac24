#pragma once
// The logo box over the preview. Dropping a picture file on it makes that picture the logo and
// keeps a copy in the logo store (the program's folder, which also holds the settings file);
// it shows the logo fitted at its upper left, moves and resizes by dragging (followed from a
// 20 ms timer), removes the logo through its "×" mark, and offers white solid or white
// transparent in its context menu.
#include "framework/controls/Canvas.h"
#include "framework/controls/Menu.h"
#include "framework/controls/Timer.h"
#include "framework/pictures/Picture.h"

#include <QString>
#include <cstdint>
#include <memory>

class PicBox : public fw::Canvas {
public:
    // The settings entry of the logo file: the same for every box, whatever its name.
    static QString LogoKey();
    // Width and height never go below the handle's size, so the box can always be grabbed.
    static constexpr int MinimumSide = 10;
    static constexpr int HandleSize = 10;
    // The "×" mark's zone at the upper right: Width - 12 <= x <= Width, 0 <= y <= 12.
    static constexpr int CloseMarkSize = 12;
    static constexpr double CloseMarkTextSize = 18;

    PicBox();
    ~PicBox() override;

    // Picture data (not a file) last dropped on the box; kept as a PNG file, never drawn.
    fw::PictureRef Image;
    int64_t Transparence = 0;
    bool noDropNoFrame = false;
    bool CloseButton = false;
    // Declared for the design; no behaviour of the box uses them.
    int64_t marginLeft = 30, marginRight = 30, marginTop = 24, marginBottom = 59;
    bool Invisible = false;
    // Shell path of the PNG file saved from the last dropped picture data.
    QString imagePath;
    bool CloseButtonClicked = false;
    // The logo as the box last painted it; nil while it has painted none.
    fw::PictureRef DisplayPic;

    void Event_Open() override;
    void Event_DropObject(fw::DragItem &obj, int action) override;
    void Event_Paint(fw::Graphics &g, const std::vector<QRect> &areas) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_ConstructContextualMenu(fw::MenuItem &base, int x, int y) override;
    bool Event_ContextualMenuAction(fw::MenuItem &hitItem) override;
    void Event_Close() override;
    void Event_MouseMove(int x, int y) override;
    void TimerFollowMouse_Action(fw::Timer &sender);
    void TimerDetectMouseDown_Action(fw::Timer &sender);

private:
    bool InCloseMark(int x, int y) const;
    bool OnHandle(int x, int y) const;
    // A drag from a press at (x, y) of the box.
    void StartDrag(bool move, int x, int y);
    // Moves or resizes the box by the pointer's way from the last step; false when it has none.
    bool Step(const QPoint &pointer, bool square);
    void ResizeStep(int64_t dx, int64_t dy, bool square);
    void RefitStoredLogo();
    void RemoveLogo();
    void TakeLogoFile(const QString &path);
    void TakePictureData(const fw::DragItem &obj);
    void CloseItself();

    // The logo and its white mode live on the main window; a box on another window keeps them
    // itself, the logo shown as opened.
    fw::PictureRef Logo() const;
    void SetLogo(fw::PictureRef logo);
    int64_t WhiteMode() const;
    void SetWhiteMode(int64_t mode);

    int64_t MouseDownX = 0, MouseDownY = 0;
    bool MouseClickDown = false;
    std::unique_ptr<fw::Timer> TimerFollowMouse;
    bool MoveMe = false;
    std::unique_ptr<fw::Timer> TimerDetectMouseDown;

    fw::PictureRef ownLogo_;
    int64_t ownWhiteMode_ = 0;
    bool closed_ = false;
};
