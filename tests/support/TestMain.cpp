// Tests run headless: the offscreen platform, a private home and data folder, and no QApplication
// when GoogleTest only lists the tests.
#include "framework/controls/QtApplication.h"
#include "tests/support/TestEnvironment.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return RUN_ALL_TESTS();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit().constData(), 1);
    fw::QtApplication app(argc, argv);
    testing::AddGlobalTestEnvironment(new TestEnvironment);
    const int result = RUN_ALL_TESTS();
    // Closed windows go at the next turn of the event loop; web pages must go before their
    // engine does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
