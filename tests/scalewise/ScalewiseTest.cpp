// The layout control's record, store, own design and timers.
#include "tests/scalewise/EveryKindFixture.h"

#include "framework/core/System.h"

#include <gtest/gtest.h>

using Record = Scalewise::orgLTWH;

// Four 64-bit integers and one 32-bit float without padding make 4 * 8 + 4 = 36 bytes.
TEST(LayoutRecord, TravelsAsThirtySixLittleEndianBytesInFieldOrder)
{
    // The values make mistakes visible: -2 checks the sign bytes, and the third field has eight
    // different bytes, so a swapped byte order would show.
    const Record record{1, -2, 0x0102030405060708, 0, 11.5f};
    const QByteArray image = record.Image();
    const QByteArray expected = QByteArray::fromHex("0100000000000000"
                                                    "feffffffffffffff"
                                                    "0807060504030201"
                                                    "0000000000000000"
                                                    "00003841"); // 11.5 as a 32-bit float
    EXPECT_EQ(image, expected);
    EXPECT_EQ(Record::FromImage(image), record);
    // The length must match exactly: 35 bytes are refused as too few and 37 as too many.
    EXPECT_THROW(Record::FromImage(image.left(35)), fw::OutOfBoundsException);
    EXPECT_THROW(Record::FromImage(image + '\0'), fw::OutOfBoundsException);
}

TEST(DimensionStore, HoldsThreeKindsUnderKeysOfAnyLetterCaseAndRefusesTheWrongKind)
{
    DimensionStore store;
    auto picture = std::make_shared<fw::Picture>(2, 2);
    store.SetStructure("PbOK-2147483648", {Record::TypeName(), Record{1, 2, 3, 4, 0}.Image()});
    store.SetPicture("PbOK-2147483648backdrop", picture);
    // A nil picture is still an entry. Its key exists and reads back as null without an exception,
    // unlike a missing key.
    store.SetPicture("Nil", nullptr);
    store.SetIntegers("SegSegments", {40, 60});
    store.SetIntegers("segsegments", {1}); // the same key: replaced in its place

    // Replacing an entry keeps its place and the spelling it was first stored under, so four keys
    // remain after five further writes to the store.
    EXPECT_EQ(store.Keys(), (QStringList{"PbOK-2147483648", "PbOK-2147483648backdrop", "Nil", "SegSegments"}));
    EXPECT_EQ(store.Integers("SEGSEGMENTS"), std::vector<int64_t>{1});
    // Shared pointers compare by address, so this expects the very picture that was stored, not an
    // equal copy.
    EXPECT_EQ(store.Picture("pbok-2147483648BACKDROP"), picture);
    EXPECT_TRUE(store.HasKey("nil"));
    EXPECT_EQ(store.Picture("Nil"), nullptr);

    // The kind is checked even for a nil picture, and a structure must also be asked for under its
    // own type name. An absent key raises a different exception from a wrong kind.
    EXPECT_THROW(store.Picture("SegSegments"), TypeMismatchException);
    EXPECT_THROW(store.Integers("Nil"), TypeMismatchException);
    EXPECT_THROW(store.StructureImage("PbOK-2147483648", "Other.Type"), TypeMismatchException);
    EXPECT_THROW(store.StructureImage("Missing", Record::TypeName()), KeyNotFoundException);
}

using LayoutControl = EveryKindTest;

TEST_F(LayoutControl, HasItsDesignAndItsBannerOnceOpen)
{
    EXPECT_EQ(layout->Title, QStringLiteral("Scalewise 1.91.3 20160114\r"));
    EXPECT_EQ(layout->Width(), 20);
    EXPECT_EQ(layout->Height(), 20);
    // Opening the window alone records nothing: there is no store yet, and the recorded width is
    // 0.
    EXPECT_EQ(layout->OrgDimensions(), nullptr);
    EXPECT_EQ(layout->OrgSize().Width, 0);

    for (fw::TextArea *area : {layout->TA(), layout->TA2()}) {
        EXPECT_FALSE(area->Visible());
        EXPECT_EQ(area->TextSize(), 0);
        EXPECT_TRUE(area->SpellCheck());
    }
    EXPECT_EQ(layout->TA()->TabIndex, 0);
    EXPECT_EQ(layout->TA2()->TabIndex, 1);
    EXPECT_EQ(QRect(layout->TA()->Left(), layout->TA()->Top(), layout->TA()->Width(), layout->TA()->Height()),
              QRect(61, -7, 51, 47));
    EXPECT_EQ(layout->ChangeWindowSizeTimer()->Period(), 17);
    EXPECT_EQ(layout->TimerSizDelay()->Period(), 60);
    // Both timers have their periods set but stay off, so opening the window starts neither of
    // them.
    EXPECT_EQ(layout->ChangeWindowSizeTimer()->RunMode(), fw::Timer::Mode::Off);
    EXPECT_EQ(layout->TimerSizDelay()->RunMode(), fw::Timer::Mode::Off);
    EXPECT_EQ(layout->Ignore, QString());
    EXPECT_FALSE(layout->StretchWindowBackdrop);
}

TEST_F(LayoutControl, HoldsItsWindowWeakly)
{
    // No Init has run here, yet the pass still notes its window and its second argument, which
    // turns up as sizNoContentResize.
    layout->SizAll(w.get(), true, false);
    EXPECT_EQ(layout->sizWin.lock(), w);
    EXPECT_TRUE(layout->sizNoContentResize);
    // The weak pointer is taken while the window is alive and adds no owner. Once the test drops
    // its own reference, it expires only if nobody else holds a strong one.
    const std::weak_ptr<EveryKindWindow> watch = w;
    w->Close();
    w.reset();
    EXPECT_TRUE(watch.expired()) << "the layout control must not keep its window alive";
}

TEST_F(LayoutControl, ACurtainStepOfZeroStillEnds)
{
    // StepIt is 0 until a curtain opens: the step must still reach the design width.
    Scalewise::ForgetCurtainWidths();
    w->SetWidth(600);
    // The design width is passed as 610 while the window is 600 wide, which leaves a gap of 10
    // pixels for the steps to close.
    layout->Init(w.get(), 610, w->Height());
    fw::Timer *timer = layout->ChangeWindowSizeTimer();
    timer->SetRunMode(fw::Timer::Mode::Multiple);
    fw::System::StartLogCapture();
    // The handler is called directly, so no event loop or real time is involved. The limit of 11
    // ticks ends the loop even if a step makes no progress.
    for (int tick = 0; tick < 11 && timer->RunMode() != fw::Timer::Mode::Off; ++tick)
        layout->ChangeWindowSizeTimer_Action(*timer);
    const QStringList lines = fw::System::TakeLogCapture();
    fw::System::StopLogCapture();
    EXPECT_EQ(timer->RunMode(), fw::Timer::Mode::Off);
    // With a gap of 10 and ten logged widths from 600 to 609, a step of 0 acts as one pixel. The
    // size is asserted first because reading the front of an empty list is undefined.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.front(), "600");
    EXPECT_EQ(lines.back(), "609");
    EXPECT_EQ(w->Width(), 610) << "the steps widen the window; the last step's two resizes end where they began";
}
