/*
 * Moves a box's place and size between the control and four separate entries of Module1::Diko, and
 * does nothing either way while Diko is null. Restore treats the two kinds differently: a place
 * out of range is pulled to the nearest limit, a side out of range is logged and dropped. Each
 * entry is judged alone, so one bad side does not stop the others.
 */
#include "overlays/StoredGeometry.h"

#include "app/Module1.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/pictures/Picture.h"

#include <algorithm>
#include <optional>

namespace StoredGeometry {
namespace {

constexpr int64_t PlaceLimit = 32767;

QString Key(const QString &name, const char *property) { return name + Module1::Tab() + QLatin1String(property); }

// The stored number under the key, or nothing when the key is absent.
std::optional<int64_t> Stored(const QString &key)
{
    // Diko is not tested here: Restore has already returned when it is null.
    if (!Module1::Diko->HasKey(key))
        return std::nullopt;
    return fw::ToInt64(fw::Val(Module1::Diko->Value(key)));
}

std::optional<int> Place(const QString &key)
{
    const std::optional<int64_t> value = Stored(key);
    if (!value)
        return std::nullopt;
    // A stored 40000 becomes 32767 and -40000 becomes -32767.
    return int(std::clamp(*value, -PlaceLimit, PlaceLimit));
}

std::optional<int> Side(const QString &key, int minimum)
{
    const std::optional<int64_t> value = Stored(key);
    if (!value)
        return std::nullopt;
    // With a minimum of 10, a stored 9 is refused and 10 is taken. The test is made on the 64-bit
    // value, before the cast could wrap a huge number into the range.
    if (*value < minimum || *value > fw::Picture::MaxSide) {
        fw::System::DebugLog(QStringLiteral("Stored size not used: ") +
                             QString(key).replace(Module1::Tab(), QStringLiteral(" ")) + QStringLiteral(" = ") +
                             Module1::Diko->Value(key));
        return std::nullopt;
    }
    return int(*value);
}

} // namespace

void Restore(fw::RectControl &box, const QString &name, SideLimits limits)
{
    if (!Module1::Diko)
        return;
    if (const auto left = Place(Key(name, "Left")))
        box.SetLeft(*left);
    if (const auto top = Place(Key(name, "Top")))
        box.SetTop(*top);
    if (const auto width = Side(Key(name, "Width"), limits.MinWidth))
        box.SetWidth(*width);
    if (const auto height = Side(Key(name, "Height"), limits.MinHeight))
        box.SetHeight(*height);
}

void Store(const fw::RectControl &box, const QString &name)
{
    if (!Module1::Diko)
        return;
    Module1::Diko->SetValue(Key(name, "Left"), fw::Str(box.Left()));
    Module1::Diko->SetValue(Key(name, "Top"), fw::Str(box.Top()));
    Module1::Diko->SetValue(Key(name, "Width"), fw::Str(box.Width()));
    Module1::Diko->SetValue(Key(name, "Height"), fw::Str(box.Height()));
}

} // namespace StoredGeometry
