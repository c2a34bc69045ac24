/*
 * Sets up a framed QFrame filled with black.
 */
#include "framework/controls/MoviePlayer.h"

#include <QFrame>

namespace fw {

MoviePlayer::MoviePlayer() : RectControl(new QFrame)
{
    auto *area = static_cast<QFrame *>(Widget());
    area->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, Qt::black);
    area->setPalette(palette);
    // Without this the palette's Window colour would not be painted behind the frame's contents.
    area->setAutoFillBackground(true);
}

} // namespace fw
