#pragma once
// A bevel button: a square-edged button with a caption and an optional icon beside it; here only
// its plain push behaviour (no toggle, no menu).
#include "framework/controls/Control.h"
#include "framework/pictures/Picture.h"

class QToolButton;

namespace fw {

class BevelButton : public RectControl {
public:
    BevelButton();

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    void SetAcceptFocus(bool accept);
    // Nil for none. The button shows the picture as it was when set.
    PictureRef Icon() const { return icon_; }
    void SetIcon(PictureRef picture);

    void Push();

    // The background colour shows only while HasBackColor is on; off, the button looks as usual.
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor &color);
    bool HasBackColor() const { return hasBackColor_; }
    void SetHasBackColor(bool on);

    std::function<void(BevelButton &)> Action;
    virtual void Event_Action()
    {
        if (Action)
            Action(*this);
    }

private:
    QToolButton *View() const;
    void ApplyBackColor();
    QString caption_;
    PictureRef icon_;
    QColor backColor_ = Qt::white;
    bool hasBackColor_ = false;
};

} // namespace fw
