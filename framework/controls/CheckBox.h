#pragma once
// A check box; Action follows every change of its state, by the user or by code.
#include "framework/controls/Control.h"

class QCheckBox;

namespace fw {

class CheckBox : public RectControl {
public:
    CheckBox();

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    // Ticked.
    bool Value() const;
    void SetValue(bool ticked);

    std::function<void(CheckBox &)> Action;
    virtual void Event_Action()
    {
        if (Action)
            Action(*this);
    }

private:
    QCheckBox *View() const;
    QString caption_;
};

} // namespace fw
