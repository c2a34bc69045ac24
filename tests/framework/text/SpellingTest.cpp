// Spell checking's dictionary: which one a language gets, which is taken when one cannot be opened,
// whether it knows a word in whatever encoding it is written in, and which words of a text are
// looked up at all.
#include "framework/text/Spelling.h"
#include "framework/core/System.h"
#include "framework/text/SpellingDictionary.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/SpellingChoice.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The ASSERT_TRUE inside ends only this helper, which must therefore return void: the calling test
// is marked as failed but runs on. The bytes reach the disk when `file` is destroyed, so the file
// can be read as soon as the call returns. An existing file is emptied first, which lets a test
// replace a broken dictionary by a sound one.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A dictionary of a few words, its affix file naming its encoding.
void WriteDictionary(const QString &folder, const QString &name, const QByteArray &encoding, const QByteArray &words)
{
    // `encoding` is only written down here; nothing is converted, so `words` must already hold
    // bytes of that encoding. There are no affix rules, so a word is known by its own entry and
    // not by derived forms.
    Write(folder + QLatin1Char('/') + name + QStringLiteral(".aff"), "SET " + encoding + "\n");
    // The count on the first line is the number of line ends, so each word must end in '\n':
    // "word\n" gives "1\nword\n", while "word" alone would announce 0 words.
    Write(folder + QLatin1Char('/') + name + QStringLiteral(".dic"),
          QByteArray::number(words.count('\n')) + "\n" + words);
}

// Cuts the spans out of the text, so that a test can compare plain strings. Start and length are
// used as QString positions, that is UTF-16 units and not bytes of the UTF-8 literals the cases
// are written in.
QStringList Words(const QString &text)
{
    QStringList words;
    for (const fw::TextSpan &word : fw::WordsToCheck(text))
        words << text.mid(word.start, word.length);
    return words;
}

} // namespace

TEST(SpellingDictionaryChoice, TheLanguageItsTerritoryOrAnyOtherElseEnglish)
{
    QTemporaryDir folder;
    // German has two territories, Portuguese only one that is not asked for, and English two, so
    // each step of the choice has a case that reaches it.
    for (const char *name : {"de_DE", "de_AT", "pt_BR", "en_GB", "en_US"})
        WriteDictionary(folder.path(), QString::fromLatin1(name), "UTF-8", "word\n");
    // An affix file without its word list is no dictionary.
    Write(folder.path() + QStringLiteral("/fr_FR.aff"), "SET UTF-8\n");

    // Four steps show here. de_AT has its own dictionary; de_CH has none and gets de_DE, not
    // de_AT; pt_PT takes the only Portuguese one, pt_BR; and ja_JP, with no dictionary of its
    // language, ends at en_US. The encoding after '.' and the modifier after '@' play no part, and
    // "de-AT" counts as "de_AT".
    const struct {
        const char *locale;
        const char *chosen;
    } cases[] = {
        {"de_AT.UTF-8", "de_AT"}, {"de_DE.UTF-8@euro", "de_DE"}, {"de_CH.UTF-8", "de_DE"}, {"de", "de_DE"},
        {"pt_PT.UTF-8", "pt_BR"}, {"en_GB.UTF-8", "en_GB"},      {"en_AU.UTF-8", "en_US"}, {"fr_FR.UTF-8", "en_US"},
        {"ja_JP.eucJP", "en_US"}, {"C.UTF-8", "en_US"},          {"POSIX", "en_US"},       {"", "en_US"},
        {"de-AT", "de_AT"},
    };
    // value(0) yields an empty string for an empty list, so a missing choice shows up as a failed
    // comparison naming the locale instead of an access past the end.
    for (const auto &c : cases)
        EXPECT_EQ(fw::Spelling::DictionariesFor(folder.path(), QString::fromLatin1(c.locale)).value(0),
                  folder.filePath(QString::fromLatin1(c.chosen)))
            << c.locale;
    // The others follow, in case the first cannot be opened.
    EXPECT_EQ(fw::Spelling::DictionariesFor(folder.path(), QStringLiteral("de_CH.UTF-8")),
              (QStringList{folder.filePath("de_DE"), folder.filePath("de_AT"), folder.filePath("en_US"),
                           folder.filePath("en_GB")}));

    // English in another territory when there is no American one; nothing when no dictionary is
    // there at all.
    QFile::remove(folder.filePath(QStringLiteral("en_US.aff")));
    // en_US.dic is still in the folder, but half a dictionary does not count, whichever half is
    // left: fr_FR above had only its affix file. The list therefore holds en_GB alone.
    EXPECT_EQ(fw::Spelling::DictionariesFor(folder.path(), QStringLiteral("fr_FR.UTF-8")),
              QStringList{folder.filePath(QStringLiteral("en_GB"))});
    // A folder without dictionaries and a folder that does not exist give the same empty list, and
    // so does an empty locale when there is no English to fall back on.
    QTemporaryDir empty;
    EXPECT_EQ(fw::Spelling::DictionariesFor(empty.path(), QStringLiteral("de_DE.UTF-8")), QStringList());
    EXPECT_EQ(fw::Spelling::DictionariesFor(folder.path() + QStringLiteral("/missing"), QString()), QStringList());
}

// A value that is not a plain locale name is treated like a language without a dictionary: the
// answer is English, not a path built from the value. The whole value has to be well formed, so
// "de_DE/../../evil" does not get German on the strength of its first five characters.
TEST(SpellingDictionaryChoice, OnlyAPlainLocaleNameNamesALanguageAndNothingOutsideTheFolderIsNamed)
{
    QTemporaryDir folder, elsewhere;
    for (const char *name : {"de_DE", "en_US"})
        WriteDictionary(folder.path(), QString::fromLatin1(name), "UTF-8", "word\n");
    // A dictionary beyond the folder, reached through the working folder as a value such as
    // "/proc/self/cwd/evil" would reach it.
    WriteDictionary(elsewhere.path(), QStringLiteral("evil"), "UTF-8", "evil\n");
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    // The working folder belongs to the whole process, so it must be put back however the test
    // ends. The guard is declared after the temporary folders and hence runs before they are
    // deleted, so the process is no longer inside `elsewhere` when that goes.
    const auto back = qScopeGuard([&] { QDir::setCurrent(workingFolder); });

    // Complete lists are compared, not just the first entry, so an unwanted path further down
    // would be noticed too. German ends with en_US because English is the last resort for other
    // languages as well.
    const QStringList german{folder.filePath("de_DE"), folder.filePath("en_US")};
    const QStringList english{folder.filePath("en_US")};
    // The last rows hold characters with a meaning elsewhere: "de*" and "de_D?" would find de_DE
    // if the value were used as a file pattern, and a space or line end around a good name already
    // spoils it.
    const struct {
        const char *locale;
        QStringList chosen;
    } cases[] = {
        {"de_DE.UTF-8@euro", german},
        {"de-DE", german},
        {"de@euro", german},
        {"de_DE.utf8", german},
        {"/proc/self/cwd/evil", english},
        {"../evil", english},
        {"evil", english},
        {"de_DE/../../evil", english},
        {"de_DE.UTF-8/../evil", english},
        {"de DE", english},
        {" de_DE", english},
        {"de_DE\n", english},
        {"de*", english},
        {"de_D?", english},
        {"de_DE%2F", english},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fw::Spelling::DictionariesFor(folder.path(), QString::fromLatin1(c.locale)), c.chosen) << c.locale;
}

// A first choice that cannot be opened, and what is taken instead.
class SpellingDictionaryLoad : public testing::Test {
protected:
    void SetUp() override
    {
        // de_DE is asked for, so the candidates are de_DE, then other German dictionaries, then
        // English. The capture starts before anything is loaded, or the line written while opening
        // would be missed.
        ChooseSpelling(folder.path(), QStringLiteral("de_DE.UTF-8"));
        fw::System::StartLogCapture();
    }
    void TearDown() override
    {
        fw::System::StopLogCapture();
        // Spelling is reached through functions without an object, so its state outlasts the
        // fixture. The choice points into `folder`, which is deleted once TearDown has run, and
        // must be dropped before that.
        ForgetChosenSpelling();
    }

    // Loads the dictionary as a text area that shows makes it load.
    fw::SpellingDictionary *Loaded()
    {
        // Want() only asks for the dictionary; the result is there once Settled() says so. The
        // wait keeps events running and gives up after ten seconds. Settled() has to become true
        // even when nothing could be opened, in which case null is returned. EXPECT_TRUE is used
        // because an ASSERT cannot stand in a function that returns a value.
        fw::Spelling::Want();
        EXPECT_TRUE(QTest::qWaitFor([] { return fw::Spelling::Settled(); }, 10000));
        return fw::Spelling::Dictionary();
    }

    QString File(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
};

TEST_F(SpellingDictionaryLoad, ADictionaryThatCannotBeOpenedGivesWayToTheNextAndOneLineSaysWhy)
{
    WriteDictionary(folder.path(), QStringLiteral("en_US"), "UTF-8", "hello\n");
    // Each `breakIt` writes a de_DE that fails in one way, and `why` is the part of the log line
    // that must name the file at fault and the reason. The lambdas capture by reference and run
    // only while the test body does.
    const struct {
        const char *broken;
        std::function<void()> breakIt;
        const char *why;
    } cases[] = {
        {"an encoding iconv lacks",
         [&] { WriteDictionary(folder.path(), QStringLiteral("de_DE"), "X-NO-SUCH-ENCODING", "hallo\n"); },
         "de_DE.aff: iconv does not know its encoding \"X-NO-SUCH-ENCODING\""},
        {"a folder for the word list",
         [&] {
             Write(File("de_DE.aff"), "SET UTF-8\n");
             QDir().mkdir(File("de_DE.dic"));
         },
         "de_DE.dic: it is not a file"},
        {"a folder for the affix file",
         [&] {
             QDir().mkdir(File("de_DE.aff"));
             Write(File("de_DE.dic"), "1\nhallo\n");
         },
         "de_DE.aff: it is not a file"},
        {"a word list without its count",
         [&] {
             Write(File("de_DE.aff"), "SET UTF-8\n");
             Write(File("de_DE.dic"), "hallo\n");
         },
         "de_DE.dic: it does not start with its count of words"},
    };
    for (const auto &c : cases) {
        // An earlier round may have left a folder where the next one writes a file.
        // QFile::remove() does not delete a folder, so the second half does: de_DE.dic is a folder
        // after the second round, and Write() could not open it in the third.
        for (const char *file : {"de_DE.aff", "de_DE.dic"})
            QFile::remove(File(file)) || QDir(File(file)).removeRecursively();
        c.breakIt();
        // Forgetting makes the next Want() open the files again; otherwise the dictionary taken in
        // the round before would still be in place and the new fault would go untested.
        fw::Spelling::Forget();
        fw::SpellingDictionary *dictionary = Loaded();
        ASSERT_NE(dictionary, nullptr) << c.broken;
        EXPECT_EQ(dictionary->Name(), "en_US") << c.broken;
        EXPECT_TRUE(dictionary->Knows(QStringLiteral("hello"))) << c.broken;
        // Taking the log also empties it: a round expects exactly one line, which would fail from
        // the second round on if older lines stayed.
        const QStringList log = fw::System::TakeLogCapture();
        ASSERT_EQ(log.size(), 1) << c.broken << log.join('\n').toStdString();
        EXPECT_TRUE(log[0].startsWith("Spelling dictionary en_US in " + folder.path())) << log[0].toStdString();
        EXPECT_TRUE(log[0].contains(QString::fromUtf8(c.why))) << log[0].toStdString();
    }

    // The next of the language's own comes before English.
    WriteDictionary(folder.path(), QStringLiteral("de"), "UTF-8", "hallo\n");
    // de_DE still lacks its word count from the last case, so it is passed over once more and "de"
    // is the second candidate. That failure accounts for the one line expected below.
    fw::Spelling::Forget();
    ASSERT_NE(Loaded(), nullptr);
    EXPECT_EQ(fw::Spelling::Dictionary()->Name(), "de");
    EXPECT_EQ(fw::System::TakeLogCapture().size(), 1);

    // None opens: nothing is marked, and the one line names each.
    for (const char *name : {"de", "en_US"})
        WriteDictionary(folder.path(), QString::fromLatin1(name), "X-NO-SUCH-ENCODING", "word\n");
    fw::Spelling::Forget();
    EXPECT_EQ(Loaded(), nullptr);
    const QStringList log = fw::System::TakeLogCapture();
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith("No spelling dictionary in " + folder.path())) << log[0].toStdString();
    // The endings differ because the faults do: de_DE still fails on its word list, while "de" and
    // "en_US" were just given an unknown encoding, which stands in the affix file.
    for (const char *name : {"de_DE.dic", "de.aff", "en_US.aff"})
        EXPECT_TRUE(log[0].contains(QString::fromLatin1(name) + ": ")) << name << " in " << log[0].toStdString();

    // A dictionary that opens at once says nothing.
    WriteDictionary(folder.path(), QStringLiteral("de_DE"), "UTF-8", "hallo\n");
    // "de" and "en_US" are still broken, yet nothing is logged, since candidates behind the one
    // that opens are not reported.
    fw::Spelling::Forget();
    ASSERT_NE(Loaded(), nullptr);
    EXPECT_EQ(fw::Spelling::Dictionary()->Name(), "de_DE");
    EXPECT_EQ(fw::System::TakeLogCapture(), QStringList());
}

TEST(SpellingDictionaryChoice, TheEnvironmentsLanguageIsTheFirstOfLcAllLcMessagesAndLangThatIsSet)
{
    // An empty value counts as not set, so the search goes on: with LC_ALL "" and LC_MESSAGES
    // "fr_FR.UTF-8" the answer is French, though LANG says Italian. A null pointer stands for a
    // variable that is absent altogether, and with all three absent the answer is an empty string.
    const struct {
        const char *all, *messages, *lang, *expected;
    } cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "it_IT.UTF-8", "de_DE.UTF-8"},
        {"", "fr_FR.UTF-8", "it_IT.UTF-8", "fr_FR.UTF-8"},
        {"", "", "it_IT.UTF-8", "it_IT.UTF-8"},
        {nullptr, nullptr, "it_IT.UTF-8", "it_IT.UTF-8"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto &c : cases) {
        ScopedEnvironmentVariable all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        // Null entries are removed after the scoped objects have been made, so that the fourth row
        // really tests absent variables and the third one empty ones.
        for (const auto &[name, value] :
             {std::pair{"LC_ALL", c.all}, std::pair{"LC_MESSAGES", c.messages}, std::pair{"LANG", c.lang}})
            if (!value)
                qunsetenv(name);
        EXPECT_EQ(fw::Spelling::EnvironmentLanguage(), QString::fromLatin1(c.expected))
            << (c.all ? c.all : "unset") << " " << (c.messages ? c.messages : "unset");
    }
}

TEST(SpellingDictionary, KnowsItsWordsInTheirCapitalsWhateverItsEncoding)
{
    QTemporaryDir folder;
    // Both lists hold the same four words; only the é differs, two bytes in UTF-8 and one in ISO
    // 8859-1. The same answers are then expected from both.
    WriteDictionary(folder.path(), QStringLiteral("utf8"), "UTF-8", "hello\ncaf\xC3\xA9\ndon't\nParis\n");
    WriteDictionary(folder.path(), QStringLiteral("latin1"), "ISO8859-1", "hello\ncaf\xE9\ndon't\nParis\n");
    for (const char *name : {"utf8", "latin1"}) {
        const auto dictionary = fw::SpellingDictionary::Open(folder.filePath(name + QStringLiteral(".aff")),
                                                             folder.filePath(name + QStringLiteral(".dic")));
        ASSERT_NE(dictionary, nullptr) << name;
        EXPECT_EQ(dictionary->Name(), QString::fromLatin1(name));
        // Capitals may be added but not dropped: "Hello" and "HELLO" pass through the entry
        // "hello", while "paris" fails because the entry is "Paris". The curly apostrophe of
        // U+2019 must match the straight one in the list, although ISO 8859-1 has no such
        // character.
        const struct {
            const char *word;
            bool known;
        } cases[] = {
            {"hello", true},
            {"Hello", true},
            {"HELLO", true},
            {"helo", false},
            {"café", true},
            {"Café", true},
            {"cafe", false},
            {"caf\u00E8", false},
            {"don't", true},
            {"don\u2019t", true},
            {"paris", false},
            {"Paris", true},
            {"\u043A\u0430\u0444", false}, // a word the encoding cannot hold
        };
        for (const auto &c : cases) {
            const QString word = QString::fromUtf8(c.word);
            EXPECT_EQ(dictionary->Knows(word), c.known) << name << " " << c.word;
            // The second question may be answered from the kept answers, which must agree with the
            // first lookup for known and unknown words alike.
            EXPECT_EQ(dictionary->Knows(word), c.known) << name << " " << c.word << ", asked again";
        }
    }
    EXPECT_EQ(fw::SpellingDictionary::Open(folder.filePath("missing.aff"), folder.filePath("utf8.dic")), nullptr);
}

TEST(SpellingDictionary, KeepsABoundedNumberOfAnswersAndNoneForWordsLongerThanAnyItHolds)
{
    QTemporaryDir folder;
    WriteDictionary(folder.path(), QStringLiteral("en_US"), "UTF-8", "hello\n");
    const auto dictionary = fw::SpellingDictionary::Open(folder.filePath("en_US.aff"), folder.filePath("en_US.dic"));
    ASSERT_NE(dictionary, nullptr);

    // The limit is inclusive: a word of exactly LongestWord letters is looked up and its answer
    // kept, which makes the count 1. One letter more is unknown straight away and leaves the count
    // at 1, so a huge word takes no room.
    EXPECT_FALSE(dictionary->Knows(QString(fw::LongestWord, QLatin1Char('w'))));
    EXPECT_EQ(dictionary->KeptAnswers(), 1);
    for (const int length : {fw::LongestWord + 1, 200000}) {
        EXPECT_FALSE(dictionary->Knows(QString(length, QLatin1Char('w')))) << length;
        EXPECT_EQ(dictionary->KeptAnswers(), 1) << length;
    }

    // All these words differ, so 500 more than fit are asked for. The count is checked after each
    // one, since it must not pass the limit even for a while.
    for (int i = 0; i < fw::SpellingDictionary::KeptAnswersLimit + 500; ++i) {
        dictionary->Knows(QStringLiteral("word") + QString::number(i));
        ASSERT_LE(dictionary->KeptAnswers(), fw::SpellingDictionary::KeptAnswersLimit) << i;
    }
    // Whatever was dropped to stay within the limit, a right answer must still come out, the first
    // time and when asked again.
    EXPECT_TRUE(dictionary->Knows(QStringLiteral("hello")));
    EXPECT_TRUE(dictionary->Knows(QStringLiteral("hello")));
}

TEST(SpellingWords, LettersWithInnerApostrophesAndHyphensNotNumbersNorAddresses)
{
    const struct {
        const char *text;
        QStringList words;
    } cases[] = {
        {"Helo wrld qzxwvt", {"Helo", "wrld", "qzxwvt"}},
        {"  Don't stop, well-known \"quoted\" (words).", {"Don't", "stop", "well-known", "quoted", "words"}},
        {"\u2019twas dogs\u2019 don\u2019t", {"twas", "dogs", "don\u2019t"}},
        {"a I x 800 x 600 A4 2nd 1990s \u00A9 2024", {}},
        {"www.example.com me@example.org https://example.org/page example.com", {}},
        {"end. Next", {"end", "Next"}},
        {"na\u00EFve cafe\u0301 \u00FCber", {"na\u00EFve", "cafe\u0301", "\u00FCber"}},
        {"line\u2028break", {"line", "break"}},
        {"--dash-- 'single'", {"dash", "single"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Words(QString::fromUtf8(c.text)), c.words) << c.text;

    // No dictionary holds a longer word: a pasted one of thousands of letters is left alone.
    const QString longest(fw::LongestWord, QLatin1Char('q'));
    // The length is that of the whole hyphenated word, here LongestWord + 3. Neither part may come
    // out on its own, though the first would just fit, and "end" shows that the search goes on
    // behind the skipped words.
    const QString longer = QString(fw::LongestWord, QLatin1Char('q')) + QStringLiteral("-qq");
    EXPECT_EQ(Words(longest + " " + longer + " " + QString(200000, QLatin1Char('q')) + " end"),
              (QStringList{longest, "end"}));
}
