// The place and size both overlay boxes keep in the settings, and what a bad stored value does.
#include "overlays/PicBox.h"
#include "overlays/TextCanvas.h"
#include "tests/overlays/OverlayFixture.h"

using OverlayGeometry = OverlayFixture;

// Both boxes get the same stored values in each round, so a row shows where their rules differ: a
// height of 3 is taken by the canvas, while the logo box keeps its 100.
TEST_F(OverlayGeometry, StoredValuesAreReadAsTruncatedNumbersAndBadSidesAreNotUsed)
{
    struct Case {
        const char *left, *top, *width, *height; // nullptr: no entry
        QRect canvas, logoBox;                   // from the design places (167, 391, 420 x 147), (34, 38, 100 x 100)
    };
    // Numbers are cut toward zero: 12.9 gives 12 and -3.7 gives -3. Places and sides treat bad
    // values differently. A place that is no number becomes 0, and one too large is held at 32767
    // or -32767. A side that is no number, too small or too large is dropped for the design's own,
    // so a height of 40000 leaves 147 and 100.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {167, 391, 420, 147}, {34, 38, 100, 100}},
        {"12", "-40", "500", "80", {12, -40, 500, 80}, {12, -40, 500, 80}}, // a height off the rule stays
        {"12.9", "-3.7", "300.99", "3", {12, -3, 300, 3}, {12, -3, 300, 100}},
        {"abc", "", "abc", "0", {0, 0, 420, 147}, {0, 0, 100, 100}},
        {"99999999999", "-1e300", "-20", "40000", {32767, -32767, 420, 147}, {32767, -32767, 100, 100}},
        {"5", "6", "9", "2", {5, 6, 420, 147}, {5, 6, 100, 100}}, // below 10 x 3 and 10 x 10
        {"5", "6", "10", "10", {5, 6, 10, 10}, {5, 6, 10, 10}},
    };
    for (const Case &c : cases) {
        // Message prints a null pointer as (null), so rows without entries can be traced as well.
        SCOPED_TRACE(testing::Message() << c.left << " " << c.top << " " << c.width << " " << c.height);
        // Must come before the entries are stored, so that a round sees just its own row.
        Module1::Diko->RemoveAll();
        for (const char *name : {"CvsWatermark", "PicBox1"}) {
            if (c.left)
                Store(name, "Left", c.left);
            if (c.top)
                Store(name, "Top", c.top);
            if (c.width)
                Store(name, "Width", c.width);
            if (c.height)
                Store(name, "Height", c.height);
        }
        // The boxes are added after the entries are stored, because AddBox sets the design bounds
        // and then opens the box, which is when stored values replace them.
        auto *canvas = AddBox<TextCanvas>("CvsWatermark", 167, 391, 420, 147);
        auto *logoBox = AddBox<PicBox>("PicBox1", 34, 38, 100, 100);
        EXPECT_EQ(QRect(canvas->Left(), canvas->Top(), canvas->Width(), canvas->Height()), c.canvas);
        EXPECT_EQ(QRect(logoBox->Left(), logoBox->Top(), logoBox->Width(), logoBox->Height()), c.logoBox);
    }
    // Bad values are passed over without a dialog.
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(OverlayGeometry, ClosingStoresTheGeometryAsDecimalText)
{
    auto *canvas = AddBox<TextCanvas>("CvsWatermark", 167, 391, 420, 147);
    auto *logoBox = AddBox<PicBox>("PicBox1", 34, 38, 100, 100);
    // Places beyond the window's edges, such as -15 and 700, are stored as they are.
    canvas->SetBounds(-15, 700, 500, 175);
    logoBox->SetBounds(40, -2, 130, 60);
    // Closing the window makes both boxes store their geometry, so the entries are read only after
    // it.
    window->Close();
    const QStringList expected[] = {{"-15", "700", "500", "175"}, {"40", "-2", "130", "60"}};
    const char *names[] = {"CvsWatermark", "PicBox1"};
    for (int i = 0; i < 2; ++i) {
        QStringList stored;
        for (const char *property : {"Left", "Top", "Width", "Height"})
            stored << Stored(names[i], property);
        EXPECT_EQ(stored, expected[i]) << names[i];
    }
    // No logo was given, so closing must not leave an entry for one.
    EXPECT_FALSE(Module1::Diko->HasKey(PicBox::LogoKey()));
}

TEST_F(OverlayGeometry, ARestoredLogoBoxTakesItsWhiteTransparencySetting)
{
    Store("PicBox1", "transparent", "1");
    EXPECT_EQ(AddBox<PicBox>("PicBox1", 34, 38, 100, 100)->Transparence, 1);
}
