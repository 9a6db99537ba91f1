/*
 * Gathers glyph codes into runs split at each move, then writes a single run as Tj or the runs and
 * moves as a TJ array, and starts empty again.
 */
#include "files/pdfwriter/PdfShownText.h"

#include "files/pdfwriter/PdfObjectWriter.h"

namespace quireline {

void PdfShownText::move(double thousandths)
{
    // A move with no codes since the last one is dropped, so each piece is followed by exactly one
    // move.
    if (codes_.isEmpty())
        return;
    pieces_ += codes_;
    codes_.clear();
    moves_.push_back(thousandths);
}

void PdfShownText::writeTo(QByteArray& out)
{
    if (isEmpty())
        return;
    if (pieces_.isEmpty()) {
        PdfObjectWriter::appendLiteral(out, codes_);
        out += "Tj\n";
    } else {
        out += '[';
        for (qsizetype i = 0; i < pieces_.size(); ++i) {
            PdfObjectWriter::appendLiteral(out, pieces_[i]);
            PdfObjectWriter::appendNumber(out, moves_[size_t(i)]);
        }
        PdfObjectWriter::appendLiteral(out, codes_);
        out += "]TJ\n";
    }
    codes_.clear();
    pieces_.clear();
    moves_.clear();
}

} // namespace quireline
