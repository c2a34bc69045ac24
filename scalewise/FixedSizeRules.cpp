// Kinds whose size the pass leaves wholly or partly alone; all of them move with the window.
#include "scalewise/RescaleMath.h"
#include "scalewise/RescaleRules.h"

#include "framework/controls/Line.h"

// A line's record holds its end point; it scales with each side of the window, in double and
// not truncated, whatever the keep-ratio flag. Its start and its box are left to the line.
void rules::Line(const RescaleTurn &turn)
{
    const Scalewise::orgLTWH record = turn.Record();
    turn.As<fw::Line>().SetX2(rescale::ProportionalPoint(turn.CurrentWidth(), record.Width, turn.design.Width));
    turn.As<fw::Line>().SetY2(rescale::ProportionalPoint(turn.CurrentHeight(), record.Height, turn.design.Height));
    turn.SetLeft(turn.ScaledLeft(record));
    turn.SetTop(turn.ScaledTop(record));
}

// Disclosure triangles, popup arrows and up-down arrows keep their size.
void rules::PlaceOnly(const RescaleTurn &turn)
{
    const Scalewise::orgLTWH record = turn.Record();
    turn.SetLeft(turn.ScaledLeft(record));
    turn.SetTop(turn.ScaledTop(record));
}

// A separator's length follows the window; its thickness stays.
void rules::Separator(const RescaleTurn &turn)
{
    const Scalewise::orgLTWH record = turn.Record();
    turn.SetWidth(turn.ScaledWidth(record));
    turn.SetLeft(turn.ScaledLeft(record));
    turn.SetTop(turn.ScaledTop(record));
}

// A progress wheel grows, each side by its own proportion, only while the window is wider than
// its design; otherwise it keeps the size the last wider pass gave it.
void rules::ProgressWheel(const RescaleTurn &turn)
{
    const Scalewise::orgLTWH record = turn.Record();
    if (turn.design.Width < turn.CurrentWidth()) {
        turn.SetWidth(rescale::Proportional(turn.CurrentWidth(), record.Width, turn.design.Width));
        turn.SetHeight(rescale::Proportional(turn.CurrentHeight(), record.Height, turn.design.Height));
    }
    turn.SetLeft(turn.ScaledLeft(record));
    turn.SetTop(turn.ScaledTop(record));
}
