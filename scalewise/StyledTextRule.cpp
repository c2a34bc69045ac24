// Styled text areas: the place and size, then the text. With at most one style run the whole
// area takes the size that follows the window's width plus height from the recorded size; with
// several runs each run's present size is scaled by the change of width plus height since the
// last pass and rounded to a whole size, with the area hidden meanwhile. The user's selection is
// kept. Plain areas, areas with more than 15000 characters and areas whose content is not to be
// resized get their place and size only.
#include "scalewise/RescaleMath.h"
#include "scalewise/RescaleRules.h"

#include "framework/controls/TextArea.h"

namespace {

constexpr qsizetype MaxCharacters = 15000;

// Characters, not UTF-16 units: a pair of surrogates is one.
qsizetype CharacterCount(const QString &text)
{
    qsizetype pairs = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate())
            ++pairs, ++i;
    return text.size() - pairs;
}

void RescaleRuns(const RescaleTurn &turn, const fw::StyledText &text)
{
    const bool visible = turn.As<fw::TextArea>().Visible();
    turn.As<fw::TextArea>().SetVisible(false);
    // The runs as they were before any of them changed: a change can merge two runs that come to
    // the same size, but it never moves a character, so these ranges stay the runs' places.
    for (int r = 0; r < text.StyleRunCount(); ++r) {
        const fw::Range range = text.StyleRunRange(r);
        auto &area = turn.As<fw::TextArea>();
        area.SetSelection(range.StartPos, range.Length);
        area.SetSelTextSize(rescale::RunSize(area.SelTextSize(), turn.previousSum, turn.CurrentSum()));
    }
    turn.As<fw::TextArea>().SetVisible(visible);
}

} // namespace

void rules::TextArea(const RescaleTurn &turn)
{
    const int selStart = turn.As<fw::TextArea>().SelStart();
    const int selLength = turn.As<fw::TextArea>().SelLength();
    const Scalewise::orgLTWH record = turn.Record();
    turn.SetGeometry(record);
    if (turn.noContentResize || !turn.As<fw::TextArea>().Styled() ||
        CharacterCount(turn.As<fw::TextArea>().Text()) > MaxCharacters)
        return;

    turn.As<fw::TextArea>().Invalidate();
    const fw::StyledText text = turn.As<fw::TextArea>().StyledText();
    if (text.StyleRunCount() >= 2)
        RescaleRuns(turn, text);
    else
        turn.As<fw::TextArea>().SetTextSize(float(turn.ScaledTextSize(record)));
    turn.As<fw::TextArea>().SetSelection(selStart, selLength);
}
