/*
 * Gives each test an emptied data folder, recorded dialogs and a fixed screen, and takes them away
 * afterwards. Settings a test writes must be on disk before Start, because launching loads them.
 */
#include "tests/support/AppFixture.h"

#include "app/Module1.h"
#include "app/startup/App.h"
#include "app/startup/Startup.h"
#include "framework/controls/Screen.h"
#include "framework/controls/Window.h"

#include <QDir>
#include <QFile>

void AppFixture::SetUp()
{
    FreshDataFolder();
    dialogs = std::make_unique<DialogRecorder>();
    fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1050)});
}

void AppFixture::TearDown()
{
    if (fw::Application::Current()) {
        // Close without letting the main window's Quit end anything that follows.
        for (const auto &window : fw::Window::LiveWindows())
            window->Close();
        ReleaseAppInstance();
    }
    Module1::Diko.reset();
    fw::Screen::SetOverride(std::nullopt);
    // Goes after the windows are closed, so a dialog raised while closing still reaches the
    // recorder.
    dialogs.reset();
}

QString AppFixture::SettingsPath() const
{
    return Module1::ProgramFolder()->Child(Module1::SettingsFileName)->NativePath();
}

void AppFixture::WriteSettings(const QByteArray &bytes) const
{
    // QFile creates no folders, and the data folder starts out empty.
    QDir().mkpath(Module1::ProgramFolder()->NativePath());
    QFile file(SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray AppFixture::ReadSettings() const
{
    QFile file(SettingsPath());
    // A missing file gives the same empty bytes as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void AppFixture::Start()
{
    EarlyStartup();
    App::Instance().Launch(LateStartup);
}
