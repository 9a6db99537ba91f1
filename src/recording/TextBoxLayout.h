#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace quireline {

class DocumentEngine;
class LexToken;

/// Text flowed into a box: the words of a text laid out line by line, left, right, centred or
/// justified (JustifyType), with the markers "<bd 1>", "<it 0>" and "<xp 1440>" switching bold,
/// italic and the next piece's position. Words that do not fit stay in the tokens.
class TextBoxLayout {
public:
    /// Records one piece of text at a position (-1: the current one), left aligned, as the
    /// host's AddTextAt does.
    using PlaceText = std::function<void(const QVariant& text, int32_t x, int32_t y)>;

    /// `tokens`: the words not laid out yet, kept between calls by their owner.
    TextBoxLayout(DocumentEngine& engine, LexToken& tokens, PlaceText place);

    /// Lays out one line of the tokens at the current position, `width` twips wide; markers
    /// are read only with `chevron`.
    void justifyLine(int32_t width, bool chevron, int32_t jtType);
    /// Lays out `text` in the box, line by line from its top, until the text ends, the box is
    /// full or a word is wider than the box.
    void drawBox(const QString& text, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t jtType,
                 bool chevron);

private:
    DocumentEngine& engine_;
    LexToken& tokens_;
    PlaceText place_;
};

} // namespace quireline
