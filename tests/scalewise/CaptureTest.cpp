// The recording pass on a window with one control of every kind.
#include "tests/scalewise/EveryKindFixture.h"

#include "scalewise/CaptureRules.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/Label.h"
#include "framework/controls/SegmentedControl.h"
#include "framework/core/Text.h"

#include <gtest/gtest.h>

namespace {

using Record = Scalewise::orgLTWH;

// Gives the tests two ways into what Init recorded: the store itself and a single record read back
// from it. Both need an Init that got far enough to create the store.
class Capture : public EveryKindTest {
protected:
    const DimensionStore &Store() const
    {
        // ASSERT_NE can only leave a function that returns void, so a getter with a result has to
        // report through EXPECT_NE.
        EXPECT_NE(layout->OrgDimensions(), nullptr);
        return *layout->OrgDimensions();
    }
    Record RecordOf(const QString &key) const
    {
        // The entry is asked for under the record's type name and turned back into a record. A key
        // that holds something else, such as a list of segment widths, ends in a
        // TypeMismatchException instead of a wrong record.
        return Record::FromImage(Store().StructureImage(key, Record::TypeName()));
    }
};

// The decimal text of the index a control has outside a control array. It ends up in the key, so
// Label1 is stored as "Label1-2147483648".
const QString None = fw::Str(fw::NoIndex);

// The extra entry that some kinds store right after their record: a picture under the suffix
// "backdrop" or the widths under "Segments".
enum class Second { None, Backdrop, Segments };

// One row of the table: name and index find the control and form its key, and the rule is the kind
// expected to take it. That kind can differ from the control's own class: OwnCanvas1 is taken as a
// Canvas, OwnControl1 as a RectControl.
struct Expected {
    const char *name;
    int index;
    const char *rule;
    // Left, top, width, height and text size in this order; for a line the third and fourth values
    // are its end point instead.
    Record record;
    Second second = Second::None;
};

// Every control with a place, in the window's order, with the rule that takes it and its record.
const Expected EveryControl[] = {
    {"Rectangle1", fw::NoIndex, "Rectangle", {10, 10, 60, 40, 0}},
    {"TabPanel1", fw::NoIndex, "TabPanel", {80, 10, 150, 80, 13.5f}},
    {"RoundRectangle1", fw::NoIndex, "RoundRectangle", {240, 10, 60, 40, 0}},
    {"Oval1", fw::NoIndex, "Oval", {310, 10, 60, 40, 0}},
    {"Placard1", fw::NoIndex, "Placard", {380, 10, 60, 40, 0}},
    {"Line1", fw::NoIndex, "Line", {450, 20, 250, -7, 0}}, // the end point, truncated toward zero
    {"Slider1", fw::NoIndex, "Slider", {10, 100, 120, 23, 0}},
    {"ScrollBar1", fw::NoIndex, "ScrollBar", {140, 104, 120, 16, 0}},
    {"DisclosureTriangle1", fw::NoIndex, "DisclosureTriangle", {270, 100, 22, 22, 0}},
    {"PopupArrow1", fw::NoIndex, "PopupArrow", {300, 100, 22, 22, 0}},
    {"UpDownArrows1", fw::NoIndex, "UpDownArrows", {330, 96, 18, 30, 0}},
    {"Separator1", fw::NoIndex, "Separator", {360, 110, 100, 4, 0}},
    {"ProgressWheel1", fw::NoIndex, "ProgressWheel", {470, 96, 32, 32, 0}},
    {"ProgressBar1", fw::NoIndex, "ProgressBar", {510, 104, 120, 16, 0}},
    {"ImageWell1", fw::NoIndex, "ImageWell", {10, 140, 80, 60, 0}, Second::Backdrop},
    {"HTMLViewer1", fw::NoIndex, "HTMLViewer", {100, 140, 160, 100, 0}},
    {"GroupBox1", fw::NoIndex, "GroupBox", {270, 140, 120, 80, 11.5f}},
    {"PagePanel1", fw::NoIndex, "PagePanel", {400, 140, 60, 60, 0}},
    {"Canvas1", fw::NoIndex, "Canvas", {470, 140, 60, 60, 0}, Second::Backdrop},
    {"PushButton1", fw::NoIndex, "PushButton", {540, 140, 90, 22, 0}},
    {"SegmentedControl1", fw::NoIndex, "SegmentedControl", {10, 250, 180, 24, 0}, Second::Segments},
    {"BevelButton1", fw::NoIndex, "BevelButton", {200, 250, 100, 24, 12}, Second::Backdrop},
    {"Label1", fw::NoIndex, "Label", {310, 252, 100, 20, 11.5f}},
    {"CheckBox1", fw::NoIndex, "CheckBox", {420, 252, 100, 20, 0}},
    {"Choice", 0, "RadioButton", {420, 276, 100, 20, 12}},
    {"Choice", 2, "RadioButton", {420, 298, 100, 20, 12}},
    {"MoviePlayer1", fw::NoIndex, "MoviePlayer", {530, 250, 100, 60, 0}},
    {"TextField1", fw::NoIndex, "TextField", {10, 290, 120, 22, 0}},
    {"ComboBox1", fw::NoIndex, "ComboBox", {140, 290, 120, 24, 10.5f}},
    {"PopupMenu1", fw::NoIndex, "PopupMenu", {270, 290, 120, 24, 0}},
    {"OwnPopupMenu1", fw::NoIndex, "PopupMenu", {270, 320, 120, 24, 0}},
    {"ListBox1", fw::NoIndex, "ListBox", {10, 330, 120, 80, 14}},
    {"TextArea1", fw::NoIndex, "TextArea", {140, 330, 120, 80, 0}},
    {"OwnCanvas1", fw::NoIndex, "Canvas", {400, 330, 60, 60, 0}, Second::Backdrop},
    {"OwnControl1", fw::NoIndex, "RectControl", {470, 330, 60, 60, 0}},
    {"Hidden1", fw::NoIndex, "PushButton", {540, 330, 90, 22, 0}},
    {"Scalewise1", fw::NoIndex, "Canvas", {-32, 28, 20, 20, 0}, Second::Backdrop}, // its holder is a canvas
};

} // namespace

TEST_F(Capture, RecordsEveryControlByTheFirstKindItIsAndNothingElse)
{
    // The design size equals the window's, so no rescale follows and the records can be compared
    // with the bounds the window was built with.
    layout->Init(w.get(), EveryKindWindow::DesignWidth, EveryKindWindow::DesignHeight);

    // The window's own backdrop is stored before any control, under its handle, as a window has no
    // name and index to form a key from.
    QStringList expectedKeys{fw::Str(w->Handle()) + "backdrop"};
    for (const Expected &e : EveryControl) {
        // Choice with index 2 becomes "Choice2", Rectangle1 without an index
        // "Rectangle1-2147483648".
        const QString key = QString::fromUtf8(e.name) + fw::Str(e.index);
        SCOPED_TRACE(key.toStdString());
        expectedKeys.append(key);
        if (e.second == Second::Backdrop)
            expectedKeys.append(key + "backdrop");
        if (e.second == Second::Segments)
            expectedKeys.append(key + "Segments");

        // Looked up by name and index together, because the two radio buttons share the name
        // Choice.
        fw::Control *control = w->ControlNamed(e.name, e.index);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(CaptureRuleFor(*control), nullptr);
        EXPECT_STREQ(CaptureRuleFor(*control)->kind, e.rule);
        EXPECT_EQ(RecordOf(key), e.record);
    }
    // The timer has no entry; every entry is a record or a kind's second entry, in pass order.
    EXPECT_EQ(Store().Keys(), expectedKeys);
    // A timer has no place in the window, so no rule takes it and the pass goes by.
    EXPECT_EQ(CaptureRuleFor(*w->ControlNamed("Timer1")), nullptr);
    EXPECT_EQ(layout->OrgSize().Width, EveryKindWindow::DesignWidth);
    EXPECT_EQ(layout->OrgSize().Height, EveryKindWindow::DesignHeight);
}

// Every control holds a text size: only the kinds that show text record theirs, every other
// kind records 0.
TEST_F(Capture, OnlyTheTextKindsRecordATextSize)
{
    // These are names of rules, not of controls, so OwnPopupMenu1 counts as a PopupMenu here.
    const QStringList textKinds{"TabPanel",    "GroupBox",  "PushButton", "BevelButton", "Label",   "CheckBox",
                                "RadioButton", "TextField", "ComboBox",   "PopupMenu",   "ListBox", "TextArea"};
    // Set before the pass on each control in the table, so that a 0 in a record means that the
    // kind was left out, not that there was no size to record. 17.25 has an exact float value and
    // survives the narrowing. The reference cast throws if a control is not a RectControl.
    for (const Expected &e : EveryControl)
        dynamic_cast<fw::RectControl &>(*w->ControlNamed(e.name, e.index)).SetTextSize(17.25);
    layout->Init(w.get(), EveryKindWindow::DesignWidth, EveryKindWindow::DesignHeight);
    for (const Expected &e : EveryControl) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(RecordOf(QString::fromUtf8(e.name) + fw::Str(e.index)).TextSize,
                  textKinds.contains(e.rule) ? 17.25f : 0.0f);
    }
}

TEST_F(Capture, KeysAreNameThenIndexInDecimalAndIgnoreLetterCase)
{
    // A design of 0 x 0 takes the window's own size, which is enough where only the keys matter.
    layout->Init(w.get(), 0, 0);
    EXPECT_TRUE(Store().HasKey("PushButton1-2147483648"));
    EXPECT_TRUE(Store().HasKey("BevelButton1-2147483648backdrop"));
    EXPECT_TRUE(Store().HasKey("Choice2"));
    EXPECT_TRUE(Store().HasKey("CHOICE0"));
    EXPECT_TRUE(Store().HasKey("segmentedcontrol1-2147483648segments"));
    // The array has members 0 and 2 only; the gap between them gets no entry.
    EXPECT_FALSE(Store().HasKey("Choice1"));
}

TEST_F(Capture, PictureEntriesAreThePicturesThemselvesOrNil)
{
    layout->Init(w.get(), 0, 0);
    // Pointers are compared, not pixels: the store must hold the very picture the control shows.
    EXPECT_EQ(Store().Picture("ImageWell1" + None + "backdrop"), w->wellPicture);
    EXPECT_EQ(Store().Picture("Canvas1" + None + "backdrop"), w->canvasPicture);
    EXPECT_EQ(Store().Picture("BevelButton1" + None + "backdrop"), w->iconPicture);
    // A canvas without a picture still gets its entry, holding null, so that the key is there for
    // the kind whether or not a picture was set.
    for (const char *empty : {"OwnCanvas1", "Scalewise1"})
        EXPECT_EQ(Store().Picture(empty + None + "backdrop"), nullptr) << empty;
    EXPECT_EQ(Store().Picture(fw::Str(w->Handle()) + "backdrop"), nullptr);

    // Drawing into the canvas's picture shows through the entry; a new picture does not.
    auto *canvas = w->Find<fw::Canvas>("Canvas1");
    // The pixel is changed in the picture that the entry shares; only afterwards does the canvas
    // get another one. The entry must keep the first picture and show the red pixel.
    canvas->Backdrop()->Image().setPixelColor(5, 5, Qt::red);
    canvas->SetBackdrop(std::make_shared<fw::Picture>(8, 8));
    const fw::PictureRef recorded = Store().Picture("Canvas1" + None + "backdrop");
    EXPECT_EQ(recorded, w->canvasPicture);
    EXPECT_EQ(recorded->Image().pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(Capture, SegmentWidthsStandInSegmentOrderAndNoSegmentsIsAnEmptyList)
{
    auto *segments = w->Find<fw::SegmentedControl>("SegmentedControl1");
    // The middle segment goes from 60 to 75 before the pass, so the expected 40, 75, 40 shows both
    // the order and that the present widths are read, not the designed ones.
    segments->Items()[1].Width = 75;
    auto extra = std::make_shared<fw::SegmentedControl>();
    w->Add(extra, "Empty");
    layout->Init(w.get(), 0, 0);
    EXPECT_EQ(Store().Integers("SegmentedControl1" + None + "Segments"), (std::vector<int64_t>{40, 75, 40}));
    EXPECT_TRUE(Store().Integers("Empty" + None + "Segments").empty());
    // An empty list is still a list: asking for it as a picture or as a record throws, where a
    // picture entry without a picture would give null.
    EXPECT_THROW(Store().Picture("Empty" + None + "Segments"), TypeMismatchException);
    EXPECT_THROW(RecordOf("Empty" + None + "Segments"), TypeMismatchException);
}

TEST_F(Capture, TheDesignSizeIsTheWindowsWhenZeroAndAnotherSizeRescalesAtOnce)
{
    layout->Init(w.get(), 0, 0);
    // Zero sides are replaced by the window's own, so the stored design size is never the 0 x 0
    // that was passed.
    EXPECT_EQ(layout->OrgSize().Width, w->Width());
    EXPECT_EQ(layout->OrgSize().Height, w->Height());
    // sizWin is a weak reference that is set when a rescale begins; expired after this Init, it
    // shows that none was started.
    EXPECT_TRUE(layout->sizWin.expired()) << "no rescale at the design size";

    // A window away from its design size is recorded as it stands, and rescaled.
    layout->sizNoContentResize = layout->sizKeepRatio = true;
    // The window is changed but the design size below is not, and this difference is what makes
    // Init rescale at once.
    w->SetWidth(700);
    layout->Init(w.get(), EveryKindWindow::DesignWidth, EveryKindWindow::DesignHeight);
    EXPECT_EQ(layout->OrgSize().Width, EveryKindWindow::DesignWidth);
    // The rescale has noted this window, and both options switched on above are off again after
    // it.
    EXPECT_EQ(layout->sizWin.lock(), w);
    EXPECT_FALSE(layout->sizNoContentResize);
    EXPECT_FALSE(layout->sizKeepRatio);
}

TEST_F(Capture, HugeDesignSidesAreRecordedAsGivenWithoutOverflow)
{
    // Their sum overflows: they are no "zero" design, and the rescale that follows must not crash.
    layout->Init(w.get(), INT64_MAX, 1);
    // The sides are kept exactly as passed, neither clamped to the window nor replaced by its
    // size.
    EXPECT_EQ(layout->OrgSize().Width, INT64_MAX);
    EXPECT_EQ(layout->OrgSize().Height, 1);
}

TEST_F(Capture, TwoControlsWithOneKeyLeaveTheLastOnesRecord)
{
    auto twin = std::make_shared<fw::Label>();
    // Added after the window's own Label1 and without an index, so both form the same key. The
    // pass reaches this one later, and its record replaces the first.
    w->Add(twin, "Label1");
    twin->SetBounds(1, 2, 3, 4);
    // Each value differs from the first label's (310, 252, 100, 20, 11.5), so a mixture of the two
    // records would be noticed.
    twin->SetTextSize(9.25);
    layout->Init(w.get(), 0, 0);
    EXPECT_EQ(RecordOf("Label1" + None), (Record{1, 2, 3, 4, 9.25f}));
    EXPECT_EQ(Store().Keys().count("Label1" + None), 1);
}

namespace {
// The smallest window the pass can meet: a size, hidden, and no controls.
class EmptyWindow : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("EmptyWindow"); }

protected:
    void Layout() override
    {
        SetWidth(300);
        SetHeight(200);
        Visible = false;
    }
};
} // namespace

TEST_F(Capture, AWindowWithoutControlsGetsItsBackdropEntryAlone)
{
    auto empty = fw::Window::Create<EmptyWindow>();
    auto backdrop = std::make_shared<fw::Picture>(30, 20);
    empty->SetBackdrop(backdrop);
    // 400 against the window's width of 300: the sizes differ, so a rescale is due although there
    // is no control to move.
    layout->Init(empty.get(), 400, 200);
    EXPECT_EQ(Store().Keys(), QStringList{fw::Str(empty->Handle()) + "backdrop"});
    EXPECT_EQ(Store().Picture(fw::Str(empty->Handle()) + "backdrop"), backdrop);
    EXPECT_EQ(layout->sizWin.lock(), empty) << "the size test runs without controls too";

    // A second Init on another window keeps nothing of the first.
    layout->Init(w.get(), 0, 0);
    // The store is made anew by each Init that gets past the size question, so entries of the
    // earlier window cannot mix with the new ones.
    EXPECT_FALSE(Store().HasKey(fw::Str(empty->Handle()) + "backdrop"));
    EXPECT_TRUE(Store().HasKey("Label1" + None));
}

// The window is first needed for its size when the design size is 0 x 0, else for its handle:
// what Init stored before that stays.
TEST_F(Capture, ANilWindowFailsWhereItIsFirstNeeded)
{
    // 0 + 0 sends Init to the window for its size before anything is stored, so there is neither a
    // store nor a design size afterwards.
    EXPECT_THROW(layout->Init(nullptr, 0, 0), fw::NilObjectException);
    EXPECT_EQ(layout->OrgDimensions(), nullptr);
    EXPECT_EQ(layout->OrgSize().Width, 0);

    // With a size given, the store and the design size are in place before the window's handle is
    // needed for the first key. That leaves an empty store beside 934 x 602.
    EXPECT_THROW(layout->Init(nullptr, 934, 602), fw::NilObjectException);
    ASSERT_NE(layout->OrgDimensions(), nullptr);
    EXPECT_EQ(layout->OrgDimensions()->Count(), 0);
    EXPECT_EQ(layout->OrgSize().Width, 934);
    EXPECT_EQ(layout->OrgSize().Height, 602);

    // After a real Init: a sum of 0 asks the window first, so its record stays; any other size
    // replaces it by the new, empty store.
    layout->Init(w.get(), 0, 0);
    // Remembered so that the next call can be shown to have left the earlier records alone.
    const int recorded = layout->OrgDimensions()->Count();
    // The sum is tested, not each side: -5 + 5 = 0 counts as no design size, so the window is
    // asked first and the old record stays.
    EXPECT_THROW(layout->Init(nullptr, -5, 5), fw::NilObjectException);
    EXPECT_EQ(layout->OrgDimensions()->Count(), recorded);
    EXPECT_EQ(layout->OrgSize().Width, EveryKindWindow::DesignWidth);
    // 1 + 0 is not 0, so this passes as a size although one side is zero; the old store has been
    // replaced by the time the handle is asked for.
    EXPECT_THROW(layout->Init(nullptr, 1, 0), fw::NilObjectException);
    EXPECT_EQ(layout->OrgDimensions()->Count(), 0);
    EXPECT_EQ(layout->OrgSize().Width, 1);
}
