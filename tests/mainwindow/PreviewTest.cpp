// The preview's drop set-up, what a drag over it readies, the help icon, the cursors and "Reset
// boxes position".
#include "app/ExifToolSession.h"
#include "app/Module1.h"
#include "app/Pathery.h"
#include "framework/controls/Application.h"
#include "framework/core/Bundle.h"
#include "framework/core/Text.h"
#include "help/Manual.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/ExifToolStandIn.h"
#include "tests/support/ThreadCount.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

using Preview = MainWindowFixture;

bool HelpIsOpen()
{
    for (const auto &window : fw::Window::LiveWindows())
        if (std::dynamic_pointer_cast<Manual>(window))
            return true;
    return false;
}

// Files of ours in the temporary folder (the warm-up's picture, the tool's backup of it).
QStringList OurTemporaryFiles()
{
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral(".atomic-%1-*").arg(QCoreApplication::applicationPid())},
                   QDir::Files | QDir::Hidden);
}

// The program with an ExifTool stand-in of the test's own.
class PreviewDrag : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fw::Bundle::SetResourcePathProvider([path = resources.path()] { return path; });
        Pathery::Forget();
    }
    void TearDown() override
    {
        ExifToolSession::EndShared();
        fw::Bundle::SetResourcePathProvider(nullptr);
        Pathery::Forget();
        MainWindowFixture::TearDown();
    }
    QTemporaryDir resources, records;
};

} // namespace

TEST_F(Preview, ThePreviewAcceptsDroppedPictureFilesInAnyLetterCase)
{
    auto w = Open();
    fw::Canvas &preview = *w->CvsPreview();
    EXPECT_TRUE(preview.Widget()->acceptDrops());
    EXPECT_EQ(preview.HelpTag(), "");
    for (const char *name : {"/p/a.jpg", "/p/b.JPEG", "/p/c.Png", "/p/d.gif", "/p/e.TIF", "/p/f.tiff", "/p/g.bmp"})
        EXPECT_TRUE(preview.AcceptsFile(name)) << name;
    for (const char *name : {"/p/a.txt", "/p/b.webp", "/p/noextension", "/p/c.jpg.txt"})
        EXPECT_FALSE(preview.AcceptsFile(name)) << name;
}

TEST_F(Preview, ReleasingOnTheHelpIconOpensTheHelpWindowEdgesIncluded)
{
    struct Case {
        QPoint release;
        bool opens;
    };
    const Case cases[] = {{{20, 20}, true}, {{41, 41}, true}, {{0, 0}, true}, {{42, 20}, false}, {{20, -1}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.x() << "," << c.release.y());
        auto w = Open();
        QWidget *icon = w->CvsManual()->Widget();
        QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseRelease(icon, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(HelpIsOpen(), c.opens);
        TearDown();
        SetUp();
    }
}

TEST_F(Preview, TheCursorShowsWhatTheMouseCanDo)
{
    auto w = Open();
    fw::Canvas &icon = *w->CvsManual();
    w->CvsManual_MouseEnter(icon);
    EXPECT_EQ(icon.Widget()->cursor().shape(), Qt::PointingHandCursor);
    w->CvsManual_MouseExit(icon);
    EXPECT_EQ(icon.Widget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Preview, ResetBoxesPositionAsksFirstAndMovesOnlyOnReset)
{
    auto w = Open();
    auto *logoBox = w->PicBox1();
    auto *textCanvas = w->CvsWatermark();
    logoBox->SetBounds(500, 600, 120, 90);
    textCanvas->SetBounds(-300, 20, 300, 105);

    dialogs->answer = 1; // Cancel
    EXPECT_TRUE(w->ResetControlsPosition_Action());
    EXPECT_EQ(logoBox->Left(), 500);
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_EQ(dialogs->messages[0], "Do you want to reset boxes position the way they were at first launch?");
    EXPECT_EQ(dialogs->explanations[0], "This is useful if you moved boxes out of the window. ");

    dialogs->answer = 0; // Reset
    EXPECT_TRUE(w->ResetControlsPosition_Action());
    EXPECT_EQ(QRect(logoBox->Left(), logoBox->Top(), logoBox->Width(), logoBox->Height()), QRect(34, 38, 120, 90));
    EXPECT_EQ(QRect(textCanvas->Left(), textCanvas->Top(), textCanvas->Width(), textCanvas->Height()),
              QRect(167, 391, 300, 105));
}

// A drag of pictures that will be stamped readies ExifTool only once the drag has been answered
// (the source lets a quick release drop only after the answer), and its warm-up, answered, leaves
// nothing in the temporary folder though no picture is dropped.
TEST_F(PreviewDrag, ADragReadiesTheToolAfterItsAnswerAndTheWarmUpLeavesNothing)
{
    // Like the tool, it keeps a backup of the file at the first command on it.
    WriteExifToolStandIn(resources.filePath("exiftool"), records.path(),
                         "[ \"$count\" -eq 2 ] && [ ! -e \"${last}_original\" ] && cp \"$last\" \"${last}_original\"");
    auto w = Open();
    Module1::Diko->SetValue("FileInfo", fw::EncodeHex("(c) Ada"));
    const QString photo = MakeFolder("in") + "/a.jpg";
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(photo));
    const int threads = ThreadCount();

    QWidget *preview = w->CvsPreview()->Widget();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(photo)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(ThreadCount(), threads) << "the tool was readied before the drag was answered";
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(preview, &leave);
    fw::Application::Instance().DoEvents();

    // The warm-up's marks, its second command, are the last thing the tool is sent.
    QElapsedTimer waited;
    waited.start();
    while (!(QFile::exists(records.filePath("run1")) && OurTemporaryFiles().isEmpty()) && waited.elapsed() < 20000)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(records.filePath("run1"))) << "no warm-up";
    EXPECT_EQ(OurTemporaryFiles(), QStringList());
}
