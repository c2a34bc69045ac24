#pragma once
// A radio button. Radio buttons with the same enclosing widget form one group: selecting one
// deselects the others. A control set is several of them registered under one name with
// their indexes; they share their handlers and tell themselves apart by Index().
#include "framework/controls/Control.h"

class QRadioButton;

namespace fw {

class RadioButton : public RectControl {
public:
    RadioButton();

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    // Selected.
    bool Value() const;
    void SetValue(bool selected);

    // Raised whenever the button becomes selected, by the user or by code.
    std::function<void(RadioButton &)> Action;
    virtual void Event_Action()
    {
        if (Action)
            Action(*this);
    }

private:
    QRadioButton *View() const;
    QString caption_;
};

} // namespace fw
