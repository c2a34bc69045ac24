#include "framework/controls/Window.h"
#include "framework/controls/Application.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/KeptFailures.h"
#include "framework/controls/Menu.h"
#include "framework/controls/Timer.h"
#include "framework/core/FileType.h"
#include "framework/core/System.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

std::vector<QString> events;

class ProbeApp : public fw::Application {
public:
    std::vector<QString> unhandled;
    bool veto = false;

protected:
    bool Event_CancelClose() override
    {
        events.push_back("app veto");
        return veto;
    }
    bool Event_UnhandledException(const fw::RuntimeException &e) override
    {
        unhandled.push_back(e.TypeName() + ": " + e.Message);
        return true;
    }
};

class ProbeWindow : public fw::Window {
public:
    QString ClassName() const override { return "ProbeWindow"; }
    fw::Canvas *canvas = nullptr;
    fw::Timer *timer = nullptr;
    bool failOnClose = false;
    bool refuseClose = false;
    int resized = 0;
    QStringList keys;
    bool useKeys = false;

protected:
    void Layout() override
    {
        SetWidth(300);
        SetHeight(200);
        SetTitle("Probe");
        SetResizable(true);
        Visible = false;
    }
    void CreateControls() override
    {
        canvas = Add(std::make_shared<fw::Canvas>(), "Canvas1");
        canvas->SetBounds(10, 20, 100, 50);
        canvas->LockBottom = true;
        canvas->Open = [](fw::Control &c) { events.push_back("open " + c.Name()); };
        canvas->Close = [](fw::Control &c) { events.push_back("close " + c.Name()); };
        timer = Add(std::make_shared<fw::Timer>(), "Timer1");
        timer->Open = [](fw::Control &c) { events.push_back("open " + c.Name()); };
        timer->Close = [this](fw::Control &c) {
            events.push_back("close " + c.Name());
            if (failOnClose)
                throw fw::IOException("cannot store");
        };
    }
    void AddMenuHandlers() override { events.push_back("menu handlers"); }
    void Event_Open() override { events.push_back("open window"); }
    bool Event_CancelClose(bool quitting) override
    {
        events.push_back(quitting ? "close request (quitting)" : "close request");
        return refuseClose;
    }
    void Event_Close() override { events.push_back("close window"); }
    void Event_Resized() override { ++resized; }
    bool Event_KeyDown(const QString &key) override
    {
        keys.append(key);
        return useKeys;
    }
};

// Counts the asks for a drag's files: from another program, each is a round trip to it.
class CountingMimeData : public QMimeData {
public:
    mutable int urlAsks = 0;

protected:
    QVariant retrieveData(const QString &type, QMetaType meta) const override
    {
        urlAsks += type == QStringLiteral("text/uri-list") ? 1 : 0;
        return QMimeData::retrieveData(type, meta);
    }
};

class WindowTest : public testing::Test {
protected:
    // A window whose canvas takes drops of ".probe" files.
    static std::shared_ptr<ProbeWindow> WindowTakingProbeFiles()
    {
        auto type = std::make_shared<fw::FileType>();
        type->Name = "probe/picture";
        type->Extensions = ".probe";
        fw::FileTypeRegistry::Register(type);
        auto w = fw::Window::Create<ProbeWindow>();
        w->canvas->AcceptFileDrop("probe/picture");
        return w;
    }
    // A drag of a probe file that enters the widget and is dropped on it, as the system sends them.
    struct ProbeDrop {
        explicit ProbeDrop(QWidget *target)
        {
            data.setUrls({QUrl::fromLocalFile("/p/a.probe")});
            QCoreApplication::sendEvent(target, &enter);
            QCoreApplication::sendEvent(target, &drop);
        }
        QMimeData data;
        QDragEnterEvent enter{QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier};
        QDropEvent drop{QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier};
    };
    void SetUp() override { events.clear(); }
    void TearDown() override
    {
        for (const auto &w : fw::Window::LiveWindows())
            w->Close();
    }
    ProbeApp app;
};

} // namespace

TEST_F(WindowTest, OpensControlsInCreationOrderThenTheWindow)
{
    auto w = fw::Window::Create<ProbeWindow>();
    EXPECT_EQ(events, (std::vector<QString>{"menu handlers", "open Canvas1", "open Timer1", "open window"}));
    EXPECT_EQ(w->ControlCount(), 2);
    EXPECT_EQ(w->Find<fw::Canvas>("canvas1"), w->canvas);
    EXPECT_EQ(fw::Window::Instance<ProbeWindow>(), w);
}

TEST_F(WindowTest, ClosesRequestThenControlsThenWindowAndUnregisters)
{
    auto w = fw::Window::Create<ProbeWindow>();
    events.clear();
    EXPECT_TRUE(w->Close());
    EXPECT_EQ(events, (std::vector<QString>{"close request", "close Canvas1", "close Timer1", "close window"}));
    EXPECT_FALSE(w->IsOpen());
    EXPECT_NE(fw::Window::Instance<ProbeWindow>(), w);
}

TEST_F(WindowTest, AVetoKeepsTheWindowOpen)
{
    auto w = fw::Window::Create<ProbeWindow>();
    w->refuseClose = true;
    EXPECT_FALSE(w->Close());
    EXPECT_TRUE(w->IsOpen());
    w->refuseClose = false;
}

TEST_F(WindowTest, AFailingCloseHandlerStillClosesTheWindow)
{
    auto w = fw::Window::Create<ProbeWindow>();
    w->failOnClose = true;
    events.clear();
    EXPECT_THROW(w->Close(), fw::IOException);
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(events.back(), "close window");
    EXPECT_TRUE(fw::Window::LiveWindows().empty());
}

TEST_F(WindowTest, AnExceptionInAHandlerReachesUnhandledExceptionNotQt)
{
    auto w = fw::Window::Create<ProbeWindow>();
    w->Show();
    w->timer->SetPeriod(0);
    w->timer->Action = [](fw::Timer &) { throw fw::OutOfBoundsException("side 0"); };
    w->timer->SetRunMode(fw::Timer::Mode::Single);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.unhandled.empty(); }, 20000));
    ASSERT_EQ(app.unhandled.size(), 1u);
    EXPECT_EQ(app.unhandled[0], "OutOfBoundsException: side 0");
    EXPECT_EQ(w->timer->RunMode(), fw::Timer::Mode::Off);
}

TEST_F(WindowTest, ATimerStopsWhenItsWindowCloses)
{
    auto w = fw::Window::Create<ProbeWindow>();
    int fired = 0;
    w->timer->SetPeriod(1);
    w->timer->Action = [&](fw::Timer &) { ++fired; };
    w->timer->SetRunMode(fw::Timer::Mode::Multiple);
    w->Close();
    // A timer started later with the same period has fired several times: the window's, had it
    // still run, would have fired with it.
    int later = 0;
    QTimer after;
    QObject::connect(&after, &QTimer::timeout, [&] { ++later; });
    after.start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return later >= 5; }, 20000));
    EXPECT_EQ(fired, 0);
}

TEST_F(WindowTest, OnlyARealResizeIsAResizeAndLocksFollowIt)
{
    auto w = fw::Window::Create<ProbeWindow>();
    w->Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->resized, 0);
    w->SetHeight(260);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Height(), 260);
    EXPECT_GE(w->resized, 1);
    // Locked to top and bottom: the canvas grows with the window.
    EXPECT_EQ(w->canvas->Top(), 20);
    EXPECT_EQ(w->canvas->Height(), 110);
}

TEST_F(WindowTest, KeysThatNoControlUsedReachTheWindow)
{
    auto w = fw::Window::Create<ProbeWindow>();
    w->Show();
    QTest::keyClick(w->NativeWindow(), Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(w->canvas->Widget(), Qt::Key_A);
    EXPECT_EQ(w->keys, QStringList({QString(QChar(23)), "a"}));
}

TEST_F(WindowTest, ASizeBelowTheMinimumIsOneResizeToTheSizeTheWindowTakes)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        auto w = fw::Window::Create<ProbeWindow>();
        w->SetMinimumSize(250, 150);
        if (shown) {
            w->Show();
            QCoreApplication::processEvents();
        }
        w->resized = 0;
        w->SetHeight(100);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->Height(), 150);
        EXPECT_EQ(w->resized, 1);
        // Locked to top and bottom, the canvas follows the 50 pixels the window lost, once.
        EXPECT_EQ(w->canvas->Height(), 0);
        w->SetWidth(1000);
        w->SetWidth(100);
        EXPECT_EQ(w->Width(), 250);
        EXPECT_EQ(w->resized, 3);
        w->Close();
    }
}

TEST_F(WindowTest, QuitAsksTheVetoThenClosesEveryWindow)
{
    auto w = fw::Window::Create<ProbeWindow>();
    app.veto = true;
    events.clear();
    EXPECT_FALSE(app.Quit());
    EXPECT_EQ(events, std::vector<QString>{"app veto"});
    EXPECT_TRUE(w->IsOpen());
    app.veto = false;
    events.clear();
    EXPECT_TRUE(app.Quit());
    EXPECT_EQ(events.front(), "app veto");
    EXPECT_EQ(events[1], "close request (quitting)");
    EXPECT_FALSE(w->IsOpen());
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(WindowTest, MenuCommandsGoToTheWindowThenTheApplication)
{
    auto bar = std::make_shared<fw::MenuBar>();
    auto menu = std::make_shared<fw::MenuItem>();
    menu->Name = "FileMenu";
    menu->Text = "&File";
    bar->Append(menu);
    for (const char *name : {"One", "Two"}) {
        auto item = std::make_shared<fw::MenuItem>();
        item->Name = name;
        item->Text = name;
        item->Shortcut = QString("Cmd+") + name[0];
        menu->Append(item);
    }
    auto quit = std::make_shared<fw::QuitMenuItem>();
    quit->Name = "FileQuit";
    quit->Text = "&Quit";
    quit->Shortcut = "Cmd+Q";
    menu->Append(quit);

    auto w = fw::Window::Create<ProbeWindow>();
    w->SetMenuBar(bar);
    QStringList ran;
    w->AddMenuHandler("One", [&] {
        ran << "window One";
        return false;
    });
    app.AddMenuHandler("one", [&] {
        ran << "app One";
        return true;
    });
    app.AddMenuHandler("Two", [&] {
        ran << "app Two";
        return true;
    });

    auto action = [&](const QString &name) { return w->NativeWindow()->menuBar()->findChild<QAction *>(name); };
    ASSERT_NE(action("One"), nullptr);
    EXPECT_EQ(action("One")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(action("FileQuit")->shortcut(), QKeySequence("Ctrl+Q"));
    action("One")->trigger();
    action("Two")->trigger();
    EXPECT_EQ(ran, (QStringList{"window One", "app One", "app Two"}));
    action("FileQuit")->trigger();
    EXPECT_TRUE(app.QuitRequested());
}

// The source of a drag lets the drop go only once the target has answered: DragEnter, which a
// control may use to get ready for the drop, is raised after the answer, and the drag's files are
// asked for once for its entry and moves (each ask is a round trip to the source).
TEST_F(WindowTest, DragEnterIsRaisedOnceTheDragIsAnswered)
{
    auto w = WindowTakingProbeFiles();
    QStringList entered;
    w->canvas->DragEnter = [&](fw::RectControl &, fw::DragItem &item, int) { entered = item.FilePaths; };

    CountingMimeData data;
    data.setUrls({QUrl::fromLocalFile("/p/a.probe"), QUrl::fromLocalFile("/p/b.txt")});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->canvas->Widget(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(data.urlAsks, 1);
    EXPECT_TRUE(entered.isEmpty()) << "raised while the drag waited for its answer";

    QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->canvas->Widget(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(data.urlAsks, 1);

    app.DoEvents();
    EXPECT_EQ(entered, QStringList("/p/a.probe"));

    // The next drag, with the same data object (Qt keeps one for every drag from outside), is
    // asked for its own files at its entry, whether or not the last one was seen to leave.
    data.setUrls({QUrl::fromLocalFile("/p/b.txt")});
    QDragEnterEvent next(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->canvas->Widget(), &next);
    EXPECT_FALSE(next.isAccepted());
    QDragMoveEvent nextMove(QPoint(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->canvas->Widget(), &nextMove);
    EXPECT_FALSE(nextMove.isAccepted());
    EXPECT_EQ(data.urlAsks, 2);

    // The drag leaves: Qt forgets the widget that took it, which goes with this test (a later
    // test's drop would be sent to it).
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(w->canvas->Widget(), &leave);
}

// Work that runs events can keep the failures of what they run: none reaches the recovery while
// it lives; it raises the first itself, and one it leaves is handed to the recovery as it ends.
TEST_F(WindowTest, FailuresKeptForWorkReachTheRecoveryOnlyThroughIt)
{
    const auto failLater = [this](const QString &why) { app.Defer([why] { throw fw::IOException(why); }); };
    {
        fw::KeptFailures kept;
        failLater("first");
        failLater("second");
        app.DoEvents();
        EXPECT_TRUE(app.unhandled.empty());
        const std::exception_ptr first = kept.Take();
        ASSERT_TRUE(first);
        try {
            std::rethrow_exception(first);
        } catch (const fw::IOException &e) {
            EXPECT_EQ(e.Message, "first");
        }
        failLater("left");
        app.DoEvents();
    }
    ASSERT_EQ(app.unhandled.size(), 1u);
    EXPECT_EQ(app.unhandled[0], "IOException: left");
    failLater("after");
    app.DoEvents();
    EXPECT_EQ(app.unhandled.size(), 2u);
}

// A window that closed under a drag it had taken refuses the drop, so that the source knows.
TEST_F(WindowTest, AClosedWindowRefusesDrags)
{
    auto w = WindowTakingProbeFiles();
    int dropped = 0;
    w->canvas->DropObject = [&](fw::RectControl &, fw::DragItem &, int) { ++dropped; };
    w->Close();

    const ProbeDrop made(w->canvas->Widget());
    app.DoEvents();
    EXPECT_FALSE(made.enter.isAccepted());
    EXPECT_FALSE(made.drop.isAccepted());
    EXPECT_EQ(dropped, 0);
}

// A drop taken while the window was open, whose turn comes once the window has closed (work deferred
// before it closed the window), reaches DropAfterClose with its files, the window kept for it until
// then; a control without that handler logs it. DropObject is not raised for a closed window.
TEST_F(WindowTest, ADropWhoseTurnComesAfterTheCloseReachesDropAfterClose)
{
    for (const bool handled : {true, false}) {
        SCOPED_TRACE(handled);
        auto w = WindowTakingProbeFiles();
        std::weak_ptr<ProbeWindow> kept = w;
        int dropped = 0;
        QStringList handedOn;
        w->canvas->DropObject = [&](fw::RectControl &, fw::DragItem &, int) { ++dropped; };
        if (handled)
            w->canvas->DropAfterClose = [&](fw::RectControl &, fw::DragItem &item, int) { handedOn = item.FilePaths; };
        app.Defer([w] { w->Close(); });
        const ProbeDrop made(w->canvas->Widget());
        EXPECT_TRUE(made.drop.isAccepted());
        w.reset();
        fw::System::StartLogCapture();
        app.DoEvents();
        const QStringList log = fw::System::TakeLogCapture();
        fw::System::StopLogCapture();
        EXPECT_EQ(dropped, 0);
        EXPECT_EQ(handedOn, handled ? QStringList{"/p/a.probe"} : QStringList{});
        EXPECT_EQ(log.filter("came after its window closed").size(), handled ? 0 : 1) << log.join("\n").toStdString();
        EXPECT_TRUE(kept.expired()) << "the window was kept after its drop's turn";
    }
}
