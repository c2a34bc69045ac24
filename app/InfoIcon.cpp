/*
 * Looks the picture up by name and keeps it; a nil result is not kept, so the next call tries
 * again.
 */
#include "app/InfoIcon.h"

fw::PictureRef NSInfo_1x()
{
    static fw::PictureRef kept;
    if (!kept)
        kept = fw::Picture::Named(QStringLiteral("NSInfo_1x"));
    return kept;
}
