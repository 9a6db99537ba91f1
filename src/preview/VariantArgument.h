#pragma once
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
    static std::optional<float> toSingle(const QVariant& value);
    static std::optional<double> toDouble(const QVariant& value);
};

} // namespace quireline
