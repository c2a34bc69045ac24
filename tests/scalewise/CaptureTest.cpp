#include "tests/scalewise/EveryKindWindow.h"

#include <gtest/gtest.h>

TEST(Capture, Builds)
{
    auto w = fw::Window::Create<EveryKindWindow>();
    w->Close();
}
