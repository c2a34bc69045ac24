#pragma once
// Resets the framework's seams around every test, so no test sees another's scripted answers.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

class TestEnvironment : public testing::Environment {
public:
    void SetUp() override;
};

// Records what the dialog seams were asked to show, and answers as scripted.
struct DialogRecorder {
    DialogRecorder();
    ~DialogRecorder();
    QStringList messages;     // MsgBox texts and MessageDialog messages, in order
    QStringList explanations; // MessageDialog explanations
    int answer = 0;           // 0 action, 1 cancel, 2 alternate
};

// The program's data folder of this test run, emptied.
QString FreshDataFolder();
