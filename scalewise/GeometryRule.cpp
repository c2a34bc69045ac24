// The kinds whose whole rule is the place and size: rectangles, round rectangles, ovals,
// placards, movie players, progress bars, sliders, scroll bars, page panels and any other
// control with a place. No text, picture, value or visibility changes, whatever the flags say.
#include "scalewise/RescaleRules.h"

void rules::Geometry(const RescaleTurn &turn) { turn.SetGeometry(turn.Record()); }
