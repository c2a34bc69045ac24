/*
 * Opens a Hunspell dictionary, answers whether it knows a word, and cuts a text into the words
 * worth asking about. Open checks both files before Hunspell sees them, then sets up a conversion
 * if the dictionary is not in UTF-8. Knows tries the kept answers first, then Lookup, which
 * encodes the word and asks Hunspell. WordsToCheck needs no dictionary: it cuts the text at
 * spaces, drops chunks that look like addresses and lets AddWordsOfChunk find the words in the
 * others. A lookup changes both the conversion's state and the kept answers, which is why two
 * threads must not ask one dictionary at once.
 */
#include "framework/text/SpellingDictionary.h"

#include "framework/core/Exceptions.h"
#include "framework/core/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <cstring>
#include <hunspell.hxx>
#include <iconv.h>
#include <unistd.h>

namespace fw {

struct SpellingDictionary::Impl {
    QString name;
    Hunspell hunspell;
    // The dictionary's encoding, when it is not UTF-8: words are converted from UTF-8.
    iconv_t convert = iconv_t(-1);
    // Keyed by the word as it was asked, with its typographic apostrophes, so a hit skips both
    // tries in Knows.
    QHash<QString, bool> answers;

    Impl(const QString &affixFile, const QString &wordFile)
        : hunspell(QFile::encodeName(affixFile).constData(), QFile::encodeName(wordFile).constData())
    {
    }
    ~Impl()
    {
        // iconv_t(-1) stands for "no conversion" and is no handle to close: a UTF-8 dictionary
        // keeps it, and so does one whose encoding iconv refused.
        if (convert != iconv_t(-1))
            iconv_close(convert);
    }

    // Null when the word has characters that the dictionary's encoding lacks.
    std::optional<std::string> Encoded(const QString &word)
    {
        const QByteArray utf8 = word.toUtf8();
        if (convert == iconv_t(-1))
            return utf8.toStdString();
        // Puts the conversion back in its initial state, as a word that failed midway may have
        // left it in another.
        iconv(convert, nullptr, nullptr, nullptr, nullptr);
        // Four bytes of room for each UTF-8 byte, and 8 more for shift sequences. Output that did
        // not fit would make iconv fail, and the word would count as one that cannot be encoded.
        std::string out(size_t(utf8.size()) * 4 + 8, '\0');
        char *in = const_cast<char *>(utf8.constData());
        size_t inLeft = size_t(utf8.size());
        char *to = out.data();
        size_t outLeft = out.size();
        // The second call, without input, writes whatever sequence a stateful encoding needs to
        // end in its initial state, so it must follow the first and share its output pointers.
        if (iconv(convert, &in, &inLeft, &to, &outLeft) == size_t(-1) ||
            iconv(convert, nullptr, nullptr, &to, &outLeft) == size_t(-1))
            return std::nullopt;
        // outLeft is the room not used: "é" is 2 bytes in UTF-8 and gets 16; ISO-8859-1 takes one,
        // 15 are left, and the string shrinks to 1.
        out.resize(out.size() - outLeft);
        return out;
    }

    bool Lookup(const QString &word)
    {
        // A word that cannot be encoded is unknown without Hunspell being asked.
        const std::optional<std::string> encoded = Encoded(word);
        return encoded && hunspell.spell(*encoded);
    }
};

namespace {

// Hunspell's names for encodings, as iconv knows them.
iconv_t OpenConversion(const std::string &encoding)
{
    QString name = QString::fromStdString(encoding).trimmed();
    // Tried in this order, each made from the name as given: "microsoft-cp1251" opens as "cp1251",
    // "ISO8859-15" as "ISO-8859-15". A name that needs no change is merely tried again.
    const QStringList names{name, QString(name).remove(QStringLiteral("microsoft-"), Qt::CaseInsensitive),
                            QString(name).replace(QStringLiteral("ISO8859"), QStringLiteral("ISO-8859"))};
    for (const QString &candidate : names) {
        // iconv_open takes the target encoding first, then the source.
        const iconv_t convert = iconv_open(candidate.toLatin1().constData(), "UTF-8");
        if (convert != iconv_t(-1))
            return convert;
    }
    return iconv_t(-1);
}

bool IsUtf8(const std::string &encoding)
{
    const QString name = QString::fromStdString(encoding).trimmed();
    return name.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0 ||
           name.compare(QStringLiteral("UTF8"), Qt::CaseInsensitive) == 0;
}

// Whether the word list starts with its count of words, as Hunspell needs to load any of them
// (after a byte order mark, and spaces).
bool StartsWithCount(const RegularFile &words)
{
    // Enough for a mark, some spaces and the digits; the rest of the list is not read here.
    char head[64];
    ssize_t got;
    do
        got = ::read(words.Descriptor(), head, sizeof head);
    while (got < 0 && errno == EINTR);
    // WhyUnusable catches this and puts the file's name before the message.
    if (got < 0)
        throw IOException(
            QStringLiteral("the file cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))), errno);
    QByteArrayView line(head, got);
    if (line.startsWith("\xEF\xBB\xBF"))
        line = line.sliced(3);
    while (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t'))
        line = line.sliced(1);
    qsizetype digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    // An empty file or a line without digits gives 0, as does a number too large for long long, so
    // all are refused like a count of "0". Text after the digits does not matter: "4532 x" counts
    // as 4532.
    return line.first(digits).toLongLong() > 0;
}

QString Named(const QString &file, const QString &why)
{
    return QFileInfo(file).fileName() + QStringLiteral(": ") + why;
}

// Why the files make no dictionary Hunspell can use; empty when they do. Hunspell tells only
// stderr, and would wait on a named pipe.
QString WhyUnusable(const QString &affixFile, const QString &wordFile)
{
    try {
        // Opening it is the whole test of the affix file; its content is left to Hunspell.
        const RegularFile affixes{FolderItem(affixFile)};
    } catch (const IOException &e) {
        return Named(affixFile, e.Message);
    }
    try {
        const RegularFile words{FolderItem(wordFile)};
        if (!StartsWithCount(words))
            return Named(wordFile, QStringLiteral("it does not start with its count of words"));
    } catch (const IOException &e) {
        return Named(wordFile, e.Message);
    }
    return {};
}

} // namespace

SpellingDictionary::SpellingDictionary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here and not in the header, because unique_ptr can delete an Impl only where the type
// is complete.
SpellingDictionary::~SpellingDictionary() = default;

std::unique_ptr<SpellingDictionary> SpellingDictionary::Open(const QString &affixFile, const QString &wordFile,
                                                             QString *failure)
{
    const auto fail = [failure](const QString &why) {
        if (failure)
            *failure = why;
        return nullptr;
    };
    // Must come before Impl is made, as its constructor already has Hunspell load the files.
    if (const QString why = WhyUnusable(affixFile, wordFile); !why.isEmpty())
        return fail(why);
    auto impl = std::make_unique<Impl>(affixFile, wordFile);
    const std::string encoding = impl->hunspell.get_dict_encoding();
    if (!IsUtf8(encoding)) {
        // A failed conversion has to end Open: left at iconv_t(-1), it would make Encoded pass
        // UTF-8 to a dictionary in another encoding.
        impl->convert = OpenConversion(encoding);
        if (impl->convert == iconv_t(-1))
            return fail(
                Named(affixFile,
                      QStringLiteral("iconv does not know its encoding \"%1\"").arg(QString::fromStdString(encoding))));
    }
    impl->name = QFileInfo(affixFile).completeBaseName();
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<SpellingDictionary>(new SpellingDictionary(std::move(impl)));
}

QString SpellingDictionary::Name() const { return impl_->name; }

bool SpellingDictionary::Knows(const QString &word)
{
    // Counts UTF-16 units, and comes before the cache so that long words take no room in it.
    if (word.size() > LongestWord)
        return false;
    const auto kept = impl_->answers.constFind(word);
    if (kept != impl_->answers.cend())
        return *kept;
    bool known = impl_->Lookup(word);
    // The typographic apostrophe, for dictionaries that know only the straight one.
    if (!known && word.contains(QChar(0x2019)))
        known = impl_->Lookup(QString(word).replace(QChar(0x2019), QLatin1Char('\'')));
    // Emptied before the insert, so the cache never holds more than the limit: at 20000 answers it
    // drops to 0, then holds this one.
    if (impl_->answers.size() >= KeptAnswersLimit)
        impl_->answers.clear();
    impl_->answers.insert(word, known);
    return known;
}

int SpellingDictionary::KeptAnswers() const { return int(impl_->answers.size()); }

bool IsSpellingSpace(QChar c) { return c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator; }

namespace {

// The code point at i and how many UTF-16 units it takes.
char32_t CodePointAt(QStringView text, qsizetype i, int &units)
{
    const QChar c = text[i];
    // A surrogate without its partner is returned as it is, one unit long; being neither letter,
    // number nor mark, it ends a word.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    units = 1;
    return c.unicode();
}

// Marks belong to the word, so that an "e" followed by a combining accent does not break it in
// two.
bool IsWordPart(char32_t c) { return QChar::isLetterOrNumber(c) || QChar::isMark(c); }

bool IsJoiner(QChar c) { return c == QLatin1Char('\'') || c == QChar(0x2019) || c == QLatin1Char('-'); }

// A web or e-mail address, or a domain name: its words are no words of the language.
bool LooksLikeAddress(QStringView chunk)
{
    if (chunk.contains(QLatin1Char('@')) || chunk.contains(QLatin1String("://")) ||
        chunk.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return true;
    // A dot between two letters ("example.com"), unlike the one that ends a sentence.
    for (qsizetype i = 1; i + 1 < chunk.size(); ++i)
        if (chunk[i] == QLatin1Char('.') && chunk[i - 1].isLetterOrNumber() && chunk[i + 1].isLetterOrNumber())
            return true;
    // "end." gets here, but "e.g." and "3.14" do not: their dot has a letter or digit on both
    // sides, so the whole chunk is left unchecked.
    return false;
}

// Works on positions in the whole text, so the spans need no shifting. `to` must be the text's end
// or a space, as WordsToCheck gives it; a surrogate pair then cannot straddle it.
void AddWordsOfChunk(QStringView text, qsizetype from, qsizetype to, std::vector<TextSpan> &words)
{
    qsizetype i = from;
    while (i < to) {
        int units = 1;
        if (!IsWordPart(CodePointAt(text, i, units))) {
            i += units;
            continue;
        }
        const qsizetype start = i;
        int letters = 0;
        bool digits = false;
        while (i < to) {
            const char32_t c = CodePointAt(text, i, units);
            if (IsWordPart(c)) {
                // Beyond plain digits this catches numbers such as "Ⅻ" and "½". One of them
                // anywhere drops the whole joined word: "A4-size" gives nothing, not "size".
                digits = digits || QChar::isDigit(c) || QChar::category(c) == QChar::Number_Letter ||
                         QChar::category(c) == QChar::Number_Other;
                letters += QChar::isMark(c) ? 0 : 1;
                i += units;
                continue;
            }
            // A joiner counts only between two parts of a word.
            int next = 1;
            // In "don't-" the apostrophe has a letter after it and is taken in, while the hyphen
            // has none and ends the word: the span is 5 long with 4 letters. In "a--b" the first
            // hyphen is followed by another, so the two sides stay apart.
            if (IsJoiner(text[i]) && i + 1 < to && IsWordPart(CodePointAt(text, i + 1, next))) {
                ++i;
                continue;
            }
            break;
        }
        // The length includes joiners and marks, the letter count does not. Knows would call an
        // overlong word unknown, so it is left out here rather than reported.
        if (!digits && letters > 1 && i - start <= LongestWord)
            words.push_back({int(start), int(i - start)});
    }
}

} // namespace

std::vector<TextSpan> WordsToCheck(QStringView text)
{
    std::vector<TextSpan> words;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        while (i < size && IsSpellingSpace(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < size && !IsSpellingSpace(text[i]))
            ++i;
        // Spaces at the end of the text leave an empty chunk, which is skipped. Chunks are taken
        // from left to right, so the spans come out in order and do not overlap.
        if (i > start && !LooksLikeAddress(text.mid(start, i - start)))
            AddWordsOfChunk(text, start, i, words);
    }
    return words;
}

} // namespace fw
