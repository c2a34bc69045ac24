// Choosing the save folder with "Save to" (the folder chooser scripted) and opening it with
// "View marked files".
#include "app/Module1.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/MenuActions.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QStandardPaths>

namespace {

using SaveFolder = MainWindowFixture;

// Builds the whole confirmation text. The tests compare it exactly, so a change of its wording in
// the program has to be made here too.
QString ThankYou(const QString &path)
{
    return "Thank you. The pictures will be saved in " + path +
           " you can change it in the File menu, or by clicking 'Save to'.";
}

// Wraps a path as an answer for the scripted chooser. Answers queued in folderAnswers are used in
// order, one each time the chooser opens; a null answer, or none queued, counts as a cancel.
fw::FolderItemRef Item(const QString &path) { return std::make_shared<fw::FolderItem>(path); }

} // namespace

TEST_F(SaveFolder, AChosenFolderGetsAWatermarkedFolderThatIsStoredShownAndWritten)
{
    auto w = Open();
    const QString chosen = MakeFolder("holiday");
    folderAnswers.push_back(Item(chosen));
    w->PbSelect()->Push();

    const QString saveFolder = chosen + "/watermarked";
    EXPECT_EQ(folderAsked, 1);
    EXPECT_TRUE(QFileInfo(saveFolder).isDir());
    EXPECT_EQ(w->LblSavePath()->Text(), saveFolder);
    EXPECT_EQ(Module1::Diko->Value("savePath"), saveFolder);
    // A settings entry is key, tab, semicolon, tab, value and a line end, compared here as UTF-8
    // bytes: the choice must be on disk already, not just in the dictionary.
    EXPECT_TRUE(ReadSettings().contains(("savePath\t;\t" + saveFolder + "\n").toUtf8()));
    EXPECT_EQ(dialogs->messages, QStringList{ThankYou(saveFolder)});
}

// A fresh account has no desktop folder: the chooser starts at home then, not in a folder
// that is not there.
TEST_F(SaveFolder, TheChooserAsksInItsOwnWordsFromTheDesktopOrElseFromHome)
{
    auto w = Open();
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The desktop is missing for the first push and made again before the second. Neither push has
    // an answer queued, so both are cancelled and only the recorded dialogs matter.
    QDir(desktop).removeRecursively();
    w->PbSelect()->Push();
    QDir().mkpath(desktop);
    w->PbSelect()->Push();

    ASSERT_EQ(folderDialogs.size(), 2u);
    for (const fw::SelectFolderDialog &dialog : folderDialogs) {
        EXPECT_EQ(dialog.Title, "Choose where to save watermarked pictures");
        EXPECT_EQ(dialog.PromptText, "Please choose where to save watermarked pictures");
        EXPECT_EQ(dialog.ActionButtonCaption, "Select");
    }
    // Checked with ASSERT because the next line dereferences it.
    ASSERT_NE(folderDialogs[0].InitialDirectory, nullptr);
    EXPECT_EQ(folderDialogs[0].InitialDirectory->NativePath(), QDir::homePath());
    ASSERT_NE(folderDialogs[1].InitialDirectory, nullptr);
    EXPECT_EQ(folderDialogs[1].InitialDirectory->NativePath(), desktop);
}

TEST_F(SaveFolder, AnExistingWatermarkedFolderIsReusedAndOneNamedSoGetsItsOwn)
{
    auto w = Open();
    const QString chosen = MakeFolder("again");
    QDir().mkpath(chosen + "/watermarked");
    // Leaves an empty file behind as a witness: it would be lost if the folder were deleted and
    // made anew.
    QFile(chosen + "/watermarked/kept.jpg").open(QIODevice::WriteOnly);
    folderAnswers.push_back(Item(chosen));
    // The second answer is the watermarked folder itself. Its name gives it no special treatment,
    // so the result is watermarked/watermarked.
    folderAnswers.push_back(Item(chosen + "/watermarked"));
    w->PbSelect()->Push();
    EXPECT_TRUE(QFileInfo::exists(chosen + "/watermarked/kept.jpg"));
    EXPECT_EQ(Module1::Diko->Value("savePath"), chosen + "/watermarked");
    w->PbSelect()->Push();
    EXPECT_EQ(Module1::Diko->Value("savePath"), chosen + "/watermarked/watermarked");
    EXPECT_TRUE(QFileInfo(chosen + "/watermarked/watermarked").isDir());
}

TEST_F(SaveFolder, CancellingWithNoStoredFolderFallsBackToTheProgramsOwnFolder)
{
    auto w = Open();
    // With the program's folder gone, the fallback can exist afterwards only if its parent is
    // created along with it.
    QDir(Module1::ProgramFolder()->NativePath()).removeRecursively();
    w->PbSelect()->Push();

    const QString fallback = Module1::ProgramFolder()->NativePath() + "/Stampella+";
    EXPECT_TRUE(QFileInfo(fallback).isDir());
    EXPECT_EQ(Module1::Diko->Value("savePath"), fallback);
    EXPECT_EQ(w->LblSavePath()->Text(), fallback);
    EXPECT_TRUE(ReadSettings().contains(("savePath\t;\t" + fallback + "\n").toUtf8()));
    EXPECT_EQ(dialogs->messages, QStringList{ThankYou(fallback)});
}

TEST_F(SaveFolder, CancellingKeepsAStoredFolderEvenOneThatIsGone)
{
    // Written before the window opens, so that the stored folder is already known when the button
    // is pushed.
    WriteSettings("savePath\t;\t/gone/watermarked\n");
    auto w = Open();
    // Removed after opening, so a settings file found at the end could only come from a write made
    // since.
    QFile::remove(SettingsPath());
    w->PbSelect()->Push();
    EXPECT_EQ(folderAsked, 1);
    EXPECT_EQ(Module1::Diko->Value("savePath"), "/gone/watermarked");
    EXPECT_EQ(w->LblSavePath()->Text(), "/gone/watermarked");
    EXPECT_TRUE(dialogs->messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(SettingsPath())); // nothing written
    EXPECT_FALSE(QFileInfo::exists(Module1::ProgramFolder()->NativePath() + "/Stampella+"));
}

TEST_F(SaveFolder, AWatermarkedFileIsNotTakenAndTheUserIsAskedAgain)
{
    auto w = Open();
    const QString chosen = MakeFolder("clash");
    // An empty plain file takes the name the new folder would need.
    QFile(chosen + "/watermarked").open(QIODevice::WriteOnly);
    const QString other = MakeFolder("other");
    folderAnswers.push_back(Item(chosen));
    folderAnswers.push_back(Item(other));
    w->PbSelect()->Push();

    EXPECT_EQ(folderAsked, 2);
    EXPECT_TRUE(QFileInfo(chosen + "/watermarked").isFile());
    EXPECT_EQ(Module1::Diko->Value("savePath"), other + "/watermarked");
    // The refusal comes first and the thanks only after the second choice, which shows that the
    // first folder was never confirmed.
    ASSERT_EQ(dialogs->messages.size(), 2);
    EXPECT_TRUE(dialogs->messages[0].contains("is not a folder"));
    EXPECT_EQ(dialogs->messages[1], ThankYou(other + "/watermarked"));
}

TEST_F(SaveFolder, AFolderWhosePathWouldBreakTheSettingsFileIsRefused)
{
    // A line end closes a settings entry and tab, semicolon, tab parts its key from its value, so
    // a path holding either could not be read back as one value.
    for (const char *name : {"line\nbreak", "carriage\rreturn", "tab\t;\tsemicolon"}) {
        SCOPED_TRACE(name);
        auto w = Open();
        const QString chosen = MakeFolder(QString::fromLatin1(name));
        folderAnswers.push_back(Item(chosen));
        // Cancels the second chooser; without a cancel or a usable folder the question would not
        // be settled.
        folderAnswers.push_back(nullptr);
        w->PbSelect()->Push();
        EXPECT_EQ(folderAsked, 2);
        // The path is refused before anything is created in the folder.
        EXPECT_FALSE(QFileInfo::exists(chosen + "/watermarked"));
        // Asked again and cancelled: the fallback, which can be stored.
        EXPECT_EQ(Module1::Diko->Value("savePath"), Module1::ProgramFolder()->NativePath() + "/Stampella+");
        ASSERT_EQ(dialogs->messages.size(), 2);
        EXPECT_TRUE(dialogs->messages[0].contains("cannot be used"));
        // Each name gets a fresh fixture, so no stored folder or recorded message carries over.
        // folderAsked is set back by hand, or the next round would count on from 2.
        TearDown();
        SetUp();
        folderAsked = 0;
    }
}

TEST_F(SaveFolder, TheMenuItemAndTheFirstRunTimerPressSaveTo)
{
    auto w = Open();
    auto *item = NativeAction(*w, *w->FileSelectSavePath());
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(folderAsked, 1);
    // Calls the handler directly, without the native menu. It opens the chooser once more and
    // reports the action as handled.
    EXPECT_TRUE(w->FileSelectSavePath_Action());
    EXPECT_EQ(folderAsked, 2);
}

TEST_F(SaveFolder, ViewMarkedFilesOpensAnExistingSaveFolderOnly)
{
    auto w = Open();
    w->PbOpen()->Push();
    EXPECT_TRUE(openedUrls.isEmpty()); // nothing stored: nothing happens
    EXPECT_TRUE(dialogs->messages.isEmpty());

    const QString folder = MakeFolder("shown/watermarked");
    // The key is spelt savepath here and savePath below. The test relies on both reaching the same
    // entry: this value must be found by the button, and the later one must replace it.
    Module1::Diko->SetValue("savepath", folder);
    w->PbOpen()->Push();
    ASSERT_EQ(openedUrls.size(), 1);
    EXPECT_EQ(openedUrls[0], QUrl::fromLocalFile(folder));

    // This folder was never made. The count of opened addresses stays at 1 from the push before,
    // and only a message is added.
    Module1::Diko->SetValue("savePath", folder + "/missing");
    w->PbOpen()->Push();
    EXPECT_EQ(openedUrls.size(), 1);
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages[0].contains("does not exist"));
}
