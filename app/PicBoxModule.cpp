#include "app/PicBoxModule.h"

#include "app/Module1.h"
#include "framework/Exceptions.h"
#include "framework/Graphics.h"
#include "framework/Text.h"

#include <algorithm>

namespace PicBoxModule {
namespace {
bool WhiteTransparentMode()
{
    const QString key = QStringLiteral("MakePicturesWhiteTransparent");
    return Module1::Diko && Module1::Diko->HasKey(key) &&
           Module1::Diko->Value(key).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}
} // namespace

fw::PictureRef PicBoxResizeToFit(const fw::PictureRef &source, int width, int height)
{
    if (!source) throw fw::NilObjectException(QStringLiteral("PicBoxResizeToFit: no picture"));
    const int sourceWidth = source->Width(), sourceHeight = source->Height();
    const double scale = std::min(double(height) / double(sourceHeight), double(width) / double(sourceWidth));
    const int64_t targetWidth = fw::ToInt64(double(sourceWidth) * scale);
    const int64_t targetHeight = fw::ToInt64(double(sourceHeight) * scale);
    fw::CheckPictureSize(targetWidth, targetHeight);

    const bool whiteTransparent = WhiteTransparentMode();
    auto result = whiteTransparent ? std::make_shared<fw::Picture>(int(targetWidth), int(targetHeight), 32)
                                   : std::make_shared<fw::Picture>(int(targetWidth), int(targetHeight));
    result->Graphics().DrawPicture(*source, 0, 0, double(targetWidth), double(targetHeight), 0, 0, sourceWidth,
                                   sourceHeight);
    if (whiteTransparent) result->Transparent = 1;
    return result;
}

} // namespace PicBoxModule
