/*
 * Makes scaled copies of recorded pictures, for single controls and for the window's backdrop.
 * Both paths look the picture up under a key ending in "backdrop", work out a target size and
 * leave the drawing to ScaledPicture. A nil result means there is nothing to replace, so whatever
 * is shown stays.
 */
#include "scalewise/PictureRescale.h"

#include "scalewise/RescaleMath.h"
#include "scalewise/RescaleTurn.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/pictures/Graphics.h"

namespace rescale {
namespace {

// The most a picture of the pass may take: a 16384 x 16384 picture, as much as the framework
// lets a picture file open into.
constexpr int64_t MaxPixels = int64_t(1) << 28;

// Asks for the picture only when the key exists, so a key that was never recorded and a recorded
// nil look the same to the callers.
fw::PictureRef RecordedPicture(const DimensionStore &store, const QString &key)
{
    return store.HasKey(key) ? store.Picture(key) : nullptr;
}

} // namespace

fw::PictureRef ScaledPicture(const fw::Picture &recorded, int64_t width, int64_t height)
{
    // The sides are bounded before they are multiplied. The pixel limit itself is allowed: 16384 x
    // 16384 is exactly 2^28 and passes this test, one more column does not.
    if (width < 1 || height < 1 || width > fw::Picture::MaxSide || height > fw::Picture::MaxSide ||
        width * height > MaxPixels)
        return nullptr;
    try {
        auto picture = std::make_shared<fw::Picture>(int(width), int(height));
        picture->Graphics().DrawPicture(recorded, 0, 0, picture->Width(), picture->Height(), 0, 0, recorded.Width(),
                                        recorded.Height());
        return picture;
    } catch (const fw::OutOfBoundsException &) {
        return nullptr;
    }
}

fw::PictureRef RescaledRecordedPicture(const RescaleTurn &turn)
{
    const fw::PictureRef recorded = RecordedPicture(turn.store, turn.Key() + QStringLiteral("backdrop"));
    // Tested before the layout window, so a control without a recorded picture returns quietly
    // even when the layout control is on no window.
    if (!recorded || turn.noContentResize)
        return nullptr;
    if (!turn.layoutWindow)
        throw fw::NilObjectException(QStringLiteral("The layout control is on no window"));
    if (turn.layoutWindow->Width() <= 150)
        return nullptr;
    return ScaledPicture(*recorded, ByRatio(recorded->Width(), turn.ratio), ByRatio(recorded->Height(), turn.ratio));
}

void RescaleWindowBackdrop(fw::Window &window, const DimensionStore &store, CoreSize design, bool stretch,
                           bool noContentResize)
{
    const fw::PictureRef recorded = RecordedPicture(store, fw::Str(window.Handle()) + QStringLiteral("backdrop"));
    if (!recorded || noContentResize)
        return;
    fw::PictureRef picture;
    if (stretch) {
        // Only the width is tested here; a height below 1 is turned away by ScaledPicture.
        if (window.Width() > 1)
            picture = ScaledPicture(*recorded, window.Width(), window.Height());
    } else {
        // The smaller sides decide: a design of 800 x 600 shown at 1200 x 600 gives 600 / 600 = 1,
        // so the backdrop keeps its recorded size.
        const double ratio = BackdropRatio(window.Width(), window.Height(), design.Width, design.Height);
        picture = ScaledPicture(*recorded, ByRatio(recorded->Width(), ratio), ByRatio(recorded->Height(), ratio));
    }
    if (picture)
        window.SetBackdrop(picture);
}

} // namespace rescale
