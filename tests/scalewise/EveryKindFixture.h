#pragma once
// A test with the window of every kind and its layout control; the windows (and their web view)
// go at its end, while the web engine is still there.
#include "tests/scalewise/EveryKindWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

class EveryKindTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (const auto &open : fw::Window::LiveWindows())
            open->Close();
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::shared_ptr<EveryKindWindow> w = fw::Window::Create<EveryKindWindow>();
    Scalewise *layout = w->Scalewise1();
};
