#pragma once
// The layout control's name lists (Ignore, KeepRatios, NoContentResizes). A list is a text in
// one of two forms, told apart by whether it holds a line end:
// - single form (no line end): it names a control when the control's name occurs in the text;
// - list form: the lines before the last line end are its entries, and it names a control when
//   an entry occurs in the control's name ("Bvl" names every control whose name holds Bvl). The
//   text after the last line end is not an entry.
// Letter case is ignored; an empty name or entry occurs nowhere.
#include <QString>

namespace namelist {

// Whether the list names the control; an empty list names none.
bool Names(const QString &list, const QString &name);
// Whether Ignore skips the control: as Names, and also, in either form, when the name occurs
// anywhere in the whole text (a name on the last line of a list counts too).
bool Ignores(const QString &list, const QString &name);

} // namespace namelist
