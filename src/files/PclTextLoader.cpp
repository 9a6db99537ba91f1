#include "files/PclTextLoader.h"

#include "files/LoadProgress.h"
#include "files/TextFileReader.h"
#include "model/RecordSnapshot.h"
#include "recording/DocumentEngine.h"

#include <new>

namespace quireline {

namespace {

constexpr char16_t kEscape = 27;
constexpr char16_t kFormFeed = 12;
// A pending sequence longer than this is given up; its characters are lost.
constexpr qsizetype kMaxPending = 6;

struct Sequence {
    QStringView text;  // after the escape character
    PclTextLoader::Change change;
};

// Recognised when at least one more character of the row follows.
constexpr Sequence kInside[] = {
    {u"(s3B", PclTextLoader::BoldOn},      {u"(s0B", PclTextLoader::BoldOff},
    {u"(s1S", PclTextLoader::ItalicOn},    {u"(s0S", PclTextLoader::ItalicOff},
    {u"&d0D", PclTextLoader::UnderlineOn}, {u"&d@ ", PclTextLoader::UnderlineOff},
};
// Recognised when they end the row.
constexpr Sequence kAtEnd[] = {
    {u"(s3B", PclTextLoader::BoldOn},     {u"(s0B", PclTextLoader::BoldOff},
    {u"(s1S", PclTextLoader::ItalicOn},   {u"(s0S", PclTextLoader::ItalicOff},
    {u"&d0", PclTextLoader::UnderlineOn}, {u"&d@", PclTextLoader::UnderlineOff},
};

template <size_t N>
PclTextLoader::Change match(QStringView pending, const Sequence (&table)[N])
{
    if (pending.size() < 2 || pending[0] != kEscape)
        return PclTextLoader::NoChange;
    for (const Sequence& s : table)
        if (pending.sliced(1) == s.text)
            return s.change;
    return PclTextLoader::NoChange;
}

struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;

    void apply(PclTextLoader::Change change)
    {
        switch (change) {
        case PclTextLoader::BoldOn: bold = true; break;
        case PclTextLoader::BoldOff: bold = false; break;
        case PclTextLoader::ItalicOn: italic = true; break;
        case PclTextLoader::ItalicOff: italic = false; break;
        case PclTextLoader::UnderlineOn: underline = true; break;
        case PclTextLoader::UnderlineOff: underline = false; break;
        case PclTextLoader::NoChange: break;
        }
    }
};

} // namespace

PclTextLoader::Piece PclTextLoader::scan(QStringView row)
{
    Piece piece;
    QString pending;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QChar ch = row[i];
        if (pending.size() > kMaxPending)
            pending.clear();
        if (ch == kEscape && pending.isEmpty()) {
            pending = ch;
        } else if (!pending.isEmpty()) {
            if (const Change change = match(pending, kInside); change != NoChange) {
                piece.change = change;
                piece.cut = true;
                piece.restFrom = i;
                return piece;
            }
            pending += ch;
        } else {
            piece.text += ch;
        }
    }
    piece.change = match(pending, kAtEnd);
    return piece;
}

namespace {

// The loader's state from row to row: styles, page, row and the running key number.
class PclRows {
public:
    PclRows(DocumentEngine& engine, RecordSnapshot snapshot, int64_t step)
        : engine_(engine), snapshot_(std::move(snapshot)), step_(step)
    {
    }

    /// False when the store took no more records.
    bool add(QString line)
    {
        if (line.startsWith(QChar(kFormFeed))) {
            engine_.document().lastPage = saturated(int64_t(engine_.document().lastPage) + 1);
            page_ = saturated(int64_t(page_) + 1);
            line.remove(0, 1);
            row_ = 1;
            y_ = 0;
        }
        line.remove(u'\r');
        line.remove(u'\n');
        QString rest = leftWhole(line, RecordSnapshot::kTextLength);
        int64_t xSum = 0;
        int64_t x = 10;
        for (;;) {
            const PclTextLoader::Piece piece = PclTextLoader::scan(rest);
            // A sequence recognised at the end of the row is dropped from the text like one
            // inside it; only a row without a recognised sequence keeps all its characters.
            const bool recognised = piece.cut || piece.change != PclTextLoader::NoChange;
            if (!record(recognised ? piece.text : rest, x))
                return false;
            style_.apply(piece.change);
            if (!piece.cut || piece.restFrom >= rest.size())
                break;
            // The next piece starts where the pieces so far end.
            xSum += engine_.textWidth(piece.text);
            x = xSum;
            rest = rest.mid(piece.restFrom);
        }
        row_ = saturated(int64_t(row_) + 1);
        y_ += step_;
        return true;
    }

private:
    bool record(const QString& text, int64_t x)
    {
        DrawingRecord r;
        snapshot_.restoreInto(r);
        r.bFontBold = style_.bold;
        r.bFontItalic = style_.italic;
        r.bFontUnderline = style_.underline;
        r.sText = text;
        r.sSystem.clear();
        r.nCurrentX = saturated(x);
        r.nCurrentY = saturated(y_);
        r.nPage = page_;
        r.nCount = row_;
        keyNumber_ = saturated(int64_t(keyNumber_) + 1);
        const int32_t before = engine_.document().Count();
        engine_.document().appendRecord(std::move(r), keyNumber_);
        return engine_.document().Count() > before;
    }

    DocumentEngine& engine_;
    RecordSnapshot snapshot_;
    int64_t step_;
    Style style_;
    int32_t page_ = 0;
    int32_t row_ = 0;
    int64_t y_ = 0;
    int32_t keyNumber_ = 0;
};

} // namespace

bool PclTextLoader::load(DocumentEngine& engine, const QString& path)
{
    const int64_t step = int64_t(engine.textHeight(QStringLiteral("A"))) + 5;
    RecordSnapshot snapshot = RecordSnapshot::take(engine.state());
    engine.KillDoc();
    snapshot.restoreInto(engine.state());
    engine.document().lastPage = 0;
    engine.document().pageMarker = QString(QChar(kFormFeed));

    LoadProgress progress(engine.document());
    // A row keeps 132 characters after a form feed; the rest of a longer line is skipped.
    TextFileReader reader(path, 4 * (RecordSnapshot::kTextLength + 1) + 8, TextFileReader::LongLines::Cut);
    if (!reader.open())
        return false;
    PclRows rows(engine, std::move(snapshot), step);
    try {
        QString line;
        while (reader.readLine(line)) {
            if (!rows.add(line))
                return false;  // the store takes no more records: what was loaded stays
            if (!progress.step())
                return false;  // the user stopped the load: what was loaded stays
        }
    } catch (const std::bad_alloc&) {
        return false;  // memory ran out: what was loaded stays
    }
    return !reader.failed();
}

} // namespace quireline
