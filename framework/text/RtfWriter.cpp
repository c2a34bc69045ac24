#include "framework/pictures/ColorAlpha.h"
#include "framework/text/Rtf.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace fw {

namespace {

class RtfWriter {
public:
    explicit RtfWriter(const StyledText &text) : text_(text) {}

    QString Write()
    {
        CollectTables();
        out_ += QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1");
        WriteFontTable();
        WriteColorTable();
        StartParagraph(0);
        for (int r = 0; r < text_.StyleRunCount(); ++r) {
            WriteRunStyle(text_.StyleRunStyle(r));
            WriteText(text_.StyleRunText(r));
        }
        out_ += QLatin1Char('}');
        return out_;
    }

private:
    // Each table in the order of first use; the indexes are looked up by hash, as a text may
    // use thousands of fonts and colours.
    void CollectTables()
    {
        for (int r = 0; r < text_.StyleRunCount(); ++r) {
            const TextStyle &style = text_.StyleRunStyle(r);
            if (!fontIndex_.contains(style.Font)) {
                fontIndex_.insert(style.Font, int(fonts_.size()));
                fonts_ += style.Font;
            }
            const QRgb rgb = style.TextColor.rgb() & RGB_MASK;
            if (!colorIndex_.contains(rgb)) {
                colorIndex_.insert(rgb, int(colors_.size()));
                colors_.push_back(rgb);
            }
        }
    }

    void WriteFontTable()
    {
        out_ += QStringLiteral("{\\fonttbl");
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            Word(QStringLiteral("{\\f%1\\fnil").arg(i));
            WriteFontName(fonts_[i]);
            Group(QStringLiteral(";}"));
        }
        out_ += QLatin1Char('}');
    }

    // Entry 0 stays empty (the reader's default colour), so every run names its colour.
    void WriteColorTable()
    {
        out_ += QStringLiteral("{\\colortbl;");
        for (const QRgb rgb : colors_)
            out_ += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
        out_ += QLatin1Char('}');
    }

    void StartParagraph(int paragraph)
    {
        Word(QStringLiteral("\\pard"));
        switch (text_.ParagraphAlignment(paragraph)) {
        case TextAlignment::Left: Word(QStringLiteral("\\ql")); break;
        case TextAlignment::Center: Word(QStringLiteral("\\qc")); break;
        case TextAlignment::Right: Word(QStringLiteral("\\qr")); break;
        case TextAlignment::Default: break;
        }
    }

    void WriteRunStyle(const TextStyle &style)
    {
        const double halfPoints = std::isfinite(style.Size) ? double(style.Size) * 2.0 : 24.0;
        const int fs = int(std::clamp(std::round(halfPoints), 1.0, 32767.0));
        // Colour entry 0 is the empty default.
        const int color = colorIndex_.value(style.TextColor.rgb() & RGB_MASK) + 1;
        Word(QStringLiteral("\\plain\\f%1\\fs%2").arg(fontIndex_.value(style.Font)).arg(fs));
        if (style.Bold)
            Word(QStringLiteral("\\b"));
        if (style.Italic)
            Word(QStringLiteral("\\i"));
        if (style.Underline)
            Word(QStringLiteral("\\ul"));
        Word(QStringLiteral("\\cf%1").arg(color));
        if (halfPoints != double(fs)) {
            char digits[32];
            const auto end = std::to_chars(digits, digits + sizeof digits, style.Size).ptr;
            Group(QStringLiteral("{\\*\\fwsize ") + QLatin1String(digits, end) + QLatin1Char('}'));
        }
        if (const int alpha = AlphaOf(style.TextColor); alpha != 0)
            Group(QStringLiteral("{\\*\\fwalpha %1}").arg(alpha));
    }

    // ';' ends a name in the table, so it goes escaped like everything outside plain ASCII.
    void WriteFontName(const QString &name)
    {
        for (const QChar c : name) {
            if (c == u';' || c < u' ' || c.unicode() >= 0x7F)
                Group(QStringLiteral("\\u%1?").arg(int(int16_t(c.unicode()))));
            else
                WriteText(QString(c));
        }
    }

    void WriteText(const QString &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c == u'\n') {
                Word(QStringLiteral("\\par"));
                StartParagraph(++paragraph_);
            } else if (c == u'\t') {
                Word(QStringLiteral("\\tab"));
            } else if (c == QChar::LineSeparator) {
                Word(QStringLiteral("\\line"));
            } else if (c == u'\\' || c == u'{' || c == u'}') {
                Group(QStringLiteral("\\") + QChar(c));
            } else if (c < 0x20 || c >= 0x7F) {
                // Signed 16 bits, as RTF readers expect; a character beyond the basic plane goes
                // as its two surrogates.
                Group(QStringLiteral("\\u%1?").arg(int(int16_t(c))));
            } else {
                if (pendingDelimiter_)
                    out_ += QLatin1Char(' ');
                pendingDelimiter_ = false;
                out_ += QChar(c);
            }
        }
    }

    // A control word: the text after it needs a space as delimiter.
    void Word(const QString &word)
    {
        out_ += word;
        pendingDelimiter_ = true;
    }

    // Something that ends on its own (a group, a control symbol, \uN?).
    void Group(const QString &group)
    {
        out_ += group;
        pendingDelimiter_ = false;
    }

    const StyledText &text_;
    QStringList fonts_;
    std::vector<QRgb> colors_;
    QHash<QString, int> fontIndex_;
    QHash<QRgb, int> colorIndex_;
    QString out_;
    int paragraph_ = 0;
    bool pendingDelimiter_ = false;
};

} // namespace

QString ToRTF(const StyledText &text) { return RtfWriter(text).Write(); }

} // namespace fw
