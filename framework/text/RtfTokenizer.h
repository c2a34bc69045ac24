#pragma once
// Splits RTF into its tokens: braces, control words with their parameter, control symbols, \'hh
// bytes and plain characters. Works on any input: whatever cannot be a token is a character or
// is dropped, and the end of the input ends the tokens.
#include <QString>
#include <QStringView>
#include <string>

namespace fw::rtf {

struct Token {
    enum class Kind { End, GroupOpen, GroupClose, Word, Symbol, Byte, Character };
    Kind kind = Kind::End;
    std::string word; // Word: its letters
    bool hasParameter = false;
    int parameter = 0;      // Word: clamped to the int range
    QChar character;        // Symbol: the character after the backslash; Character: itself
    unsigned char byte = 0; // Byte: the value of \'hh
};

class Tokenizer {
public:
    explicit Tokenizer(QStringView input) : input_(input) {}

    Token Next();
    // Passes over count characters of raw data (\binN); stops at the end of the input.
    void SkipData(int count);

private:
    Token ReadWord();

    QStringView input_;
    qsizetype pos_ = 0;
};

} // namespace fw::rtf
