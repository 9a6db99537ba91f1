#pragma once
#include <QColor>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace quireline {

/// Optional arguments of the recording members: missing (an invalid QVariant), or given and
/// converted like the host's numbers are (numeric texts included, rounding halves to even).
/// A value that does not convert gives nothing, so the caller keeps the state's value.
class VariantArgument {
public:
    static std::optional<int32_t> toInt32(const QVariant& value);
    /// A colour argument: an RGB number (red in the low byte) or a QColor.
    static std::optional<int32_t> toColor(const QVariant& value);
    /// A QColor as the RGB number of the drawing state.
    static int32_t rgbNumber(const QColor& color);
    static std::optional<float> toSingle(const QVariant& value);
    static std::optional<double> toDouble(const QVariant& value);
};

} // namespace quireline
