/*
 * Turns a control's stored record into a new place, size and text size and writes them to the
 * control. The Scaled functions only compute, from the record and the window's size at the moment
 * of the call, while the Set functions limit the value through Pixels and apply it. The keep-ratio
 * flag changes width and height only; Left and Top follow their window side either way.
 */
#include "scalewise/RescaleTurn.h"

#include "scalewise/RescaleMath.h"

Scalewise::orgLTWH RescaleTurn::Record() const
{
    return Scalewise::orgLTWH::FromImage(store.StructureImage(Key(), Scalewise::orgLTWH::TypeName()));
}

int64_t RescaleTurn::DesignSum() const { return rescale::Sum(design.Width, design.Height); }
int64_t RescaleTurn::CurrentSum() const { return rescale::Sum(CurrentWidth(), CurrentHeight()); }

int64_t RescaleTurn::ScaledWidth(const Scalewise::orgLTWH &record) const
{
    // With a design of 800 x 600 shown at 1200 x 600 the ratio is 1: a recorded width of 100 stays
    // 100 under keepRatio and becomes 150 without it.
    return keepRatio ? rescale::ByRatio(record.Width, ratio)
                     : rescale::Proportional(CurrentWidth(), record.Width, design.Width);
}

int64_t RescaleTurn::ScaledHeight(const Scalewise::orgLTWH &record) const
{
    return keepRatio ? rescale::ByRatio(record.Height, ratio)
                     : rescale::Proportional(CurrentHeight(), record.Height, design.Height);
}

int64_t RescaleTurn::ScaledLeft(const Scalewise::orgLTWH &record) const
{
    return rescale::Proportional(CurrentWidth(), record.Left, design.Width);
}

int64_t RescaleTurn::ScaledTop(const Scalewise::orgLTWH &record) const
{
    return rescale::Proportional(CurrentHeight(), record.Top, design.Height);
}

void RescaleTurn::SetGeometry(const Scalewise::orgLTWH &record) const
{
    // Each value is computed right before it is set, so if a handler run by one set resizes the
    // window, the values after it use the new size.
    SetWidth(ScaledWidth(record));
    SetHeight(ScaledHeight(record));
    SetLeft(ScaledLeft(record));
    SetTop(ScaledTop(record));
}

void RescaleTurn::SetWidth(int64_t width) const { As<fw::RectControl>().SetWidth(rescale::Pixels(width)); }
void RescaleTurn::SetHeight(int64_t height) const { As<fw::RectControl>().SetHeight(rescale::Pixels(height)); }
void RescaleTurn::SetLeft(int64_t left) const { As<fw::RectControl>().SetLeft(rescale::Pixels(left)); }
void RescaleTurn::SetTop(int64_t top) const { As<fw::RectControl>().SetTop(rescale::Pixels(top)); }

double RescaleTurn::ScaledTextSize(const Scalewise::orgLTWH &record) const
{
    return rescale::TextSizeBySums(record.TextSize, DesignSum(), CurrentSum());
}
