// The main window's accessors of the menu bar's menus and items.
#include "app/MainMenuBar.h"
#include "framework/core/Exceptions.h"
#include "tests/mainwindow/MainWindowFixture.h"

#include <functional>
#include <type_traits>

namespace {

using MenuItems = MainWindowFixture;
using Kind = fw::MenuItem::Type;

// One row of the table. The accessors return different pointer types, so each is wrapped in a
// function that converts its result to the base item; the name is both the trace label and the
// name to look up in the menu bar.
struct Accessor {
    const char *name;
    std::function<std::shared_ptr<fw::MenuItem>(const Window1 &)> item;
    Kind kind;
};

// clang-format off
const Accessor Accessors[] = {
    {"FileMenu", [](const Window1 &w) { return w.FileMenu(); }, Kind::Item},
    {"FileSelectSavePath", [](const Window1 &w) { return w.FileSelectSavePath(); }, Kind::Item},
    {"FileFileInfo", [](const Window1 &w) { return w.FileFileInfo(); }, Kind::Item},
    {"FileQuit", [](const Window1 &w) { return w.FileQuit(); }, Kind::Quit},
    {"EditMenu", [](const Window1 &w) { return w.EditMenu(); }, Kind::Item},
    {"EditUndo", [](const Window1 &w) { return w.EditUndo(); }, Kind::Item},
    {"EditSeparator1", [](const Window1 &w) { return w.EditSeparator1(); }, Kind::Item},
    {"EditCut", [](const Window1 &w) { return w.EditCut(); }, Kind::Item},
    {"EditCopy", [](const Window1 &w) { return w.EditCopy(); }, Kind::Item},
    {"EditPaste", [](const Window1 &w) { return w.EditPaste(); }, Kind::Item},
    {"EditClear", [](const Window1 &w) { return w.EditClear(); }, Kind::Item},
    {"EditSeparator2", [](const Window1 &w) { return w.EditSeparator2(); }, Kind::Item},
    {"EditSelectAll", [](const Window1 &w) { return w.EditSelectAll(); }, Kind::Item},
    {"ResetControlsPosition", [](const Window1 &w) { return w.ResetControlsPosition(); }, Kind::Item},
    {"WindowMenu", [](const Window1 &w) { return w.WindowMenu(); }, Kind::Item},
    {"WindowMainWindow", [](const Window1 &w) { return w.WindowMainWindow(); }, Kind::Item},
    {"WindowManualHelp", [](const Window1 &w) { return w.WindowManualHelp(); }, Kind::Item},
    {"WindowAboutStampella", [](const Window1 &w) { return w.WindowAboutStampella(); }, Kind::ApplicationMenu},
};
// clang-format on

// The special items are typed as their kinds.
static_assert(std::is_same_v<decltype(std::declval<Window1>().FileQuit()), std::shared_ptr<fw::QuitMenuItem>>);
// The table converts results to the base type and would not notice a changed return type, so it is
// checked at compile time; declval makes no window.
static_assert(
    std::is_same_v<decltype(std::declval<Window1>().WindowAboutStampella()), std::shared_ptr<fw::ApplicationMenuItem>>);

// Appends names depth first, a menu before its own items, and leaves out the name of the menu
// passed in. The Accessors table has to list its rows in this same order.
void CollectNames(const fw::MenuItem &menu, QStringList &names)
{
    for (int i = 0; i < menu.Count(); ++i) {
        names.append(menu.Item(i)->Name);
        CollectNames(*menu.Item(i), names);
    }
}

} // namespace

TEST_F(MenuItems, EachAccessorGivesTheMenuBarsItemOfItsNameAndKind)
{
    auto w = Open();
    ASSERT_EQ(w->MenuBar(), MainMenuBar::Instance());
    QStringList names;
    for (const Accessor &a : Accessors) {
        SCOPED_TRACE(a.name);
        const auto item = a.item(*w);
        // Pointers are compared, so an equal copy of the item would fail.
        EXPECT_EQ(item, w->MenuBar()->Find(a.name)) << "the menu bar's own object";
        EXPECT_EQ(item->Name, a.name);
        EXPECT_EQ(item->Kind(), a.kind);
        names.append(a.name);
    }
    // One for every menu and item of the menu bar.
    QStringList inBar;
    CollectNames(*w->MenuBar(), inBar);
    // Compares order as well as content: an item added to the menu bar without a row in the table,
    // or a row in the wrong place, fails here.
    EXPECT_EQ(names, inBar);
}

// Two failures are shown: FileQuit is found by name but has the wrong type, and EditCopy is not in
// the bar at all. Either must throw rather than return nil.
TEST_F(MenuItems, AnItemTheMenuBarLacksIsAnErrorNotANilItem)
{
    auto w = Open();
    auto bare = std::make_shared<fw::MenuBar>();
    auto quit = std::make_shared<fw::MenuItem>(); // named as the quit item, but a plain one
    quit->Name = "FileQuit";
    bare->Append(quit);
    w->SetMenuBar(bare);
    EXPECT_THROW(w->FileQuit(), fw::NilObjectException);
    EXPECT_THROW(w->EditCopy(), fw::NilObjectException);
}
