#pragma once
#include <QColor>
#include <vector>

namespace quireline {

/// The colours of an RTF document's colour table, by index. An entry without components is
/// the automatic colour (the text's default).
class RtfDocumentColors {
public:
    void setRed(int value) { red_ = limited(value); any_ = true; }
    void setGreen(int value) { green_ = limited(value); any_ = true; }
    void setBlue(int value) { blue_ = limited(value); any_ = true; }
    /// ";" ends an entry.
    void endEntry();

    /// The colour of an index; invalid for the automatic colour and for indexes the table lacks.
    QColor color(int index) const;
    int count() const { return int(colors_.size()); }

private:
    static int limited(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

    std::vector<QColor> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool any_ = false;
};

} // namespace quireline
