#pragma once
// Styled text as a value: the text and the style runs it is made of, plus one alignment per
// paragraph. Positions and lengths count UTF-16 code units of Text(), as a text area's selection
// does; paragraphs are separated by '\n'. Adjacent runs of equal style are always merged, so two
// texts that look the same have the same runs.
#include "framework/text/TextAlignment.h"

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

class QTextDocument;

namespace fw {

struct TextStyle {
    QString Font = QStringLiteral("System"); // "System": the default font
    float Size = 12;                         // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor TextColor = QColor(0, 0, 0); // Qt's alpha; see ColorAlpha.h for the framework's

    // Colours compare by their red, green, blue and alpha, whatever QColor spec holds them.
    bool operator==(const TextStyle &other) const;
};

struct Range {
    int StartPos = 0;
    int Length = 0;
    bool operator==(const Range &) const = default;
};

class StyledText {
public:
    StyledText() = default;
    explicit StyledText(const QString &text, const TextStyle &style = {});
    // A copy of what the document holds now (empty for nullptr).
    explicit StyledText(const QTextDocument *document);

    const QString &Text() const { return text_; }
    int Length() const { return int(text_.size()); }

    // Adds text in a style at the end; each '\n' starts a paragraph with the default alignment.
    void Append(const QString &text, const TextStyle &style);

    int StyleRunCount() const { return int(runs_.size()); }
    // OutOfBoundsException outside 0 .. StyleRunCount() - 1.
    Range StyleRunRange(int index) const;
    const TextStyle &StyleRunStyle(int index) const;
    QString StyleRunText(int index) const;

    // The style of the character at position (clamped into the text); the default style when
    // the text is empty.
    TextStyle StyleAt(int position) const;

    // Each changes one attribute of the characters in [start, start + length), clamped into the
    // text, splitting runs at the range's ends.
    void SetStyle(int start, int length, const TextStyle &style);
    void SetFont(int start, int length, const QString &font);
    void SetSize(int start, int length, float size);
    void SetBold(int start, int length, bool bold);
    void SetItalic(int start, int length, bool italic);
    void SetUnderline(int start, int length, bool underline);
    void SetTextColor(int start, int length, const QColor &color);
    // Changes the style of every run in one pass, each as it was before any change; runs that
    // come to look alike merge. What SetStyle run by run would give, in time linear in the runs.
    void RestyleEveryRun(const std::function<void(TextStyle &)> &change);

    int ParagraphCount() const { return int(alignments_.size()); }
    int ParagraphOf(int position) const;
    // OutOfBoundsException outside 0 .. ParagraphCount() - 1.
    TextAlignment ParagraphAlignment(int paragraph) const;
    void SetParagraphAlignment(int paragraph, TextAlignment alignment);
    TextAlignment AlignmentAt(int position) const { return ParagraphAlignment(ParagraphOf(position)); }
    // Every paragraph that [start, start + length) touches; an empty range sets its own paragraph.
    void SetAlignment(int start, int length, TextAlignment alignment);

    bool operator==(const StyledText &other) const;

private:
    struct Run {
        int start = 0;
        int length = 0;
        TextStyle style;
    };

    const Run &RunAt(int index) const;
    int RunIndexAt(int position) const;
    void SplitAt(int position);
    void Normalize();
    template <class Change> void Restyle(int start, int length, Change change);

    QString text_;
    std::vector<Run> runs_;
    std::vector<TextAlignment> alignments_{TextAlignment::Default};
};

} // namespace fw
