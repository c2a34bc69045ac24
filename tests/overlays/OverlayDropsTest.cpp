// Photos dropped on the text canvas, which lies over the preview, reach the preview.
#include "framework/controls/Canvas.h"
#include "overlays/PicBox.h"
#include "overlays/TextCanvas.h"
#include "tests/overlays/OverlayFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QImage>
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

// A drag that offers a picture's data and its file alike: the box takes the data, as it takes
// data first; the file stays where it is and the logo stays as it was. The box's own event
// still sees both.
TEST_F(OverlayDrops, TheLogoBoxTakesPictureDataFirstAlsoWhenTheDragOffersTheFile)
{
    auto *logoBox = AddBox<PicBox>("PicBox1", 20, 20, 100, 100);
    fw::DragItem seen;
    logoBox->DropObject = [&](fw::RectControl &, fw::DragItem &item, int) { seen = item; };
    const QString drops = FreshDataFolder() + "/drops";
    QDir().mkpath(drops);
    QImage picture(30, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(drops + "/logo.png"));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(drops + "/logo.png")});
    data.setImageData(picture);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(logoBox->Widget(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(logoBox->Widget(), &drop);
    QCoreApplication::processEvents();

    EXPECT_EQ(seen.FilePaths, QStringList{drops + "/logo.png"});
    EXPECT_TRUE(seen.HasPicture);
    ASSERT_NE(logoBox->Image, nullptr);
    EXPECT_EQ(logoBox->Image->Width(), 30);
    EXPECT_TRUE(logoBox->imagePath.endsWith(".png"));
    EXPECT_FALSE(Module1::Diko->HasKey(PicBox::LogoKey()));
    EXPECT_TRUE(dropped.isEmpty());
}
