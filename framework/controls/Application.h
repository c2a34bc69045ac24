#pragma once
// The application object: version data, the menu bar, application-level menu handlers,
// the Open / CancelClose / UnhandledException events, DoEvents and Quit.
#include "framework/core/Exceptions.h"

#include <QHash>
#include <QString>
#include <deque>
#include <exception>
#include <functional>
#include <memory>

namespace fw {

class MenuBar;
class Window;

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // The running application object; nil before one is made.
    static Application *Current();
    // The running application object; raises NilObjectException when there is none.
    static Application &Instance();

    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 0;
    int StageCode = 0;
    QString LongVersion;
    QString ShortVersion;
    QString PackageInfo;

    void SetMenuBar(std::shared_ptr<fw::MenuBar> menuBar) { menuBar_ = std::move(menuBar); }
    std::shared_ptr<fw::MenuBar> MenuBar() const { return menuBar_; }

    // Application-level menu handlers, bound by menu-item name.
    void AddMenuHandler(const QString &itemName, std::function<bool()> handler);
    bool HasMenuHandler(const QString &itemName) const;
    // Answers a menu command: the front window's handler, then the application's, then the
    // framework's own (Quit, the standard Edit items). True when something handled it.
    bool HandleMenuCommand(const QString &itemName, Window *front);

    // Lets pending user-interface events run once, and then what they deferred.
    void DoEvents();
    // Runs the handler from the event loop as soon as the current event is done (or at the end
    // of the next DoEvents, so that work deferred during a pump finishes before the pump's
    // caller goes on). Handlers run in the order they were deferred, through the dispatch guard.
    void Defer(std::function<void()> handler);

    // Asks CancelClose; unless refused, closes the other windows, then the default window,
    // and ends the event loop. False when the quit was refused or a window vetoed its close.
    bool Quit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    // The class name of the default window, closed last when quitting.
    QString DefaultWindowClass;

    // Runs Event_Open, then the late start-up (the default window), then the event loop.
    int Run(const std::function<void()> &lateStartup);
    // The part of Run before the event loop.
    void Launch(const std::function<void()> &lateStartup);

    // Gives an exception that no handler caught to UnhandledException (or to the work that keeps
    // failures now, KeptFailures); the last resort when that is not handled, fails, or is
    // already running.
    void HandleUnhandled(std::exception_ptr error);
    // What happens to an exception nobody handled: logged, and the program ends.
    static void LastResort(const RuntimeException &error);
    // Test seam for the last resort.
    static void SetLastResort(std::function<void(const RuntimeException &)> handler);

protected:
    virtual void Event_Open() {}
    virtual bool Event_CancelClose() { return false; }
    virtual bool Event_UnhandledException(const RuntimeException &) { return false; }

private:
    std::shared_ptr<fw::MenuBar> menuBar_;
    void RunDeferred();

    QHash<QString, std::function<bool()>> menuHandlers_;
    std::deque<std::function<void()>> deferred_;
    bool quitting_ = false;
    bool quitRequested_ = false;
    bool inRecovery_ = false;
    int exitCode_ = 0;
};

} // namespace fw
