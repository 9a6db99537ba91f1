#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

/// One colour of an RTF document's colour table.
class RtfColor {
public:
    /// RGB with red in the low byte.
    int32_t Value() const { return value_; }
    void setValue(int32_t value) { value_ = value; }
    /// Value and 255.
    int32_t Red() const;
    /// Value divided by 256, and 255.
    int32_t Green() const;
    /// Value divided by 65536, and 255.
    int32_t Blue() const;
    /// The name the colour table knows it by; empty for an unnamed colour.
    const QString& ColorName() const { return colorName_; }
    void setColorName(const QString& name) { colorName_ = name; }
    /// The colour's index in the document (\cf), from 1 (0 is the automatic colour), given by
    /// the table that holds it.
    int32_t RTFIndex() const { return rtfIndex_; }

private:
    friend class RtfColorTable;

    int32_t value_ = 0;
    QString colorName_;
    int32_t rtfIndex_ = 0;
};

} // namespace quireline
