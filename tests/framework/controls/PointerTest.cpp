/*
 * Checks the pointer and key state from both of its sources: real key events sent to a widget, and
 * a provider function that supplies a made-up state.
 */
#include "framework/controls/Pointer.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(Pointer, KeysAreDownBetweenPressAndRelease)
{
    // Makes sure that no scripted state answers in place of the key events sent below.
    fw::Pointer::SetProvider(nullptr);
    QLineEdit edit;
    edit.show();
    EXPECT_FALSE(fw::Pointer::AsyncKeyDown(fw::Pointer::KeyEscape));
    QTest::keyPress(&edit, Qt::Key_Escape);
    EXPECT_TRUE(fw::Pointer::AsyncKeyDown(fw::Pointer::KeyEscape));
    EXPECT_FALSE(fw::Pointer::AsyncKeyDown(fw::Pointer::KeyTab));
    QTest::keyRelease(&edit, Qt::Key_Escape);
    EXPECT_FALSE(fw::Pointer::AsyncKeyDown(fw::Pointer::KeyEscape));
}

TEST(Pointer, TestsScriptTheWholeState)
{
    // Fields not set here keep their defaults, so Shift reads as up.
    fw::Pointer::SetProvider([] {
        fw::Pointer::State s;
        s.Position = {120, 340};
        s.ButtonDown = true;
        s.Option = true;
        s.KeysDown = {fw::Pointer::KeyTab};
        return s;
    });
    EXPECT_EQ(fw::Pointer::MouseX(), 120);
    EXPECT_EQ(fw::Pointer::MouseY(), 340);
    EXPECT_TRUE(fw::Pointer::MouseDown());
    EXPECT_TRUE(fw::Pointer::OptionKey());
    EXPECT_FALSE(fw::Pointer::ShiftKey());
    EXPECT_TRUE(fw::Pointer::AsyncKeyDown(fw::Pointer::KeyTab));
    // The provider is shared by the whole program and would otherwise stay in force for later
    // tests.
    fw::Pointer::SetProvider(nullptr);
    EXPECT_FALSE(fw::Pointer::MouseDown());
}
