/*
 * Builds the application object, gives it version data and a menu bar, binds its menu commands and
 * runs it, returning the exit code. A static pointer owns the object, while the menu handlers hold
 * plain references to it, so they must not be called after its release. The main window is made by
 * a callback handed to the run.
 */
#include "app/startup/Startup.h"

#include "app/ExifToolSession.h"
#include "app/FileTypes1.h"
#include "app/MainMenuBar.h"
#include "app/startup/App.h"
#include "framework/controls/QtApplication.h"
#include "framework/web/WebEngineSetup.h"
#include "mainwindow/Window1.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

namespace {
std::unique_ptr<App> &TheApp()
{
    static std::unique_ptr<App> app;
    return app;
}
} // namespace

void ReleaseAppInstance() { TheApp().reset(); }

void InitFileTypes() { FileTypes1::Initialize(); }

void NewAppInstance()
{
    TheApp() = std::make_unique<App>();
    App &app = *TheApp();
    app.Constructor();
    // These numbers must be set before the Open event, which builds the version text from them.
    // ShortVersion below is spelled out by hand and has to be changed along with them.
    app.MajorVersion = 3;
    app.MinorVersion = 0;
    app.BugVersion = 0;
    app.NonReleaseVersion = 0;
    app.StageCode = 3;
    app.LongVersion = QStringLiteral("\u00A9 2026 Corvane");
    app.ShortVersion = QStringLiteral("3.00");
    app.PackageInfo = QString();
    app.SetMenuBar(MainMenuBar::Instance());
    app.DefaultWindowClass = QStringLiteral("Window1.Window1");
}

void ApplicationAddMenuHandlers()
{
    App &app = App::Instance();
    app.AddMenuHandler(QStringLiteral("WindowAboutStampella"), [&app] { return app.WindowAboutStampella_Action(); });
    app.AddMenuHandler(QStringLiteral("WindowMainWindow"), [&app] { return app.WindowMainWindow_Action(); });
    app.AddMenuHandler(QStringLiteral("WindowManualHelp"), [&app] { return app.WindowManualHelp_Action(); });
}

void EarlyStartup()
{
    // High-resolution support is always on in Qt 6; there are no plugin classes to bind.
    InitFileTypes();
    NewAppInstance();
    // Comes after NewAppInstance, because the handlers bind to the object that App::Instance()
    // returns.
    ApplicationAddMenuHandlers();
}

void MakeDefaultView() { Window1::Instance(); }

void LateStartup() { MakeDefaultView(); }

int Main(int argc, char **argv)
{
    // As root the help window's web engine needs its sandbox off, before Qt starts.
    fw::PrepareWebEngine();
    fw::QtApplication qt(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Stampella+"));
    QGuiApplication::setDesktopFileName(QStringLiteral("stampella-plus"));
    // Stays 1 when start-up or the run throws, so an exit by way of the catch block below reports
    // failure.
    int exitCode = 1;
    try {
        EarlyStartup();
        exitCode = TheApp()->Run(LateStartup);
    } catch (...) {
        fw::Application::LastResort(fw::ToRuntimeException(std::current_exception()));
    }
    // The stamping tool lives from the first stamp until the program quits.
    ExifToolSession::EndShared();
    // Ends the object while qt is still alive. Left to the static pointer, it would be destroyed
    // only after Main had returned and qt was gone.
    ReleaseAppInstance();
    return exitCode;
}
