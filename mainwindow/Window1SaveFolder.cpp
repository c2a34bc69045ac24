// The save folder: "watermarked" inside the folder the user chooses, or "Stampella+" in the
// program's own folder when the user declines while none is stored.
#include "mainwindow/Window1.h"

#include "app/Module1.h"
#include "framework/controls/Dialogs.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Shell.h"
#include "framework/core/System.h"
#include "mainwindow/SettingsText.h"

namespace {

const QString SavePathKey = QStringLiteral("savePath");

QString CannotBeStored(const QString &path)
{
    return QStringLiteral("The folder \"") + path +
           QStringLiteral("\" cannot be used: its path holds a line break or a tab. Please choose another folder.");
}

} // namespace

// Checks only that a path is stored and that its text fits the settings, not that the folder
// exists; PbOpen_Action tests that itself.
fw::FolderItemRef Window1::StoredSaveFolder() const
{
    if (!Module1::Diko->HasKey(SavePathKey))
        return nullptr;
    const QString stored = Module1::Diko->Value(SavePathKey);
    if (!SettingsText::Fits(stored))
        return nullptr;
    return fw::GetFolderItem(stored, fw::PathType::Shell);
}

fw::FolderItemRef Window1::ChooseWatermarkedFolder()
{
    for (;;) {
        fw::SelectFolderDialog dialog;
        dialog.ActionButtonCaption = QStringLiteral("Select");
        dialog.Title = QStringLiteral("Choose where to save watermarked pictures");
        dialog.PromptText = QStringLiteral("Please choose where to save watermarked pictures");
        dialog.InitialDirectory = fw::SpecialFolder::Desktop();
        const fw::FolderItemRef chosen = dialog.ShowModal();
        if (!chosen)
            return nullptr;
        const fw::FolderItemRef watermarked = chosen->Child(QStringLiteral("watermarked"));
        // Tested before anything is created, so a refused choice leaves no new folder behind. The
        // shell path is tested because that is the form stored; the message shows the native path
        // of the folder the user picked.
        if (!SettingsText::Fits(watermarked->ShellPath())) {
            fw::MsgBox(CannotBeStored(chosen->NativePath()));
            continue;
        }
        if (watermarked->Exists() && !watermarked->IsFolder()) {
            fw::MsgBox(QStringLiteral("\"") + watermarked->NativePath() +
                       QStringLiteral("\" exists but is not a folder, so the pictures cannot be saved there. Please "
                                      "choose another folder."));
            continue;
        }
        // A "watermarked" folder that is already there is used as it is. Only an IOException leads
        // back to the dialog; any other exception leaves this method.
        try {
            if (!watermarked->Exists())
                watermarked->CreateAsFolder();
        } catch (const fw::IOException &error) {
            fw::MsgBox(error.Message + QStringLiteral(". Please choose another folder."));
            continue;
        }
        return watermarked;
    }
}

void Window1::PbSelect_Action(fw::PushButton &)
{
    fw::FolderItemRef saveFolder = ChooseWatermarkedFolder();
    if (!saveFolder) {
        // Declined: a stored folder stays as it is.
        if (StoredSaveFolder())
            return;
        const fw::FolderItemRef own = Module1::ProgramFolder();
        saveFolder = own->Child(QStringLiteral("Stampella+"));
        try {
            // The program's folder comes first, because the save folder is created inside it.
            if (!own->Exists())
                own->CreateAsFolder();
            if (!saveFolder->Exists())
                saveFolder->CreateAsFolder();
        } catch (const fw::IOException &error) {
            // Told once; the recovery would open a new window, which would ask again.
            fw::MsgBox(error.Message + QStringLiteral(". Please choose a save folder with 'Save to'."));
            return;
        }
        // A plain file named "Stampella+" gets this far without an exception: it exists, so the
        // creation above was skipped.
        if (!saveFolder->IsFolder()) {
            fw::MsgBox(QStringLiteral("\"") + saveFolder->NativePath() +
                       QStringLiteral("\" exists but is not a folder. Please choose a save folder with 'Save to'."));
            return;
        }
        // Only the fallback folder needs this test here; a chosen one has already passed it in
        // ChooseWatermarkedFolder.
        if (!SettingsText::Fits(saveFolder->ShellPath())) {
            fw::MsgBox(CannotBeStored(saveFolder->NativePath()));
            return;
        }
    }
    // Reached only once a folder has passed every check, so each early return above leaves the
    // label and the stored path as they were.
    LblSavePath()->SetText(saveFolder->NativePath());
    // Stored as a shell path because StoredSaveFolder reads it back with PathType::Shell; the two
    // must change together.
    Module1::Diko->SetValue(SavePathKey, saveFolder->ShellPath());
    Module1::SaveDiko();
    fw::MsgBox(QStringLiteral("Thank you. The pictures will be saved in ") + saveFolder->NativePath() +
               QStringLiteral(" you can change it in the File menu, or by clicking 'Save to'."));
}

void Window1::PbOpen_Action(fw::PushButton &)
{
    // With no path stored the button does nothing, not even show a message.
    if (!Module1::Diko->HasKey(SavePathKey))
        return;
    const fw::FolderItemRef folder = StoredSaveFolder();
    // The folder is nil when the stored text does not fit, so that is tested before IsFolder, and
    // the message quotes the stored text instead of asking the folder for its path.
    if (!folder || !folder->IsFolder()) {
        fw::MsgBox(QStringLiteral("The save folder \"") + Module1::Diko->Value(SavePathKey) +
                   QStringLiteral("\" cannot be opened: it does not exist. Choose another one with 'Save to'."));
        return;
    }
    if (!fw::Shell::OpenFolder(*folder))
        fw::System::DebugLog(QStringLiteral("The file manager did not open ") + folder->NativePath());
}

// Pushes the button instead of repeating its work, so the timer and the user take the same route.
// The design leaves the timer off with a period of 1000, so this waits until other code switches
// it on.
void Window1::TimerSavePath_Action(fw::Timer &) { PbSelect()->Push(); }
