/*
 * Runs ExifToolPackage::SaveCopy on temporary folders and checks the files it leaves and the
 * messages it shows. The fixture points the bundle's resources at a folder with a made-up package,
 * scripts the folder chooser through chosen and counts how often it is asked. Each test sets
 * chosen before the call, then reads the outcome from the disk, from dialogs and from
 * choosersShown.
 */
#include "help/ExifToolPackage.h"
#include "app/Pathery.h"
#include "framework/controls/Dialogs.h"
#include "framework/core/Bundle.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A resources folder holding a package, a folder to save into, and the chooser's scripted answer.
class ExifToolPackageCopy : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(Resources());
        QDir().mkpath(Target());
        // Within 256 bytes i * 31 takes all 256 byte values, zero and line ends included, so a
        // copy that stops at a zero or converts line ends would differ. The shift alters the
        // pattern from block to block: byte 0 is 0, byte 256 is 1.
        for (int i = 0; i < 100000; ++i)
            package.append(char((i * 31) ^ (i >> 8)));
        WriteBytes(Resources() + "/" + ExifToolPackage::FileName, package);
        fw::Bundle::SetResourcePathProvider([this] { return Resources(); });
        Pathery::Forget();
        // An empty chosen is a cancelled chooser and gives null. Other paths are passed on
        // unchecked, so a missing folder or a plain file can be the answer too.
        fw::Seams::SetSelectFolderHandler([this](const QString &) {
            ++choosersShown;
            return chosen.isEmpty() ? nullptr : std::make_shared<fw::FolderItem>(chosen);
        });
    }
    void TearDown() override
    {
        fw::Bundle::SetResourcePathProvider(nullptr);
        Pathery::Forget();
    }
    QString Resources() const { return root.filePath("share/stampella-plus"); }
    QString Target() const { return root.filePath("my downloads"); }
    QString Saved() const { return Target() + "/" + ExifToolPackage::FileName; }

    QTemporaryDir root;
    DialogRecorder dialogs;
    QByteArray package;
    QString chosen;
    int choosersShown = 0;
};

} // namespace

TEST_F(ExifToolPackageCopy, SavesAByteForByteCopyIntoTheChosenFolder)
{
    chosen = Target();
    ExifToolPackage::SaveCopy();
    EXPECT_EQ(ReadBytes(Saved()), package);
    // The explanation first, then nothing more: no confirmation.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("This will save a .deb containing the ExifTool Debian package."));
    EXPECT_EQ(choosersShown, 1);
    // Hidden entries are listed as well, so a temporary file left beside the copy would fail here.
    EXPECT_EQ(QDir(Target()).entryList(QDir::Files | QDir::Hidden), QStringList{ExifToolPackage::FileName});
}

TEST_F(ExifToolPackageCopy, CancellingOrAChoiceThatIsNoFolderWritesNothing)
{
    WriteBytes(root.filePath("a file"), "stays");
    // In turn: cancelled, a path where nothing exists, and a path that is a regular file.
    for (const QString &answer : {QString(), root.filePath("gone"), root.filePath("a file")}) {
        chosen = answer;
        ExifToolPackage::SaveCopy();
    }
    EXPECT_EQ(choosersShown, 3);
    EXPECT_EQ(dialogs.messages.size(), 3); // the explanation each time, nothing else
    EXPECT_EQ(ReadBytes(root.filePath("a file")), "stays");
    EXPECT_TRUE(QDir(Target()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root.filePath("gone")));
}

TEST_F(ExifToolPackageCopy, AFileOfThatNameStaysAndAMessageSaysSo)
{
    WriteBytes(Saved(), "the user's own file");
    chosen = Target();
    ExifToolPackage::SaveCopy();
    EXPECT_EQ(ReadBytes(Saved()), "the user's own file");
    // The explanation is message 0 and the refusal message 1; the check stops the test before a
    // missing entry is indexed.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains("already in \"" + Target() + "\"")) << dialogs.messages[1].toStdString();
    EXPECT_TRUE(dialogs.messages[1].contains("left as it is"));
}

TEST_F(ExifToolPackageCopy, AFolderThatCannotBeWrittenGivesAMessage)
{
    // Root may write anywhere on disk, but /proc takes no new files.
    chosen = QStringLiteral("/proc");
    ExifToolPackage::SaveCopy();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith("The ExifTool package could not be saved in \"/proc\""))
        << dialogs.messages[1].toStdString();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/") + ExifToolPackage::FileName));
}

TEST_F(ExifToolPackageCopy, WithoutThePackageTheButtonSaysSoAndAsksNothing)
{
    QFile::remove(Resources() + "/" + ExifToolPackage::FileName);
    // A usable answer stands ready, so only the count of 0 below shows that the chooser was never
    // reached.
    chosen = Target();
    ExifToolPackage::SaveCopy();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("not included"));
    EXPECT_EQ(choosersShown, 0);
}
