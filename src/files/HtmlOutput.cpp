/*
 * Turns the document's plain text records into one HTML 3.2 page written in ASCII. WriteHtmlFile
 * puts head() and tail() around the output of WriteHtmlRecord for each stored record, and sends
 * the bytes to a SafeFileWriter in chunks of about 64 KiB. WriteHtmlRecord indents each text by
 * the columns column() gives and passes every text and font name through escaped(). Small helpers
 * format the colours, point sizes and the version string.
 */
#include "files/HtmlOutput.h"

#include "files/SafeFileWriter.h"
#include "model/RecordSnapshot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quireline {

namespace {
constexpr char kEnd[] = "\r\n";
constexpr qsizetype kWriteChunk = 64 * 1024;  // bytes gathered before they go to the file

// Joined as major.minor.patch from the build's version macros; it appears in the GENERATOR meta
// tag of head().
QByteArray version()
{
    return QByteArray::number(QUIRELINE_VERSION_MAJOR) + '.' + QByteArray::number(QUIRELINE_VERSION_MINOR) + '.' +
           QByteArray::number(QUIRELINE_VERSION_PATCH);
}

// Each line of this fixed prologue ends with CR LF, as does every line the file gets; all records
// go inside the one <P> opened here, which tail() closes.
QByteArray head()
{
    return QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">") + kEnd + "<HTML>" + kEnd + "<HEAD>" + kEnd +
           "   <META NAME=\"Author\" CONTENT=\"Quireline\">" + kEnd +
           "   <META NAME=\"GENERATOR\" CONTENT=\"Print Preview " + version() + "\">" + kEnd +
           "   <META HTTP-EQUIV=\"Reply-to\" content=\"Quireline document output\">" + kEnd + "</HEAD>" + kEnd +
           "<BODY>" + kEnd + "<P>" + kEnd;
}

QByteArray tail()
{
    return QByteArray("</P>") + kEnd + "</BODY>" + kEnd + "</HTML>" + kEnd;
}

// Writes a decimal numeric reference, so U+00E9 becomes "&#233;".
void appendReference(QByteArray& out, char32_t code)
{
    out += "&#";
    out += QByteArray::number(uint(code));
    out += ';';
}

// Characters a page cannot hold as themselves: browsers turn a reference to NUL into U+FFFD
// and references to 128-159 into Windows-1252 characters.
bool unrepresentable(char32_t c)
{
    return c == 0 || (c >= 0x80 && c <= 0x9F);
}

// The shortest decimal form that reads back as the same size (13, 10.5).
QByteArray pointSize(float size)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, size).ptr;
    return QByteArray(buffer, end - buffer);
}

QByteArray colourDigits(int32_t rgb)
{
    const uint32_t v = uint32_t(rgb);
    // The record holds red in its low byte and blue in its third, so the two swap: 0x0000FF gives
    // "FF0000". Padding keeps six digits, so 0x00FF00 prints "00FF00", and bits above the low 24
    // are dropped.
    const uint32_t rrggbb = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    return QByteArray::number(rrggbb, 16).toUpper().rightJustified(6, '0');
}

int32_t column(int32_t x, int32_t columnWidth)
{
    if (columnWidth <= 0)  // a font without width gives no columns to count
        return 0;
    // Rounded to the nearest column and held to 0..kMaxColumns: x 1450 at width 120 is 12.08, so
    // 12 columns; a negative x gives 0.
    const double c = std::nearbyint(double(x) / columnWidth);
    return int32_t(std::clamp(c, 0.0, double(HtmlOutput::kMaxColumns)));
}
} // namespace

QByteArray HtmlOutput::escaped(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Works on UTF-16 code units, so a character above U+FFFF arrives as two units and is
        // joined below.
        const char16_t unit = text[i].unicode();
        switch (unit) {
        case u'&': out += "&amp;"; continue;
        case u'<': out += "&lt;"; continue;
        case u'>': out += "&gt;"; continue;
        case u'"': out += "&quot;"; continue;
        default: break;
        }
        // Printable ASCII other than the four entities above is copied as it is; DEL (0x7F) and
        // control characters such as tab fall through to a reference.
        if (unit >= 0x20 && unit < 0x7F) {
            out += char(unit);
            continue;
        }
        char32_t code = unit;
        // A valid pair becomes one reference, e.g. U+1F600 gives "&#128512;"; a lone half of a
        // pair gives "&#65533;".
        if (QChar::isHighSurrogate(unit) && i + 1 < n && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(unit, text[++i].unicode());
        else if (QChar::isSurrogate(unit) || unrepresentable(code))
            code = 0xFFFD;
        appendReference(out, code);  // line breaks too, so that a record stays on its line
    }
    return out;
}

QByteArray HtmlOutput::WriteHtmlRecord(const DrawingRecord& record, int32_t columnWidth)
{
    // A record with any non-blank system text is not a plain text record and produces no bytes.
    if (!trimSpaces(record.sSystem).isEmpty())
        return {};
    QByteArray out;
    const int32_t c = column(record.nCurrentX, columnWidth);
    // Six bytes per "&nbsp;", the raw text and room for the markup; escaping can make the text
    // longer, and the array then grows.
    out.reserve(c * 6 + record.sText.size() + 120);
    for (int32_t i = 0; i < c; ++i)
        out += "&nbsp;";
    out += kEnd;

    out += "<FONT Color = \"#" + colourDigits(record.nForeColor) + "\" Face = \"" + escaped(record.sFontName) +
           "\" Point-Size = \"" + pointSize(record.dFontSize) + "\">";
    // The styles close in the order they opened, as pages of this kind always have; browsers
    // end each one where it is closed.
    const struct {
        bool on;
        const char* open;
        const char* close;
    } styles[] = {{record.bFontBold, "<b>", "</b>"},
                  {record.bFontItalic, "<i>", "</i>"},
                  {record.bFontUnderline, "<u>", "</u>"},
                  {record.bFontStrikeThru, "<strike>", "</strike>"}};
    for (const auto& s : styles)
        if (s.on)
            out += s.open;
    out += escaped(record.sText);
    for (const auto& s : styles)
        if (s.on)
            out += s.close;
    out += "</FONT><BR>";
    out += kEnd;
    return out;
}

bool HtmlOutput::WriteHtmlFile(const DocumentEngine& engine, const QString& path, FileProblem* problem)
{
    SafeFileWriter file(path);
    const auto fail = [&file, problem] {
        if (problem)
            *problem = file.problem();
        file.cancel();
        return false;
    };
    if (!file.open())
        return fail();
    // Columns are counted in widths of "J" in the engine's current font; column() turns a width of
    // 0 or less into no indent.
    const int32_t columnWidth = engine.textWidth(QStringLiteral("J"));
    QByteArray buffer = head();
    // With no store, only the head and tail are written: an empty page.
    if (const Document::RecordStore* store = engine.document().existingStore()) {
        // Records are numbered from 1 to Count().
        for (int32_t i = 1; i <= store->Count(); ++i) {
            buffer += WriteHtmlRecord(store->at(i), columnWidth);
            if (buffer.size() >= kWriteChunk) {
                if (!file.write(buffer))
                    return fail();
                buffer.resize(0);  // keeps its capacity for the next chunk
            }
        }
    }
    buffer += tail();
    // The last partial chunk goes out with the tail, and commit runs only after that write
    // succeeds; any failure goes through fail(), which hands the problem on and cancels the file.
    if (!file.write(buffer) || !file.commit())
        return fail();
    return true;
}

} // namespace quireline
