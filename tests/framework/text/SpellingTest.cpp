// Spell checking's dictionary: which one a language gets, whether it knows a word in whatever
// encoding it is written in, and which words of a text are looked up at all.
#include "framework/text/Spelling.h"
#include "framework/text/SpellingDictionary.h"
#include "tests/support/ScopedEnvironmentVariable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A dictionary of a few words, its affix file naming its encoding.
void WriteDictionary(const QString &folder, const QString &name, const QByteArray &encoding, const QByteArray &words)
{
    Write(folder + QLatin1Char('/') + name + QStringLiteral(".aff"), "SET " + encoding + "\n");
    Write(folder + QLatin1Char('/') + name + QStringLiteral(".dic"),
          QByteArray::number(words.count('\n')) + "\n" + words);
}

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
    for (const char *name : {"de_DE", "de_AT", "pt_BR", "en_GB", "en_US"})
        WriteDictionary(folder.path(), QString::fromLatin1(name), "UTF-8", "word\n");
    // An affix file without its word list is no dictionary.
    Write(folder.path() + QStringLiteral("/fr_FR.aff"), "SET UTF-8\n");

    const struct {
        const char *locale;
        const char *chosen;
    } cases[] = {
        {"de_AT.UTF-8", "de_AT"}, {"de_DE.UTF-8@euro", "de_DE"}, {"de_CH.UTF-8", "de_DE"}, {"de", "de_DE"},
        {"pt_PT.UTF-8", "pt_BR"}, {"en_GB.UTF-8", "en_GB"},      {"en_AU.UTF-8", "en_US"}, {"fr_FR.UTF-8", "en_US"},
        {"ja_JP.eucJP", "en_US"}, {"C.UTF-8", "en_US"},          {"POSIX", "en_US"},       {"", "en_US"},
        {"de-AT", "de_AT"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fw::Spelling::DictionaryFor(folder.path(), QString::fromLatin1(c.locale)),
                  folder.filePath(QString::fromLatin1(c.chosen)))
            << c.locale;

    // English in another territory when there is no American one; nothing when no dictionary is
    // there at all.
    QFile::remove(folder.filePath(QStringLiteral("en_US.aff")));
    EXPECT_EQ(fw::Spelling::DictionaryFor(folder.path(), QStringLiteral("fr_FR.UTF-8")),
              folder.filePath(QStringLiteral("en_GB")));
    QTemporaryDir empty;
    EXPECT_EQ(fw::Spelling::DictionaryFor(empty.path(), QStringLiteral("de_DE.UTF-8")), QString());
    EXPECT_EQ(fw::Spelling::DictionaryFor(folder.path() + QStringLiteral("/missing"), QString()), QString());
}

TEST(SpellingDictionaryChoice, TheEnvironmentsLanguageIsTheFirstOfLcAllLcMessagesAndLangThatIsSet)
{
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
    WriteDictionary(folder.path(), QStringLiteral("utf8"), "UTF-8", "hello\ncaf\xC3\xA9\ndon't\nParis\n");
    WriteDictionary(folder.path(), QStringLiteral("latin1"), "ISO8859-1", "hello\ncaf\xE9\ndon't\nParis\n");
    for (const char *name : {"utf8", "latin1"}) {
        const auto dictionary = fw::SpellingDictionary::Open(folder.filePath(name + QStringLiteral(".aff")),
                                                             folder.filePath(name + QStringLiteral(".dic")));
        ASSERT_NE(dictionary, nullptr) << name;
        EXPECT_EQ(dictionary->Name(), QString::fromLatin1(name));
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
            EXPECT_EQ(dictionary->Knows(word), c.known) << name << " " << c.word << ", asked again";
        }
    }
    EXPECT_EQ(fw::SpellingDictionary::Open(folder.filePath("missing.aff"), folder.filePath("utf8.dic")), nullptr);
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
}
