#include "framework/controls/Menu.h"

#include "framework/controls/Application.h"
#include "framework/controls/Dispatch.h"
#include "framework/controls/Window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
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

// AutoEnabled items are enabled when something can answer them.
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
            enabled = item->Kind() == MenuItem::Type::Quit || (owner && owner->HasMenuHandler(name)) ||
                      (app && app->HasMenuHandler(name)) || (IsEditItem(name) && FocusIsText());
        }
        action->setEnabled(enabled);
    }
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
    const MenuItem *modelPtr = &model;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, modelPtr, ownerWidget] {
        std::shared_ptr<Window> keep = Window::FromNative(ownerWidget);
        UpdateEnabled(menu, *modelPtr, keep.get());
    });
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
}

} // namespace fw
