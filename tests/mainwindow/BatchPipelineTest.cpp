/*
 * Drops picture files on the main window's preview and checks what the batch leaves behind: files
 * in the save folder, lines in the captured log, the picture on the preview and the messages
 * shown. The fixture supplies the window, the source folder `in` and the save folder `out`; a test
 * sets its options on the window's controls or in `Module1::Diko` before it drops. The placement
 * tests work out the preview's scale by hand and then look at pixels of the written file. Some
 * tests post events, defer a call or run a timer, so that something happens while the batch runs
 * its events.
 */
#include "mainwindow/BatchPipeline.h"
#include "app/Module1.h"
#include "app/startup/App.h"
#include "framework/core/Process.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/text/StyledText.h"
#include "mainwindow/OutputWriting.h"
#include "tests/mainwindow/BatchFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QProcess>
#include <QTimer>
#include <map>

namespace {
class BatchPipelineTest : public BatchFixture {
protected:
    // A white source of the size; a red 50 x 50 logo shown in the logo box at logoBox; "WWWW",
    // black at size 40, in the text canvas at textBox.
    QString WhiteSourceWithTextAndLogo(QSize size, QRect logoBox, QRect textBox)
    {
        QImage white(size, QImage::Format_RGB32);
        white.fill(Qt::white);
        const QString source = in + "/white.png";
        // EXPECT, not ASSERT, throughout this helper: an ASSERT macro returns without a value,
        // which does not compile in a function that returns a QString. A failed step therefore
        // still lets the test go on.
        EXPECT_TRUE(white.save(source));

        QImage red(50, 50, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        const QString logoFile = in + "/logo.png";
        EXPECT_TRUE(red.save(logoFile));
        fw::DragItem logoDrop;
        logoDrop.FilePaths = {logoFile};
        // The logo enters through the box's own drop handler. The checks on the messages and on
        // `DisplayPic` below tell a logo that never loaded from one that is drawn in the wrong
        // place.
        window->PicBox1()->Event_DropObject(logoDrop, 0);
        window->PicBox1()->SetBounds(logoBox.x(), logoBox.y(), logoBox.width(), logoBox.height());
        window->PicBox1()->Snapshot(); // the box paints the logo it shows
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("|").toStdString();
        EXPECT_NE(window->PicBox1()->DisplayPic, nullptr);

        fw::TextArea &text = *window->TextBox1()->TextArea1();
        text.SetStyledText(fw::StyledText("WWWW", fw::TextStyle{.Size = 40, .TextColor = QColor(0, 0, 0)}));
        window->CvsWatermark()->SetBounds(textBox.x(), textBox.y(), textBox.width(), textBox.height());
        return source;
    }
};
} // namespace

TEST_F(BatchPipelineTest, SameAsOriginalWritesEachPictureUnderItsNameAndFormat)
{
    // The names run from a to g, so the expected list is the same in drop order and in name order.
    // The suffixes mix upper and lower case because the written name must keep the source's
    // spelling.
    const QStringList names{"a.jpg", "b.PNG", "c.gif", "d.tif", "e.bmp", "f.tiff", "g.TIF"};
    QStringList paths;
    for (const QString &name : names)
        paths << MakePicture(name, 64, 48, QFileInfo(name).suffix().toLower() == "jpg" ? "jpeg" : QByteArray());
    Drop(paths);
    EXPECT_EQ(Written(), (QStringList{"a.jpg", "b.PNG", "c.gif", "d.tif", "e.bmp", "f.tiff", "g.TIF"}));
    // Matched to `names` by index, so both lists must grow together. Spelling does not change the
    // format: d.tif, f.tiff and g.TIF all hold TIFF.
    const QByteArray formats[] = {"jpeg", "png", "gif", "tiff", "bmp", "tiff", "tiff"};
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(FormatOf(out + "/" + names[i]), formats[i]) << names[i].toStdString();
        EXPECT_EQ(SizeOf(out + "/" + names[i]), QSize(64, 48)) << names[i].toStdString();
    }
    const QStringList log = fw::System::TakeLogCapture();
    EXPECT_TRUE(log.contains("--->tif " + out + "/d.tif"));
    EXPECT_TRUE(log.contains("--->TIF " + out + "/g.TIF"));
    // `filter` looks for a case-sensitive substring, so this covers the whole log: no line has the
    // four-letter form, although f.tiff was written.
    EXPECT_FALSE(log.filter("--->tiff").size());
    EXPECT_TRUE(log.contains("savedGif : True"));
    // The preview shows the last picture, centred.
    ASSERT_NE(window->p, nullptr);
    EXPECT_EQ(window->CvsPreview()->Backdrop(), window->p);
    // The preview's picture has the preview's width, not the 64 of the source.
    EXPECT_EQ(window->p->Width(), 530);
}

TEST_F(BatchPipelineTest, AChosenFormatChangesTheNameBeforeTheFirstDot)
{
    struct Case {
        int option;
        const char *source;
        const char *target;
        const char *format;
    };
    // The third row pins where the name is cut: holiday.sea.png becomes holiday.jpeg, while a cut
    // at the last dot would give holiday.sea.jpeg.
    const Case cases[] = {
        {1, "one.png", "one.bmp", "bmp"},
        {2, "two.png", "two.gif", "gif"},
        {3, "holiday.sea.png", "holiday.jpeg", "jpeg"},
        {4, "four.bmp", "four.png", "png"},
        {5, "five.png", "five.tiff", "tiff"},
    };
    for (const Case &c : cases) {
        // Emptied for each case, so that `Written()` lists this case's file alone and not those of
        // earlier rows.
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        ChooseFormat(c.option);
        Drop({MakePicture(c.source, 30, 20)});
        EXPECT_EQ(Written(), QStringList{c.target}) << c.source;
        EXPECT_EQ(FormatOf(out + "/" + c.target), QByteArray(c.format)) << c.source;
    }
    EXPECT_TRUE(fw::System::TakeLogCapture().contains("--->tif " + out + "/five.tiff"));
}

TEST_F(BatchPipelineTest, OutputSizeFollowsTheSizeFields)
{
    const QString source = MakePicture("wide.png", 1000, 500);
    Drop({source});
    EXPECT_EQ(SizeOf(out + "/wide.png"), QSize(1000, 500));
    // Preview fit 530 x 265, centred 132.5 down.
    EXPECT_EQ(window->p->Height(), 530);

    // With the box unticked the two fields set the limits, and the picture keeps its proportions
    // within them: 1000 x 500 into 400 x 400 is scaled by 0.4 to 400 x 200.
    window->CkbxSize()->SetValue(false);
    window->TfWidth()->SetText("400");
    window->TfHeight()->SetText("400");
    Drop({source});
    EXPECT_EQ(SizeOf(out + "/wide.png"), QSize(400, 200));

    // An emptied field keeps the source's size on that side.
    window->TfHeight()->SetText("");
    window->TfWidth()->SetText("500");
    Drop({source});
    // The empty height counts as the source's 500, so the limits are 500 x 500 and the width
    // decides: a factor of 0.5 gives 500 x 250.
    EXPECT_EQ(SizeOf(out + "/wide.png"), QSize(500, 250));
}

TEST_F(BatchPipelineTest, ExtensionFilter)
{
    struct Case {
        const char *name;
        bool passes;
    };
    // The less obvious rows: case is ignored, the fragments "jpe" and "if" pass, and a bare "gif"
    // without a dot passes as well, while "photo" and the empty extension of "a." do not.
    const Case cases[] = {{"a.JPG", true},   {"a.Tif", true},  {"a.jpe", true},  {"a.if", true},
                          {"a.jfif", false}, {"a.jfx", false}, {"a.dib", false}, {"gif", true},
                          {"photo", false},  {"a.", false},    {"a.txt", false}};
    for (const Case &c : cases)
        EXPECT_EQ(BatchPipeline::PassesExtensionFilter(c.name), c.passes) << c.name;
}

TEST_F(BatchPipelineTest, AnAcceptedExtensionWithoutAWriterWritesNothingAndGoesOn)
{
    // The content is real JPEG and the filter lets .jpe through, so the file is left out for want
    // of a writer for that name, not because it cannot be read.
    const QString jpe = MakePicture("x.jpe", 20, 20, "jpeg");
    const QString png = MakePicture("y.png", 20, 20);
    Drop({jpe, png});
    EXPECT_EQ(Written(), QStringList{"y.png"});
}

TEST_F(BatchPipelineTest, AFileFromTheSaveFolderStopsTheBatch)
{
    QStringList paths;
    for (int i = 1; i <= 5; ++i)
        paths << MakePicture(QString("p%1.png").arg(i), 20, 20);
    // The p3.png expected below is this copy, placed before the drop, not a result of the batch.
    // So the batch wrote p1 and p2, stopped at the third path and never came to p4 and p5.
    QFile::copy(paths[2], out + "/p3.png");
    paths[2] = out + "/p3.png";
    Drop(paths);
    EXPECT_EQ(Written(), (QStringList{"p1.png", "p2.png", "p3.png"}));
    EXPECT_EQ(dialogs->messages, QStringList{BatchPipeline::SameFolderMessage()});
}

TEST_F(BatchPipelineTest, TheSaveFolderReachedThroughALinkIsTheSameFolder)
{
    const QString source = MakePicture("s.png", 20, 20);
    // Read in a lambda called on the spot, so the file is closed again before the drop. A result
    // named s.png in this folder would land on the source itself, which the comparison at the end
    // would show.
    const QByteArray before = [&] {
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QString link = MakeFolder("links") + "/to-in";
    ASSERT_TRUE(QFile::link(in, link));
    // The path goes through the link and doubles back with "..", so as text it does not match
    // `in`; the two folders have to be compared by where they lead.
    Module1::Diko->SetValue("savePath", link + "/../to-in/");
    Drop({source});
    EXPECT_EQ(dialogs->messages, QStringList{BatchPipeline::SameFolderMessage()});
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(BatchPipelineTest, PrepareOnlyComposesButWritesNothing)
{
    window->CkbxPrepareOnly()->SetValue(true);
    Drop({MakePicture("a.png", 40, 20), MakePicture("b.png", 20, 40)});
    EXPECT_TRUE(Written().isEmpty());
    ASSERT_NE(window->CvsPreview()->Backdrop(), nullptr);
    // The last picture, 20 x 40, fitted to 265 x 530 and centred.
    const QImage shown = window->p->Image();
    // At 265 wide the last picture covers x from 132.5 to 397.5, so x = 10 is clear margin and x =
    // 265 is picture. The first one, 40 x 20, would fill the whole width and make x = 10 opaque,
    // so this also tells which of the two is shown.
    EXPECT_EQ(qAlpha(shown.pixel(10, 265)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(265, 265)), 255);
}

TEST_F(BatchPipelineTest, ExifOrientationIsApplied)
{
    const QString source = MakePicture("turned.jpg", 40, 20, "jpeg");
    // Orientation 6 means a quarter turn, so width and height change places. `-n` makes the tool
    // take 6 as the raw number, and `-overwrite_original` keeps it from leaving a backup copy
    // beside the source.
    QProcess::execute("/usr/bin/exiftool", {"-q", "-overwrite_original", "-n", "-Orientation=6", source});
    Drop({source});
    EXPECT_EQ(SizeOf(out + "/turned.jpg"), QSize(20, 40));
}

TEST_F(BatchPipelineTest, JpegAndTiffResultsAreStampedOthersAreNot)
{
    Module1::Diko->SetValue("FileInfo", fw::EncodeHex(QStringLiteral("\u00A9 2026 Ada \"Studio\"").toUtf8()));
    Drop({MakePicture("s.jpg", 20, 20, "jpeg"), MakePicture("t.tif", 20, 20), MakePicture("u.png", 20, 20)});
    auto copyright = [&](const QString &name) {
        QProcess tool;
        tool.start("/usr/bin/exiftool", {"-s3", "-Copyright", out + "/" + name});
        tool.waitForFinished();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(copyright("s.jpg"), QStringLiteral("\u00A9 2026 Ada \"Studio\""));
    EXPECT_EQ(copyright("t.tif"), QStringLiteral("\u00A9 2026 Ada \"Studio\""));
    EXPECT_EQ(copyright("u.png"), "");
    // Also shows that stamping leaves no extra file in the save folder.
    EXPECT_EQ(Written(), (QStringList{"s.jpg", "t.tif", "u.png"}));
}

TEST_F(BatchPipelineTest, ADropDuringThePumpIsWrittenAfterTheBatchsOwnPictures)
{
    // TIFF, because each TIFF written logs a "--->tif" line with its path; the order of those
    // lines is the order of writing.
    ChooseFormat(5);
    const QString a1 = MakePicture("a1.png", 20, 20), a2 = MakePicture("a2.png", 20, 20);
    const QString b1 = MakePicture("b1.png", 20, 20);
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(b1)});
    QWidget *preview = window->CvsPreview()->Widget();
    // Delivered by the outer batch's pump before a1 is written.
    QCoreApplication::postEvent(preview, new QDragEnterEvent(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, {}));
    QCoreApplication::postEvent(preview, new QDropEvent(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, {}));
    fw::DragItem outer;
    outer.FilePaths = {a1, a2};
    // The handler is called directly, with no event loop between posting and this call, so the two
    // events are still queued when the batch starts.
    window->CvsPreview_DropObject(*window->CvsPreview(), outer, 0);
    const QStringList order = fw::System::TakeLogCapture().filter("--->tif");
    EXPECT_EQ(order, (QStringList{"--->tif " + out + "/a1.tiff", "--->tif " + out + "/a2.tiff",
                                  "--->tif " + out + "/b1.tiff"}));
    // Qt deletes posted events itself but not the mime data they point to, so it is freed here,
    // once the batch has handled the drop.
    delete data;
}

TEST_F(BatchPipelineTest, AWindowClosedDuringThePumpEndsTheBatchCleanly)
{
    const QString a1 = MakePicture("a1.png", 20, 20), a2 = MakePicture("a2.png", 20, 20);
    App::Instance().Defer([] { Window1::Instance()->Close(); });
    fw::DragItem item;
    item.FilePaths = {a1, a2};
    // The deferred close runs when the batch first handles events, before a1 is written. The
    // fixture's shared pointer keeps the window object alive, so it can still be asked whether it
    // is open.
    window->CvsPreview_DropObject(*window->CvsPreview(), item, 0);
    EXPECT_TRUE(Written().isEmpty());
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(BatchPipelineTest, NoSaveFolderAsksForOneFirst)
{
    Module1::Diko->Remove("savePath");
    const QString chosen = MakeFolder("picked");
    folderAnswers.push_back(std::make_shared<fw::FolderItem>(chosen));
    Drop({MakePicture("a.png", 20, 20)});
    EXPECT_EQ(folderAsked, 1);
    // Results go into a "watermarked" folder inside the chosen one, not into the chosen folder
    // itself.
    EXPECT_TRUE(QFileInfo::exists(chosen + "/watermarked/a.png"));
}

TEST_F(BatchPipelineTest, TheTextAndTheLogoLandWhereTheirBoxesStandOverThePicture)
{
    // A white 1000 x 500 source: shown 530 x 265, 132.5 down; scale (1000 + 500) / 795. The text
    // canvas's left edge on the picture's, 0 down.
    const QString source = WhiteSourceWithTextAndLogo({1000, 500}, {150, 350, 100, 100}, {112, 332, 420, 147});
    Drop({source});

    const double scale = 1500.0 / 795.0;
    // The local `out` hides the fixture's folder path, hence `this->out`.
    const QImage out(QDir(this->out).filePath("white.png"));
    ASSERT_EQ(out.size(), QSize(1000, 500));
    auto countIn = [&](QRect area, auto test) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(out.pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto dark = [](QRgb p) { return qGray(p) < 100; };
    auto isRed = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; };
    // The text from (0, 0) over 420 x 147 times the scale; nothing dark elsewhere.
    const QRect textArea(0, 0, int(420 * scale), int(147 * scale));
    EXPECT_GT(countIn(textArea, dark), 1000);
    EXPECT_EQ(countIn(QRect(0, textArea.bottom() + 1, 1000, 500 - textArea.bottom() - 1), dark), 0);
    // The logo, fitted to the box's scaled size, at the box's place over the picture.
    const QPoint logoAt(int((150 - 112) * scale), int((350 - 132.5 - 200) * scale));
    const int side = int(100 * scale);
    EXPECT_GT(countIn(QRect(logoAt + QPoint(2, 2), QSize(side - 4, side - 4)), isRed),
              (side - 4) * (side - 4) * 9 / 10);
    EXPECT_EQ(countIn(QRect(logoAt.x() + side + 2, logoAt.y(), 50, side), isRed), 0);
    const QStringList log = fw::System::TakeLogCapture();
    EXPECT_TRUE(log.contains(QString::number(int(420 * scale))));
    EXPECT_TRUE(log.contains("image"));
}

// Events run between a picture's steps, and each step reads the boxes when it comes: the logo box
// moved right after the text step lands where it now stands on that very picture.
TEST_F(BatchPipelineTest, AChangeMadeBetweenTwoStepsAppliesFromTheNextStep)
{
    const QString source = WhiteSourceWithTextAndLogo({1000, 500}, {150, 350, 100, 100}, {112, 332, 420, 147});
    const double scale = 1500.0 / 795.0;
    bool moved = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The text's width is logged once its step has run.
        if (!moved && fw::System::TakeLogCapture().contains(QString::number(int(420 * scale)))) {
            // From x = 150 to x = 500, so on the written picture the logo's left edge goes from 71
            // to 732. The centres probed below, 165 and 826, are too far apart for one logo 188
            // wide to cover both.
            window->PicBox1()->SetBounds(500, 350, 100, 100);
            moved = true;
        }
    });
    watch.start();
    Drop({source});
    watch.stop();

    ASSERT_TRUE(moved);
    const QImage out(QDir(this->out).filePath("white.png"));
    const int side = int(100 * scale), top = int((350 - 132.5 - 200) * scale) + side / 2;
    auto isRed = [&](int x) { return qRed(out.pixel(x, top)) > 200 && qGreen(out.pixel(x, top)) < 60; };
    EXPECT_TRUE(isRed(int((500 - 112) * scale) + side / 2)) << "the logo is not where its box was moved";
    EXPECT_FALSE(isRed(int((150 - 112) * scale) + side / 2)) << "the logo stayed where its box was";
}

TEST_F(BatchPipelineTest, APanoramaCarriesItsTextAndLogoAtThePreviewSize)
{
    // A white 32000 x 600 panorama: shown 530 x 9, 260.5 down; scale (32000 + 600) / 539. A text
    // canvas 600 wide and a logo box 560 wide come out wider than a picture can be.
    const QString source = WhiteSourceWithTextAndLogo({32000, 600}, {400, 455, 560, 560}, {112, 455, 600, 210});
    Drop({source});

    const double scale = 32600.0 / 539.0;
    // Preconditions of the test: the scaled widths, 36289 for the text and 33870 for the logo,
    // must exceed the limit, or the case would not be exercised.
    ASSERT_GT(int64_t(600 * scale), fw::Picture::MaxSide);
    ASSERT_GT(int64_t(560 * scale), fw::Picture::MaxSide);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("\n").toStdString();
    const QImage out(QDir(this->out).filePath("white.png"));
    ASSERT_EQ(out.size(), QSize(32000, 600));
    // Samples every tenth pixel both ways, so the 600 rows count as 60. The limits below are in
    // samples, not pixels.
    auto count = [&](int fromX, int toX, auto test) {
        int n = 0;
        for (int y = 0; y < out.height(); y += 10)
            for (int x = fromX; x < toX; x += 10)
                n += test(out.pixel(x, y)) ? 1 : 0;
        return n;
    };
    // The text's first letters cover much of the left part; the logo, from its scaled place to
    // the right edge, all of that part.
    const int logoLeft = int((400 - 112) * scale);
    EXPECT_GT(count(0, 8000, [](QRgb p) { return qGray(p) < 100; }), 2000);
    const int redPixels = count(logoLeft + 10, 32000, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60; });
    EXPECT_GT(redPixels, (32000 - logoLeft - 10) / 10 * 60 * 9 / 10);
    EXPECT_TRUE(fw::System::TakeLogCapture().contains(QString::number(int64_t(600 * scale))));
}

// The logo fitted for one picture is drawn again only on a picture of the same scale: each
// picture of a drop carries the logo it carries when it is dropped alone.
TEST_F(BatchPipelineTest, EachPictureOfADropCarriesItsLogoAsWhenWrittenAlone)
{
    // Called only to set up the logo and the text; the white source it returns is not dropped.
    WhiteSourceWithTextAndLogo({100, 100}, {150, 350, 100, 100}, {112, 332, 420, 147});
    // The tall picture stands between two of equal size, so the scale goes from about 1.89 to
    // about 1.7 and back. A logo kept from the picture before would show in the second or third
    // file.
    const QStringList sources{MakePicture("wide.png", 1000, 500), MakePicture("tall.png", 400, 900),
                              MakePicture("wide2.png", 1000, 500)};
    std::map<QString, QByteArray> alone;
    for (const QString &source : sources) {
        Drop({source});
        const QString name = QFileInfo(source).fileName();
        alone[name] = ReadAll(out + "/" + name);
        ASSERT_FALSE(alone[name].isEmpty()) << name.toStdString();
        // Removed so that the common drop below must write the file anew; a leftover would match
        // itself.
        QFile::remove(out + "/" + name);
    }
    Drop(sources);
    for (const auto &[name, bytes] : alone)
        EXPECT_TRUE(ReadAll(out + "/" + name) == bytes) << name.toStdString() << " differs from when written alone";
}
