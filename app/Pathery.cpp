/*
 * Finds the resources folder through the bundle and keeps the answer in one static slot that
 * lookup and reset share, checking at each lookup that the folder still exists.
 */
#include "app/Pathery.h"

#include "framework/core/Bundle.h"

namespace Pathery {

namespace {
fw::FolderItemRef &Kept()
{
    static fw::FolderItemRef kept;
    return kept;
}
} // namespace

void Forget() { Kept().reset(); }

fw::FolderItemRef Resources()
{
    fw::FolderItemRef &kept = Kept();
    if (kept && kept->Exists())
        return kept;
    kept = std::make_shared<fw::FolderItem>(fw::Bundle::ResourcePath());
    return kept;
}

} // namespace Pathery
