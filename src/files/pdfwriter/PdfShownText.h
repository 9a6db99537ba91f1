#pragma once
#include <QByteArray>
#include <QList>
#include <cstdint>
#include <vector>

namespace quireline {

/// One-byte glyph codes on their way into a content stream: shown plainly ("(...)Tj") or, when
/// some glyphs must be moved from where the font's widths put them, with the moves between
/// them ("[(...) -12 (...)]TJ").
class PdfShownText {
public:
    void add(uint8_t code) { codes_ += char(code); }
    /// Moves the next glyph left by `thousandths` of the font size (right when negative).
    void move(double thousandths);
    bool isEmpty() const { return codes_.isEmpty() && pieces_.isEmpty(); }
    /// Appends the showing operator and starts empty again.
    void writeTo(QByteArray& out);

private:
    QByteArray codes_;
    QList<QByteArray> pieces_;
    std::vector<double> moves_;
};

} // namespace quireline
