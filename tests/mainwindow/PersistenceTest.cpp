// What the main window keeps from one run to the next, what it makes of stored values it
// cannot use, and its compact layout on short screens.
#include "app/Module1.h"
#include "framework/controls/Screen.h"
#include "framework/text/Rtf.h"
#include "mainwindow/WinFileInfo.h"
#include "tests/mainwindow/MainWindowFixture.h"

#include <QTest>

namespace {

using Persistence = MainWindowFixture;

// Builds the two-part key under which a control's property is stored: control name, tab, property,
// as in Window1.TextBox1.TextArea1, tab, Text.
QString Key(const char *name, const char *part) { return QString::fromLatin1(name) + "\t" + part; }

} // namespace

TEST_F(Persistence, EveryValueTheUserSetsSurvivesARestart)
{
    auto w = Open();
    const QString chosen = MakeFolder("pictures");
    folderAnswers.push_back(std::make_shared<fw::FolderItem>(chosen));
    // Pressing the button takes the queued folder as the chooser's answer. The program stores the
    // watermarked folder inside it, not the folder itself.
    w->PbSelect()->Push();

    QTest::mouseClick(w->RbtnFileFormat(4)->Widget(), Qt::LeftButton, {}, QPoint(6, 10));
    QTest::keyClicks(w->TfWidth()->Widget(), "640");
    QTest::keyClicks(w->TfHeight()->Widget(), "480");
    w->SliderTransparency()->SetValue(50);
    w->SliderTransparencyText()->SetValue(200);
    w->CkbxPrepareOnly()->SetValue(true);
    w->LogoWhiteTransparent = 1;
    auto notice = WinFileInfo::Instance();
    notice->TextArea1()->SetText(QString::fromUtf8("\u00A9 2026 Ann"));
    notice->PbOK()->Push();

    w = Restart();
    // Read after the restart, so the lines are what closing wrote and what the new start left in
    // place.
    const QByteArray file = ReadSettings();
    EXPECT_TRUE(file.contains("fileFormat\t;\tPNG\n")) << file.constData();
    EXPECT_TRUE(file.contains("pictureSize\t;\t640x480\n"));
    EXPECT_TRUE(file.contains("SliderTransparency\tvalue\t;\t50\n"));
    EXPECT_TRUE(file.contains("SliderTransparencyText\tvalue\t;\t200\n"));
    EXPECT_TRUE(file.contains("LogoWhiteTransparent\t;\t1\n"));
    EXPECT_TRUE(file.contains("FileInfo\t;\tC2A9203230323620416E6E\n"));
    EXPECT_TRUE(file.contains(("savePath\t;\t" + chosen + "/watermarked\n").toUtf8()));

    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(w->RbtnFileFormat(i)->Value(), i == 4) << i;
    EXPECT_FALSE(w->CkbxSize()->Value());
    EXPECT_EQ(w->TfWidth()->Text(), "640");
    EXPECT_EQ(w->TfHeight()->Text(), "480");
    EXPECT_EQ(w->SliderTransparency()->Value(), 50);
    EXPECT_EQ(w->SliderTransparencyText()->Value(), 200);
    EXPECT_FALSE(w->CkbxPrepareOnly()->Value()); // never kept
    EXPECT_EQ(w->LogoWhiteTransparent, 1);
    EXPECT_EQ(w->LblFileInfo()->Text(), QString::fromUtf8("\u00A9 2026 Ann"));
    EXPECT_EQ(w->LblSavePath()->Text(), chosen + "/watermarked");
    EXPECT_EQ(w->TimerSavePath()->RunMode(), fw::Timer::Mode::Off);
}

TEST_F(Persistence, AFirstRunShowsTheDesignAndAsksForASaveFolderASecondLater)
{
    auto w = Open();
    EXPECT_EQ(w->LblSavePath()->Text(), "");
    EXPECT_EQ(w->LblFileInfo()->Text(), "");
    EXPECT_EQ(w->LogoWhiteTransparent, 0);
    EXPECT_TRUE(w->RbtnFileFormat(0)->Value());
    EXPECT_TRUE(w->CkbxSize()->Value());
    EXPECT_EQ(w->TimerSavePath()->RunMode(), fw::Timer::Mode::Single);
    EXPECT_EQ(w->TimerSavePath()->Period(), 1000);
    EXPECT_EQ(folderAsked, 0);
    // Nothing of the options is stored until the user changes one.
    for (const char *key : {"fileFormat", "pictureSize", "FileInfo"})
        EXPECT_FALSE(Module1::Diko->HasKey(key)) << key;

    // Runs the timer's action by hand instead of waiting a second. No answer is queued, so the
    // chooser counts the question and cancels.
    w->TimerSavePath()->Event_Action();
    EXPECT_EQ(folderAsked, 1);
}

// A missing folder does not count as an unusable path: the label shows it, no message appears and
// the timer stays off.
TEST_F(Persistence, AStoredFolderThatIsGoneIsShownAndAsksNothing)
{
    WriteSettings("savePath\t;\t/nowhere/watermarked\n");
    auto w = Open();
    EXPECT_EQ(w->LblSavePath()->Text(), "/nowhere/watermarked");
    EXPECT_EQ(w->TimerSavePath()->RunMode(), fw::Timer::Mode::Off);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(Persistence, StoredValuesItCannotUseGiveTheDefaultsOrTheNearestValue)
{
    struct Case {
        const char *stored;
        int slider;
        int64_t whiteMode;
    };
    // Numbers are cut to whole ones and held to a range, 0 to 255 for the sliders and 0 to 1 for
    // the white mode. So 37.9 gives 37 and 1, 0.9 gives 0 and 0, 1e30 gives 255 and 1, and -5
    // gives 0 and 0. Text that is no number counts as 0.
    const Case cases[] = {
        {"abc", 0, 0}, {"-5", 0, 0}, {"1e30", 255, 1}, {"37.9", 37, 1}, {"0.9", 0, 0}, {"1", 1, 1}, {"", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        const QByteArray value(c.stored);
        WriteSettings("SliderTransparency\tvalue\t;\t" + value + "\nSliderTransparencyText\tvalue\t;\t" + value +
                      "\nLogoWhiteTransparent\t;\t" + value + "\nFileFormat\t;\t" + value + "\npictureSize\t;\t" +
                      value + "\n");
        auto w = Open();
        EXPECT_EQ(w->SliderTransparency()->Value(), c.slider);
        EXPECT_EQ(w->SliderTransparencyText()->Value(), c.slider);
        EXPECT_EQ(w->LogoWhiteTransparent, c.whiteMode);
        EXPECT_TRUE(w->RbtnFileFormat(0)->Value());
        EXPECT_FALSE(w->CkbxSize()->Value()); // a stored size that is not "Same"
        // No value here has an x in it, so there is no width to take over.
        EXPECT_EQ(w->TfWidth()->Text(), "");
        TearDown();
        SetUp();
    }
}

TEST_F(Persistence, StoredSizesGoIntoTheFieldsAsTheyStand)
{
    struct Case {
        const char *stored;
        bool sameTicked;
        const char *width, *height;
    };
    // The text is split at x and the first two parts are shown without the typing rules:
    // 0640x480x9 keeps its leading zero and loses the 9, and 5x480 is accepted although typing
    // that 5 would not store a size. Same is recognised in lower case too.
    const Case cases[] = {
        {"Same", true, "", ""},
        {"640x480", false, "640", "480"},
        {"5x480", false, "5", "480"},
        {"0640x480x9", false, "0640", "480"},
        {"1e30x480", false, "1e30", "480"},
        {"0x480", false, "", "480"}, // a number 0 never stays in a field
        {"same", true, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        WriteSettings(QByteArray("pictureSize\t;\t") + c.stored + "\n");
        auto w = Open();
        EXPECT_EQ(w->CkbxSize()->Value(), c.sameTicked);
        EXPECT_EQ(w->TfWidth()->Text(), c.width);
        EXPECT_EQ(w->TfHeight()->Text(), c.height);
        TearDown();
        SetUp();
    }
}

TEST_F(Persistence, AStoredPathThatWouldBreakTheSettingsFileIsRefusedWithAMessage)
{
    // A hand-edited file can hold a CR inside a line; a relative path cannot be resolved.
    for (const QByteArray &stored : {QByteArray("/tmp/a\rb"), QByteArray("relative/folder")}) {
        SCOPED_TRACE(stored.constData());
        WriteSettings("savePath\t;\t" + stored + "\n");
        auto w = Open();
        EXPECT_EQ(w->LblSavePath()->Text(), "");
        ASSERT_EQ(dialogs->messages.size(), 1);
        EXPECT_TRUE(dialogs->messages[0].contains("cannot be used"));
        // A new folder is asked for, and a cancel then falls back to the program's own.
        EXPECT_EQ(w->TimerSavePath()->RunMode(), fw::Timer::Mode::Single);
        // No folder is queued, so the chooser cancels and a folder under the program's own is
        // stored in place of the refused path.
        w->TimerSavePath()->Event_Action();
        EXPECT_EQ(Module1::Diko->Value("savePath"), Module1::ProgramFolder()->Child("Stampella+")->ShellPath());
        TearDown();
        SetUp();
    }
}

TEST_F(Persistence, TheCopyrightNoticeLabelShowsTheStoredNotice)
{
    struct Case {
        const char *stored;
        QString shown;
    };
    // Pairs of hexadecimal digits, in either letter case, become bytes that are read as UTF-8:
    // c2a9204a6f is the sign, a space, J and o. In 41C2 the 41 is A, and C2 starts a two-byte
    // character whose second byte is absent.
    const Case cases[] = {
        {"C2A9", QString::fromUtf8("\u00A9")},
        {"c2a9204a6f", QString::fromUtf8("\u00A9 Jo")},
        {"", ""},
        {"ZZ", ""},          // not hexadecimal: nothing to show
        {"41C2", "A\uFFFD"}, // a cut UTF-8 sequence shows as a replacement character
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        WriteSettings(QByteArray("FileInfo\t;\t") + c.stored + "\n");
        auto w = Open();
        EXPECT_EQ(w->LblFileInfo()->Text(), c.shown);
        TearDown();
        SetUp();
    }
}

TEST_F(Persistence, TheCompactLayoutTakesOverBelowAnAvailableHeightOf903)
{
    struct Expected {
        const char *name;
        int designTop, compactTop;
    };
    // The controls do not move by one common distance: Label2 goes up by 57, PbOpen by 52 and
    // SliderTransparency by 51, while the window loses 50. That is why both tops are listed for
    // each control.
    const Expected moved[] = {
        {"Label2", 179, 122},
        {"CkbxPrepareOnly", 179, 122},
        {"CvsPreview", 200, 143},
        {"PbOpen", 737, 685},
        {"PbSelect", 737, 685},
        {"LblSavePath", 738, 685},
        {"Label8", 769, 716},
        {"Label3", 769, 716},
        {"SliderTransparency", 770, 719},
        {"SliderTransparencyText", 772, 719},
    };
    // 903 is the smallest height that keeps the design layout and 902 the largest that gets the
    // compact one, so the pair pins the limit.
    for (int available : {903, 902}) {
        SCOPED_TRACE(available);
        const bool compact = available < 903;
        // Must come before Open, which picks the layout. The free area starts 30 below the top, so
        // the limit is tested on the free height and not on the screen's, which is 30 more.
        fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 1280, available + 30), QRect(0, 30, 1280, available)});
        auto w = Open();
        EXPECT_EQ(w->Height(), compact ? 750 : 800);
        EXPECT_EQ(w->Content()->height(), compact ? 750 : 800);
        for (const Expected &e : moved) {
            auto *control = w->Find<fw::RectControl>(e.name);
            EXPECT_EQ(control->Top(), compact ? e.compactTop : e.designTop) << e.name;
        }
        // Only the separator follows the bottom edge; no left position changes.
        EXPECT_EQ(w->Rectangle1()->Height(), compact ? 681 : 731);
        EXPECT_EQ(w->Rectangle1()->Top(), 0);
        EXPECT_EQ(w->CvsPreview()->Left(), 112);
        EXPECT_EQ(w->CvsPreview()->Height(), 530);
        EXPECT_EQ(w->CvsManual()->Top(), 54);
        EXPECT_EQ(w->BvlFileInfo()->Top(), 584);
        EXPECT_EQ(w->LblFileInfo()->Top(), 627);
        TearDown();
        SetUp();
    }
}

TEST_F(Persistence, ClosingStoresTheWhiteModeAndWritesTheFileEvenWhenNothingChanged)
{
    auto w = Open();
    w->Close();
    const QByteArray file = ReadSettings();
    EXPECT_TRUE(file.contains("LogoWhiteTransparent\t;\t0\n"));
    EXPECT_TRUE(file.contains("SliderTransparency\tvalue\t;\t0\n"));
    EXPECT_TRUE(file.contains("SliderTransparencyText\tvalue\t;\t0\n"));
    EXPECT_TRUE(file.contains(Key("Window1.TextBox1.TextArea1", "Text").toUtf8() + "\t;\t{\\rtf1"));
}

TEST_F(Persistence, AStoredWatermarkTextIsShownAndStoredAgain)
{
    WriteSettings("Window1.TextBox1.TextArea1\tText\t;\t{\\rtf1 Hello}\n");
    auto w = Open();
    EXPECT_EQ(w->TextBox1()->TextArea1()->Text(), "Hello");
    w->Close();
    const QString key = Key("Window1.TextBox1.TextArea1", "Text");
    // Picks the file's line for this key; value(0) gives an empty string when there is none, so a
    // missing line fails the comparison instead of crashing.
    const QString stored = QString::fromUtf8(ReadSettings()).split('\n').filter(key + "\t;\t").value(0);
    // The 3 skips the tab, semicolon and tab after the key. The RTF is parsed before comparing,
    // because its markup may differ from the stored source while the text is the same.
    EXPECT_EQ(fw::FromRTF(stored.mid(key.size() + 3)).Text(), "Hello");
}

// One word as long as a page of a book hundreds of times over opens like any other text (how
// fast: bench/StartupTextBench).
TEST_F(Persistence, AStoredTextOfOneEnormousWordOpens)
{
    // A word without a single space, so line wrapping finds no gap between words to break at.
    const QString word(300000, QLatin1Char('W'));
    WriteSettings("Window1.TextBox1.TextArea1\tText\t;\t" + fw::ToRTF(fw::StyledText(word)).toUtf8() + "\n");
    auto w = Open();
    EXPECT_EQ(w->TextBox1()->TextArea1()->Text(), word);
    // The watermark picture must have been built, not just the text loaded.
    ASSERT_NE(w->CvsWatermark()->BackPic, nullptr);
}
