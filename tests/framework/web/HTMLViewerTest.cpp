// The HTML viewer offers every navigation to CancelLoad: a refused one leaves the page shown,
// a link that asks for a new window is offered like any other. Its edit actions answer in the
// page.
#include "framework/web/HTMLViewer.h"

#include "framework/controls/Window.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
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

namespace {
// A window with one viewer: the page's edit actions act where the keyboard is in it.
class ViewerWindow : public fw::Window {
public:
    QString ClassName() const override { return "ViewerWindow"; }
    std::shared_ptr<fw::HTMLViewer> viewer = std::make_shared<fw::HTMLViewer>();

protected:
    void Layout() override
    {
        SetWidth(300);
        SetHeight(200);
    }
    void CreateControls() override
    {
        Add(viewer, "Viewer");
        viewer->SetBounds(0, 0, 300, 200);
    }
};
} // namespace

// Copy and Select All work on any page; Cut, Paste and Delete in the field that has the focus,
// each only while the page can answer it.
TEST(HTMLViewer, TheEditActionsWorkOnTheSelectionAndInTheFocusedField)
{
    using Action = fw::HTMLViewer::EditAction;
    auto w = fw::Window::Create<ViewerWindow>();
    QApplication::setActiveWindow(w->NativeWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->NativeWindow()));
    fw::HTMLViewer &viewer = *w->viewer;
    int completed = 0;
    viewer.DocumentComplete = [&](fw::HTMLViewer &, const QString &) { ++completed; };
    const auto available = [&] {
        QStringList names;
        const std::pair<Action, const char *> actions[] = {
            {Action::Cut, "Cut"},     {Action::Copy, "Copy"},           {Action::Paste, "Paste"},
            {Action::Clear, "Clear"}, {Action::SelectAll, "SelectAll"},
        };
        for (const auto &[action, name] : actions)
            if (viewer.EditActionAvailable(action))
                names << name;
        return names;
    };
    EXPECT_EQ(available(), QStringList()) << "no page yet";
    viewer.LoadPage("<body><p>Page text</p><input id='f' value='field'></body>", fw::FolderItem("/tmp"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed == 1; }, 20000));
    auto *page = qobject_cast<QWebEngineView *>(viewer.Widget())->page();
    const auto field = [&] {
        QString value = "no answer";
        page->runJavaScript("var f = document.getElementById('f'); f.value + ' ' + f.selectionStart",
                            [&](const QVariant &result) { value = result.toString(); });
        (void)QTest::qWaitFor([&] { return value != "no answer"; }, 5000);
        return value;
    };
    const auto selectInField = [&](int start, int end) {
        viewer.ExecuteJavaScript(
            QString("var f = document.getElementById('f'); f.focus(); f.setSelectionRange(%1, %2);")
                .arg(start)
                .arg(end));
        return QTest::qWaitFor([&] { return available().contains("Cut") == (start != end); }, 10000);
    };
    QClipboard *clipboard = QApplication::clipboard();
    EXPECT_EQ(available(), QStringList{"SelectAll"}) << "nothing selected, no field";

    // The keyboard was never in the page: Select All still selects it.
    viewer.RunEditAction(Action::Cut);
    viewer.RunEditAction(Action::SelectAll);
    ASSERT_TRUE(QTest::qWaitFor([&] { return available().contains("Copy"); }, 10000));
    EXPECT_EQ(available(), QStringList({"Copy", "SelectAll"})) << "the page's text is no field";
    viewer.RunEditAction(Action::Copy);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text().startsWith("Page text"); }, 5000));

    ASSERT_TRUE(selectInField(1, 3));
    EXPECT_EQ(available(), QStringList({"Cut", "Copy", "Paste", "Clear", "SelectAll"}));
    viewer.RunEditAction(Action::Cut);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text() == "ie"; }, 5000));
    EXPECT_EQ(field(), "fld 1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !available().contains("Copy"); }, 10000));
    EXPECT_EQ(available(), QStringList({"Paste", "SelectAll"})) << "a caret in the field";
    // Delete on a caret is not available (the engine's command would take the character before it).
    viewer.RunEditAction(Action::Clear);
    clipboard->setText("XY");
    viewer.RunEditAction(Action::Paste);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field() == "fXYld 3"; }, 5000)) << field().toStdString();

    ASSERT_TRUE(selectInField(1, 3));
    viewer.RunEditAction(Action::Clear);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field() == "fld 1"; }, 5000)) << field().toStdString();
    EXPECT_EQ(clipboard->text(), "XY") << "Delete leaves the clipboard alone";

    w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
