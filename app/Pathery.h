#pragma once
// The resources folder: what ships with the program (exiftool, the manual page, the icon).
#include "framework/core/FolderItem.h"

namespace Pathery {

// Asked from the bundle on the first call and again only when the kept folder is gone.
fw::FolderItemRef Resources();

// Drops the kept folder, so that the next call asks the bundle (tests start from a known state).
void Forget();

} // namespace Pathery
