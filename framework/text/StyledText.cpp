/*
 * Keeps a text, its style runs and its paragraph alignments in step while styles and alignments
 * change. The runs lie in order and without gaps from 0 to the end of the text, and there is one
 * alignment more than there are '\n'. Append extends all three together. The setters for a range
 * of characters go through Restyle, which splits runs at the range's ends with SplitAt, changes
 * whole runs and has Normalize merge and renumber them. Lookups by position rely on that order,
 * since RunIndexAt searches by halves.
 */
#include "framework/text/StyledText.h"

#include "framework/core/Exceptions.h"
#include "framework/text/StyledTextDocument.h"

#include <algorithm>

namespace fw {

// rgba() holds eight bits a channel, so colours that differ more finely than that count as equal,
// and their runs merge.
bool TextStyle::operator==(const TextStyle &other) const
{
    return Font == other.Font && Size == other.Size && Bold == other.Bold && Italic == other.Italic &&
           Underline == other.Underline && TextColor.rgba() == other.TextColor.rgba();
}

// An empty text makes no run, so the style given with it is not kept.
StyledText::StyledText(const QString &text, const TextStyle &style) { Append(text, style); }

StyledText::StyledText(const QTextDocument *document)
{
    // For nullptr the members keep their defaults: no text, no runs and one paragraph.
    if (document)
        *this = FromDocument(*document);
}

void StyledText::Append(const QString &text, const TextStyle &style)
{
    // Otherwise a run of length 0 would be added.
    if (text.isEmpty())
        return;
    if (!runs_.empty() && runs_.back().style == style)
        runs_.back().length += int(text.size());
    else
        runs_.push_back({Length(), int(text.size()), style});
    // Comes after the new run, whose start is the old Length(): "ab" and then "cd" in another
    // style give runs at 0 and 2.
    text_ += text;
    alignments_.resize(alignments_.size() + text.count(QLatin1Char('\n')), TextAlignment::Default);
}

const StyledText::Run &StyledText::RunAt(int index) const
{
    if (index < 0 || index >= StyleRunCount())
        throw OutOfBoundsException(QStringLiteral("No style run %1 of %2").arg(index).arg(StyleRunCount()));
    return runs_[size_t(index)];
}

Range StyledText::StyleRunRange(int index) const
{
    const Run &run = RunAt(index);
    return {run.start, run.length};
}

const TextStyle &StyledText::StyleRunStyle(int index) const { return RunAt(index).style; }

QString StyledText::StyleRunText(int index) const
{
    const Run &run = RunAt(index);
    return text_.mid(run.start, run.length);
}

// The run that holds the character at position; runs_ must not be empty.
int StyledText::RunIndexAt(int position) const
{
    // Finds the first run that starts after position; the one before it holds the character. With
    // runs starting at 0, 5 and 9, position 5 finds index 2 and gives 1. A position past the end
    // gives the last run, a negative one the first.
    const auto after =
        std::upper_bound(runs_.begin(), runs_.end(), position, [](int pos, const Run &run) { return pos < run.start; });
    return std::max(0, int(after - runs_.begin()) - 1);
}

TextStyle StyledText::StyleAt(int position) const
{
    if (runs_.empty())
        return {};
    // With a run there is at least one character, so the clamp's upper bound is not below 0. The
    // position just after the text takes the last character's style.
    return runs_[size_t(RunIndexAt(std::clamp(position, 0, Length() - 1)))].style;
}

// Makes a run start at position, leaving two neighbours of equal style until Normalize runs. At a
// run's edge or outside the text there is nothing to split.
void StyledText::SplitAt(int position)
{
    if (runs_.empty())
        return;
    const size_t index = size_t(RunIndexAt(position));
    Run &run = runs_[index];
    if (position <= run.start || position >= run.start + run.length)
        return;
    // Taken before the run is shortened, as it needs the old length: a run of 10 from 0, split at
    // 4, becomes 4 from 0 and 6 from 4. The insert may move the vector's storage, so `run` must
    // not be used after it.
    Run tail{position, run.start + run.length - position, run.style};
    run.length = position - run.start;
    runs_.insert(runs_.begin() + std::ptrdiff_t(index) + 1, tail);
}

void StyledText::Normalize()
{
    std::vector<Run> merged;
    merged.reserve(runs_.size());
    for (const Run &run : runs_) {
        if (run.length <= 0)
            continue;
        // The earlier run's style stays for both.
        if (!merged.empty() && merged.back().style == run.style)
            merged.back().length += run.length;
        else
            merged.push_back(run);
    }
    // Starts are rebuilt from the lengths alone, so lengths must add up to the text's.
    int start = 0;
    for (Run &run : merged) {
        run.start = start;
        start += run.length;
    }
    runs_ = std::move(merged);
}

template <class Change> void StyledText::Restyle(int start, int length, Change change)
{
    const int from = std::clamp(start, 0, Length());
    // Added in 64 bits, since a caller may pass a huge length to mean "to the end": 5 + 2147483647
    // would overflow an int, but here is cut to the text's length. A negative length counts as 0.
    const int to = std::clamp(int64_t(from) + std::max(0, length), int64_t(from), int64_t(Length()));
    if (from == to)
        return;
    // After both splits no run crosses an end of the range, so the loop need test only where a run
    // starts. A run of 10 with the range [3, 7) becomes 3, 4 and 3 long, and the middle one
    // changes.
    SplitAt(from);
    SplitAt(to);
    for (Run &run : runs_)
        if (run.start >= from && run.start < to)
            change(run.style);
    Normalize();
}

void StyledText::SetStyle(int start, int length, const TextStyle &style)
{
    // Replaces the style whole; the setters below leave the other attributes of each run as they
    // were.
    Restyle(start, length, [&](TextStyle &s) { s = style; });
}
void StyledText::SetFont(int start, int length, const QString &font)
{
    Restyle(start, length, [&](TextStyle &s) { s.Font = font; });
}
void StyledText::SetSize(int start, int length, float size)
{
    Restyle(start, length, [&](TextStyle &s) { s.Size = size; });
}
void StyledText::SetBold(int start, int length, bool bold)
{
    Restyle(start, length, [&](TextStyle &s) { s.Bold = bold; });
}
void StyledText::SetItalic(int start, int length, bool italic)
{
    Restyle(start, length, [&](TextStyle &s) { s.Italic = italic; });
}
void StyledText::SetUnderline(int start, int length, bool underline)
{
    Restyle(start, length, [&](TextStyle &s) { s.Underline = underline; });
}
void StyledText::SetTextColor(int start, int length, const QColor &color)
{
    Restyle(start, length, [&](TextStyle &s) { s.TextColor = color; });
}

void StyledText::RestyleEveryRun(const std::function<void(TextStyle &)> &change)
{
    for (Run &run : runs_)
        change(run.style);
    // Waits until the loop is done, so that `change` is called once for each run as it stood, even
    // if two come to look alike.
    Normalize();
}

int StyledText::ParagraphOf(int position) const
{
    const int end = std::clamp(position, 0, Length());
    // Counts the '\n' before position, so a '\n' belongs to the paragraph it ends: in "ab\ncd"
    // positions 0 to 2 give 0, and 3 gives 1. The result is below ParagraphCount(), and the cost
    // grows with the position.
    return int(std::count(text_.begin(), text_.begin() + end, QLatin1Char('\n')));
}

TextAlignment StyledText::ParagraphAlignment(int paragraph) const
{
    if (paragraph < 0 || paragraph >= ParagraphCount())
        throw OutOfBoundsException(QStringLiteral("No paragraph %1 of %2").arg(paragraph).arg(ParagraphCount()));
    return alignments_[size_t(paragraph)];
}

void StyledText::SetParagraphAlignment(int paragraph, TextAlignment alignment)
{
    if (paragraph < 0 || paragraph >= ParagraphCount())
        throw OutOfBoundsException(QStringLiteral("No paragraph %1 of %2").arg(paragraph).arg(ParagraphCount()));
    alignments_[size_t(paragraph)] = alignment;
}

void StyledText::SetAlignment(int start, int length, TextAlignment alignment)
{
    const int from = std::clamp(start, 0, Length());
    const int to = std::clamp(int64_t(from) + std::max(0, length), int64_t(from), int64_t(Length()));
    // Unlike Restyle, this does not return early when from equals to: the loop then runs once,
    // which also lets an empty text have its one paragraph aligned.
    const int last = ParagraphOf(to);
    for (int paragraph = ParagraphOf(from); paragraph <= last; ++paragraph)
        alignments_[size_t(paragraph)] = alignment;
}

bool StyledText::operator==(const StyledText &other) const
{
    if (text_ != other.text_ || alignments_ != other.alignments_ || runs_.size() != other.runs_.size())
        return false;
    // Starts need no comparing, as they follow from the lengths before them.
    for (size_t i = 0; i < runs_.size(); ++i)
        if (runs_[i].length != other.runs_[i].length || !(runs_[i].style == other.runs_[i].style))
            return false;
    return true;
}

} // namespace fw
