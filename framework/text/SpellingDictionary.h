#pragma once
// One Hunspell dictionary, and the words of a text that spell checking looks up in it.
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace fw {

class SpellingDictionary {
public:
    // The dictionary of an affix file and its word list (Hunspell's .aff and .dic); null when
    // they cannot be read or are in an encoding that words cannot be given in.
    static std::unique_ptr<SpellingDictionary> Open(const QString &affixFile, const QString &wordFile);
    ~SpellingDictionary();
    SpellingDictionary(const SpellingDictionary &) = delete;
    SpellingDictionary &operator=(const SpellingDictionary &) = delete;

    // The files' name without its extension ("en_US").
    QString Name() const;

    // Whether the dictionary knows the word, in any of the forms of capitals it allows. Asked on
    // one thread at a time. Answers are kept: an edited text asks for the same words again and
    // again.
    bool Knows(const QString &word);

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
// two runs into one word), of two letters or more. Words with digits ("A4", "2nd") and whatever
// lies in a web or e-mail address are left alone, as desktop editors leave them.
std::vector<TextSpan> WordsToCheck(QStringView text);

// Whether spell checking takes the character as a space between words.
bool IsSpellingSpace(QChar c);

} // namespace fw
