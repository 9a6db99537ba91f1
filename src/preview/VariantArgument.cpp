#include "preview/VariantArgument.h"

#include <cmath>
#include <limits>

namespace quireline {

std::optional<double> VariantArgument::toDouble(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // True maps to -1 and false to 0.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    bool ok = false;
    const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
    if (!ok || std::isnan(d))
        return std::nullopt;
    return d;
}

std::optional<int32_t> VariantArgument::toInt32(const QVariant& value)
{
    const auto d = toDouble(value);
    if (!d)
        return std::nullopt;
    // nearbyint uses the current rounding mode, halves to even by default: 2.5 gives 2 and 3.5
    // gives 4.
    const double r = std::nearbyint(*d);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<int32_t> VariantArgument::toColor(const QVariant& value)
{
    if (value.typeId() == QMetaType::QColor)
        return rgbNumber(value.value<QColor>());
    return toInt32(value);
}

int32_t VariantArgument::rgbNumber(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // Red fills the low byte and blue the third: pure blue (0, 0, 255) gives 0xFF0000.
    return int32_t(rgb.red()) | int32_t(rgb.green()) << 8 | int32_t(rgb.blue()) << 16;
}

std::optional<float> VariantArgument::toSingle(const QVariant& value)
{
    const auto d = toDouble(value);
    if (!d || std::abs(*d) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*d);
}

} // namespace quireline
