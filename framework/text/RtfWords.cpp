/*
 * Turns the name of a control word into its meaning through one hash table, which LookUpWord has
 * MakeWords build on the first call and afterwards only reads. Names must match exactly, case
 * included, and one that is not in the table gives Word::Unknown with character 0. The parameter
 * plays no part here: \b and \b0 both give Word::Bold, and telling them apart is left to the
 * caller.
 */
#include "framework/text/RtfWords.h"

#include <unordered_map>

namespace fw::rtf {

namespace {

// Several names may share a meaning: sect and page give Word::Par just as par does. Only the
// Word::Character entries carry a code, as emdash does with 0x2014; the others keep 0. The loops
// assign through operator[], so a name repeated there would replace its entry from the first list.
// A name longer than the 32 letters the tokenizer keeps would never be found.
std::unordered_map<std::string, WordInfo> MakeWords()
{
    // clang-format off
    std::unordered_map<std::string, WordInfo> words = {
        {"fonttbl", {Word::FontTable}}, {"colortbl", {Word::ColorTable}},
        {"fwalpha", {Word::FwAlpha}}, {"fwsize", {Word::FwSize}},
        {"par", {Word::Par}}, {"sect", {Word::Par}}, {"page", {Word::Par}},
        {"line", {Word::Line}}, {"tab", {Word::Tab}},
        {"pard", {Word::Pard}}, {"ql", {Word::Left}}, {"qc", {Word::Center}}, {"qr", {Word::Right}},
        {"qj", {Word::Justify}},
        {"plain", {Word::Plain}}, {"b", {Word::Bold}}, {"i", {Word::Italic}}, {"ulnone", {Word::UnderlineNone}},
        {"f", {Word::Font}}, {"fs", {Word::FontSize}}, {"cf", {Word::Color}},
        {"red", {Word::Red}}, {"green", {Word::Green}}, {"blue", {Word::Blue}},
        {"deff", {Word::DefaultFont}}, {"fcharset", {Word::FontCharset}},
        {"u", {Word::Unicode}}, {"uc", {Word::UnicodeSkip}},
        {"ansi", {Word::Ansi}}, {"ansicpg", {Word::AnsiCodePage}}, {"mac", {Word::Mac}}, {"pc", {Word::Pc}},
        {"pca", {Word::Pca}}, {"bin", {Word::Bin}},
        {"emdash", {Word::Character, 0x2014}}, {"endash", {Word::Character, 0x2013}},
        {"emspace", {Word::Character, 0x2003}}, {"enspace", {Word::Character, 0x2002}},
        {"qmspace", {Word::Character, 0x2005}}, {"bullet", {Word::Character, 0x2022}},
        {"lquote", {Word::Character, 0x2018}}, {"rquote", {Word::Character, 0x2019}},
        {"ldblquote", {Word::Character, 0x201C}}, {"rdblquote", {Word::Character, 0x201D}},
    };
    // Every kind of underline is an underline here (\ulc, its colour, is not one of them).
    for (const char *kind : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
                             "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
                             "ulwave"})
        words[kind] = {Word::Underline};
    // Destinations whose content is no text of the document.
    for (const char *skipped : {
             "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
             "footerl", "footerr", "footerf", "footnote", "annotation", "fldinst", "listtable", "listoverridetable",
             "revtbl", "rsidtbl", "filetbl", "pntext", "listtext", "xmlnstbl", "themedata", "colorschememapping",
             "datastore", "latentstyles", "generator", "nonshppict", "shp", "txe", "bkmkstart", "bkmkend",
             "private", "template", "mmathPr", "pgdsctbl", "operator", "author", "title", "subject", "keywords",
             "comment", "doccomm", "company", "category"})
        words[skipped] = {Word::Skip};
    // clang-format on
    return words;
}

} // namespace

WordInfo LookUpWord(const std::string &name)
{
    // Initialised once, even if several threads make the first call together; being const from
    // then on, it can be searched without a lock.
    static const std::unordered_map<std::string, WordInfo> words = MakeWords();
    const auto found = words.find(name);
    return found == words.end() ? WordInfo{} : found->second;
}

} // namespace fw::rtf
