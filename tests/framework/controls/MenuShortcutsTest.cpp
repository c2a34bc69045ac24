// Keys pressed with Ctrl in a text field: the menu item that has the key as its shortcut takes it
// first, when it can answer; every other key reaches the field's KeyDown as a character. A window's
// handler answers only while it can act.
#include "framework/controls/Application.h"
#include "framework/controls/Menu.h"
#include "framework/controls/TextField.h"
#include "framework/controls/Window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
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

// A window's handler that comes with a test of whether it can act: while the test fails its item
// is enabled only by what else can answer it, and the command (chosen or by key) goes past the
// window to that, here the focused field's own Copy.
TEST_F(MenuShortcuts, AWindowHandlerTakesItsItemOnlyWhileItCanAct)
{
    auto w = fw::Window::Create<FieldWindow>();
    w->SetMenuBar(EditMenuBar());
    bool canAct = false;
    int handled = 0;
    w->AddMenuHandler(
        "EditCopy", [&] { return ++handled > 0; }, [&] { return canAct; });
    w->AddMenuHandler(
        "EditSelectAll", [&] { return ++handled > 0; }, [&] { return canAct; });
    EXPECT_TRUE(w->HasMenuHandler("EditCopy"));
    EXPECT_FALSE(w->MenuHandlerCanAct("EditCopy"));
    QApplication::setActiveWindow(w->NativeWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->NativeWindow()));
    auto *edit = w->NativeWindow()->findChild<QMenu *>("EditMenu");
    ASSERT_NE(edit, nullptr);
    const auto enabled = [&](const char *name) {
        emit edit->aboutToShow();
        return edit->findChild<QAction *>(name)->isEnabled();
    };

    // Away from the field, only the handler could answer.
    w->Content()->setFocus();
    EXPECT_FALSE(enabled("EditCopy"));
    EXPECT_FALSE(enabled("EditSelectAll"));
    canAct = true;
    EXPECT_TRUE(enabled("EditCopy"));
    EXPECT_TRUE(enabled("EditSelectAll"));

    // In the field, the field answers while the handler cannot.
    w->field->SetFocus();
    QWidget *field = w->field->Widget();
    QTest::keyClicks(field, "abc");
    canAct = false;
    QApplication::clipboard()->setText("xyz");
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");
    QApplication::clipboard()->setText("xyz");
    EXPECT_TRUE(app.HandleMenuCommand("EditCopy", w.get()));
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");
    EXPECT_EQ(handled, 0);

    // The handler, once it can act, comes first.
    canAct = true;
    QApplication::clipboard()->setText("xyz");
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(app.HandleMenuCommand("EditCopy", w.get()));
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(QApplication::clipboard()->text(), "xyz");
    EXPECT_EQ(w->keys, (QStringList{"a", "b", "c"}));
}
