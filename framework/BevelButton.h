#pragma once
// A bevel button: a square-edged button with a caption; here only its plain push behaviour
// (no toggle, no menu, no icon).
#include "framework/Control.h"

class QToolButton;

namespace fw {

class BevelButton : public RectControl {
public:
    BevelButton();

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    void SetAcceptFocus(bool accept);

    void Push();

    std::function<void(BevelButton &)> Action;
    virtual void Event_Action() { if (Action) Action(*this); }

private:
    QToolButton *View() const;
    QString caption_;
};

} // namespace fw
