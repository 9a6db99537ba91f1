/*
 * Writes a plain-text listing of every drawing record as UTF-8 with CR LF line ends. The listing
 * has a header line with the record count, then a fixed block of labelled lines per record. Line
 * builds each line left to right, padding to given columns, and number() gives non-negative
 * numbers a leading space. write buffers the text and writes it out whenever more than 64 Ki
 * characters have gathered, throwing AutomationError 57 on a short write. writeFile runs write
 * through SafeFileWriter and passes any problem to FileErrors::raise under kDumpSource.
 */
#include "files/StructureDump.h"

#include "files/FileErrors.h"
#include "files/SafeFileWriter.h"
#include "model/RecordSnapshot.h"

#include <quireline/AutomationError.h>

#include <charconv>
#include <cmath>

namespace quireline {

namespace {
const QString kDumpSource = QStringLiteral("Preview.DumpStructure");

// One line of the listing, built left to right.
class Line {
public:
    Line& text(const QString& s) { line_ += s; return *this; }
    Line& num(int32_t v) { line_ += StructureDump::number(v); return *this; }
    Line& num(float v) { line_ += StructureDump::number(double(v)); return *this; }
    Line& flag(bool v) { line_ += v ? QStringLiteral(" True") : QStringLiteral(" False"); return *this; }
    /// Moves to column c (from 1) with spaces; a line already there or past it gets one space.
    Line& tab(int column)
    {
        // `at` is the 1-based column the next character would land in. "   Page" has 7 characters,
        // so at is 8 and tab(9) adds one space.
        const qsizetype at = line_.size() + 1;
        if (at < column)
            line_ += QString(column - at, u' ');
        else if (at > column)
            line_ += u' ';
        return *this;
    }
    // Empties the line so the same Line object can be reused for every put.
    QString take() { return std::exchange(line_, QString()); }

private:
    QString line_;
};
} // namespace

QString StructureDump::number(int32_t value)
{
    // -5 gives "-5"; 5 and 0 give " 5" and " 0", so signs and spaces line up.
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

QString StructureDump::number(double value)
{
    if (std::isnan(value))
        return QStringLiteral(" NaN");
    char buffer[64];
    // Shortest digits that read back as the same single-precision number.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value)).ptr;
    QString digits = QString::fromLatin1(buffer, end - buffer);
    digits.replace(u'e', u'E');
    if (digits == QLatin1String("inf") || digits == QLatin1String("-inf"))
        digits = value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    // Checking signbit keeps negative zero, which prints as "-0", from getting a leading space as
    // well.
    return value < 0 || std::signbit(value) ? digits : u' ' + digits;
}

void StructureDump::write(const Document::RecordStore* store, QIODevice& out)
{
    // A null store lists zero records, so only the header line is written.
    const int32_t count = store ? store->Count() : 0;
    QString text;
    // Converts everything buffered at once, and a device that takes fewer bytes than given becomes
    // error 57 with the device's reason.
    const auto flush = [&] {
        const QByteArray bytes = text.toUtf8();
        if (out.write(bytes) != bytes.size())
            throw AutomationError(57, kDumpSource, out.errorString());
        text.clear();
    };
    const auto put = [&](Line& line) { text += line.take(); text += QStringLiteral("\r\n"); };
    const auto empty = [&] { text += QStringLiteral("\r\n"); };

    Line l;
    put(l.text(QStringLiteral("Dump of structure : ")).num(count).text(QStringLiteral(" records")));
    // Records are numbered from 1 through Count(), inclusive.
    for (int32_t i = 1; i <= count; ++i) {
        const DrawingRecord& r = store->at(i);
        put(l.text(QStringLiteral("Record:")).num(i).text(QStringLiteral(" key: ")).text(r.sKey())
                 .text(QStringLiteral(" keycol: ")).text(r.sKeyCol()));
        put(l.text(QStringLiteral("   Page")).tab(9).num(r.nPage).tab(15).text(QStringLiteral("Count")).num(r.nCount));
        put(l.text(QStringLiteral("   CurrentX")).tab(12).num(r.nCurrentX).tab(22).text(QStringLiteral("CurrentY"))
                 .tab(30).num(r.nCurrentY));
        put(l.text(QStringLiteral("   FontName : ")).text(r.sFontName));
        put(l.text(QStringLiteral("      Size")).tab(15).num(r.dFontSize));
        put(l.text(QStringLiteral("      Bold")).tab(15).flag(r.bFontBold).tab(24).text(QStringLiteral("Underline"))
                 .tab(38).flag(r.bFontUnderline));
        put(l.text(QStringLiteral("      Italic")).tab(15).flag(r.bFontItalic).tab(24).text(QStringLiteral("Strikethru"))
                 .tab(38).flag(r.bFontStrikeThru));
        empty();
        put(l.text(QStringLiteral("   DrawWidth")).num(r.nDrawWidth).tab(30).text(QStringLiteral("DrawStyle")).num(r.nDrawStyle));
        put(l.text(QStringLiteral("   ForeColor")).num(r.nForeColor).tab(30).text(QStringLiteral("BackColor")).num(r.nBackColor));
        put(l.text(QStringLiteral("   FillStyle")).num(r.nFillStyle).tab(30).text(QStringLiteral("FillColor")).num(r.nFillColor));
        empty();
        put(l.text(QStringLiteral("   PaperBin")).num(r.nPaperBin).text(QStringLiteral("   PageSize")).num(r.nPageSize)
                 .text(QStringLiteral("   Orientation")).num(r.nOrientation));
        empty();
        put(l.text(QStringLiteral("   Text   :")).text(leftWhole(r.sText, 25)));
        put(l.text(QStringLiteral("   System :")).text(r.sSystem));
        empty();
        put(l.text(QStringLiteral("   X1")).tab(7).num(r.nX1).tab(20).text(QStringLiteral("Y1")).tab(25).num(r.nY1));
        put(l.text(QStringLiteral("   X2")).tab(7).num(r.nX2).tab(20).text(QStringLiteral("Y2")).tab(25).num(r.nY2));
        empty();
        put(l.text(QStringLiteral("   OptionLine")).num(r.sOptionLine));
        put(l.text(QStringLiteral("   Radius")).num(r.sRadius));
        put(l.text(QStringLiteral("   Text Rotation")).num(r.nTextRotation));
        put(l.text(QStringLiteral("   Data :")).text(r.sData));
        empty();
        // The buffer is measured in UTF-16 characters, not bytes. It is written out after each
        // record that takes it past 65536, which keeps memory bounded for large stores.
        if (text.size() > 64 * 1024)
            flush();
    }
    // Writes whatever remains, including the header alone when there are no records.
    flush();
}

void StructureDump::writeFile(const Document::RecordStore* store, const QString& path)
{
    FileProblem problem;
    const bool written = SafeFileWriter::writeFile(path, &problem, [store](QIODevice& out, QString* reason) {
        try {
            write(store, out);
            return true;
        } catch (const AutomationError& e) {
            *reason = e.description();
            return false;
        }
    });
    if (!written)
        FileErrors::raise(problem, kDumpSource);
}

} // namespace quireline
