#pragma once
#include "model/KeyedCollection.h"
#include "model/TextStyle.h"

namespace quireline {

/// The component's named styles, in the order they were first added, found by name without
/// regard to case.
class StyleList {
public:
    StyleList();

    /// Adds a style, or overwrites every field of the style of that name in its place.
    void AddStyle(const TextStyle& style);
    /// The style of that name (any case), or nullptr.
    const TextStyle* find(const QString& name) const;
    /// "Style: Normal,Font: Times New Roman,Size: 10,..." or "Non existing style : name".
    QString GetStyle(const QString& name) const;
    /// The names in list order separated by " / ".
    QString GetAllStyles() const;
    int32_t count() const { return styles_.Count(); }

    /// The six styles every new document object starts with.
    static QList<TextStyle> defaults();

private:
    KeyedCollection<TextStyle> styles_;
};

} // namespace quireline
