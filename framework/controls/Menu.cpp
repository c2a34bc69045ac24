#include "framework/controls/Menu.h"

#include "framework/controls/Application.h"
#include "framework/controls/Dispatch.h"
#include "framework/controls/Window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace fw {

std::shared_ptr<MenuItem> MenuItem::Item(int index) const
{
    return index >= 0 && index < Count() ? children_[size_t(index)] : nullptr;
}

std::shared_ptr<MenuItem> MenuItem::Child(const QString &name) const
{
    for (const auto &child : children_)
        if (child->Name.compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::Find(const QString &name) const
{
    for (const auto &child : children_) {
        if (child->Name.compare(name, Qt::CaseInsensitive) == 0)
            return child;
        if (auto found = child->Find(name))
            return found;
    }
    return nullptr;
}

QKeySequence MenuItem::KeySequence(const QString &shortcut)
{
    if (shortcut.isEmpty())
        return {};
    QString text = shortcut;
    text.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"), Qt::CaseInsensitive);
    return QKeySequence(text, QKeySequence::PortableText);
}

namespace {
bool IsEditItem(const QString &name)
{
    static const QStringList names{"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"};
    return names.contains(name, Qt::CaseInsensitive);
}

bool FocusIsText()
{
    QWidget *focus = QApplication::focusWidget();
    return qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus) ||
           qobject_cast<QPlainTextEdit *>(focus);
}

// AutoEnabled items are enabled when something can answer them: the window's handler when it can
// act now, the application's handler, the framework's own (Quit; the standard Edit items in a
// focused text field).
void UpdateEnabled(QMenu *menu, const MenuItem &model, Window *owner)
{
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        const QString name = action->property("fwName").toString();
        auto item = model.Child(name);
        if (!item || item->IsSeparator())
            continue;
        bool enabled = item->Enabled;
        if (item->AutoEnabled) {
            Application *app = Application::Current();
            enabled = item->Kind() == MenuItem::Type::Quit || (owner && owner->MenuHandlerCanAct(name)) ||
                      (app && app->HasMenuHandler(name)) || (IsEditItem(name) && FocusIsText());
        }
        action->setEnabled(enabled);
    }
}

// Brings a Qt menu's enabled states up to date: when the menu opens, and when a shortcut of one
// of its items is pressed, since what can answer an item changes with the focus in between.
class MenuEnabler : public QObject {
public:
    MenuEnabler(QMenu *menu, const MenuItem &model, QWidget *owner)
        : QObject(menu), menu_(menu), model_(model), owner_(owner)
    {
        QObject::connect(menu, &QMenu::aboutToShow, this, [this] { Update(); });
    }

    static MenuEnabler *Of(const QMenu *menu)
    {
        for (QObject *child : menu->children())
            if (auto *enabler = dynamic_cast<MenuEnabler *>(child))
                return enabler;
        return nullptr;
    }

    void Update()
    {
        std::shared_ptr<Window> keep = Window::FromNative(owner_);
        UpdateEnabled(menu_, model_, keep.get());
    }

private:
    QMenu *menu_;
    const MenuItem &model_;
    QPointer<QWidget> owner_;
};

// The enabled item of the menu (or of its submenus) whose shortcut the key is, or nil.
QAction *EnabledItemFor(QMenu *menu, const QKeySequence &key)
{
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        if (QMenu *sub = action->menu()) {
            if (QAction *found = EnabledItemFor(sub, key))
                return found;
            continue;
        }
        if (!action->isVisible() || !action->shortcuts().contains(key))
            continue;
        if (MenuEnabler *enabler = MenuEnabler::Of(menu))
            enabler->Update();
        if (action->isEnabled())
            return action;
    }
    return nullptr;
}

// A key pressed with Ctrl (the Command key) goes to the menu item whose shortcut it is before the
// focused control sees it, as Command-key shortcuts do. Qt lets the focused widget claim a key
// first, and its text fields claim the standard edit keys: a field whose KeyDown takes digits
// only would refuse Ctrl+V. The item is asked whether it can answer now, since the focus may have
// moved since its menu last showed; a key that no enabled item has goes on to the control and its
// KeyDown.
class MenuShortcutsFirst : public QObject {
public:
    explicit MenuShortcutsFirst(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        // The focus widget, not the object the key is sent to: in a page that is an object of the
        // web engine's own, not to be asked anything.
        QWidget *focus = QApplication::focusWidget();
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!focus || !(key->modifiers() & Qt::ControlModifier))
            return false;
        auto *window = qobject_cast<QMainWindow *>(focus->window());
        auto *bar = window ? qobject_cast<QMenuBar *>(window->menuWidget()) : nullptr;
        if (!bar)
            return false;
        const QKeySequence sequence(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        const auto menus = bar->actions();
        for (QAction *menu : menus) {
            if (menu->menu() && EnabledItemFor(menu->menu(), sequence)) {
                // Left unclaimed, so that Qt hands the key to the shortcut.
                event->ignore();
                return true;
            }
        }
        return false;
    }
};

void PutMenuShortcutsFirst()
{
    static QPointer<MenuShortcutsFirst> filter;
    if (filter || !qApp)
        return;
    filter = new MenuShortcutsFirst(qApp);
    qApp->installEventFilter(filter);
}

void Fill(QMenu *menu, const MenuItem &model, Window *owner)
{
    QPointer<QWidget> ownerWidget = owner ? static_cast<QWidget *>(owner->NativeWindow()) : nullptr;
    for (int i = 0; i < model.Count(); ++i) {
        const auto item = model.Item(i);
        if (item->IsSeparator()) {
            QAction *separator = menu->addSeparator();
            separator->setProperty("fwName", item->Name);
            continue;
        }
        if (item->Count() > 0) {
            QMenu *sub = menu->addMenu(item->Text);
            Fill(sub, *item, owner);
            continue;
        }
        QAction *action = menu->addAction(item->Text);
        action->setProperty("fwName", item->Name);
        action->setObjectName(item->Name);
        action->setShortcut(MenuItem::KeySequence(item->Shortcut));
        action->setVisible(item->Visible);
        const QString name = item->Name;
        QObject::connect(action, &QAction::triggered, action, [name, ownerWidget] {
            Dispatch([&] {
                Application *app = Application::Current();
                if (!app)
                    return;
                std::shared_ptr<Window> keep = Window::FromNative(ownerWidget);
                app->HandleMenuCommand(name, keep.get());
            });
        });
    }
    new MenuEnabler(menu, model, ownerWidget);
}
} // namespace

void InstallMenuBar(QMenuBar *target, const MenuBar &model, Window *owner)
{
    target->clear();
    for (int i = 0; i < model.Count(); ++i) {
        const auto menuModel = model.Item(i);
        QMenu *menu = target->addMenu(menuModel->Text);
        menu->setObjectName(menuModel->Name);
        Fill(menu, *menuModel, owner);
    }
    PutMenuShortcutsFirst();
}

} // namespace fw
