// The help window with its real web view: each test makes one, which takes a second or two.
#include "app/Module1.h"
#include "app/Pathery.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/Pointer.h"
#include "framework/controls/Screen.h"
#include "framework/controls/TabOrder.h"
#include "framework/core/Bundle.h"
#include "framework/core/Shell.h"
#include "framework/core/System.h"
#include "help/ExifToolPackage.h"
#include "help/MakerAddresses.h"
#include "help/Manual.h"
#include "mainwindow/Window1.h"
#include "tests/support/AppFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MenuActions.h"
#include "tests/support/NonRegularFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Runs the event loop in short turns until the condition holds (false when it never does). A web
// view keeps posting events, so one long turn, as QTest::qWaitFor takes, would not end early.
template <class Condition> bool WaitUntil(Condition condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.hasExpired(milliseconds))
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The program started, its resources in a folder whose path holds a space, "#" and "?", the
// browser and the debug log recorded, and the keyboard's Ctrl key scripted.
class HelpWindow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        QDir().mkpath(Resources());
        WriteBytes(Resources() + "/index.html",
                   "<html><head><title>Manual</title></head><body><p>The manual.</p></body></html>");
        WriteBytes(Resources() + "/second page.html", "<html><head><title>Second</title></head><body></body></html>");
        fw::Bundle::SetResourcePathProvider([this] { return Resources(); });
        Pathery::Forget();
        fw::Shell::SetOpenUrlHandler([this](const QUrl &url) {
            browser.append(url.toString(QUrl::FullyEncoded));
            return true;
        });
        fw::Pointer::SetProvider([this] { return pointer; });
        // The main window asks for a save folder a second after it opens when none is stored.
        fw::Seams::SetSelectFolderHandler([](const QString &) { return nullptr; });
        fw::System::StartLogCapture();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        fw::Screen::SetOverride(std::nullopt);
        fw::System::StopLogCapture();
        fw::Pointer::SetProvider(nullptr);
        fw::Shell::SetOpenUrlHandler(nullptr);
        fw::Bundle::SetResourcePathProvider(nullptr);
        Pathery::Forget();
    }

    QString Resources() const { return root.filePath("my docs #1?/share/stampella-plus"); }
    QString PageURL(const QString &name) const
    {
        return QString::fromUtf8(QUrl::fromLocalFile(Resources() + "/" + name).toEncoded());
    }

    // The help window as the Window menu opens it, once its page has loaded (unless told not to
    // wait: a page that fails to load never completes).
    std::shared_ptr<Manual> OpenFromMenu(bool waitForPage = true)
    {
        auto main = Window1::Instance();
        NativeAction(*main, *main->WindowManualHelp())->trigger();
        auto help = Manual::Instance();
        if (waitForPage) {
            EXPECT_TRUE(WaitForPage(*help)) << "the page never finished loading";
        }
        return help;
    }
    // Waits for the next page to finish loading; the window's own handler still runs first.
    bool WaitForPage(Manual &help, int milliseconds = 15000)
    {
        loaded.clear();
        fw::HTMLViewer &viewer = *help.Webviewer();
        auto windowsOwn = viewer.DocumentComplete;
        viewer.DocumentComplete = [this, windowsOwn](fw::HTMLViewer &sender, const QString &url) {
            if (windowsOwn)
                windowsOwn(sender, url);
            loaded.append(url);
        };
        const bool done = WaitUntil([this] { return !loaded.isEmpty(); }, milliseconds);
        viewer.DocumentComplete = windowsOwn;
        return done;
    }
    // The zoom that the page's body has now, as the page itself reports it.
    static QString PageZoom(Manual &help)
    {
        auto *view = qobject_cast<QWebEngineView *>(help.Webviewer()->Widget());
        QString zoom;
        bool answered = false;
        view->page()->runJavaScript("document.body.style.zoom", [&](const QVariant &value) {
            zoom = value.toString();
            answered = true;
        });
        if (!WaitUntil([&] { return answered; }, 10000))
            return "no answer";
        return zoom;
    }
    // The URLs the viewer offered for its load decision, in order, in one encoding.
    QStringList Decided()
    {
        QStringList urls;
        for (const QString &line : fw::System::TakeLogCapture())
            if (line.contains("://"))
                urls.append(QUrl(line).toString(QUrl::FullyEncoded));
        return urls;
    }

    QTemporaryDir root;
    QStringList browser;
    QStringList loaded;
    fw::Pointer::State pointer;
};

} // namespace

TEST_F(HelpWindow, OpensAtItsDesignWithTheManualPageFromEitherOpener)
{
    Start();
    auto help = OpenFromMenu();
    EXPECT_EQ(help->Title(), "Help/Manual");
    EXPECT_EQ(QSize(help->Width(), help->Height()), QSize(934, 602));
    EXPECT_EQ(help->BvlContact()->Caption(), "Contact Support");
    EXPECT_EQ(help->BvlWebSite()->Caption(), "Web Site");
    EXPECT_EQ(help->BvlSendToBrowser()->Caption(), "Send to browser");
    EXPECT_EQ(help->BvlSaveExifTool()->Caption(), ExifToolPackage::ButtonCaption);
    EXPECT_EQ(help->PbOK()->Caption(), "OK");
    EXPECT_EQ(help->Webviewer()->Top(), 100);
    EXPECT_EQ(help->Webviewer()->Height(), 426);
    // At the design size nothing is rescaled, the page's load included: OK stands at 791-914.
    fw::RectControl &ok = *help->PbOK();
    EXPECT_EQ(QRect(ok.Left(), ok.Top(), ok.Width(), ok.Height()), QRect(791, 554, 123, 20));
    EXPECT_EQ(PageZoom(*help), "100%");
    // The banner's box reaches over the page's top, but the page there still gets the mouse.
    const QWidget *underPointer = help->Content()->childAt(QPoint(400, 200));
    ASSERT_NE(underPointer, nullptr);
    EXPECT_TRUE(help->Webviewer()->Widget()->isAncestorOf(underPointer));

    // The page's path holds a space, "#" and "?", and still names the page.
    EXPECT_EQ(QUrl(loaded.first()).toLocalFile(), Resources() + "/index.html");
    EXPECT_EQ(Decided(), QStringList{PageURL("index.html")});
    EXPECT_TRUE(browser.isEmpty());

    // The info icon shows the same window; it is not built again.
    QWidget *icon = Window1::Instance()->CvsManual()->Widget();
    QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(Manual::Instance(), help);
    EXPECT_EQ(fw::Window::LiveWindows().size(), 2u);
}

TEST_F(HelpWindow, LocalLinksLoadInTheViewerAndOthersGoToTheBrowser)
{
    Start();
    auto help = OpenFromMenu();
    Decided();

    help->Webviewer()->ExecuteJavaScript("location.href = 'https://example.org/page?a=1';");
    ASSERT_TRUE(WaitUntil([this] { return browser.size() == 1; }, 10000));
    EXPECT_EQ(browser[0], "https://example.org/page?a=1");
    // The viewer stays on its page: nothing else loads.
    EXPECT_FALSE(WaitForPage(*help, 500)) << loaded.value(0).toStdString();
    EXPECT_EQ(QUrl(help->Webviewer()->URL()).toLocalFile(), Resources() + "/index.html");

    help->Webviewer()->ExecuteJavaScript("location.href = " + QString("'") + PageURL("second page.html") + "';");
    ASSERT_TRUE(WaitForPage(*help));
    EXPECT_EQ(QUrl(loaded.first()).toLocalFile(), Resources() + "/second page.html");
    EXPECT_EQ(Decided(), QStringList({"https://example.org/page?a=1", PageURL("second page.html")}));
    EXPECT_EQ(browser.size(), 1);

    // "Send to browser" still sends the manual page.
    help->BvlSendToBrowser()->Push();
    help->BvlWebSite()->Push();
    help->BvlContact()->Push();
    EXPECT_EQ(browser.mid(1),
              QStringList({PageURL("index.html"), MakerAddresses::WebSite(), MakerAddresses::ContactForm()}));
}

TEST_F(HelpWindow, ALinkToANamedPipeIsNotFollowedAndTheWindowStaysOnItsPage)
{
    const QString pipe = Resources() + "/pipe.html";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    Start();
    auto help = OpenFromMenu();
    Decided();
    QStringList log;
    const auto follow = [&] {
        help->Webviewer()->ExecuteJavaScript("location.href = '" + PageURL("pipe.html") + "';");
        EXPECT_TRUE(
            WaitUntil([&] { return !(log += fw::System::TakeLogCapture()).filter("Not followed").isEmpty(); }, 10000));
        EXPECT_FALSE(WaitForPage(*help, 500)) << loaded.value(0).toStdString();
        EXPECT_EQ(QUrl(help->Webviewer()->URL()).toLocalFile(), Resources() + "/index.html");
        help->PbOK()->Push();
    };
    // The engine, had it opened the pipe, would wait on it and hold the window's closing.
    EXPECT_TRUE(EndsWithin(std::chrono::seconds(20), pipe, follow));
    EXPECT_EQ(log.filter("Not followed").size(), 1) << log.join("\n").toStdString();
    EXPECT_FALSE(help->IsOpen());
    EXPECT_TRUE(browser.isEmpty());
}

TEST_F(HelpWindow, KeepsItsSizeAndReachesTheSettingsFileWhenItClosesFirst)
{
    WriteSettings("ManualWin\t;\t1e300x5\n");
    Start();
    auto help = OpenFromMenu();
    // Far too wide, far too low: the screen's width (1920, the frame counted) and the minimum
    // height.
    EXPECT_EQ(help->NativeWindow()->frameGeometry().width(), 1920);
    EXPECT_EQ(help->Height(), 602);
    // The layout was recorded at the design size, whatever size the window opened at.
    EXPECT_EQ(help->Find<Scalewise>("Scalewise1")->OrgSize().Width, 934);
    EXPECT_EQ(help->Find<Scalewise>("Scalewise1")->OrgSize().Height, 602);

    help->SetWidth(1000);
    help->SetHeight(650);
    // W without Ctrl, or Ctrl released before the key is handled, leaves the window open.
    QTest::keyClick(help->NativeWindow(), Qt::Key_W);
    QTest::keyClick(help->NativeWindow(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(help->IsOpen());
    EXPECT_EQ(Module1::Diko->Value("ManualWin"), "1e300x5");
    pointer.Command = true;
    QTest::keyClick(help->NativeWindow(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(help->IsOpen());
    EXPECT_EQ(Module1::Diko->Value("ManualWin"), "1000x650");

    // A new window opens at the stored size; its close button stores it as well.
    help = OpenFromMenu();
    EXPECT_EQ(QSize(help->Width(), help->Height()), QSize(1000, 650));
    help->SetWidth(700);
    help->NativeWindow()->close();
    EXPECT_FALSE(help->IsOpen());
    Window1::Instance()->Close();
    EXPECT_TRUE(ReadSettings().contains("ManualWin\t;\t700x650\n"));
}

TEST_F(HelpWindow, AMissingManualPageShowsTheEnginesOwnPage)
{
    QFile::remove(Resources() + "/index.html");
    Start();
    auto help = OpenFromMenu(false);
    // The missing page is offered and loaded all the same; the engine shows its own page.
    QStringList decided;
    ASSERT_TRUE(WaitUntil([&] { return !(decided += Decided()).isEmpty(); }, 10000));
    EXPECT_EQ(decided.value(0), PageURL("index.html"));
    QTest::qWait(300);
    EXPECT_TRUE(help->IsOpen());
    EXPECT_TRUE(browser.isEmpty());
    help->PbOK()->Push();
    EXPECT_FALSE(help->IsOpen());
    EXPECT_EQ(Module1::Diko->Value("ManualWin"), "934x602");
}

TEST_F(HelpWindow, ThePageZoomsWithTheWindowAndKeepsItsZoomOnEveryPage)
{
    // Opened at a stored size: the page that loads afterwards is zoomed too.
    WriteSettings("ManualWin\t;\t1200x700\n");
    Start();
    auto help = OpenFromMenu();
    // (1200 + 700) / (934 + 602) is 123.7 %.
    EXPECT_EQ(PageZoom(*help), "124%");

    // Resized by the user: every step, and the end, zoom it afresh from the design.
    help->NativeWindow()->resize(help->NativeWindow()->width() - 266, help->NativeWindow()->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(help->Width(), 934);
    EXPECT_EQ(PageZoom(*help), "106%");
    help->SetHeight(602);
    EXPECT_EQ(PageZoom(*help), "100%");
    help->SetWidth(1400);
    help->SetHeight(1000);
    EXPECT_EQ(PageZoom(*help), "156%");
    // The buttons follow the window too: OK keeps its place against the right edge.
    EXPECT_GT(help->PbOK()->Left(), 1100);

    // A page reached by a link is zoomed as the one before it.
    help->Webviewer()->ExecuteJavaScript("location.href = '" + PageURL("second page.html") + "';");
    ASSERT_TRUE(WaitForPage(*help));
    EXPECT_EQ(PageZoom(*help), "156%");
}

TEST_F(HelpWindow, AStoredSizeKeepsTheWholeWindowOnTheScreen)
{
    fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 1400, 1050), QRect(0, 0, 1400, 1050)});
    WriteSettings("ManualWin\t;\t5000x5000\n");
    Start();
    auto help = OpenFromMenu();
    // As large as the screen lets it be, the menu bar and the frame counted.
    const QRect whole = help->NativeWindow()->frameGeometry();
    EXPECT_EQ(whole.size(), QSize(1400, 1050));
    EXPECT_LT(help->Height(), 1050 - help->NativeWindow()->menuBar()->height() + 1);
}

namespace {
// The focus of the window: the control whose widget holds the focused widget.
QString FocusedControl(const fw::Window &window)
{
    QString name = "nothing";
    for (fw::RectControl *control : fw::TabOrder(window))
        if (const QWidget *focus = QApplication::focusWidget();
            focus && (control->Widget() == focus || control->Widget()->isAncestorOf(focus)))
            name = control->Name();
    return name;
}
} // namespace

// Tab walks the design's order, into the page and through its links and out again; while the
// page has the focus, Return follows the focused link, and elsewhere it presses OK.
TEST_F(HelpWindow, TabWalksTheDesignedOrderAndReturnFollowsAFocusedLink)
{
    WriteBytes(Resources() + "/index.html",
               "<html><body><p>See <a href='https://example.org/followed'>the site</a>.</p></body></html>");
    Start();
    auto help = OpenFromMenu();
    QApplication::setActiveWindow(help->NativeWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(help->NativeWindow()));
    help->PbOK()->SetFocus();
    ASSERT_EQ(FocusedControl(*help), "PbOK");

    const auto tab = [&](const QString &to) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return WaitUntil([&] { return FocusedControl(*help) == to; }, 5000);
    };
    EXPECT_TRUE(tab("BvlContact"));
    EXPECT_TRUE(tab("BvlWebSite"));
    ASSERT_TRUE(tab("Webviewer"));
    // The page's link has the focus now: Return follows it, to the browser.
    ASSERT_TRUE(WaitUntil(
        [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return WaitUntil([&] { return !browser.isEmpty(); }, 300);
        },
        5000));
    EXPECT_EQ(browser, QStringList{"https://example.org/followed"});
    EXPECT_TRUE(help->IsOpen());

    EXPECT_TRUE(tab("BvlSendToBrowser")) << "the page's last link passes the focus on";
    EXPECT_TRUE(tab("BvlSaveExifTool"));
    EXPECT_TRUE(tab("PbOK")) << "round again";

    // Shift+Tab goes the same way back, through the page; the layout control's own text areas,
    // never shown, take no focus.
    const auto backTab = [&](const QString &to) {
        return WaitUntil(
            [&] {
                if (FocusedControl(*help) == to)
                    return true;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                return WaitUntil([&] { return FocusedControl(*help) == to; }, 300);
            },
            5000);
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedControl(*help), "BvlSaveExifTool");
    EXPECT_TRUE(backTab("BvlSendToBrowser"));
    EXPECT_TRUE(backTab("Webviewer"));
    EXPECT_TRUE(backTab("BvlWebSite")) << "out of the page again";
    EXPECT_EQ(FocusedControl(*help), "BvlWebSite");
    QStringList walked;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        walked << FocusedControl(*help);
    }
    EXPECT_EQ(walked, QStringList({"BvlContact", "PbOK"}));
    const Scalewise *layout = help->Find<Scalewise>("Scalewise1");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->TA()->Widget()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(layout->TA2()->Widget()->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedControl(*help), "BvlSaveExifTool");

    // Away from the page, Return is the default button's.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(help->IsOpen());
}

// With the help window in front, the Edit menu's Copy and Select All act on the page, each enabled
// while the page can answer it (the page takes no text: Cut, Paste and Delete never are); Ctrl+A
// and Ctrl+C go through them to the page. The main window's fields keep their own.
TEST_F(HelpWindow, TheEditMenuSelectsAndCopiesThePage)
{
    Start();
    auto help = OpenFromMenu();
    QMainWindow *window = help->NativeWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The keyboard has not been in the page yet.
    help->PbOK()->SetFocus();
    auto *edit = window->menuBar()->findChild<QMenu *>("EditMenu");
    ASSERT_NE(edit, nullptr);
    const auto item = [&](const char *name) { return edit->findChild<QAction *>(name); };
    const auto shownEnabled = [&] {
        edit->popup(window->mapToGlobal(QPoint(10, 10)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(edit));
        QStringList enabled;
        for (const char *name : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
            if (item(name)->isEnabled())
                enabled << name;
        edit->hide();
        // The window system gives the keyboard back to the window, as a window manager would.
        window->activateWindow();
        EXPECT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 5000));
        return enabled;
    };
    const auto copyAvailable = [&] { return help->Webviewer()->EditActionAvailable(fw::HTMLViewer::EditAction::Copy); };
    EXPECT_EQ(shownEnabled(), QStringList{"EditSelectAll"}) << "nothing is selected";

    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText("before");
    item("EditSelectAll")->trigger();
    ASSERT_TRUE(WaitUntil(copyAvailable, 10000));
    EXPECT_EQ(shownEnabled(), QStringList({"EditCopy", "EditSelectAll"}));
    item("EditCopy")->trigger();
    EXPECT_TRUE(WaitUntil([&] { return clipboard->text() == "The manual."; }, 5000)) << clipboard->text().toStdString();

    // The keys, with the keyboard in the page now.
    EXPECT_TRUE(help->Webviewer()->Widget()->hasFocus());
    help->Webviewer()->ExecuteJavaScript("getSelection().removeAllRanges();");
    ASSERT_TRUE(WaitUntil([&] { return !copyAvailable(); }, 10000));
    clipboard->setText("before");
    const auto ctrl = [&](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier); };
    ctrl(Qt::Key_C);
    QTest::qWait(200);
    EXPECT_EQ(clipboard->text(), "before") << "nothing was selected";
    ctrl(Qt::Key_A);
    ASSERT_TRUE(WaitUntil(copyAvailable, 10000));
    ctrl(Qt::Key_C);
    EXPECT_TRUE(WaitUntil([&] { return clipboard->text() == "The manual."; }, 5000)) << clipboard->text().toStdString();
    EXPECT_TRUE(help->IsOpen());

    // The main window in front: its text field answers the keys, and the page keeps its selection.
    auto main = Window1::Instance();
    QApplication::setActiveWindow(main->NativeWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main->NativeWindow()));
    main->TfWidth()->SetFocus();
    QWidget *width = main->TfWidth()->Widget();
    QTest::keyClicks(width, "640");
    QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(width, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "640");
    QTest::keyClick(width, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(main->TfWidth()->Text(), "");
    EXPECT_TRUE(copyAvailable());
}
