/*
 * Colours the box behind the text through the widget's palette, keeping its other colours.
 */
#include "framework/controls/TextEdit.h"

#include <QWidget>

namespace fw {

void TextEdit::SetBackColor(const QColor &color)
{
    if (!Widget())
        return;
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Base, color);
    Widget()->setPalette(palette);
}

} // namespace fw
