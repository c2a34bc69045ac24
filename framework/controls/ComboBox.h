#pragma once
// A combo box: a popup menu whose shown text can also be typed.
#include "framework/controls/PopupMenu.h"

namespace fw {

class ComboBox : public PopupMenu {
public:
    ComboBox();

    // The shown or typed text.
    void SetText(const QString &text);
};

} // namespace fw
