/*
 * Turns a tree of menu items into a Qt popup and brings the choice back as the item it came from.
 * Open lets the control fill a fresh menu, gets a choice from the installed chooser or else from
 * PopUp, and hands it to the control's action event. Both ways take the same menu and global point
 * and answer null for no choice.
 */
#include "framework/controls/ContextMenu.h"

#include "framework/controls/Control.h"
#include "framework/controls/Window.h"

#include <QHash>
#include <QMenu>
#include <QWidget>

namespace fw::ContextMenu {
namespace {

Chooser &CurrentChooser()
{
    static Chooser chooser;
    return chooser;
}

void Fill(QMenu &target, const MenuItem &model, QHash<QAction *, std::shared_ptr<MenuItem>> &items)
{
    for (int i = 0; i < model.Count(); ++i) {
        const std::shared_ptr<MenuItem> item = model.Item(i);
        if (!item || !item->Visible)
            continue;
        if (item->IsSeparator()) {
            target.addSeparator();
        } else if (item->Count() > 0) {
            // Submenus fill the same map, so a choice at any depth is found by its action. Only
            // items without children are entered there.
            Fill(*target.addMenu(item->Text), *item, items);
        } else {
            QAction *action = target.addAction(item->Text);
            action->setEnabled(item->Enabled);
            items.insert(action, item);
        }
    }
}

std::shared_ptr<MenuItem> PopUp(const MenuItem &menu, QPoint globalPosition)
{
    QMenu popup;
    QHash<QAction *, std::shared_ptr<MenuItem>> items;
    Fill(popup, menu, items);
    QAction *chosen = popup.exec(globalPosition);
    // exec gives null when the popup is dismissed, and that becomes a null item.
    return chosen ? items.value(chosen) : nullptr;
}

} // namespace

bool Open(RectControl &control, int x, int y)
{
    MenuItem base;
    if (!control.RaiseBool([&] { return control.Event_ConstructContextualMenu(base, x, y); }) || base.Count() == 0)
        return false;
    QWidget *widget = control.Widget();
    const QPoint global = widget ? widget->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    // The popup runs its own event loop, in which the window may close: it is kept until the
    // chosen item has been handled, and a closed window handles nothing.
    Window *window = control.TrueWindow();
    const std::shared_ptr<Window> keep = window ? window->weak_from_this().lock() : nullptr;
    const std::shared_ptr<MenuItem> chosen = CurrentChooser() ? CurrentChooser()(base, global) : PopUp(base, global);
    // A control on no window still handles its choice; one on a window needs that window both held
    // and open.
    if (chosen && (!window || (keep && keep->IsOpen())))
        control.RaiseBool([&] { return control.Event_ContextualMenuAction(*chosen); });
    return true;
}

void SetChooser(Chooser chooser) { CurrentChooser() = std::move(chooser); }

} // namespace fw::ContextMenu
