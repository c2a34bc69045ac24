#pragma once
// Picture functions of the text box editor.
#include "framework/pictures/Picture.h"

namespace TextBoxModule {

// Every pixel that is not exactly opaque white becomes opaque light blue (0x63C1FF): the
// "Do not print" look of the editor's preview. White stays, so it stays see-through there.
void TurnBlue(fw::Picture &p);

} // namespace TextBoxModule
