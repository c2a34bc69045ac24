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
    std::vector<QPointer<QShortcut>> shortcuts_;
};

} // namespace fw
