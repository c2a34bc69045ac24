/*
 * Works out how large a picture becomes when fitted into a box, makes an empty picture of that
 * size and draws the source into it. The size calculation stands apart from the drawing, so both
 * use the same rule. The overloads without a mode argument read the mode from the settings and
 * pass it on.
 */
#include "app/PicBoxModule.h"

#include "app/Module1.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/pictures/Graphics.h"

#include <algorithm>

namespace PicBoxModule {

bool WhiteTransparentMode()
{
    const QString key = QStringLiteral("MakePicturesWhiteTransparent");
    // A nil dictionary or a missing key counts as false, so this can be asked before the settings
    // are loaded.
    return Module1::Diko && Module1::Diko->HasKey(key) &&
           Module1::Diko->Value(key).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

QSize FitSize(int sourceWidth, int sourceHeight, int64_t width, int64_t height, ThinSides thin)
{
    fw::CheckPictureSize(sourceWidth, sourceHeight);
    if (width < 1 || height < 1)
        throw fw::OutOfBoundsException(QStringLiteral("Box size out of bounds: %1 x %2").arg(width).arg(height));
    // The smaller ratio lets both sides fit: 4000 x 3000 in an 800 x 800 box has ratios 0.267 for
    // the height and 0.2 for the width, and 0.2 gives 800 x 600.
    const double scale = std::min(double(height) / double(sourceHeight), double(width) / double(sourceWidth));
    int64_t targetWidth = fw::ToInt64(double(sourceWidth) * scale);
    int64_t targetHeight = fw::ToInt64(double(sourceHeight) * scale);
    // A 5000 x 10 source in a 100 x 100 box has scale 0.02, so its height of 0.2 truncates to 0.
    // KeepOnePixel raises that to 1; with Fail the size check below throws.
    if (thin == ThinSides::KeepOnePixel) {
        targetWidth = std::max<int64_t>(1, targetWidth);
        targetHeight = std::max<int64_t>(1, targetHeight);
    }
    fw::CheckPictureSize(targetWidth, targetHeight);
    return QSize(int(targetWidth), int(targetHeight));
}

fw::PictureRef NewFitPicture(QSize size) { return NewFitPicture(size, WhiteTransparentMode()); }

fw::PictureRef NewFitPicture(QSize size, bool whiteTransparent)
{
    if (!whiteTransparent)
        return std::make_shared<fw::Picture>(size.width(), size.height());
    auto result = std::make_shared<fw::Picture>(size.width(), size.height(), 32);
    result->Transparent = 1;
    return result;
}

fw::PictureRef PicBoxResizeToFit(const fw::PictureRef &source, int width, int height, ThinSides thin)
{
    return PicBoxResizeToFit(source, width, height, thin, WhiteTransparentMode());
}

fw::PictureRef PicBoxResizeToFit(const fw::PictureRef &source, int width, int height, ThinSides thin,
                                 bool whiteTransparent)
{
    if (!source)
        throw fw::NilObjectException(QStringLiteral("PicBoxResizeToFit: no picture"));
    const QSize size = FitSize(source->Width(), source->Height(), width, height, thin);
    auto result = NewFitPicture(size, whiteTransparent);
    result->Graphics().DrawPicture(*source, 0, 0, double(size.width()), double(size.height()), 0, 0, source->Width(),
                                   source->Height());
    return result;
}

} // namespace PicBoxModule
