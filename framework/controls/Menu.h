#pragma once
// The menu model: menus and items with names, captions ("&" before the mnemonic, "-" for a
// separator) and shortcuts written "Cmd+X" (Ctrl+X on Linux). Items carry no behaviour:
// handlers are bound to them by name.
#include <QKeySequence>
#include <QString>
#include <memory>
#include <vector>

class QMenuBar;

namespace fw {

class Window;

class MenuItem {
public:
    enum class Type { Item, Quit, ApplicationMenu };

    explicit MenuItem(Type kind = Type::Item) : kind_(kind) {}
    virtual ~MenuItem() = default;

    QString Name;
    QString Text;
    QString Shortcut;
    bool AutoEnabled = true;
    bool Visible = true;
    bool Enabled = true;

    Type Kind() const { return kind_; }
    bool IsSeparator() const { return Text == QStringLiteral("-"); }

    void Append(std::shared_ptr<MenuItem> item) { children_.push_back(std::move(item)); }
    int Count() const { return int(children_.size()); }
    std::shared_ptr<MenuItem> Item(int index) const;
    // The direct child of that name, or nil.
    std::shared_ptr<MenuItem> Child(const QString &name) const;
    // This item or any item below it of that name, or nil.
    std::shared_ptr<MenuItem> Find(const QString &name) const;

    // "Cmd+Q" -> Ctrl+Q; empty for none.
    static QKeySequence KeySequence(const QString &shortcut);

private:
    Type kind_;
    std::vector<std::shared_ptr<MenuItem>> children_;
};

class QuitMenuItem : public MenuItem {
public:
    QuitMenuItem() : MenuItem(Type::Quit) {}
};

// Shown in the application menu where the platform has one; Linux has none, so it stays in
// the menu it was appended to.
class ApplicationMenuItem : public MenuItem {
public:
    ApplicationMenuItem() : MenuItem(Type::ApplicationMenu) {}
};

class MenuBar : public MenuItem {};

// Fills a Qt menu bar from the model; choosing an item asks the application to handle the
// command by name, with the given window in front.
void InstallMenuBar(QMenuBar *target, const MenuBar &model, Window *owner);

} // namespace fw
