// Keys pressed with Ctrl in a text field: the menu item that has the key as its shortcut takes it
// first, when it can answer; every other key reaches the field's KeyDown as a character.
#include "framework/controls/Application.h"
#include "framework/controls/Menu.h"
#include "framework/controls/TextField.h"
#include "framework/controls/Window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MenuShortcuts : public testing::Test {
protected:
    void TearDown() override
    {
        for (const auto &w : fw::Window::LiveWindows())
            w->Close();
    }
    fw::Application app;
};

class FieldWindow : public fw::Window {
public:
    QString ClassName() const override { return "FieldWindow"; }
    fw::TextField *field = nullptr;
    QStringList keys;

protected:
    void Layout() override
    {
        SetWidth(300);
        SetHeight(100);
    }
    void CreateControls() override
    {
        field = Add(std::make_shared<fw::TextField>(), "Field");
        field->SetBounds(10, 10, 200, 22);
        field->KeyDown = [this](fw::RectControl &, const QString &key) {
            keys.append(key);
            return false;
        };
    }
};

std::shared_ptr<fw::MenuBar> EditMenuBar()
{
    auto bar = std::make_shared<fw::MenuBar>();
    auto menu = std::make_shared<fw::MenuItem>();
    menu->Name = "EditMenu";
    menu->Text = "&Edit";
    bar->Append(menu);
    for (const char *name : {"EditUndo", "EditCopy", "EditPaste", "EditSelectAll"}) {
        auto item = std::make_shared<fw::MenuItem>();
        item->Name = name;
        item->Text = name;
        menu->Append(item);
    }
    menu->Child("EditUndo")->Shortcut = "Cmd+Z";
    menu->Child("EditCopy")->Shortcut = "Cmd+C";
    menu->Child("EditPaste")->Shortcut = "Cmd+V";
    menu->Child("EditSelectAll")->Shortcut = "Cmd+A";
    return bar;
}

} // namespace

TEST_F(MenuShortcuts, AnItemTakesItsCtrlKeyFromATextFieldOnlyWhileItCanAnswer)
{
    auto bar = EditMenuBar();
    // Copy is disabled on purpose: a handler of its own does not enable it.
    auto copy = bar->Find("EditCopy");
    copy->AutoEnabled = false;
    copy->Enabled = false;
    int copyHandled = 0;
    app.AddMenuHandler("EditCopy", [&] { return ++copyHandled > 0; });

    auto w = fw::Window::Create<FieldWindow>();
    w->SetMenuBar(bar);
    QApplication::setActiveWindow(w->NativeWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->NativeWindow()));
    w->field->SetFocus();
    QWidget *field = w->field->Widget();
    const auto ctrl = [&](Qt::Key key) { QTest::keyClick(field, key, Qt::ControlModifier); };

    QTest::keyClicks(field, "abc");
    QApplication::clipboard()->setText("xyz");
    ctrl(Qt::Key_A);
    ctrl(Qt::Key_V);
    EXPECT_EQ(w->field->Text(), "xyz") << "pasted once, by the menu";
    ctrl(Qt::Key_Z);
    EXPECT_EQ(w->field->Text(), "abc");
    EXPECT_EQ(w->keys, (QStringList{"a", "b", "c"}));

    // The disabled item stays disabled and the key is the field's, as is one that no item has.
    w->keys.clear();
    ctrl(Qt::Key_C);
    ctrl(Qt::Key_B);
    EXPECT_EQ(w->keys, (QStringList{QString(QChar(3)), QString(QChar(2))}));
    EXPECT_EQ(copyHandled, 0);
    EXPECT_FALSE(w->NativeWindow()->findChild<QAction *>("EditCopy")->isEnabled());
}
