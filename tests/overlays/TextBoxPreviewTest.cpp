// The closed editor's preview: its snapshot of the text, the "Do not print" marking, and the
// context menus of the preview and of the text area.
#include "app/Messages.h"
#include "framework/pictures/ColorAlpha.h"
#include "framework/pictures/Picture.h"
#include "framework/pictures/RGBSurface.h"
#include "overlays/TextBoxModule.h"
#include "tests/overlays/TextBoxFixture.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>

namespace {

// Both colours are 0xAARRGGBB with alpha FF, the form QImage::pixel returns, so comparing a pixel
// with them also demands that it is opaque.
const QRgb LightBlue = 0xFF63C1FF;
const QRgb TextAreaGrey = 0xFFE6E6E6;

class EditorPreview : public TextBoxFixture {
protected:
    // Closes the editor with some text in it, as the hide timer does.
    void CloseWith(const QString &text)
    {
        area->SetText(text);
        box->ShowEditor();
        box->HideEditor();
        // The tick is delivered by hand, so the closing is complete when this returns, without
        // waiting for the timer.
        box->TimerHideEditor_Action(*box->TimerHideEditor());
    }

    // Chooses the item with that text from the next context menu, and records what was offered.
    void WillChoose(const QString &text)
    {
        // The chooser stays installed until the next call replaces it and runs after this method
        // has returned, so it captures the text by value.
        fw::ContextMenu::SetChooser([this, text](const fw::MenuItem &menu, QPoint) {
            offered.clear();
            std::shared_ptr<fw::MenuItem> chosen;
            for (int i = 0; i < menu.Count(); ++i) {
                offered.append(menu.Item(i)->Text);
                if (menu.Item(i)->Text == text)
                    chosen = menu.Item(i);
            }
            // Stays null when no item has the text, which stands for a menu dismissed without a
            // choice.
            return chosen;
        });
    }

    // The texts of the last opened menu, in menu order; stale until a menu opens after WillChoose.
    QStringList offered;
};

} // namespace

TEST(TurnBlue, EveryPixelButOpaqueWhiteBecomesOpaqueLightBlue)
{
    struct Case {
        const char *what;
        QColor pixel; // Qt's alpha
        QRgb after;
    };
    // White must match exactly in all four channels: 254 in red alone, or alpha 128 on pure white,
    // already gives light blue.
    const Case cases[] = {
        {"opaque white", QColor(255, 255, 255), 0xFFFFFFFF},
        {"red 254", QColor(254, 255, 255), LightBlue},
        {"black", QColor(0, 0, 0), LightBlue},
        {"grey anti-aliasing", QColor(200, 200, 200), LightBlue},
        {"white, half transparent", QColor(255, 255, 255, 128), LightBlue},
        {"fully transparent", QColor(0, 0, 0, 0), LightBlue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fw::Picture p(3, 2); // with an alpha channel
        fw::RGBSurface surface(p);
        // Only the middle pixel of the lower row takes the case's colour; the other five are
        // opaque white, so 0, 0 shows that a neighbour is left alone.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                surface.SetPixel(x, y, x == 1 && y == 1 ? c.pixel : QColor(255, 255, 255));
        TextBoxModule::TurnBlue(p);
        EXPECT_EQ(surface.Pixel(1, 1).rgba(), c.after);
        EXPECT_EQ(surface.Pixel(0, 0).rgba(), 0xFFFFFFFF);
    }
}

TEST(TurnBlue, AnAllWhitePictureOfDepth32StaysAsItIs)
{
    fw::Picture p(4, 4, 32);
    // A deep copy, so that it cannot change along with the picture's pixels.
    const QImage before = p.Image().copy();
    TextBoxModule::TurnBlue(p);
    // QImage counts images of different formats as unequal, so the result is brought to the
    // earlier format first.
    EXPECT_EQ(p.Image().convertToFormat(before.format()), before);
}

TEST_F(EditorPreview, TheClosedEditorShowsASnapshotOfTheTextAndThenHidesTheTextArea)
{
    CloseWith("Hello");
    const QImage shown = box->ShowMe()->Snapshot();
    EXPECT_EQ(shown.pixel(300, 100), TextAreaGrey); // the text area's background
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);        // its outermost pixels are see-through
    EXPECT_EQ(qAlpha(shown.pixel(419, 146)), 0);
    bool ink = false;
    for (int x = 0; x < 60 && !ink; ++x)
        for (int y = 0; y < 30 && !ink; ++y)
            ink = qGray(shown.pixel(x, y)) < 100;
    EXPECT_TRUE(ink); // the text

    // Hidden once the paint is over, never inside it.
    EXPECT_TRUE(area->Visible());
    Settle();
    EXPECT_FALSE(area->Visible());
    EXPECT_EQ(box->ShowMe()->Snapshot().pixel(300, 100), TextAreaGrey); // drawn from the hidden area
}

TEST_F(EditorPreview, DoNotPrintTurnsThePreviewLightBlueAndWillPrintTurnsItBack)
{
    CloseWith("Hello");
    // The choice must be set up before Open, which asks the chooser during the call.
    WillChoose(Messages::WillNotPrint());
    EXPECT_TRUE(fw::ContextMenu::Open(*box->ShowMe(), 50, 50));
    EXPECT_EQ(offered, (QStringList{"Do not print", "Will print", "Edit text", "Keep Editor Visible"}));
    EXPECT_TRUE(box->Invisible);
    QImage shown = box->ShowMe()->Snapshot();
    EXPECT_EQ(shown.pixel(300, 100), LightBlue);
    // TurnBlue makes a fully transparent pixel opaque light blue, so an edge that is still
    // see-through shows that the colouring leaves it out.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);

    WillChoose(Messages::WillPrint());
    fw::ContextMenu::Open(*box->ShowMe(), 50, 50);
    EXPECT_FALSE(box->Invisible);
    EXPECT_EQ(box->ShowMe()->Snapshot().pixel(300, 100), TextAreaGrey);
}

TEST_F(EditorPreview, AnEmptyTextShowsTheCueTextGreyOrLightBlue)
{
    box->CueText = QStringLiteral("WWWW");
    CloseWith(QString());
    // Takes a fresh snapshot at each call and collects the opaque colours in its top left 60 x 20
    // pixels. Glyph edges blend into many shades, so the checks ask only whether the pure colour
    // occurs.
    const auto cueColours = [&] {
        QSet<QRgb> colours;
        const QImage shown = box->ShowMe()->Snapshot();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                if (qAlpha(shown.pixel(x, y)) == 255)
                    colours.insert(shown.pixel(x, y));
        return colours;
    };
    EXPECT_TRUE(cueColours().contains(0xFF808080));
    box->Invisible = true;
    EXPECT_TRUE(cueColours().contains(LightBlue));
    Settle();
    EXPECT_TRUE(area->Visible()); // an empty text leaves the text area as it is
}

TEST_F(EditorPreview, ThePreviewsMenuOpensTheEditorOrKeepsTheTextAreaVisible)
{
    CloseWith("Hello");
    WillChoose(Messages::EditText());
    fw::ContextMenu::Open(*box->ShowMe(), 50, 50);
    // The choice only starts the timer that a double-click starts too; the editor opens later, in
    // that timer's action.
    EXPECT_EQ(box->TimerShowMeMouseUp()->RunMode(), fw::Timer::Mode::Multiple);

    WillChoose(Messages::KeepEditorVisible());
    fw::ContextMenu::Open(*box->ShowMe(), 50, 50);
    EXPECT_TRUE(box->keepTextAreaVisible);
    EXPECT_TRUE(area->Visible());
    EXPECT_FALSE(box->ShowMe()->Visible());
    EXPECT_FALSE(box->BevelButtonBold()->Visible()); // the tool row stays hidden
    // With the watch off, a press elsewhere does not start the closing, so the text area stays.
    EXPECT_EQ(box->TimerMonitorClickOutside()->RunMode(), fw::Timer::Mode::Off);
    EXPECT_EQ(Module1::Diko->Value("_wrapper_TextBox1KeepTextAreaVisible"), "True");
}

TEST_F(EditorPreview, TheTextAreasMenuHidesTheEditorOrShowsItsControls)
{
    box->ShowEditor();
    // Opened here so that the check at the end, that showing the controls leaves the font list
    // closed, has something to prove.
    box->Listbox1()->SetVisible(true);
    WillChoose(Messages::HideEditor());
    // A right-click lands on the text area's viewport.
    auto *view = static_cast<QAbstractScrollArea *>(area->Widget());
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), view->viewport()->mapToGlobal(QPoint(20, 20)));
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the menu's effects can be checked at once.
    QApplication::sendEvent(view->viewport(), &click);
    EXPECT_EQ(offered, (QStringList{"Do not print", "Will print", "Show Controls", "Hide Editor"}));
    EXPECT_FALSE(box->keepTextAreaVisible);
    // Gone without a snapshot or Settle, unlike after CloseWith, where the text area stays until
    // the preview has been drawn.
    EXPECT_FALSE(area->Visible());
    EXPECT_TRUE(box->ShowMe()->Visible());
    EXPECT_EQ(box->TimerMonitorClickOutside()->RunMode(), fw::Timer::Mode::Multiple); // left as it was

    WillChoose(Messages::ShowControls());
    fw::ContextMenu::Open(*area, 20, 20);
    EXPECT_TRUE(area->Visible());
    EXPECT_TRUE(box->BevelButtonBold()->Visible());
    EXPECT_FALSE(box->ShowMe()->Visible());
    EXPECT_FALSE(box->Listbox1()->Visible());

    WillChoose(Messages::WillNotPrint());
    fw::ContextMenu::Open(*area, 20, 20);
    EXPECT_TRUE(box->Invisible);
    // No item has this text, so the chooser returns null; Invisible is true by now, so a wrongly
    // applied "Will print" would show.
    WillChoose(QStringLiteral("Something else"));
    fw::ContextMenu::Open(*area, 20, 20); // nothing chosen: nothing changes
    EXPECT_TRUE(box->Invisible);
}
