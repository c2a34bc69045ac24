/*
 * Builds the program's menu bar from constant tables, one per menu. Instance makes the bar on
 * first use and calls Constructor, which runs the three Untitled methods; each hands its table to
 * BuildMenu, which appends the menu and then its items in row order. The order of calls and rows
 * is therefore the order in which menus and items are appended.
 */
#include "app/MainMenuBar.h"

#include <initializer_list>

namespace {

// Chooses the class MakeItem creates for a row; the caption and name have no say in it.
enum class ItemKind { Item, Quit, ApplicationMenu };

struct ItemRow {
    const char *name;
    const char *caption;
    const char *shortcut;
    ItemKind kind;
};

// The list does not own its items: they live as long as the constant it was initialised in, so a
// copy of a row must not outlive that constant.
struct MenuRow {
    const char *name;
    const char *caption;
    std::initializer_list<ItemRow> items;
};

const MenuRow FileMenu{"FileMenu",
                       "&File",
                       {
                           {"FileSelectSavePath", "Select Save Path", "", ItemKind::Item},
                           {"FileFileInfo", "File Info", "", ItemKind::Item},
                           {"FileQuit", "&Quit", "Cmd+Q", ItemKind::Quit},
                       }};

const MenuRow EditMenu{"EditMenu",
                       "&Edit",
                       {
                           {"EditUndo", "&Undo", "Cmd+Z", ItemKind::Item},
                           {"EditSeparator1", "-", "", ItemKind::Item},
                           {"EditCut", "Cu&t", "Cmd+X", ItemKind::Item},
                           {"EditCopy", "&Copy", "Cmd+C", ItemKind::Item},
                           {"EditPaste", "&Paste", "Cmd+V", ItemKind::Item},
                           {"EditClear", "&Delete", "", ItemKind::Item},
                           {"EditSeparator2", "-", "", ItemKind::Item},
                           {"EditSelectAll", "Select &All", "Cmd+A", ItemKind::Item},
                           {"ResetControlsPosition", "Reset boxes position", "", ItemKind::Item},
                       }};

const MenuRow WindowMenu{"WindowMenu",
                         "Window",
                         {
                             {"WindowMainWindow", "Main Window", "", ItemKind::Item},
                             {"WindowManualHelp", "Manual/Help", "", ItemKind::Item},
                             {"WindowAboutStampella", "About Stampella+", "", ItemKind::ApplicationMenu},
                         }};

std::shared_ptr<fw::MenuItem> MakeItem(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Quit: return std::make_shared<fw::QuitMenuItem>();
    case ItemKind::ApplicationMenu: return std::make_shared<fw::ApplicationMenuItem>();
    default: return std::make_shared<fw::MenuItem>();
    }
}

void BuildMenu(fw::MenuBar &bar, const MenuRow &row)
{
    auto menu = std::make_shared<fw::MenuItem>();
    menu->Name = QString::fromLatin1(row.name);
    menu->AutoEnabled = true;
    menu->Text = QString::fromLatin1(row.caption);
    menu->Visible = true;
    menu->Shortcut = QString();
    bar.Append(menu);
    for (const ItemRow &itemRow : row.items) {
        auto item = MakeItem(itemRow.kind);
        item->Name = QString::fromLatin1(itemRow.name);
        item->AutoEnabled = true;
        item->Text = QString::fromLatin1(itemRow.caption);
        item->Visible = true;
        // Asked once Text is set, as the separator rows differ from the others by their "-"
        // caption. A separator's shortcut is left untouched.
        if (!item->IsSeparator())
            item->Shortcut = QString::fromLatin1(itemRow.shortcut);
        // The menu is found again by its name, so it must be in the bar before the loop, and menu
        // names must differ.
        bar.Child(menu->Name)->Append(item);
    }
}

} // namespace

// The bar is stored before Constructor runs, so a call to Instance from within that would get the
// unfinished bar rather than make a second one.
std::shared_ptr<MainMenuBar> MainMenuBar::Instance()
{
    static std::shared_ptr<MainMenuBar> bar;
    if (!bar) {
        bar = std::make_shared<MainMenuBar>();
        bar->Constructor();
    }
    return bar;
}

// Not a C++ constructor: a bar made without Instance has none of these menus until this is called,
// and a second call would append them again.
void MainMenuBar::Constructor()
{
    Untitled0();
    Untitled1();
    Untitled2();
}

void MainMenuBar::Untitled0() { BuildMenu(*this, FileMenu); }
void MainMenuBar::Untitled1() { BuildMenu(*this, EditMenu); }
void MainMenuBar::Untitled2() { BuildMenu(*this, WindowMenu); }
