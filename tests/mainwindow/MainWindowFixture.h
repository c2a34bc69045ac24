#pragma once
// The program started as main starts it (application object, settings loaded, main window),
// on a screen tall enough for the design layout, with the folder chooser and the system's
// URL handler scripted.
#include "framework/controls/Dialogs.h"
#include "mainwindow/Window1.h"
#include "tests/support/AppFixture.h"

#include <QStringList>
#include <QUrl>
#include <deque>
#include <vector>

class MainWindowFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program and returns its main window.
    std::shared_ptr<Window1> Open();
    // Closes the main window (which writes the settings and quits), ends the application
    // object and starts the program again from the settings file.
    std::shared_ptr<Window1> Restart();

    // A fresh folder under the test's data folder.
    QString MakeFolder(const QString &name) const;

    // Answers of the folder chooser, in order; nil is a cancel. Asked once more, it cancels.
    std::deque<fw::FolderItemRef> folderAnswers;
    int folderAsked = 0;
    // The chooser as each question showed it.
    std::vector<fw::SelectFolderDialog> folderDialogs;
    QList<QUrl> openedUrls;
};
