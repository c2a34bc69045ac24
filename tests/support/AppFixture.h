#pragma once
// Starts the program the way main does, without the event loop: the application object, its
// menu bar and handlers, its Open event (settings loaded), then the main window.
#include "tests/support/TestEnvironment.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

class AppFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file of this test's program folder.
    QString SettingsPath() const;
    void WriteSettings(const QByteArray &bytes) const;
    QByteArray ReadSettings() const;
    // EarlyStartup, then App::Launch with the late start-up (the main window).
    void Start();

    std::unique_ptr<DialogRecorder> dialogs;
};
