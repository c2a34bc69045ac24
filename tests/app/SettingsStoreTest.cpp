/*
 * Tests the settings file that LoadDiko reads into Module1::Diko and SaveDiko writes from it, one
 * entry per line with key and value parted by tab, semicolon, tab. The tests prepare the raw bytes
 * on disk or the dictionary, run one direction or both, and compare what arrives on the other
 * side. The error cases put a folder or a file where the code expects the opposite.
 */
#include "app/Module1.h"
#include "framework/core/Exceptions.h"
#include "tests/support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class SettingsStore : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Set after the base setup, so the test starts with no entries whatever Diko held before.
        Module1::Diko = std::make_shared<fw::Dictionary>();
    }
};

using Entries = std::vector<std::pair<QString, QString>>;

// Copies the dictionary as pairs in the order of Keys(), so one comparison covers spelling, values
// and order of the entries.
Entries Loaded()
{
    Entries out;
    const QStringList keys = Module1::Diko->Keys();
    for (const QString &key : keys)
        out.emplace_back(key, Module1::Diko->Value(key));
    return out;
}

} // namespace

TEST_F(SettingsStore, ReadsEveryLineThatHasTheSeparator)
{
    struct Case {
        const char *name;
        QByteArray file;
        Entries expected;
    };
    const QString nonAscii = QStringLiteral("/home/b\u00E9a/Bilder \u00A9");
    const QByteArray hugeValue(1 << 20, 'x');
    // Text after a second separator is dropped, so v1 stays and more is lost. A tab alone does not
    // separate, which lets a key contain one. When keys differ only in case, the first spelling
    // stays with the last value: Key gets 2.
    const Case cases[] = {
        {"one entry", "savePath\t;\t/tmp/out\n", {{"savePath", "/tmp/out"}}},
        {"separator twice", "k\t;\tv1\t;\tmore\n", {{"k", "v1"}}},
        {"empty value", "k\t;\t\n", {{"k", ""}}},
        {"compound key", "SliderTransparency\tvalue\t;\t12\n", {{"SliderTransparency\tvalue", "12"}}},
        {"last line without a line end", "a\t;\t1\nb\t;\t2", {{"a", "1"}}},
        {"key met twice, other case", "Key\t;\t1\nkEY\t;\t2\n", {{"Key", "2"}}},
        {"lines without separator", "junk\n\na;b\na\t;\t1\n", {{"a", "1"}}},
        {"CRLF line ends", "a\t;\t1\r\nb\t;\t2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"non-ASCII path", "savePath\t;\t" + nonAscii.toUtf8() + "\n", {{"savePath", nonAscii}}},
        {"bytes that are not UTF-8", "k\t;\t\xff\xfe\n", {{"k", QStringLiteral("\uFFFD\uFFFD")}}},
        {"empty file", "", {}},
        {"huge line", "big\t;\t" + hugeValue + "\n", {{"big", QString::fromLatin1(hugeValue)}}},
    };
    for (const Case &c : cases) {
        Module1::Diko->RemoveAll();
        WriteSettings(c.file);
        Module1::LoadDiko();
        EXPECT_EQ(Loaded(), c.expected) << c.name;
    }
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(SettingsStore, BinaryGarbageLoadsWhatItCanWithoutACrash)
{
    QByteArray garbage;
    // 7919 is odd, so its multiples modulo 256 run through all 256 byte values, zero and line feed
    // included, 16 times in 4096 steps.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919) & 0xFF));
    // The leading line end closes the last garbage line, so that ok starts a line of its own.
    WriteSettings(garbage + "\nok\t;\tyes\n");
    Module1::LoadDiko();
    EXPECT_EQ(Module1::Diko->Value("ok"), "yes");
}

TEST_F(SettingsStore, FirstRunCreatesTheFolderAndLoadsNothingSilently)
{
    QDir(Module1::ProgramFolder()->NativePath()).removeRecursively();
    Module1::LoadDiko();
    EXPECT_TRUE(Module1::ProgramFolder()->IsFolder());
    EXPECT_EQ(Module1::Diko->Count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(SettingsPath()));
}

TEST_F(SettingsStore, WritesOneLinePerEntryInOrderAndReadsItBack)
{
    const QString nonAscii = QStringLiteral("/m\u00FCnchen/\u00A9");
    Module1::Diko->SetValue("savePath", nonAscii);
    Module1::Diko->SetValue("SliderTransparency\tvalue", "200");
    Module1::Diko->SetValue("empty", "");
    Module1::SaveDiko();
    EXPECT_EQ(ReadSettings(),
              "savePath\t;\t" + nonAscii.toUtf8() + "\nSliderTransparency\tvalue\t;\t200\nempty\t;\t\n");

    const Entries written = Loaded();
    Module1::Diko->RemoveAll();
    Module1::LoadDiko();
    EXPECT_EQ(Loaded(), written);
    // Lookup ignores case after a reload too, though the file keeps the spelling savePath.
    EXPECT_EQ(Module1::Diko->Value("SAVEPATH"), nonAscii);
}

TEST_F(SettingsStore, AnEmptyDictionaryGivesAnEmptyFile)
{
    // The old entry shows that saving replaces the content instead of adding to it.
    WriteSettings("old\t;\tentry\n");
    Module1::SaveDiko();
    EXPECT_TRUE(QFileInfo::exists(SettingsPath()));
    EXPECT_EQ(ReadSettings(), "");
    Module1::LoadDiko();
    EXPECT_EQ(Module1::Diko->Count(), 0);
}

TEST_F(SettingsStore, AValueWithALineEndIsCutWhenReadBack)
{
    // The file then holds two lines, k with first and a bare second; the latter has no separator,
    // so loading skips it.
    Module1::Diko->SetValue("k", "first\nsecond");
    Module1::SaveDiko();
    Module1::Diko->RemoveAll();
    Module1::LoadDiko();
    EXPECT_EQ(Module1::Diko->Value("k"), "first");
}

TEST_F(SettingsStore, AFolderInPlaceOfTheFileIsReportedAndNothingIsLost)
{
    // With inner inside, the folder is not empty, so a plain directory removal could not clear it
    // out of the way.
    QDir().mkpath(SettingsPath() + "/inner");
    Module1::LoadDiko();
    EXPECT_EQ(dialogs->messages, QStringList{"Error accessing the registered fonts data."});
    EXPECT_EQ(Module1::Diko->Count(), 0);

    Module1::Diko->SetValue("k", "v");
    EXPECT_THROW(Module1::SaveDiko(), fw::IOException);
    EXPECT_TRUE(QFileInfo(SettingsPath()).isDir());
    // No temporary or partial file may remain beside it after the failed save.
    EXPECT_EQ(QDir(Module1::ProgramFolder()->NativePath()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(SettingsStore, NoDictionaryMeansNothingIsWritten)
{
    Module1::Diko.reset();
    Module1::SaveDiko();
    EXPECT_FALSE(QFileInfo::exists(SettingsPath()));
}

TEST_F(SettingsStore, AProgramFolderThatIsAFileStopsNeitherReadNorWrite)
{
    // Each removal handles one kind of entry, a file or a folder; the path must be free before a
    // file is made there.
    QFile::remove(Module1::ProgramFolder()->NativePath());
    QDir(Module1::ProgramFolder()->NativePath()).removeRecursively();
    QFile file(Module1::ProgramFolder()->NativePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Module1::LoadDiko();
    Module1::Diko->SetValue("k", "v");
    Module1::SaveDiko();
    EXPECT_TRUE(QFileInfo(Module1::ProgramFolder()->NativePath()).isFile());
}
