/*
 * Reads RTF into styled text in one pass over the tokens. A stack of group states follows the
 * braces, and the current state's destination decides whether characters become text, font names,
 * colour entries or one of the framework's own values. Escaped bytes gather in bytes_ until the
 * run ends and are then decoded into characters; text gathers in pending_ until something may
 * change its style and is then appended with the style in force. Both buffers must therefore be
 * flushed before the state changes. Input that is not RTF skips all this and is taken as plain
 * text.
 */
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/Rtf.h"
#include "framework/text/RtfCodePage.h"
#include "framework/text/RtfTokenizer.h"
#include "framework/text/RtfWords.h"

#include <QHash>
#include <charconv>
#include <cmath>
#include <vector>

namespace fw {

namespace {

using rtf::Token;
using rtf::Word;
using rtf::WordInfo;

// Where the characters of a group go. Nested groups inherit it with the rest of the state, so a
// font entry in its own braces still belongs to the font table.
enum class Destination { Text, FontTable, ColorTable, Alpha, ExactSize };

// What a group holds; '{' copies it and '}' goes back to the enclosing one.
struct GroupState {
    Destination destination = Destination::Text;
    int font = -1; // -1: the document's default font
    float size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;
    int alpha = 0;
    TextAlignment alignment = TextAlignment::Default;
    int unicodeSkip = 1;

    // Alignment and unicodeSkip stay as they are, since \plain resets character formatting only;
    // the framework's alpha counts as such.
    void ResetCharacter()
    {
        font = -1;
        size = 12;
        bold = italic = underline = false;
        color = 0;
        alpha = 0;
    }
};

// A charset of 0 leaves the document's code page in force.
struct FontEntry {
    QString name;
    int charset = 0;
};

// More nesting than any real document has; deeper groups share the state of this level.
constexpr size_t maxDepth = 4096;

class RtfReader {
public:
    // The first state stands outside the document, whose own '{' pushes the second. CloseGroup
    // never pops the first, so State() can rely on a stack that is not empty.
    explicit RtfReader(QStringView input) : tokens_(input) { stack_.emplace_back(); }

    StyledText Read()
    {
        for (Token token = tokens_.Next(); token.kind != Token::Kind::End && !finished_; token = tokens_.Next()) {
            if (skipDepth_ > 0)
                Skip(token);
            else
                Handle(token);
        }
        // Order matters: decoded bytes may complete a held surrogate, and only then is a half that
        // is left over replaced and the text appended.
        FlushBytes();
        DropHeldSurrogate();
        FlushText();
        // The last paragraph usually has no \par to set its alignment. The document's group has
        // normally closed by now and State() is the outer default, so the remembered alignment is
        // used.
        result_.SetParagraphAlignment(result_.ParagraphCount() - 1, paragraphAlignment_);
        return result_;
    }

private:
    GroupState &State() { return stack_.back(); }

    // Inside a skipped group only braces count, and \bin so that its data cannot fake one.
    void Skip(const Token &token)
    {
        if (token.kind == Token::Kind::GroupOpen) {
            ++skipDepth_;
        } else if (token.kind == Token::Kind::GroupClose) {
            // The skipped group was pushed before its skip began, so its closing brace must still
            // pop it. In {\pict{x}} the depth goes 1, 2, 1, 0, and CloseGroup runs at 0.
            if (--skipDepth_ == 0)
                CloseGroup();
        } else if (token.kind == Token::Kind::Word && token.word == "bin") {
            tokens_.SkipData(token.parameter);
        }
    }

    void Handle(const Token &token)
    {
        // \* applies to the very next token only, so the flag is taken and cleared before this
        // token can set it again.
        const bool ignorable = ignorableNext_;
        ignorableNext_ = false;
        // Bytes in a row are decoded together, because in a code page such as 932 one character
        // can take two of them.
        if (token.kind != Token::Kind::Byte)
            FlushBytes();
        const bool brace = token.kind == Token::Kind::GroupOpen || token.kind == Token::Kind::GroupClose;
        if (!brace && ConsumeFallback())
            return;
        if (token.kind == Token::Kind::Byte) {
            bytes_ += char(token.byte);
            return;
        }
        if (token.kind == Token::Kind::Character) {
            // Raw control characters are no text in RTF (\uN gives them explicitly); a raw tab is.
            if (token.character >= u' ' || token.character == u'\t')
                Character(token.character);
            return;
        }
        FlushText();
        switch (token.kind) {
        case Token::Kind::GroupOpen: OpenGroup(); break;
        case Token::Kind::GroupClose: CloseGroup(); break;
        case Token::Kind::Symbol: Symbol(token.character); break;
        case Token::Kind::Word: ControlWord(token, ignorable); break;
        default: break;
        }
    }

    // The characters that stand in for a \uN in readers without Unicode are passed over; a
    // control word or symbol counts as one of them.
    bool ConsumeFallback()
    {
        if (fallbackToSkip_ <= 0)
            return false;
        --fallbackToSkip_;
        return true;
    }

    void OpenGroup()
    {
        fallbackToSkip_ = 0;
        // Groups past the limit are only counted, so that their closing braces do not pop states
        // that belong to outer groups.
        if (stack_.size() >= maxDepth) {
            ++flatDepth_;
            return;
        }
        stack_.push_back(State());
    }

    void CloseGroup()
    {
        fallbackToSkip_ = 0;
        if (flatDepth_ > 0) {
            --flatDepth_;
            return;
        }
        if (stack_.size() <= 1)
            return; // a brace that closes nothing
        // A copy, since the pop destroys the state. EndDestination runs after the pop so that
        // State() is the enclosing group, which receives the value just read.
        const GroupState closed = State();
        stack_.pop_back();
        EndDestination(closed);
        if (stack_.size() == 1)
            finished_ = true; // the document's own group has closed; what follows is no RTF
    }

    void EndDestination(const GroupState &closed)
    {
        const QString text = destinationText_;
        destinationText_.clear();
        if (closed.destination == Destination::FontTable && !pendingFont_.name.isEmpty())
            CommitFont(); // an entry without its ';'
        // A group nested in this destination inherits it; an enclosing state of Text shows that
        // the destination's own group has closed. A value of 300 becomes 255, and text that is no
        // integer changes nothing.
        if (closed.destination == Destination::Alpha && State().destination == Destination::Text) {
            bool ok = false;
            const int alpha = text.trimmed().toInt(&ok);
            if (ok)
                State().alpha = std::clamp(alpha, 0, 255);
        }
        if (closed.destination == Destination::ExactSize && State().destination == Destination::Text) {
            const QByteArray digits = text.trimmed().toLatin1();
            float size = 0;
            // from_chars ignores the locale, so the decimal sign is a point everywhere. The whole
            // text must be a number: "12.3" is taken, "12.3pt" is not.
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
            if (error == std::errc() && end == digits.data() + digits.size() && std::isfinite(size) && size >= 0)
                State().size = size;
        }
    }

    void Symbol(QChar symbol)
    {
        switch (symbol.unicode()) {
        case u'\\':
        case u'{':
        case u'}': Character(symbol); break;
        case u'*': ignorableNext_ = true; break;
        case u'~': Character(QChar(0x00A0)); break;
        case u'_': Character(QChar(0x2011)); break;
        // A backslash before a line end means the same as \par.
        case u'\r':
        case u'\n': Paragraph(); break;
        default: break; // \- \| \: and the like
        }
    }

    void ControlWord(const Token &token, bool ignorable)
    {
        const WordInfo info = rtf::LookUpWord(token.word);
        GroupState &state = State();
        const int p = token.parameter;
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !token.hasParameter || p != 0;

        const bool destination = info.word == Word::FontTable || info.word == Word::ColorTable ||
                                 info.word == Word::FwAlpha || info.word == Word::FwSize;
        // Past maxDepth a group has no state of its own that a destination could end with.
        if (info.word == Word::Skip || (info.word == Word::Unknown && ignorable) || (destination && flatDepth_ > 0)) {
            // Starts at 1 for the group that is already open; Skip counts on from there.
            skipDepth_ = 1;
            return;
        }
        if (info.word == Word::Bin) {
            // The data is raw and may hold braces or backslashes, which must not be read as RTF.
            tokens_.SkipData(p);
            return;
        }
        switch (info.word) {
        case Word::FontTable: state.destination = Destination::FontTable; return;
        case Word::ColorTable:
            state.destination = Destination::ColorTable;
            pendingColor_ = QColor(0, 0, 0);
            pendingColorSet_ = false;
            return;
        case Word::FwAlpha: state.destination = Destination::Alpha; return;
        case Word::FwSize: state.destination = Destination::ExactSize; return;
        case Word::Ansi: codePage_ = rtf::WindowsLatin1; return;
        case Word::AnsiCodePage:
            if (p > 0)
                codePage_ = p;
            return;
        case Word::Mac: codePage_ = rtf::MacRoman; return;
        case Word::Pc: codePage_ = 437; return;
        case Word::Pca: codePage_ = 850; return;
        case Word::DefaultFont: defaultFont_ = p; return;
        case Word::UnicodeSkip: state.unicodeSkip = std::clamp(p, 0, 8); return;
        case Word::Unicode: Unicode(p); return;
        default: break;
        }
        // The words handled above work in every destination; the rest mean different things in
        // different ones. \f, for one, begins an entry in the font table but selects a font in
        // text. Inside the two framework groups they do nothing.
        if (state.destination == Destination::FontTable)
            FontTableWord(info.word, p);
        else if (state.destination == Destination::ColorTable)
            ColorTableWord(info.word, p);
        else if (state.destination == Destination::Text)
            TextWord(info, p, on);
    }

    void FontTableWord(Word word, int p)
    {
        if (word == Word::Font) {
            // A new \f also ends an entry that lacks its ';'.
            if (!pendingFont_.name.isEmpty())
                CommitFont();
            pendingFont_ = {};
            pendingFontNumber_ = p;
        } else if (word == Word::FontCharset) {
            pendingFont_.charset = p;
        }
    }

    void ColorTableWord(Word word, int p)
    {
        const int value = std::clamp(p, 0, 255);
        if (word == Word::Red)
            pendingColor_.setRed(value);
        else if (word == Word::Green)
            pendingColor_.setGreen(value);
        else if (word == Word::Blue)
            pendingColor_.setBlue(value);
        else
            return;
        // Tells an explicit black, \red0\green0\blue0, from an entry without components.
        pendingColorSet_ = true;
    }

    void TextWord(const WordInfo &info, int p, bool on)
    {
        GroupState &state = State();
        switch (info.word) {
        case Word::Par: Paragraph(); break;
        case Word::Line: Character(QChar::LineSeparator); break;
        case Word::Tab: Character(QLatin1Char('\t')); break;
        case Word::Character: Character(QChar(info.character)); break;
        case Word::Pard: SetAlignment(TextAlignment::Default); break;
        case Word::Left: SetAlignment(TextAlignment::Left); break;
        case Word::Center: SetAlignment(TextAlignment::Center); break;
        case Word::Right: SetAlignment(TextAlignment::Right); break;
        // Justified paragraphs fall back to the default alignment.
        case Word::Justify: SetAlignment(TextAlignment::Default); break;
        case Word::Plain: state.ResetCharacter(); break;
        case Word::Bold: state.bold = on; break;
        case Word::Italic: state.italic = on; break;
        case Word::Underline: state.underline = on; break;
        case Word::UnderlineNone: state.underline = false; break;
        case Word::Font: state.font = p; break;
        case Word::FontSize:
            // \fs counts half points: \fs25 is 12.5 points. Zero and negative sizes leave the
            // current one.
            if (p > 0)
                state.size = float(p) / 2.0f;
            break;
        // Only the index is kept; CurrentStyle looks it up when text is appended.
        case Word::Color: state.color = p; break;
        default: break; // unknown words change nothing
        }
    }

    void Unicode(int value)
    {
        // Signed 16-bit values stand for the code units above 0x7FFF.
        const char32_t code = value < 0 ? char32_t(value + 65536) : char32_t(value);
        if (value >= -32768 && code <= 0x10FFFF) {
            if (QChar::requiresSurrogates(code)) {
                EscapedCharacter(QChar(QChar::highSurrogate(code)));
                EscapedCharacter(QChar(QChar::lowSurrogate(code)));
            } else {
                EscapedCharacter(QChar(char16_t(code)));
            }
        }
        fallbackToSkip_ = State().unicodeSkip;
    }

    // A character given by its code: in a font name it is part of the name, even a ';'.
    void EscapedCharacter(QChar c)
    {
        if (State().destination == Destination::FontTable)
            pendingFont_.name += c;
        else
            Character(c);
    }

    void Character(QChar c)
    {
        switch (State().destination) {
        case Destination::Text:
            TextCharacter(c);
            // Remembered with each character because closing a group may bring back another
            // alignment before the paragraph ends.
            paragraphAlignment_ = State().alignment;
            break;
        case Destination::FontTable:
            if (c == u';')
                CommitFont();
            else
                pendingFont_.name += c;
            break;
        case Destination::ColorTable:
            if (c == u';')
                CommitColor();
            break;
        case Destination::Alpha:
        case Destination::ExactSize: destinationText_ += c; break;
        }
    }

    // A lone half of a surrogate pair is no character: it becomes U+FFFD, which keeps positions.
    void TextCharacter(QChar c)
    {
        if (c.isLowSurrogate() && heldSurrogate_ != 0) {
            pending_ += QChar(heldSurrogate_);
            pending_ += c;
            heldSurrogate_ = 0;
            return;
        }
        // Reached when c does not complete a pair: the held half is replaced first, which keeps
        // the order of the characters.
        DropHeldSurrogate();
        if (c.isHighSurrogate())
            heldSurrogate_ = c.unicode();
        else
            pending_ += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
    }

    void DropHeldSurrogate()
    {
        if (heldSurrogate_ != 0)
            pending_ += QChar(QChar::ReplacementCharacter);
        heldSurrogate_ = 0;
    }

    void Paragraph()
    {
        if (State().destination != Destination::Text)
            return;
        DropHeldSurrogate();
        // The text must be in the result before the alignment is set on the last paragraph, and
        // the line end must come after it, since that begins the next paragraph.
        FlushText();
        paragraphAlignment_ = State().alignment;
        result_.SetParagraphAlignment(result_.ParagraphCount() - 1, paragraphAlignment_);
        result_.Append(QStringLiteral("\n"), CurrentStyle());
    }

    void SetAlignment(TextAlignment alignment)
    {
        State().alignment = alignment;
        // Set here as well, so that a last paragraph without characters gets its alignment.
        paragraphAlignment_ = alignment;
    }

    void CommitFont()
    {
        // Without a \f number the entry is dropped; a number used twice keeps the later font.
        if (pendingFontNumber_ >= 0)
            fonts_.insert(pendingFontNumber_, {pendingFont_.name.trimmed(), pendingFont_.charset});
        pendingFont_ = {};
        pendingFontNumber_ = -1;
    }

    void CommitColor()
    {
        // The position is the number that \cf uses. In {\colortbl;\red255\green0\blue0;} entry 0
        // is an invalid colour, meaning the default, and entry 1 is red.
        colors_.push_back(pendingColorSet_ ? pendingColor_ : QColor());
        pendingColor_ = QColor(0, 0, 0);
        pendingColorSet_ = false;
    }

    int FontCodePage() const
    {
        const auto font = fonts_.constFind(stack_.back().font < 0 ? defaultFont_ : stack_.back().font);
        return rtf::CodePageOfCharset(font == fonts_.constEnd() ? 0 : font->charset, codePage_);
    }

    void FlushBytes()
    {
        if (bytes_.isEmpty())
            return;
        // The bytes of a font name follow that font's own charset, as far as it has been read;
        // elsewhere the current font decides.
        const int codePage = State().destination == Destination::FontTable
                                 ? rtf::CodePageOfCharset(pendingFont_.charset, codePage_)
                                 : FontCodePage();
        const QString text = rtf::DecodeCodePage(bytes_, codePage);
        bytes_.clear();
        for (const QChar c : text)
            EscapedCharacter(c);
    }

    void FlushText()
    {
        // Bytes not yet decoded belong to this text and must join it before the test for empty.
        FlushBytes();
        if (pending_.isEmpty())
            return;
        result_.Append(pending_, CurrentStyle());
        pending_.clear();
    }

    TextStyle CurrentStyle() const
    {
        const GroupState &state = stack_.back();
        TextStyle style;
        // With an unlisted font number or an empty name the style keeps the font it was
        // constructed with.
        const auto font = fonts_.constFind(state.font < 0 ? defaultFont_ : state.font);
        if (font != fonts_.constEnd() && !font->name.isEmpty())
            style.Font = font->name;
        style.Size = state.size;
        style.Bold = state.bold;
        style.Italic = state.italic;
        style.Underline = state.underline;
        // An entry without components (usually the first) is the default colour.
        const bool known =
            state.color >= 0 && size_t(state.color) < colors_.size() && colors_[size_t(state.color)].isValid();
        style.TextColor = WithAlpha(known ? colors_[size_t(state.color)] : QColor(0, 0, 0), state.alpha);
        return style;
    }

    rtf::Tokenizer tokens_;
    std::vector<GroupState> stack_;
    size_t flatDepth_ = 0;
    int skipDepth_ = 0;
    bool ignorableNext_ = false;
    bool finished_ = false;
    int fallbackToSkip_ = 0;
    int codePage_ = rtf::WindowsLatin1;
    int defaultFont_ = 0;
    QHash<int, FontEntry> fonts_;
    FontEntry pendingFont_;
    int pendingFontNumber_ = -1;
    std::vector<QColor> colors_;
    QColor pendingColor_ = QColor(0, 0, 0);
    bool pendingColorSet_ = false;
    QString destinationText_;
    QByteArray bytes_;
    QString pending_;
    char16_t heldSurrogate_ = 0;
    TextAlignment paragraphAlignment_ = TextAlignment::Default;
    StyledText result_;
};

} // namespace

StyledText FromRTF(const QString &rtf)
{
    QStringView input(rtf);
    // Leading blanks and a byte order mark are passed over only to find the RTF header; plain text
    // below keeps them.
    while (!input.isEmpty() && (input.front().isSpace() || input.front() == QChar::ByteOrderMark))
        input = input.mid(1);
    if (input.startsWith(QLatin1String("{\\rtf")))
        return RtfReader(input).Read();
    // Not RTF: the text as it is, with its line ends as paragraph breaks.
    QString text = rtf;
    // The pairs go first, or each "\r\n" would become two paragraph breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter; // as the RTF path does, so both read back alike
    }
    return StyledText(text);
}

} // namespace fw
