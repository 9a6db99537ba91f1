#pragma once
#include <QString>

namespace quireline {

/// A font as records hold it: face name, size in points and the four styles.
struct FontSpec {
    QString name;
    float size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const FontSpec&) const = default;
};

} // namespace quireline
