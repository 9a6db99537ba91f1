#pragma once
#include "files/rtfreader/RtfDocument.h"
#include "files/rtfreader/RtfTextBox.h"
#include "files/rtfreader/RtfToken.h"

#include <optional>

namespace quireline {

/// The positioned-frame words of a paragraph (\posx, \posy, \absw, \absh, \phpg, \pvpara ...):
/// paragraphs that have them stand in a frame of their own, one frame for a run of paragraphs
/// whose frames have the same place and width. A frame placed down the page or its margins
/// (\pvpg, \pvmrg) stands out of the text's flow on the page of its anchor (a placed box); other
/// frames stay at their place in the text. Their distance from the text around it marks the
/// paragraph as framed and changes nothing else. \pard clears them.
struct RtfFrameProperties {
    enum class Across { Column, Margin, Page };
    enum class Place { Given, Left, Center, Right, Inside, Outside };

    bool positioned = false;  ///< some frame word was given
    int32_t x = 0;            ///< \posxN (\posnegxN), from what `across` names
    int32_t width = 0;        ///< \abswN; 0 for the column's width
    Across across = Across::Column;
    Place place = Place::Given;
    enum class Down { Paragraph, Margin, Page };
    Down down = Down::Paragraph;  ///< \pvpara, \pvmrg, \pvpg
    int32_t y = 0;                ///< \posyN (\posnegyN), from what `down` names
    Qt::Alignment vertical = {};  ///< \posyt, \posyc, \posyb ...; 0 for at `y`
    bool inlineY = false;         ///< \posyil: at its place in the text
    int32_t height = 0;           ///< \abshN: the least height (exact when negative); 0 for its text's

    /// Takes a frame word; false for any other word.
    bool apply(const RtfToken& token);
    /// The box of the frame across a column of `page`.
    RtfTextBox textBox(const RtfPageGeometry& page) const;
    /// Where a frame placed down the page or its margins stands on its page; none for a frame
    /// that stays in the text.
    std::optional<TextPageFurniture::BoxPlacement> placement() const;
};

} // namespace quireline
