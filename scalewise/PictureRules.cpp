// Kinds that show a picture: image wells, bevel buttons (which also scale their caption) and
// canvases, a container's holder among them. Each moves and resizes, then shows its recorded
// picture redrawn at the scale ratio: the picture keeps its proportions while the control may
// stretch unevenly.
#include "scalewise/PictureRescale.h"
#include "scalewise/RescaleRules.h"

#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"

void rules::ImageWell(const RescaleTurn &turn)
{
    turn.SetGeometry(turn.Record());
    if (fw::PictureRef picture = rescale::RescaledRecordedPicture(turn))
        turn.As<fw::ImageWell>().SetImage(std::move(picture));
}

void rules::BevelButton(const RescaleTurn &turn)
{
    const Scalewise::orgLTWH record = turn.Record();
    turn.SetGeometry(record);
    const double size = turn.ScaledTextSize(record);
    if (!turn.noContentResize)
        turn.As<fw::BevelButton>().SetTextSize(float(size));
    if (fw::PictureRef icon = rescale::RescaledRecordedPicture(turn))
        turn.As<fw::BevelButton>().SetIcon(std::move(icon));
}

void rules::Canvas(const RescaleTurn &turn)
{
    turn.SetGeometry(turn.Record());
    if (fw::PictureRef backdrop = rescale::RescaledRecordedPicture(turn))
        turn.As<fw::Canvas>().SetBackdrop(std::move(backdrop));
}
