#pragma once
// One Hunspell dictionary, and the words of a text that spell checking looks up in it.
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace fw {

// No dictionary holds a word of more than this many characters (Hunspell's own bound, MAXWORDLEN,
// is 100): a longer one is not checked, nor is its answer kept.
constexpr int LongestWord = 100;

class SpellingDictionary {
public:
    // The dictionary of an affix file and its word list (Hunspell's .aff and .dic). Null when it
    // cannot be opened, with why in `failure` ("de_DE.dic: ...") when one is given: a file is not
    // a regular file or cannot be read, the word list does not start with its count of words
    // (Hunspell then loads none of them), or the affix file's encoding is one iconv lacks.
    static std::unique_ptr<SpellingDictionary> Open(const QString &affixFile, const QString &wordFile,
                                                    QString *failure = nullptr);
    ~SpellingDictionary();
    SpellingDictionary(const SpellingDictionary &) = delete;
    SpellingDictionary &operator=(const SpellingDictionary &) = delete;

    // The files' name without its extension ("en_US").
    QString Name() const;

    // Whether the dictionary knows the word, in any of the forms of capitals it allows (never a
    // word longer than LongestWord). Asked on one thread at a time. Answers are kept, up to
    // KeptAnswersLimit: an edited text asks for the same words again and again.
    bool Knows(const QString &word);

    // More different words than a text in the editor holds (a text of 50,000 characters has
    // fewer than 10,000), each of LongestWord characters at most: about 5 MB at worst. When full,
    // it starts again empty; a word looked up anew costs microseconds.
    static constexpr int KeptAnswersLimit = 20000;
    int KeptAnswers() const;

private:
    struct Impl;
    explicit SpellingDictionary(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// A stretch of a text, in characters.
struct TextSpan {
    int start = 0;
    int length = 0;
    int End() const { return start + length; }
    bool operator==(const TextSpan &) const = default;
};

// The words of a text that are looked up: runs of letters (an apostrophe or a hyphen may join
// two runs into one word), of two letters or more and no longer than LongestWord. Words with
// digits ("A4", "2nd") and whatever lies in a web or e-mail address are left alone, as desktop
// editors leave them.
std::vector<TextSpan> WordsToCheck(QStringView text);

// Whether spell checking takes the character as a space between words.
bool IsSpellingSpace(QChar c);

} // namespace fw
