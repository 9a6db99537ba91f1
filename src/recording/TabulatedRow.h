#pragma once
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <functional>

namespace quireline {

class DocumentEngine;

/// One row of tabulated fields on the current line, from the left margin: each value placed by
/// its definition, "L width;gap", "R width;gap", "C width;gap" (left, right, centred in the
/// field) or "D width;offset;gap" (decimal points aligned `offset` twips before the field's
/// right edge). The current position is left as it was.
class TabulatedRow {
public:
    /// Records one value at a position, left aligned, as the host's AddTextAt does.
    using PlaceText = std::function<void(const QString& text, int32_t x, int32_t y)>;

    /// False, recording nothing, when there are fewer definitions than values.
    static bool record(DocumentEngine& engine, const QVariantList& values, const QStringList& definitions,
                       const PlaceText& place);
};

} // namespace quireline
