#pragma once
#include <vector>

namespace quireline {

/// The text columns of a section of a laid-out text: how many, the room between them, the
/// widths of unequal ones and whether a line stands between them. Values are in twips.
struct TextColumns {
    /// The most columns a page is cut into; more are read as this many.
    static constexpr int kMaxColumns = 45;

    int count = 1;
    double space = 720;           ///< between equal columns
    std::vector<double> widths;   ///< unequal columns: each one's width, left to right
    std::vector<double> spaces;   ///< unequal columns: the room right of each one
    bool lineBetween = false;

    /// Where a column stands: from the left edge of the page's inside, and how wide.
    struct Column {
        double left = 0;
        double width = 0;
        bool operator==(const Column&) const = default;
    };
    /// The columns across an inside `insideWidth` twips wide. Equal columns share what the
    /// room between them leaves; unequal ones are scaled to fill the inside. Columns that do
    /// not have a twip each are dropped to one fewer until they do (one column at least).
    std::vector<Column> place(double insideWidth) const;
    /// The width the text is laid out at: the narrowest column, so that no line reaches into
    /// the next one.
    double layoutWidth(double insideWidth) const;

    bool operator==(const TextColumns&) const = default;
};

} // namespace quireline
