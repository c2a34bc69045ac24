#pragma once
// A window with one control of every kind the layout control knows, plus what it must pass
// over or take by a more general rule: a timer, a canvas and a popup menu of our own classes, a
// control set, a control of our own derived straight from RectControl, and a hidden, disabled
// button. The layout control itself sits on it as "Scalewise1".
#include "scalewise/Scalewise.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/PopupMenu.h"
#include "framework/controls/Window.h"

class OwnCanvas : public fw::Canvas {};
class OwnPopupMenu : public fw::PopupMenu {};
class OwnControl : public fw::RectControl {
public:
    OwnControl();
};

class EveryKindWindow : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("EveryKindWindow"); }

    static constexpr int DesignWidth = 640;
    static constexpr int DesignHeight = 420;

    Scalewise *Scalewise1() const { return Find<Scalewise>(QStringLiteral("Scalewise1")); }
    fw::PictureRef wellPicture, canvasPicture, iconPicture;

protected:
    void Layout() override;
    void CreateControls() override;
};
