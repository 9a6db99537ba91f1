/*
 * Writes PDF objects to a device while counting every byte, so each object's starting offset is
 * recorded against its number and finish() can emit the cross-reference table and trailer. Numbers
 * come from reserve() in any order relative to writing; beginObject() records the offset, and
 * finish() marks any number still without one as free. The static helpers format numbers, matrices
 * and strings in PDF syntax for callers building dictionaries and content streams.
 */
#include "files/pdfwriter/PdfObjectWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>

namespace quireline {

PdfObjectWriter::PdfObjectWriter(QIODevice& out) : out_(out)
{
    // Object 0 takes index 0, so offsets_[n] belongs to object n and the first reserve() returns
    // 1.
    offsets_.push_back(0);  // object 0 heads the free list
    // The second line's high bytes tell transfer programs that the file is binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int32_t PdfObjectWriter::reserve()
{
    offsets_.push_back(0);
    return int32_t(offsets_.size() - 1);
}

void PdfObjectWriter::beginObject(int32_t number)
{
    // A number outside the reserved range still gets its header but no table entry.
    if (number > 0 && size_t(number) < offsets_.size())
        offsets_[size_t(number)] = position_;
    write(QByteArray::number(number) + " 0 obj\n");
}

void PdfObjectWriter::endObject()
{
    write("\nendobj\n");
}

void PdfObjectWriter::writeDeflatedStream(int32_t number, const QByteArray& dictionary, const QByteArray& deflated)
{
    writeStreamBody(number, dictionary, deflated, true);
}

void PdfObjectWriter::writeStream(int32_t number, const QByteArray& dictionary, const QByteArray& data, bool compress)
{
    writeStreamBody(number, dictionary, compress ? deflate(data) : data, compress);
}

void PdfObjectWriter::writeStreamBody(int32_t number, const QByteArray& dictionary, const QByteArray& body, bool compress)
{
    beginObject(number);
    QByteArray head = "<<";
    head += dictionary;
    head += "/Length ";
    // /Length counts the bytes actually written, so for a compressed stream it is the deflated
    // size.
    head += QByteArray::number(body.size());
    if (compress)
        head += "/Filter/FlateDecode";
    head += ">>\nstream\n";
    write(head);
    write(body);
    write("\nendstream");
    endObject();
}

void PdfObjectWriter::write(const QByteArray& bytes)
{
    // After the first failure nothing more is written and position_ stops, so offsets already
    // recorded stay true for what reached the device.
    if (!ok() || bytes.isEmpty())
        return;
    const qint64 written = out_.write(bytes);
    if (written != bytes.size()) {
        error_ = out_.errorString();
        if (error_.isEmpty() || error_ == QStringLiteral("Unknown error"))
            error_ = QStringLiteral("the file could not be written");
        return;
    }
    position_ += written;
}

void PdfObjectWriter::write(const char* text)
{
    write(QByteArray(text));
}

bool PdfObjectWriter::finish(int32_t catalog, int32_t info, const QByteArray& trailerEntries)
{
    const int64_t xref = position_;
    // Each entry is exactly 20 bytes ("0000012345 00000 n \n"), as the table format requires; the
    // count covers object 0 and every reserved number.
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(offsets_.size())) + "\n0000000000 65535 f \n";
    table.reserve(table.size() + qsizetype(offsets_.size()) * 20);
    char entry[32];
    for (size_t i = 1; i < offsets_.size(); ++i) {
        // An object reserved but never written is a free entry, so the table stays truthful.
        if (offsets_[i] > 0)
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets_[i]));
        else
            std::snprintf(entry, sizeof entry, "0000000000 00001 f \n");
        table += entry;
    }
    write(table);
    write("trailer\n<</Size " + QByteArray::number(qsizetype(offsets_.size())) + "/Root " +
          QByteArray::number(catalog) + " 0 R/Info " + QByteArray::number(info) + " 0 R" + trailerEntries +
          ">>\nstartxref\n" +
          QByteArray::number(xref) + "\n%%EOF\n");
    return ok();
}

QByteArray PdfObjectWriter::deflate(const QByteArray& data)
{
    // qCompress gives a zlib stream behind a four-byte length of its own.
    QByteArray packed = qCompress(data, 6);
    // Drops qCompress's big-endian length prefix, leaving the plain zlib stream /FlateDecode
    // expects; an output of four bytes or fewer yields an empty stream.
    return packed.size() > 4 ? packed.mid(4) : QByteArray();
}

void PdfObjectWriter::appendNumber(QByteArray& out, double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    // Far outside any page: keep the value a number a reader accepts.
    value = std::clamp(value, -1e9, 1e9);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) {
        out += '0';
        return;
    }
    // Trailing zeros and then a bare dot are trimmed, never digits left of the dot: 12.500 becomes
    // "12.5", 3.000 becomes "3", and 10.000 stays "10".
    char* dot = std::find(buffer, end, '.');
    if (dot != end) {
        while (end > dot && (end[-1] == '0' || end[-1] == '.'))
            --end;
    }
    // A tiny negative rounds to "-0.000", trims to "-0", and is written as "0".
    if (end - buffer == 2 && buffer[0] == '-' && buffer[1] == '0')
        end = buffer + 1, buffer[0] = '0';
    out.append(buffer, end - buffer);
}

void PdfObjectWriter::appendOperand(QByteArray& out, double value)
{
    appendNumber(out, value);
    out += ' ';
}

void PdfObjectWriter::appendPoint(QByteArray& out, QPointF p)
{
    appendOperand(out, p.x());
    appendOperand(out, p.y());
}

void PdfObjectWriter::appendMatrix(QByteArray& out, const QTransform& m)
{
    for (double v : {m.m11(), m.m12(), m.m21(), m.m22()}) {
        appendNumber(out, v, 6);
        out += ' ';
    }
    for (double v : {m.dx(), m.dy()}) {
        appendNumber(out, v);
        out += ' ';
    }
}

QByteArray PdfObjectWriter::textString(const QString& text)
{
    QByteArray out = "<FEFF";
    for (QChar c : text) {
        char hex[8];
        // Each UTF-16 code unit becomes four hex digits, so "é" gives <FEFF00E9> and a character
        // beyond the Basic Multilingual Plane gives its two surrogates.
        std::snprintf(hex, sizeof hex, "%04X", unsigned(c.unicode()));
        out += hex;
    }
    out += '>';
    return out;
}

void PdfObjectWriter::appendTextString(QByteArray& out, const QString& text)
{
    // Any control or non-ASCII character sends the whole text to the hexadecimal UTF-16 form.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    if (ascii)
        appendLiteral(out, text.toLatin1());
    else
        out += textString(text);
}

void PdfObjectWriter::appendLiteral(QByteArray& out, const QByteArray& bytes)
{
    out += '(';
    for (char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        // A raw carriage return inside a literal string is read as a line end and becomes a line
        // feed, so it goes out as the \r escape.
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        out += c;
    }
    out += ')';
}

} // namespace quireline
