#pragma once
#include "files/rtfreader/RtfDocument.h"
#include "files/rtfreader/RtfTextBox.h"
#include "files/rtfreader/RtfToken.h"

namespace quireline {

/// The positioned-frame words of a paragraph (\posx, \posy, \absw, \absh, \phpg, \pvpara ...):
/// paragraphs that have them stand in a frame of their own, one frame for a run of paragraphs
/// whose frames have the same place across the column and width. The frame stays at its anchor
/// in the text: the words that place it down the page (\posy, \pvpg ...), its height and its
/// distance from the text around it mark the paragraph as framed and change nothing else.
/// \pard clears them.
struct RtfFrameProperties {
    enum class Across { Column, Margin, Page };
    enum class Place { Given, Left, Center, Right, Inside, Outside };

    bool positioned = false;  ///< some frame word was given
    int32_t x = 0;            ///< \posxN (\posnegxN), from what `across` names
    int32_t width = 0;        ///< \abswN; 0 for the column's width
    Across across = Across::Column;
    Place place = Place::Given;

    /// Takes a frame word; false for any other word.
    bool apply(const RtfToken& token);
    /// The box of the frame across a column of `page`.
    RtfTextBox textBox(const RtfPageGeometry& page) const;
};

} // namespace quireline
