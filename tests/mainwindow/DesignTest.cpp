// The main window as its design builds it, before any of its handlers has run.
#include "app/InfoIcon.h"
#include "app/Module1.h"
#include "app/startup/App.h"
#include "app/startup/Startup.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/Screen.h"
#include "mainwindow/Window1.h"
#include "tests/support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the inspection right after the design is built, before the controls open.
class DesignProbe : public Window1 {
public:
    // Static because Create builds the window and runs CreateControls before the caller gets an
    // object on which a function could be set. TearDown empties it again.
    static inline std::function<void(Window1 &)> inspect;

protected:
    void CreateControls() override
    {
        // The base call comes first, since the inspection needs the finished controls.
        Window1::CreateControls();
        // Calling an empty std::function throws, so a probe without an inspection has to skip the
        // call.
        if (inspect)
            inspect(*this);
    }
};

// One row of the expected design. Rows are matched with the window's controls by position, so a
// control added to or moved within the design needs the same change in the table.
struct Placed {
    const char *name;
    // NoIndex marks a control that stands alone. The file format buttons share one name and are
    // told apart by this number only.
    int index;
    int left, top, width, height;
    // Null means that the text is not compared, while "" demands that the control shows no text.
    const char *text;
};

// Every control the window builds now, in creation order (the overlay boxes come later).
const Placed DesignPlaces[] = {
    {"Label2", fw::NoIndex, 112, 179, 241, 20, "Drop here pictures to watermark"},
    {"Label3", fw::NoIndex, 469, 769, 105, 20, "Logo Transparency"},
    {"CvsPreview", fw::NoIndex, 112, 200, 530, 530, nullptr},
    {"CvsWatermark", fw::NoIndex, 167, 391, 420, 147, nullptr},
    {"PbSelect", fw::NoIndex, 23, 737, 80, 20, "Save to"},
    {"TextBox1", fw::NoIndex, 173, 0, 420, 408, nullptr},
    {"LblSavePath", fw::NoIndex, 111, 738, 531, 20, ""},
    {"PicBox1", fw::NoIndex, 34, 38, 100, 100, nullptr},
    {"CvsManual", fw::NoIndex, 654, 54, 41, 41, nullptr},
    {"SliderTransparency", fw::NoIndex, 583, 770, 320, 23, nullptr},
    {"PbOpen", fw::NoIndex, 654, 737, 135, 20, "View marked files"},
    {"TextAreaRenderText", fw::NoIndex, 1162, 76, 800, 600, ""},
    {"Rectangle1", fw::NoIndex, 752, 0, 2, 731, nullptr},
    {"Label1", fw::NoIndex, 769, 22, 146, 20, "Conversion"},
    {"RbtnFileFormat", 0, 769, 117, 134, 20, "Same as original"},
    {"Label4", fw::NoIndex, 769, 77, 100, 20, "File Format"},
    {"RbtnFileFormat", 3, 769, 237, 134, 20, "Jpeg/jpg"},
    {"RbtnFileFormat", 2, 769, 197, 134, 20, "Gif"},
    {"RbtnFileFormat", 1, 769, 157, 134, 20, "BMP"},
    {"RbtnFileFormat", 4, 769, 277, 134, 20, "Png"},
    {"RbtnFileFormat", 5, 769, 317, 134, 20, "Tiff/Tif"},
    {"CkbxSize", fw::NoIndex, 769, 397, 134, 20, "Same as original"},
    {"Label5", fw::NoIndex, 769, 357, 146, 20, "Final Picture Size"},
    {"TfWidth", fw::NoIndex, 769, 438, 66, 22, ""},
    {"TfHeight", fw::NoIndex, 849, 438, 66, 22, ""},
    {"Label6", fw::NoIndex, 836, 439, 13, 20, "x"},
    {"Label7", fw::NoIndex, 769, 474, 153, 79,
     "The picture will be proportionnally sized to fit within the format you indicate. A square format is "
     "recommended to fit all aspect ratios."},
    {"SliderTransparencyText", fw::NoIndex, 142, 772, 320, 23, nullptr},
    {"Label8", fw::NoIndex, 24, 769, 106, 20, "Text Transparency"},
    {"BvlFileInfo", fw::NoIndex, 800, 584, 91, 22, "File Info"},
    {"LblFileInfo", fw::NoIndex, 769, 627, 153, 103, ""},
    {"CkbxPrepareOnly", fw::NoIndex, 552, 179, 196, 20, "Prepare picture, don't save"},
};

// Tries the control types one after another, because some offer their text as Text and others as
// Caption. A type not listed gives a null string.
QString TextOf(const fw::Control &control)
{
    if (auto *c = dynamic_cast<const fw::Label *>(&control))
        return c->Text();
    if (auto *c = dynamic_cast<const fw::PushButton *>(&control))
        return c->Caption();
    if (auto *c = dynamic_cast<const fw::BevelButton *>(&control))
        return c->Caption();
    if (auto *c = dynamic_cast<const fw::RadioButton *>(&control))
        return c->Caption();
    if (auto *c = dynamic_cast<const fw::CheckBox *>(&control))
        return c->Caption();
    if (auto *c = dynamic_cast<const fw::TextEdit *>(&control))
        return c->Text();
    return {};
}

// Reads the widget's palette, so the check covers what Qt will draw with and not just a value kept
// by the framework.
QColor TextColorOf(const fw::RectControl &control) { return control.Widget()->palette().color(QPalette::WindowText); }
// Qt reports -1 here for a font whose size was set in points, so the comparisons also require a
// size given in pixels.
int PixelSizeOf(const fw::RectControl &control) { return control.Widget()->font().pixelSize(); }
Qt::Alignment AlignmentOf(const fw::Label &label)
{
    // A QLabel's alignment also holds vertical flags. Without the mask, a label that is
    // right-aligned and vertically centred would not equal Qt::AlignRight.
    return static_cast<QLabel *>(label.Widget())->alignment() & Qt::AlignHorizontal_Mask;
}

class Design : public testing::Test {
protected:
    void SetUp() override
    {
        FreshDataFolder();
        // A fixed screen keeps the results independent of the machine's display. Its available
        // height of 1000 leaves room for the window's 800.
        fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1000)});
        EarlyStartup();
        // Starts out empty, which the inspection relies on when it expects a count of 0 as proof
        // that no handler stored anything.
        Module1::Diko = std::make_shared<fw::Dictionary>();
    }
    void TearDown() override
    {
        // The inspection captures a local variable of the test by reference, so it must not stay
        // set once the test has ended.
        DesignProbe::inspect = nullptr;
        // Windows close first, while the app instance and Module1::Diko still exist for whatever
        // code closing runs.
        for (const auto &window : fw::Window::LiveWindows())
            window->Close();
        ReleaseAppInstance();
        Module1::Diko.reset();
        fw::Screen::SetOverride(std::nullopt);
    }
    DialogRecorder dialogs;
};

} // namespace

TEST_F(Design, EveryControlStandsAtItsDesignPlaceBeforeAnyHandlerRuns)
{
    bool inspected = false;
    DesignProbe::inspect = [&](Window1 &w) {
        // Set before the first check, because a failing ASSERT leaves only this lambda. The test
        // body then goes on, and the flag still tells that the inspection was reached.
        inspected = true;
        // In creation order; the timer last.
        ASSERT_EQ(w.ControlCount(), int(std::size(DesignPlaces)) + 1);
        // The count asserted above keeps the index within Controls(). It is one more than the
        // table has rows, for the timer, which has no place or size to list.
        for (size_t i = 0; i < std::size(DesignPlaces); ++i) {
            const Placed &p = DesignPlaces[i];
            // Name and index together, such as RbtnFileFormat[3], because six rows share that name
            // and a failure could not be traced to one of them otherwise.
            SCOPED_TRACE(std::string(p.name) + "[" + std::to_string(p.index) + "]");
            auto *control = dynamic_cast<fw::RectControl *>(w.Controls()[i].get());
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->Name(), p.name);
            EXPECT_EQ(control->Index(), p.index);
            EXPECT_EQ(QRect(control->Left(), control->Top(), control->Width(), control->Height()),
                      QRect(p.left, p.top, p.width, p.height));
            if (p.text) {
                EXPECT_EQ(TextOf(*control), QString::fromUtf8(p.text));
            }
            EXPECT_TRUE(control->Visible());
            EXPECT_TRUE(control->Enabled());
        }
        EXPECT_EQ(w.Controls().back()->Name(), "TimerSavePath");

        // Design values.
        EXPECT_TRUE(w.RbtnFileFormat(0)->Value());
        // The number is the control's index, not its place in the table, where 3 and 2 come before
        // 1.
        for (int i = 1; i <= 5; ++i)
            EXPECT_FALSE(w.RbtnFileFormat(i)->Value()) << i;
        EXPECT_TRUE(w.CkbxSize()->Value());
        EXPECT_FALSE(w.CkbxPrepareOnly()->Value());
        for (fw::Slider *slider : {w.SliderTransparency(), w.SliderTransparencyText()}) {
            EXPECT_EQ(slider->Minimum(), 0);
            EXPECT_EQ(slider->Maximum(), 255);
            EXPECT_EQ(slider->Value(), 0);
            EXPECT_EQ(slider->LineStep(), 1);
            EXPECT_EQ(slider->PageStep(), 20);
        }
        // Range, value and steps are the same for both sliders and are checked in the loop; live
        // scrolling differs between them and needs a check for each.
        EXPECT_FALSE(w.SliderTransparency()->LiveScroll());
        EXPECT_TRUE(w.SliderTransparencyText()->LiveScroll());
        EXPECT_EQ(w.TfWidth()->Hint(), "Width");
        EXPECT_EQ(w.TfHeight()->Hint(), "Height");
        EXPECT_EQ(w.TimerSavePath()->Period(), 1000);
        // The period is already set while the timer is off, so nothing ticks until code changes
        // the run mode.
        EXPECT_EQ(w.TimerSavePath()->RunMode(), fw::Timer::Mode::Off);
        EXPECT_FALSE(w.PbSelect()->Default());
        EXPECT_FALSE(w.PbSelect()->Cancel());
        EXPECT_EQ(w.CvsManual()->Backdrop(), NSInfo_1x());
        // Two null pictures would also pass the comparison above, so this check is what shows that
        // there is a picture at all.
        ASSERT_NE(w.CvsManual()->Backdrop(), nullptr);
        // The logo box's opening replaces it with a longer help tag.
        EXPECT_EQ(w.PicBox1()->HelpTag(), "Right click to change between white transparent and white solid.");

        // Text attributes.
        const QColor blue(0, 0, 255);
        EXPECT_EQ(TextColorOf(*w.LblSavePath()), blue);
        EXPECT_EQ(AlignmentOf(*w.LblSavePath()), Qt::AlignRight);
        EXPECT_EQ(TextColorOf(*w.Label4()), blue);
        EXPECT_EQ(TextColorOf(*w.Label5()), blue);
        // A button draws its caption in the ButtonText role, so TextColorOf, which reads
        // WindowText, would look at the wrong colour.
        EXPECT_EQ(w.BvlFileInfo()->Widget()->palette().color(QPalette::ButtonText), blue);
        EXPECT_EQ(PixelSizeOf(*w.Label3()), 11);
        EXPECT_EQ(AlignmentOf(*w.Label3()), Qt::AlignRight);
        EXPECT_EQ(PixelSizeOf(*w.Label8()), 11);
        EXPECT_EQ(AlignmentOf(*w.Label8()), Qt::AlignRight);
        EXPECT_EQ(PixelSizeOf(*w.Label1()), 15);
        EXPECT_TRUE(w.Label1()->Widget()->font().bold());
        EXPECT_EQ(AlignmentOf(*w.Label1()), Qt::AlignHCenter);
        EXPECT_EQ(AlignmentOf(*w.Label6()), Qt::AlignHCenter);
        EXPECT_EQ(PixelSizeOf(*w.Label7()), 10);
        EXPECT_TRUE(w.Label7()->Multiline());
        EXPECT_TRUE(w.LblFileInfo()->Multiline());
        EXPECT_FALSE(w.Label2()->Multiline());

        // The separator follows the window's bottom edge; nothing else does.
        EXPECT_TRUE(w.Rectangle1()->LockBottom);
        EXPECT_EQ(w.Rectangle1()->FillColor, QColor(255, 255, 255));
        EXPECT_EQ(w.Rectangle1()->TopLeftColor, QColor(153, 153, 153));
        EXPECT_EQ(w.Rectangle1()->BottomRightColor, QColor(153, 153, 153));
        // The list also holds the timer; the cast gives null for it and the loop passes over it.
        for (const auto &control : w.Controls())
            if (auto *rect = dynamic_cast<fw::RectControl *>(control.get()); rect && rect != w.Rectangle1()) {
                EXPECT_FALSE(rect->LockBottom) << rect->Name().toStdString();
            }

        // The render area lies beyond the window's right edge.
        EXPECT_GT(w.TextAreaRenderText()->Left(), 935);
        // The place checked above is 1162, well past the window's width of 935, so the area is
        // outside what the user sees.
        EXPECT_TRUE(w.TextAreaRenderText()->Styled());
        // Spelling is checked in the render area, not in the size fields.
        EXPECT_TRUE(w.TextAreaRenderText()->SpellCheck());
        EXPECT_FALSE(w.TfWidth()->SpellCheck());
        EXPECT_FALSE(w.TfHeight()->SpellCheck());

        // No handler ran: none of them stored anything.
        EXPECT_EQ(Module1::Diko->Count(), 0);
    };
    // The inspection runs inside this call. When it returns the window has opened, so the checks
    // below describe the opened window and no longer the bare design.
    auto window = fw::Window::Create<DesignProbe>();
    // Without this, the test would pass with none of the inspection's checks made if
    // CreateControls were never called.
    EXPECT_TRUE(inspected);

    EXPECT_EQ(window->Title(), "Stampella+");
    EXPECT_EQ(window->Width(), 935);
    EXPECT_EQ(window->Height(), 800);
    EXPECT_EQ(window->Content()->palette().color(QPalette::Window), QColor(255, 254, 254));
    EXPECT_TRUE(window->NativeWindow()->isVisible());
    // Equal minimum and maximum sizes leave Qt no other size to give the content.
    EXPECT_EQ(window->Content()->minimumSize(), window->Content()->maximumSize()); // not resizable
    // The overlay boxes are of their own classes.
    EXPECT_NE(window->CvsWatermark(), nullptr);
    EXPECT_NE(window->TextBox1(), nullptr);
    EXPECT_NE(window->PicBox1(), nullptr);
    EXPECT_EQ(window->TextBox1()->ratio, 2.0);
    EXPECT_TRUE(window->TextBox1()->keepTextAreaVisible);
    EXPECT_TRUE(window->TextBox1()->TextArea1()->SpellCheck());
}

TEST_F(Design, LaterControlsLieAboveEarlierOnes)
{
    auto window = fw::Window::Create<Window1>();
    // Holds direct children only. A widget with another parent would get position -1 and seem to
    // lie below everything else.
    const QObjectList children = window->Content()->children();
    const auto position = [&](fw::RectControl *control) { return children.indexOf(control->Widget()); };
    // Qt stacks siblings in the order they joined their parent: later ones on top.
    EXPECT_LT(position(window->CvsPreview()), position(window->PbSelect()));
    EXPECT_LT(position(window->Label2()), position(window->CkbxPrepareOnly()));
    // Creation order decides, not the index: the table has the buttons in the order 0, 3, 2, 1, 4,
    // 5, so button 3 lies below button 1. The pair 0 and 5 is first and last either way.
    EXPECT_LT(position(window->RbtnFileFormat(0)), position(window->RbtnFileFormat(5)));
}
