#include "files/PclTextLoader.h"

#include "files/LoadProgress.h"
#include "files/TextFileReader.h"
#include "recording/ComponentState.h"
#include "recording/RecordSnapshot.h"
#include "recording/clsvPreview.h"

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

bool PclTextLoader::load(clsvPreview& engine, const QString& path)
{
    const int64_t step = int64_t(engine.TextHeightPreview(QStringLiteral("A"))) + 5;
    RecordSnapshot snapshot = RecordSnapshot::take(engine.state());
    engine.KillDoc();
    snapshot.restoreInto(engine.state());
    engine.lastPage = 0;
    engine.pageMarker = QString(QChar(kFormFeed));

    LoadProgress progress;
    // A row keeps 132 characters after a form feed; the rest of a longer line is skipped.
    TextFileReader reader(path, 4 * (RecordSnapshot::kTextLength + 1) + 8, TextFileReader::LongLines::Cut);
    if (!reader.open())
        return false;

    Style style;
    int32_t page = 0;
    int32_t row = 0;
    int64_t y = 0;
    int32_t keyNumber = 0;
    QString line;
    while (reader.readLine(line)) {
        if (line.startsWith(QChar(kFormFeed))) {
            engine.lastPage = saturated(int64_t(engine.lastPage) + 1);
            page = saturated(int64_t(page) + 1);
            line.remove(0, 1);
            row = 1;
            y = 0;
        }
        line.remove(u'\r');
        line.remove(u'\n');
        QString rest = leftWhole(line, RecordSnapshot::kTextLength);

        int64_t xSum = 0;
        int64_t x = 10;
        for (;;) {
            const Piece piece = scan(rest);
            // A sequence recognised at the end of the row is dropped from the text like one
            // inside it; only a row without a recognised sequence keeps all its characters.
            const bool recognised = piece.cut || piece.change != NoChange;
            clsPreviewLine record;
            snapshot.restoreInto(record);
            record.bFontBold = style.bold;
            record.bFontItalic = style.italic;
            record.bFontUnderline = style.underline;
            record.sText = recognised ? piece.text : rest;
            record.sSystem.clear();
            record.nCurrentX = saturated(x);
            record.nCurrentY = saturated(y);
            record.nPage = page;
            record.nCount = row;
            keyNumber = saturated(int64_t(keyNumber) + 1);
            engine.appendRecord(std::move(record), keyNumber);

            style.apply(piece.change);
            if (!piece.cut || piece.restFrom >= rest.size())
                break;
            // The next piece starts where the pieces so far end.
            xSum += engine.TextWidthPreview(piece.text);
            x = xSum;
            rest = rest.mid(piece.restFrom);
        }
        row = saturated(int64_t(row) + 1);
        y += step;
        progress.step();
    }
    return !reader.failed();
}

} // namespace quireline
