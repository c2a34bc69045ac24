#pragma once
// The application object: version data, the settings at start-up, the close veto, the
// recovery from unhandled exceptions and the application's three menu commands.
#include "framework/controls/Application.h"

#include <QString>

class App : public fw::Application {
public:
    App();

    // The running application object.
    static App &Instance();

    QString Version;
    bool dontclose = false;

    void Event_Open() override;
    bool Event_CancelClose() override;
    bool Event_UnhandledException(const fw::RuntimeException &error) override;

    bool WindowAboutStampella_Action();
    bool WindowMainWindow_Action();
    bool WindowManualHelp_Action();
    void Constructor() {}
};
