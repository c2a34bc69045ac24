#include "app/Pathery.h"

#include "framework/Bundle.h"

namespace Pathery {

fw::FolderItemRef Resources()
{
    static fw::FolderItemRef kept;
    if (kept && kept->Exists())
        return kept;
    kept = std::make_shared<fw::FolderItem>(fw::Bundle::ResourcePath());
    return kept;
}

} // namespace Pathery
