/*
 * Runs the real program under a test's control. SetUp fixes the screen and installs handlers that
 * record folder questions and opened URLs in the fixture's fields, so a test queues its folder
 * answers before it triggers a question. Open then starts the program, and Restart closes it,
 * drops its global state and opens it again.
 */
#include "tests/mainwindow/MainWindowFixture.h"

#include "app/Module1.h"
#include "app/startup/Startup.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/Screen.h"
#include "framework/core/Shell.h"

#include <QDir>
#include <QStandardPaths>

void MainWindowFixture::SetUp()
{
    AppFixture::SetUp();
    fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1000)});
    fw::Seams::SetSelectFolderHandler([this](const fw::SelectFolderDialog &dialog) -> fw::FolderItemRef {
        ++folderAsked;
        folderDialogs.push_back(dialog);
        if (folderAnswers.empty())
            return nullptr;
        fw::FolderItemRef answer = folderAnswers.front();
        folderAnswers.pop_front();
        return answer;
    });
    fw::Shell::SetOpenUrlHandler([this](const QUrl &url) {
        openedUrls.append(url);
        return true;
    });
}

void MainWindowFixture::TearDown()
{
    AppFixture::TearDown();
    fw::Shell::SetOpenUrlHandler(nullptr);
}

std::shared_ptr<Window1> MainWindowFixture::Open()
{
    Start();
    return Window1::Instance();
}

std::shared_ptr<Window1> MainWindowFixture::Restart()
{
    Window1::Instance()->Close();
    ReleaseAppInstance();
    // The settings object is static and outlives the application object; left in place, it could
    // hide what the file really holds.
    Module1::Diko.reset();
    return Open();
}

QString MainWindowFixture::MakeFolder(const QString &name) const
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" + name;
    QDir().mkpath(path);
    return path;
}
