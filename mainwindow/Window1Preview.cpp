// The preview's set-up, the help icon and the cursors over what the mouse works with.
#include "mainwindow/Window1.h"

#include "mainwindow/BatchPipeline.h"

#include "app/FileTypes1.h"
#include "help/Manual.h"

void Window1::CvsPreview_Open(fw::Canvas &sender)
{
    sender.SetHelpTag(QString());
    sender.AcceptFileDrop(FileTypes1::All());
}

// The preview shows its backdrop, the picture the batch last placed; it draws nothing more.
void Window1::CvsPreview_Paint(fw::Canvas &sender, fw::Graphics &g, const std::vector<QRect> &)
{
    if (!sender.Backdrop()) {
        g.DrawingColor = QColor(230, 230, 230);
        g.FillRect(0, 0, sender.Width(), sender.Height());
    }
    g.DrawingColor = QColor(179, 179, 179);
    g.DrawRect(0, 0, g.Width(), g.Height());
}

void Window1::CvsPreview_DragEnter(fw::RectControl &, fw::DragItem &item, int) { BatchPipeline(*this).Expect(item); }

void Window1::CvsPreview_DropObject(fw::RectControl &, fw::DragItem &item, int) { BatchPipeline(*this).Run(item); }

void Window1::CvsPreview_DropAfterClose(fw::RectControl &, fw::DragItem &item, int)
{
    BatchPipeline::RunForOpenWindow({item.Files()});
}

void Window1::CvsWatermark_MouseEnter(fw::RectControl &sender) { sender.SetCursor(fw::MouseCursor::Hand); }
void Window1::CvsWatermark_MouseExit(fw::RectControl &sender) { sender.SetCursor(fw::MouseCursor::Standard); }
void Window1::PicBox1_MouseEnter(fw::RectControl &sender) { sender.SetCursor(fw::MouseCursor::Hand); }
void Window1::PicBox1_MouseExit(fw::RectControl &sender) { sender.SetCursor(fw::MouseCursor::Standard); }
void Window1::CvsManual_MouseEnter(fw::RectControl &sender) { sender.SetCursor(fw::MouseCursor::Finger); }
void Window1::CvsManual_MouseExit(fw::RectControl &sender) { sender.SetCursor(fw::MouseCursor::Standard); }

// Taking the press is what brings the release here.
bool Window1::CvsManual_MouseDown(fw::RectControl &, int, int) { return true; }

void Window1::CvsManual_MouseUp(fw::RectControl &sender, int x, int y)
{
    // Both edges count as inside.
    if (x >= 0 && x <= sender.Width() && y >= 0 && y <= sender.Height())
        Manual::Instance()->Show();
}
