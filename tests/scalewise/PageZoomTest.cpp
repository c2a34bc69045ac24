// The zoom script reaches the page: after a resize the viewer's page reads the zoom the pass
// set (read back through a navigation that the viewer refuses).
#include "tests/scalewise/HostWindow.h"

#include "framework/web/HTMLViewer.h"

#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

class PageZoom : public HostWindowTest {};

TEST_F(PageZoom, TheViewersPageIsZoomedByWidthPlusHeight)
{
    auto w = MakeHelpWindow();
    auto &viewer = w->Get<fw::HTMLViewer>("Webviewer");
    bool loaded = false;
    QStringList asked;
    viewer.DocumentComplete = [&](fw::HTMLViewer &, const QString &) { loaded = true; };
    viewer.CancelLoad = [&](fw::HTMLViewer &, const QString &url) {
        if (!url.startsWith(QStringLiteral("https://zoom.invalid/")))
            return false;
        asked << QUrl::fromPercentEncoding(url.mid(21).toUtf8());
        return true;
    };
    viewer.LoadPage(QStringLiteral("<body><p>Manual</p></body>"), fw::FolderItem(QStringLiteral("/tmp")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 20000));

    const auto readZoom = [&] {
        asked.clear();
        viewer.ExecuteJavaScript(
            QStringLiteral("location.href='https://zoom.invalid/'+encodeURIComponent(document.body.style.zoom)"));
        return QTest::qWaitFor([&] { return !asked.isEmpty(); }, 10000) ? asked.first() : QString();
    };
    w->ResizeTo(1234, 602);
    EXPECT_EQ(readZoom(), QStringLiteral("120%"));
    w->ResizeTo(632, 602);
    EXPECT_EQ(readZoom(), QStringLiteral("80%"));

    // Content left alone: the page keeps the zoom it has.
    w->Layout1().NoContentResizes = QStringLiteral("Webviewer");
    w->ResizeTo(1401, 903);
    EXPECT_EQ(readZoom(), QStringLiteral("80%"));

    // The zoom alone, as for a page that has just loaded: the page gets the zoom of the size the
    // window has, and no control moves.
    w->Layout1().NoContentResizes.clear();
    viewer.ExecuteJavaScript(QStringLiteral("document.body.style.zoom=''"));
    auto &ok = w->Get<fw::RectControl>("PbOK");
    ok.SetLeft(5);
    const int passes = w->passes;
    w->Layout1().ZoomPages(w.get());
    EXPECT_EQ(readZoom(), QStringLiteral("150%"));
    EXPECT_EQ(ok.Left(), 5);
    EXPECT_EQ(w->passes, passes);
    // Unless the last pass kept every control's content.
    w->Layout1().SizAll(w.get(), true, false);
    viewer.ExecuteJavaScript(QStringLiteral("document.body.style.zoom='90%'"));
    w->Layout1().ZoomPages(w.get());
    EXPECT_EQ(readZoom(), QStringLiteral("90%"));
}
