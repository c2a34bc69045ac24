/*
 * Carries the application from start-up to exit on top of Qt's event loop: menu commands, deferred
 * work, quitting and exceptions that reached no handler. A static pointer holds the current
 * Application, set by the constructor. Run calls Launch and then enters the loop, unless a Quit
 * has already gone through; Quit closes the windows and stores the exit code that Run returns.
 * Deferred handlers wait in one queue, drained by a zero timer or by DoEvents, whichever comes
 * first.
 */
#include "framework/controls/Application.h"

#include "framework/controls/Dispatch.h"
#include "framework/controls/KeptFailures.h"
#include "framework/controls/Menu.h"
#include "framework/controls/Window.h"
#include "framework/core/System.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace fw {
namespace {
Application *&CurrentApp()
{
    static Application *app = nullptr;
    return app;
}
std::function<void(const RuntimeException &)> &LastResortSeam()
{
    static std::function<void(const RuntimeException &)> seam;
    return seam;
}

// Names are folded both when a handler is stored and when it is looked up, so "FileSave" and
// "filesave" meet in one entry.
QString Folded(const QString &name) { return name.toCaseFolded(); }

// Runs one standard Edit item on a text widget; `clear` deletes its selection.
template <typename Edit, typename Clear> bool RunEditCommandOn(Edit *edit, const QString &name, Clear clear)
{
    if (name == "editundo")
        edit->undo();
    else if (name == "editcut")
        edit->cut();
    else if (name == "editcopy")
        edit->copy();
    else if (name == "editpaste")
        edit->paste();
    else if (name == "editclear")
        clear(edit);
    else if (name == "editselectall")
        edit->selectAll();
    else
        return false;
    return true;
}

// The standard Edit items are answered by the focused text control.
bool RunEditCommand(const QString &name)
{
    QWidget *focus = QApplication::focusWidget();
    const QString n = name.toLower();
    // qobject_cast gives null for another class and for no focus at all, so such a command falls
    // through to false.
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        return RunEditCommandOn(line, n, [](QLineEdit *edit) { edit->del(); });
    if (auto *text = qobject_cast<QTextEdit *>(focus))
        return RunEditCommandOn(text, n, [](QTextEdit *edit) { edit->textCursor().removeSelectedText(); });
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        return RunEditCommandOn(plain, n, [](QPlainTextEdit *edit) { edit->textCursor().removeSelectedText(); });
    return false;
}
} // namespace

Application::Application() { CurrentApp() = this; }

Application::~Application()
{
    // Only the current object clears the pointer, so destroying an older one leaves its successor
    // in place.
    if (CurrentApp() == this)
        CurrentApp() = nullptr;
}

Application *Application::Current() { return CurrentApp(); }

Application &Application::Instance()
{
    if (!CurrentApp())
        throw NilObjectException(QStringLiteral("No application object"));
    return *CurrentApp();
}

void Application::AddMenuHandler(const QString &itemName, std::function<bool()> handler)
{
    // A second handler for the same name replaces the first.
    menuHandlers_.insert(Folded(itemName), std::move(handler));
}

bool Application::HasMenuHandler(const QString &itemName) const { return menuHandlers_.contains(Folded(itemName)); }

bool Application::HandleMenuCommand(const QString &itemName, Window *front)
{
    if (front && front->RunMenuHandler(itemName))
        return true;
    const auto it = menuHandlers_.constFind(Folded(itemName));
    // A handler that returns false declines the command, and the search goes on.
    if (it != menuHandlers_.cend() && (*it)())
        return true;
    // The Quit item is recognised by its kind, whatever its name, first in the front window's bar
    // and then in the application's. The command counts as handled even when Quit is refused.
    for (const auto &bar : {front ? front->MenuBar() : nullptr, MenuBar()}) {
        if (auto item = bar ? bar->Find(itemName) : nullptr; item && item->Kind() == MenuItem::Type::Quit) {
            Quit();
            return true;
        }
    }
    return RunEditCommand(itemName);
}

void Application::DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    RunDeferred();
}

void Application::Defer(std::function<void()> handler)
{
    deferred_.push_back(std::move(handler));
    // The timer can fire after this object has gone, so the pointer is compared with the current
    // one before it is used. If DoEvents has emptied the queue by then, the timer finds nothing to
    // do.
    QTimer::singleShot(0, qApp, [this] {
        if (Application::Current() == this)
            RunDeferred();
    });
}

void Application::RunDeferred()
{
    while (!deferred_.empty()) {
        // The handler leaves the queue before it runs, so one that calls DoEvents does not start
        // itself again. Work deferred by a handler joins the end and runs in this same loop.
        std::function<void()> handler = std::move(deferred_.front());
        deferred_.pop_front();
        Dispatch(handler);
    }
}

bool Application::Quit(int exitCode)
{
    if (quitting_)
        return true; // a window closing as part of this quit asks again
    if (Event_CancelClose())
        return false;
    quitting_ = true;
    // Clears the flag on every way out, including a vetoed close or an exception, so that a later
    // Quit can start afresh.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{quitting_};

    auto closeAll = [&](bool defaultWindows) {
        for (const auto &window : Window::LiveWindows()) {
            // The first pass takes windows of other classes, the second those of
            // DefaultWindowClass. A window already closing is skipped, since its own close may
            // have started this quit. Windows closed before a veto stay closed.
            if ((window->ClassName() == DefaultWindowClass) != defaultWindows || window->IsClosing())
                continue;
            if (!window->Close(true))
                return false;
        }
        return true;
    };
    if (!closeAll(false) || !closeAll(true))
        return false;
    quitRequested_ = true;
    exitCode_ = exitCode;
    QCoreApplication::exit(exitCode);
    return true;
}

void Application::Launch(const std::function<void()> &lateStartup)
{
    Event_Open();
    lateStartup();
}

int Application::Run(const std::function<void()> &lateStartup)
{
    Launch(lateStartup);
    // A quit during Launch comes before the loop runs, when QCoreApplication::exit has no effect,
    // so the loop must not be entered.
    if (quitRequested_)
        return exitCode_;
    QCoreApplication::exec();
    return exitCode_;
}

void Application::HandleUnhandled(std::exception_ptr error)
{
    VisitException(error, [this, error](const RuntimeException &e) {
        System::DebugLog(QStringLiteral("Unhandled %1: %2").arg(e.TypeName(), e.Message));
        if (KeptFailures *keeper = KeptFailures::Current()) {
            keeper->Keep(error);
            return;
        }
        // A failure that arrives while Event_UnhandledException is still running goes straight to
        // the last resort instead of entering that event again.
        if (inRecovery_) {
            LastResort(e);
            return;
        }
        inRecovery_ = true;
        bool handled = false;
        try {
            handled = Event_UnhandledException(e);
        } catch (...) {
            inRecovery_ = false;
            // What is passed on here is the exception thrown by the event itself, not the error it
            // was given.
            VisitException(std::current_exception(), [](const RuntimeException &failure) { LastResort(failure); });
            return;
        }
        inRecovery_ = false;
        if (!handled)
            LastResort(e);
    });
}

void Application::LastResort(const RuntimeException &error)
{
    // A handler that has been set replaces both the log line and the exit.
    if (LastResortSeam()) {
        LastResortSeam()(error);
        return;
    }
    System::DebugLog(QStringLiteral("Fatal: %1: %2").arg(error.TypeName(), error.Message));
    QCoreApplication::exit(1);
}

void Application::SetLastResort(std::function<void(const RuntimeException &)> handler)
{
    LastResortSeam() = std::move(handler);
}

} // namespace fw
