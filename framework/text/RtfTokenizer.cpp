/*
 * Cuts RTF text into tokens from left to right, one per call of Next, with pos_ as the only state
 * that changes. Next picks the kind from one character, or from the one after a backslash, and
 * leaves names made of letters to ReadWord. Both stop just past what they consumed, so SkipData
 * can follow a word directly to jump over raw data. At the end of the input each further call
 * gives End.
 */
#include "framework/text/RtfTokenizer.h"

#include <algorithm>
#include <climits>

namespace fw::rtf {

namespace {

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int HexValue(QChar c)
{
    if (IsAsciiDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

Token Of(Token::Kind kind)
{
    Token token;
    token.kind = kind;
    return token;
}

// Longer names are no RTF words; keeping them whole would only cost memory.
constexpr size_t maxWordLength = 32;

} // namespace

Token Tokenizer::Next()
{
    while (pos_ < input_.size()) {
        const QChar c = input_[pos_++];
        if (c == u'{')
            return Of(Token::Kind::GroupOpen);
        if (c == u'}')
            return Of(Token::Kind::GroupClose);
        if (c == u'\r' || c == u'\n')
            continue; // line ends in RTF are layout of the file, not text
        if (c != u'\\') {
            Token token = Of(Token::Kind::Character);
            token.character = c;
            return token;
        }
        if (pos_ >= input_.size())
            break;
        const QChar next = input_[pos_];
        if (IsAsciiLetter(next))
            return ReadWord();
        ++pos_;
        if (next == u'\'') {
            const int high = pos_ < input_.size() ? HexValue(input_[pos_]) : -1;
            const int low = pos_ + 1 < input_.size() ? HexValue(input_[pos_ + 1]) : -1;
            // Only the \' is consumed by then, so what follows is read as ordinary input: \'4g
            // gives the characters 4 and g.
            if (high < 0 || low < 0)
                continue; // a broken \'hh is dropped
            pos_ += 2;
            Token token = Of(Token::Kind::Byte);
            token.byte = static_cast<unsigned char>(high * 16 + low);
            return token;
        }
        Token token = Of(Token::Kind::Symbol);
        token.character = next;
        return token;
    }
    return Of(Token::Kind::End);
}

Token Tokenizer::ReadWord()
{
    Token token = Of(Token::Kind::Word);
    while (pos_ < input_.size() && IsAsciiLetter(input_[pos_])) {
        if (token.word.size() < maxWordLength)
            token.word += char(input_[pos_].unicode());
        ++pos_;
    }
    bool negative = false;
    // A minus counts only with a digit after it; in \b-x it stays in the input and becomes a
    // character.
    if (pos_ + 1 < input_.size() && input_[pos_] == u'-' && IsAsciiDigit(input_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    long long value = 0;
    while (pos_ < input_.size() && IsAsciiDigit(input_[pos_])) {
        token.hasParameter = true;
        // The cap keeps the next value * 10 + 9 within long long, however many digits follow; it
        // is still far above INT_MAX, so the clamp below works as usual.
        value = std::min<long long>(value * 10 + (input_[pos_].unicode() - u'0'), LLONG_MAX / 20);
        ++pos_;
    }
    if (negative)
        value = -value;
    token.parameter = int(std::clamp<long long>(value, INT_MIN, INT_MAX));
    if (pos_ < input_.size() && input_[pos_] == u' ')
        ++pos_; // the delimiter belongs to the word
    return token;
}

// A negative count skips nothing, so pos_ never moves back.
void Tokenizer::SkipData(int count) { pos_ = std::min<qsizetype>(input_.size(), pos_ + std::max(0, count)); }

} // namespace fw::rtf
