#pragma once
// A group box: a frame with a caption around other controls (which name it as their parent).
#include "framework/controls/Control.h"

class QGroupBox;

namespace fw {

class GroupBox : public RectControl {
public:
    GroupBox();

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);

private:
    QGroupBox *View() const;
    QString caption_;
};

} // namespace fw
