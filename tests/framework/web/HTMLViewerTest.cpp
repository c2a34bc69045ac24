// The HTML viewer offers every navigation to CancelLoad: a refused one leaves the page shown,
// a link that asks for a new window is offered like any other.
#include "framework/web/HTMLViewer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

TEST(HTMLViewer, OffersEveryNavigationToCancelLoadFirst)
{
    auto viewer = std::make_unique<fw::HTMLViewer>();
    viewer->SetBounds(0, 0, 300, 200);
    QStringList offered;
    int completed = 0;
    viewer->CancelLoad = [&](fw::HTMLViewer &, const QString &url) {
        offered.append(url);
        return url.startsWith("https://"); // outside pages go elsewhere
    };
    viewer->DocumentComplete = [&](fw::HTMLViewer &, const QString &) { ++completed; };

    viewer->LoadPage("<body>Page</body>", fw::FolderItem("/tmp"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed == 1; }, 20000));
    const QString shown = viewer->URL();

    viewer->ExecuteJavaScript("location.href = 'https://example.invalid/one';");
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered.contains("https://example.invalid/one"); }, 10000));
    viewer->ExecuteJavaScript("window.open('https://example.invalid/two');");
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered.contains("https://example.invalid/two"); }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(viewer->URL(), shown) << "a refused navigation leaves the page where it was";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(offered.count("https://example.invalid/one"), 1);
    EXPECT_EQ(offered.count("https://example.invalid/two"), 1) << "a refused new window is offered once";

    viewer.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
