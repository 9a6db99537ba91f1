#pragma once
#include "files/rtfreader/RtfDocument.h"
#include "files/rtfreader/RtfTextBox.h"
#include "files/rtfreader/RtfToken.h"

namespace quireline {

/// The positioned-frame words of a paragraph (\posx, \posy, \absw, \absh, \phpg, \pvpara ...):
/// paragraphs that have them stand in a frame of their own, one frame for a run of paragraphs
/// with the same words. \pard clears them.
struct RtfFrameProperties {
    enum class Across { Column, Margin, Page };
    enum class Place { Given, Left, Center, Right, Inside, Outside };

    bool positioned = false;  ///< some frame word was given
    int32_t x = 0;            ///< \posxN (\posnegxN)
    int32_t y = 0;            ///< \posyN (\posnegyN)
    int32_t width = 0;        ///< \abswN; 0 for the column's width
    int32_t height = 0;       ///< \abshN; < 0 exactly, > 0 at least
    int32_t distance = 0;     ///< \dxfrtextN: the space between the frame and the text around it
    Across across = Across::Column;
    Place place = Place::Given;
    int verticalRef = 0;      ///< \pvpara 0, \pvmrg 1, \pvpg 2: kept to tell frames apart

    /// Takes a frame word; false for any other word.
    bool apply(const RtfToken& token);
    /// The box of the frame across a column of `page`.
    RtfTextBox textBox(const RtfPageGeometry& page) const;

    bool operator==(const RtfFrameProperties&) const = default;
};

} // namespace quireline
