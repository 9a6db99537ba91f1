#include "files/TextOutput.h"

#include "files/SafeFileWriter.h"
#include "model/RecordSnapshot.h"
#include "recording/DocumentEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

namespace quireline {

namespace {

using Row = std::array<char32_t, TextOutput::kColumns>;

constexpr qsizetype kFlushSize = 1 << 20;

bool onlySpaces(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

// The text's characters from `column` on (0-based), within the row: what falls before the
// first cell or beyond the last is dropped, and the row never grows.
void overwrite(Row& row, int64_t column, QStringView text)
{
    for (qsizetype i = 0; i < text.size() && column < TextOutput::kColumns; ++i, ++column) {
        char32_t ch = text[i].unicode();
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(ch)) {
            ch = 0xFFFD;
        }
        if (column >= 0)
            row[size_t(column)] = ch;
    }
}

class BufferedLineWriter {
public:
    explicit BufferedLineWriter(QIODevice& out) : out_(out) {}

    void row(const Row& cells)
    {
        size_t end = cells.size();
        while (end > 0 && cells[end - 1] == U' ')
            --end;
        for (size_t i = 0; i < end; ++i)
            appendUtf8(cells[i]);
        lineEnd();
    }
    void blankRows(int64_t count)
    {
        for (; count > 0 && ok_; --count)
            lineEnd();
    }
    bool flush()
    {
        if (ok_ && !buffer_.isEmpty()) {
            ok_ = out_.write(buffer_) == buffer_.size();
            buffer_.resize(0);  // keeps its room for the next rows
        }
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    void lineEnd()
    {
        buffer_.append("\r\n", 2);
        if (buffer_.size() >= kFlushSize)
            flush();
    }
    void appendUtf8(char32_t c)
    {
        if (c < 0x80) {
            buffer_.append(char(c));
        } else if (c < 0x800) {
            buffer_.append(char(0xC0 | (c >> 6)));
            buffer_.append(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            buffer_.append(char(0xE0 | (c >> 12)));
            buffer_.append(char(0x80 | ((c >> 6) & 0x3F)));
            buffer_.append(char(0x80 | (c & 0x3F)));
        } else {
            buffer_.append(char(0xF0 | (c >> 18)));
            buffer_.append(char(0x80 | ((c >> 12) & 0x3F)));
            buffer_.append(char(0x80 | ((c >> 6) & 0x3F)));
            buffer_.append(char(0x80 | (c & 0x3F)));
        }
    }

    QIODevice& out_;
    QByteArray buffer_;
    bool ok_ = true;
};

// A plain text record's place: its page and row, and its store position, which also orders
// the records that share a row.
struct Placed {
    int32_t page;
    int32_t position;
    int64_t row;
};

} // namespace

bool TextOutput::write(const DocumentEngine& engine, QIODevice& out, QString* error)
{
    try {
        return writeRows(engine, out, error);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("Not enough memory");
        return false;
    }
}

bool TextOutput::writeRows(const DocumentEngine& engine, QIODevice& out, QString* error)
{
    // The cell is measured once, in the font the host left in the drawing state. A font too
    // small to measure gets cells of one twip rather than a division by zero.
    const double cellWidth = std::max(1, engine.textWidth(QStringLiteral("J")));
    const double cellHeight = std::max(1, engine.textHeight(QStringLiteral("W")));

    // The plain text records in page and row order, in store order within a row, so that one
    // row is built at a time however many rows a page has.
    const Document::RecordStore* store = engine.document().existingStore();
    std::vector<Placed> placed;
    placed.reserve(size_t(engine.document().Count()));
    for (int32_t i = 1; store && i <= store->Count(); ++i) {
        const DrawingRecord& r = store->at(i);
        if (onlySpaces(r.sSystem))
            placed.push_back({r.nPage, i, static_cast<int64_t>(std::nearbyint(r.nCurrentY / cellHeight))});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.page != b.page ? a.page < b.page : a.row < b.row;
    });

    BufferedLineWriter sink(out);
    Row cells;
    int64_t nextRow = 1;  // rows 1 to the lowest used one are written, blank where no text fell
    for (size_t i = 0; i < placed.size() && sink.ok();) {
        const Placed& first = placed[i];
        if (i == 0 || first.page != placed[i - 1].page)
            nextRow = 1;
        cells.fill(U' ');
        for (; i < placed.size() && placed[i].page == first.page && placed[i].row == first.row; ++i) {
            const DrawingRecord& r = store->at(placed[i].position);
            const int64_t column = static_cast<int64_t>(std::nearbyint(r.nCurrentX / cellWidth));
            overwrite(cells, column, trimSpacesRight(r.sText));
        }
        if (first.row >= 1) {
            sink.blankRows(std::min(first.row - nextRow, kMaxBlankRows));
            nextRow = first.row + 1;
        }
        sink.row(cells);
    }
    if (!sink.flush()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

bool TextOutput::writeFile(const DocumentEngine& engine, const QString& path, FileProblem* problem)
{
    if (const FlowedPages* flowed = engine.document().flowedPages()) {
        // Pages laid out from a text: that text, in UTF-8.
        const QByteArray text = flowed->plainText().toUtf8();
        return SafeFileWriter::writeFile(path, problem, [&text](QIODevice& out, QString*) {
            return out.write(text) == text.size();
        });
    }
    return SafeFileWriter::writeFile(
        path, problem, [&engine](QIODevice& out, QString* writeError) { return write(engine, out, writeError); });
}

} // namespace quireline
