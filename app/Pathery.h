#pragma once
// The resources folder: what ships with the program (exiftool, the manual page, the icon).
#include "framework/FolderItem.h"

namespace Pathery {

// Asked from the bundle on the first call and again only when the kept folder is gone.
fw::FolderItemRef Resources();

} // namespace Pathery
