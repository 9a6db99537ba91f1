#include "files/TextOutput.h"

#include "files/SafeFileWriter.h"
#include "recording/RecordSnapshot.h"
#include "recording/clsvPreview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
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

class LineSink {
public:
    explicit LineSink(QIODevice& out) : out_(out) { buffer_.reserve(kFlushSize + 1024); }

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
            buffer_.clear();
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

// One page's rows: those of row 0 and above the page first, then rows 1 to the lowest used,
// blank where no text fell.
void writePage(const std::map<int64_t, Row>& rows, LineSink& sink)
{
    int64_t next = 1;
    for (const auto& [number, cells] : rows) {
        if (number >= 1) {
            sink.blankRows(number - next);
            next = number + 1;
        }
        sink.row(cells);
        if (!sink.ok())
            return;
    }
}

} // namespace

bool TextOutput::write(const clsvPreview& engine, QIODevice& out, QString* error)
{
    // The cell is measured once, in the font the host left in the drawing state. A font too
    // small to measure gets cells of one twip rather than a division by zero.
    const double cellWidth = std::max(1, engine.TextWidthPreview(QStringLiteral("J")));
    const double cellHeight = std::max(1, engine.TextHeightPreview(QStringLiteral("W")));

    // The plain text records page by page, in store order within a page, so that only one
    // page's rows are held at a time.
    std::vector<std::pair<int32_t, int32_t>> texts;  // page, store position
    if (const clsvPreview::RecordStore* store = engine.existingStore()) {
        for (int32_t i = 1; i <= store->Count(); ++i) {
            if (onlySpaces(store->at(i).sSystem))
                texts.emplace_back(store->at(i).nPage, i);
        }
    }
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    LineSink sink(out);
    std::map<int64_t, Row> rows;
    for (size_t i = 0; i < texts.size() && sink.ok();) {
        const int32_t page = texts[i].first;
        rows.clear();
        for (; i < texts.size() && texts[i].first == page; ++i) {
            const clsPreviewLine& r = engine.existingStore()->at(texts[i].second);
            const int64_t column = static_cast<int64_t>(std::nearbyint(r.nCurrentX / cellWidth));
            const int64_t row = static_cast<int64_t>(std::nearbyint(r.nCurrentY / cellHeight));
            if (row < kFirstRow || row > kLastRow)
                continue;
            auto [at, created] = rows.try_emplace(row);
            if (created)
                at->second.fill(U' ');
            overwrite(at->second, column, trimSpacesRight(r.sText));
        }
        writePage(rows, sink);
    }
    if (!sink.flush()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

bool TextOutput::writeFile(const clsvPreview& engine, const QString& path, QString* error)
{
    SafeFileWriter file(path);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!write(engine, file.file(), error)) {
        file.cancel();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace quireline
