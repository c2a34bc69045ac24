/*
 * Scripts the framework's dialogs for a test and empties its data folder.
 */
#include "tests/support/TestEnvironment.h"

#include "framework/controls/Dialogs.h"

#include <QDir>
#include <QStandardPaths>

void TestEnvironment::SetUp() {}

// Both handlers capture this, so the destructor must reset them before the recorder's memory goes.
DialogRecorder::DialogRecorder()
{
    fw::Seams::SetMsgBoxHandler([this](const QString &text) { messages.append(text); });
    fw::Seams::SetMessageDialogHandler([this](const fw::MessageDialog &dialog) {
        messages.append(dialog.Message);
        explanations.append(dialog.Explanation);
        // Any answer other than 1 or 2 counts as the action button.
        return answer == 1   ? fw::MessageDialog::Button::Cancel
               : answer == 2 ? fw::MessageDialog::Button::Alternate
                             : fw::MessageDialog::Button::Action;
    });
}

DialogRecorder::~DialogRecorder() { fw::Seams::ResetDialogs(); }

QString FreshDataFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Deletes everything under the generic data location, which TestMain points into a temporary
    // home.
    QDir(data).removeRecursively();
    QDir().mkpath(data);
    return data;
}
