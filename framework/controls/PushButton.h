#pragma once
// A push button. The window's default button answers Return and keypad Enter, its cancel
// button Escape, unless the focused control takes the key itself (a text area takes Return).
#include "framework/controls/Control.h"

class QPushButton;
class QShortcut;

namespace fw {

class PushButton : public RectControl {
public:
    PushButton();

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel);

    // The frame's style; layouts give styles without a fixed height (1, 4, 6) a height of their own.
    enum class ButtonFrameStyle {
        Push = 0,
        Gradient = 1,
        Rounded = 2,
        Recessed = 3,
        Textured = 4,
        Round = 5,
        Bevel = 6
    };
    ButtonFrameStyle ButtonStyle() const { return buttonStyle_; }
    void SetButtonStyle(ButtonFrameStyle style);

    // Presses the button from code: its Action runs before Push returns.
    void Push();

    std::function<void(PushButton &)> Action;
    virtual void Event_Action()
    {
        if (Action)
            Action(*this);
    }

private:
    QPushButton *View() const;
    void UpdateShortcuts();

    QString caption_;
    bool default_ = false;
    bool cancel_ = false;
    ButtonFrameStyle buttonStyle_ = ButtonFrameStyle::Push;
    std::vector<QPointer<QShortcut>> shortcuts_;
};

} // namespace fw
