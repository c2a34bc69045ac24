#include "framework/text/StyledTextDrawing.h"

#include "framework/pictures/Graphics.h"
#include "framework/pictures/Picture.h"
#include "framework/text/LineBreaking.h"
#include "framework/text/StyledTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace fw {
namespace {

// Qt lays text out in 26.6 fixed point: larger extents would overflow its layout.
constexpr double MaxLayoutExtent = 1e6;

bool Positive(double value) { return std::isfinite(value) && value > 0; }

// The document's height, or limit when it is taller. Paragraphs are laid out from the top only
// until one reaches the limit: a text far longer than its block shows is not laid out whole.
double LaidOutHeight(const QTextDocument &document, double limit)
{
    const QAbstractTextDocumentLayout &layout = *document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (layout.blockBoundingRect(block).bottom() >= limit)
            return limit;
    return std::min(document.size().height(), limit);
}

} // namespace

void DrawStyledText(Graphics &g, const StyledText &text, double x, double y, const StyledTextBlock &block)
{
    if (text.Length() == 0 || !Positive(block.WrapWidth) || !Positive(block.HeightLimit) || !Positive(block.ScaleX) ||
        !Positive(block.ScaleY))
        return;
    const double wrapWidth = std::min(block.WrapWidth, MaxLayoutExtent);
    const double heightLimit = std::min(block.HeightLimit, MaxLayoutExtent);
    // The text is laid out, then drawn into a layer just tall enough for it, which the graphics
    // receives as a picture: the graphics may belong to a picture or to a paint event alike.
    QTextDocument document;
    document.setDocumentMargin(0);
    // Design metrics: the layout follows the sizes as closely as the fonts allow, so text laid
    // out at another scale lands in nearly the same place.
    document.setUseDesignMetrics(true);
    // Fonts are measured at 72 dpi, not at the screen's resolution.
    Picture measure(1, 1);
    document.documentLayout()->setPaintDevice(&measure.Image());
    // Laid out as the text went in, the whole text would be; laid out once it is in, only what
    // is measured or drawn below.
    document.setLayoutEnabled(false);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(WrapModeFor(text.Text()));
    document.setDefaultTextOption(option);
    document.setTextWidth(wrapWidth);
    ToDocument(text, document);
    document.setLayoutEnabled(true);
    const double textHeight = LaidOutHeight(document, heightLimit);

    // The layer covers only the part of the block that lies on the graphics, so a block far
    // larger than the graphics (the text of a panorama) costs no more than the graphics.
    const double left = std::max(x, 0.0);
    const double top = std::max(y, 0.0);
    const double width = std::min(x + wrapWidth * block.ScaleX, double(g.Width())) - left;
    const double height = std::min(y + textHeight * block.ScaleY, double(g.Height())) - top;
    if (!(width >= 1) || !(height >= 1))
        return;
    const int layerWidth = int(std::min(std::ceil(width), double(Picture::MaxSide)));
    const int layerHeight = int(std::min(std::ceil(height), double(Picture::MaxSide)));
    Picture layer(layerWidth, layerHeight); // transparent, 72 dpi
    QImage &image = layer.Image();

    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(x - left, y - top);
        painter.scale(block.ScaleX, block.ScaleY);
        const QRectF clip(0, 0, wrapWidth, heightLimit);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
    }
    g.DrawPicture(layer, left, top);
}

} // namespace fw
