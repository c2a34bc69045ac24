// Photos dropped on the text canvas, which lies over the preview, reach the preview.
#include "framework/controls/Canvas.h"
#include "overlays/PicBox.h"
#include "overlays/TextCanvas.h"
#include "tests/overlays/OverlayFixture.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

class OverlayDrops : public OverlayFixture {
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        preview = window->Add(std::make_shared<fw::Canvas>(), "CvsPreview");
        preview->SetBounds(112, 200, 530, 530);
        preview->AcceptFileDrop(FileTypes1::All());
        preview->DropObject = [this](fw::RectControl &, fw::DragItem &item, int) { dropped << item.FilePaths; };
        canvas = AddBox<TextCanvas>("CvsWatermark", 167, 391, 420, 147);
    }

    // A drag of the files entering the widget at point, then dropped there: whether it was taken.
    static bool DragAndDrop(QWidget *widget, QPoint point, const QStringList &paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &drop);
        return drop.isAccepted();
    }

    fw::Canvas *preview = nullptr;
    TextCanvas *canvas = nullptr;
    QStringList dropped;
};

} // namespace

TEST_F(OverlayDrops, PhotosDroppedOnTheTextCanvasGoToThePreviewBeneath)
{
    EXPECT_TRUE(DragAndDrop(canvas->Widget(), {20, 30}, {"/photos/a.jpg", "/photos/b.png"}));
    EXPECT_EQ(dropped, (QStringList{"/photos/a.jpg", "/photos/b.png"}));
}

TEST_F(OverlayDrops, WhatThePreviewRefusesOrWhereNoPreviewLiesIsRefused)
{
    EXPECT_FALSE(DragAndDrop(canvas->Widget(), {20, 30}, {"/notes/a.txt"}));
    canvas->SetLeft(0); // its left part now lies beside the preview
    EXPECT_FALSE(DragAndDrop(canvas->Widget(), {20, 30}, {"/photos/a.jpg"}));
    EXPECT_TRUE(dropped.isEmpty());
}

TEST_F(OverlayDrops, ALogoBoxOverTheCanvasPassesOnWhatItDoesNotTake)
{
    auto *logoBox = AddBox<PicBox>("PicBox1", 180, 400, 100, 100);
    EXPECT_FALSE(DragAndDrop(logoBox->Widget(), {50, 50}, {"/notes/a.txt"}));
    EXPECT_TRUE(dropped.isEmpty());
    EXPECT_FALSE(Module1::Diko->HasKey(PicBox::LogoKey()));
}
