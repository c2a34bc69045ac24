// The frame of the rescaling pass: when it does nothing, the name lists and flags per control,
// controls without a record, and a failure on the way to the application's recovery.
#include "tests/scalewise/HostWindow.h"

#include "framework/controls/Application.h"
#include "framework/controls/Rectangle.h"

#include <gtest/gtest.h>

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

class RecoveringApp : public fw::Application {
public:
    QStringList unhandled;

protected:
    bool Event_UnhandledException(const fw::RuntimeException &e) override
    {
        unhandled.push_back(e.TypeName() + ": " + e.Message);
        return true;
    }
};

// Four rectangles of 100 x 50 in a row, designed at 400 x 300.
std::shared_ptr<HostWindow> FourRectangles(bool init = true)
{
    using K = fw::ControlKind;
    return HostWindow::Make(
        {400, 300},
        {
            {.name = "R1", .kind = K::Rectangle, .left = 0, .top = 10, .width = 100, .height = 50},
            {.name = "R2", .kind = K::Rectangle, .left = 100, .top = 10, .width = 100, .height = 50},
            {.name = "R3", .kind = K::Rectangle, .left = 200, .top = 10, .width = 100, .height = 50},
            {.name = "R4", .kind = K::Rectangle, .left = 300, .top = 10, .width = 100, .height = 50},
        },
        init);
}

Box At(const HostWindow &w, const char *name) { return BoxOf(w.Get<fw::Rectangle>(name)); }

class RescalePass : public HostWindowTest {
protected:
    RecoveringApp app;
};

TEST_F(RescalePass, BeforeInitAPassChangesNoControlAndRaisesNothing)
{
    auto w = FourRectangles(false);
    w->ResizeTo(800, 600);
    EXPECT_EQ(w->passes, 2);
    EXPECT_EQ(At(*w, "R2"), (Box{100, 10, 100, 50}));
    EXPECT_NO_THROW(w->Layout1().SizAll(nullptr, false, false));
    EXPECT_TRUE(app.unhandled.isEmpty());
}

TEST_F(RescalePass, AfterInitAPassWithoutAWindowIsANilObjectFailure)
{
    auto w = FourRectangles();
    EXPECT_THROW(w->Layout1().SizAll(nullptr, false, false), fw::NilObjectException);
}

TEST_F(RescalePass, EachSideFollowsItsOwnAxisAndKeepRatiosUsesTheRatio)
{
    auto w = FourRectangles();
    w->Layout1().KeepRatios = QStringLiteral("R3"); // names the third control only
    w->ResizeTo(800, 450);                          // ratio 1.5
    EXPECT_EQ(At(*w, "R1"), (Box{0, 15, 200, 75}));
    EXPECT_EQ(At(*w, "R2"), (Box{200, 15, 200, 75}));
    EXPECT_EQ(At(*w, "R3"), (Box{400, 15, 150, 75})); // uniform size, place by each side
    EXPECT_EQ(At(*w, "R4"), (Box{600, 15, 200, 75}));
    EXPECT_EQ(w->Layout1().KeepRatios, QStringLiteral("R3"));

    // The argument turns the flag on for every control.
    w->Layout1().SizAll(w.get(), false, true);
    EXPECT_EQ(At(*w, "R1"), (Box{0, 15, 150, 75}));
    EXPECT_EQ(At(*w, "R4"), (Box{600, 15, 150, 75}));
}

TEST_F(RescalePass, IgnoredControlsStayAndIgnoreWinsOverKeepRatios)
{
    auto w = FourRectangles();
    w->Layout1().Ignore = QStringLiteral("R2\nR3"); // list form: R3 only as part of the text
    w->Layout1().KeepRatios = QStringLiteral("R2");
    w->ResizeTo(800, 600);
    EXPECT_EQ(At(*w, "R1"), (Box{0, 20, 200, 100}));
    EXPECT_EQ(At(*w, "R2"), (Box{100, 10, 100, 50}));
    EXPECT_EQ(At(*w, "R3"), (Box{200, 10, 100, 50}));
    EXPECT_EQ(At(*w, "R4"), (Box{600, 20, 200, 100}));
}

TEST_F(RescalePass, AControlAddedAfterInitStaysWhereItIsAndTheOthersGoOn)
{
    auto w = FourRectangles();
    // Put in the middle of the list: the count is read afresh, and the ones after it still move.
    auto *late = w->Add(std::make_shared<fw::Rectangle>(), QStringLiteral("Late"));
    late->SetBounds(5, 5, 30, 30);
    w->ResizeTo(800, 600);
    EXPECT_EQ(BoxOf(*late), (Box{5, 5, 30, 30}));
    EXPECT_EQ(At(*w, "R4"), (Box{600, 20, 200, 100}));
}

TEST_F(RescalePass, ARecordThatIsNoLayoutRecordReachesTheRecoveryAndTheProgramGoesOn)
{
    auto w = FourRectangles();
    auto &store = const_cast<DimensionStore &>(*w->Layout1().OrgDimensions());
    store.SetPicture(QStringLiteral("R3-2147483648"), nullptr);

    w->SetWidth(800); // the resize handler's pass fails at R3
    ASSERT_EQ(app.unhandled.size(), 1);
    EXPECT_TRUE(app.unhandled[0].startsWith(QStringLiteral("TypeMismatchException"))) << app.unhandled[0].toStdString();
    EXPECT_EQ(At(*w, "R2"), (Box{200, 10, 200, 50})); // rescaled before the failure
    EXPECT_EQ(At(*w, "R3"), (Box{200, 10, 100, 50})); // not touched
    EXPECT_EQ(At(*w, "R4"), (Box{300, 10, 100, 50})); // not reached
    EXPECT_TRUE(w->IsOpen());

    // The window keeps working: with the record put back, the next resize rescales everything.
    store.SetStructure(QStringLiteral("R3-2147483648"),
                       {Scalewise::orgLTWH::TypeName(), Scalewise::orgLTWH{200, 10, 100, 50, 0}.Image()});
    w->SetWidth(600);
    EXPECT_EQ(At(*w, "R4"), (Box{450, 10, 150, 50}));
}

TEST_F(RescalePass, BadSizesNeitherCrashNorFail)
{
    auto w = FourRectangles();
    auto &layout = w->Layout1();
    // A window below its minimum is held at it; a huge one is the window system's maximum.
    w->SetMinimumSize(200, 150);
    w->ResizeTo(10, 10);
    EXPECT_EQ(w->Width(), 200);
    EXPECT_EQ(At(*w, "R4"), (Box{150, 5, 50, 25}));
    w->ResizeTo(32000, 32000);
    EXPECT_EQ(At(*w, "R4"), (Box{24000, 1066, 8000, 5333}));

    // Recorded places and sizes that are zero, negative or beyond any window.
    auto &store = const_cast<DimensionStore &>(*layout.OrgDimensions());
    const std::pair<const char *, Scalewise::orgLTWH> records[] = {
        {"R1-2147483648", {0, 0, 0, 0, 0}},
        {"R2-2147483648", {-500, -500, -100, -100, 0}},
        {"R3-2147483648", {INT64_MAX, INT64_MIN, INT64_MAX, INT64_MAX, 0}},
    };
    for (const auto &[key, record] : records)
        store.SetStructure(key, {Scalewise::orgLTWH::TypeName(), record.Image()});
    EXPECT_NO_THROW(layout.SizAll(w.get(), false, false));
    EXPECT_EQ(At(*w, "R1"), (Box{0, 0, 0, 0}));
    EXPECT_EQ(At(*w, "R2").width, 0);
    EXPECT_EQ(At(*w, "R3").left, QWIDGETSIZE_MAX);
    EXPECT_TRUE(app.unhandled.isEmpty());
}

} // namespace
