#pragma once
// A test window of its own (no main window) with a fresh settings dictionary, the dialogs
// recorded and the global pointer scripted; closed and everything restored after the test.
#include "app/Module1.h"
#include "framework/controls/ContextMenu.h"
#include "framework/controls/Pointer.h"
#include "framework/controls/Window.h"
#include "framework/core/Dictionary.h"
#include "tests/support/TestEnvironment.h"

#include <QPoint>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

template <class TestWindow> class ScriptedWindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        Module1::Diko = std::make_shared<fw::Dictionary>();
        dialogs = std::make_unique<DialogRecorder>();
        fw::Pointer::SetProvider([this] { return pointer; });
        window = fw::Window::Create<TestWindow>();
    }

    void TearDown() override
    {
        if (window)
            window->Close();
        window.reset();
        fw::Pointer::SetProvider(nullptr);
        fw::ContextMenu::SetChooser(nullptr);
        dialogs.reset();
        Module1::Diko.reset();
    }

    // Puts the global pointer at a point of the window's content.
    void PointAt(int windowX, int windowY)
    {
        pointer.Position = window->Content()->mapToGlobal(QPoint(windowX, windowY));
    }

    std::shared_ptr<TestWindow> window;
    std::unique_ptr<DialogRecorder> dialogs;
    fw::Pointer::State pointer;
};
