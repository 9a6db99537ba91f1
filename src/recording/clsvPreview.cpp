/*
 * Holds the document being recorded. Drawing calls fill a current state record, committed records
 * go to a store created on first use, and a page index holds their store numbers. Constructor and
 * KillDoc start and drop a document, and also remove the picture files saved from memory.
 * EndDocument hands the document to the chosen output, then resets the state. Preview records text
 * line by line, breaking at carriage returns and, with word wrap, at break characters, measuring
 * in the state's font.
 */
#include "recording/clsvPreview.h"

#include "recording/BusyCursor.h"
#include "recording/ComponentState.h"
#include "recording/DocumentOutput.h"
#include "recording/RecordKeys.h"
#include "rendering/TextMetrics.h"

#include <quireline/AutomationError.h>

#include <cmath>

namespace quireline {

namespace {
bool isBreakCharacter(QChar c)
{
    // These are where NextLine may end a line. The break character itself goes to the start of the
    // next line.
    return c == u' ' || c == u'-' || c == u'\r' || c == u'.' || c == u',';
}

// Styles, pen, fill, colours, page and the shape fields of the state, as a new document and a
// reset both leave them; the position, font and page setup are for the caller.
void resetPenAndShape(clsPreviewLine& s)
{
    s.bFontBold = s.bFontUnderline = s.bFontItalic = s.bFontStrikeThru = false;
    s.nDrawWidth = 1;
    s.nDrawStyle = 0;
    s.nFillStyle = 1;
    s.nFillColor = 0;
    s.nForeColor = 0;
    s.nBackColor = 0xFFFFFF;
    s.nPage = 0;
    s.nCount = 0;
    s.sText.clear();
    s.sSystem.clear();
    s.nX1 = s.nY1 = s.nX2 = s.nY2 = 0;
    s.sOptionLine = s.sRadius = 0;
    s.nTextRotation = 0;
}

} // namespace

clsvPreview::clsvPreview(ComponentState& component)
    : component_(component), state_(std::make_unique<clsPreviewLine>())
{
}

clsvPreview::~clsvPreview() = default;

clsvPreview::RecordStore& clsvPreview::store()
{
    // Created only when needed, so a null store_ means no record yet; the Recalculate methods and
    // Constructor test for that.
    if (!store_)
        store_ = std::make_unique<RecordStore>();
    return *store_;
}

QString clsvPreview::FixedWidth(const QString& text, int width, QChar pad)
{
    return RecordKeys::FixedWidth(text, width, pad);
}

void clsvPreview::appendRecord(clsPreviewLine&& record, std::optional<int32_t> storeNumber)
{
    try {
        RecordStore& records = store();
        // The store number defaults to the count before this record is added, so the fourth record
        // gets number 3.
        record.sKeyCol = RecordKeys::storeKey(record.nPage, storeNumber.value_or(records.Count()));
        const QString key = record.sKeyCol;
        const int32_t page = record.nPage;
        records.Add(std::move(record), key);
        try {
            // The page index gets the record's store position counted from 1, which is the count
            // after adding it.
            pages_.add(page, records.Count());
        } catch (const std::bad_alloc&) {
            // Without room in the index the record stays stored but is not drawn.
        }
    } catch (const AutomationError&) {
        // A store that cannot take the record loses it; recording goes on.
    }
}

void clsvPreview::storeState()
{
    appendRecord(std::move(*state_));
}

void clsvPreview::ResetState()
{
    clsPreviewLine& s = *state_;
    s.nCurrentX = 0;
    s.nCurrentY = 0;
    s.sFontName = QStringLiteral("Times New Roman");
    s.dFontSize = 13;
    resetPenAndShape(s);
    s.nPageSize = component_.printer().paperSize().value_or(9);
    component_.window.zoom = -1;
    SetInside();
}

void clsvPreview::Constructor()
{
    // Only an existing store is dropped, so a first construction discards no pictures.
    if (store_) {  // a new, empty document
        store_.reset();
        pages_.clear();
        component_.memoryPictures.documentDiscarded();
    }
    outputCode = 0;
    lastPage = 0;
    watermarkText.clear();
    watermarkColor = rgb(229, 229, 229);
    component_.wordWrap = false;
    component_.window.quitAfterPrint = false;
    component_.window.rememberedPosition = QPoint(-1, -1);
    const PrinterAccess& printer = component_.printer();
    // When the printer gives no printable area or font, the earlier values stay.
    if (const auto area = printer.printableArea())
        component_.printableArea = *area;

    clsPreviewLine& s = *state_;
    s.nCurrentX = 0;
    s.nCurrentY = 0;
    if (const auto font = printer.currentFont()) {
        s.sFontName = font->name;
        s.dFontSize = font->size;
    }
    resetPenAndShape(s);
    s.nPageSize = printer.paperSize().value_or(9);
    s.nPaperBin = 7;
    s.nOrientation = 1;

    component_.window.findRow = 1;
    foundRecord = -1;
}

void clsvPreview::KillDoc()
{
    // The state is reset before the store goes, so the position, pen and font start afresh.
    ResetState();
    lastPage = 0;
    store_.reset();
    pages_.clear();
    component_.memoryPictures.documentDiscarded();
}

void clsvPreview::Destructor()
{
    // Does not end the object: it empties the document and starts a new one under a busy cursor.
    BusyCursor busy;
    rtfDocumentMode = false;
    KillDoc();
    Constructor();
}

void clsvPreview::RecalculateOutput(int32_t NewTray)
{
    if (!store_)
        return;
    for (int32_t i = 1; i <= store_->Count(); ++i)
        store_->at(i).nPaperBin = NewTray;
}

void clsvPreview::RecalculateLayout(int32_t NewOrientation)
{
    if (!store_)
        return;
    for (int32_t i = 1; i <= store_->Count(); ++i)
        store_->at(i).nOrientation = NewOrientation;
}

void clsvPreview::SetInside()
{
    component_.geometry.recomputeInside();
}

void clsvPreview::EndDocument(int32_t output, int32_t paperBin)
{
    outputCode = output;
    endPaperBin = paperBin;
    printPaperBin = 0;  // every page prints from its own bin unless the print dialog picks one
    // For codes 3 to 7, perform calls Destructor. ResetState still runs afterwards, so the font
    // ends as Times New Roman 13, not the printer's font that Constructor set.
    DocumentOutput::perform(*this, output, outputFile);
    ResetState();
}

FontSpec clsvPreview::stateFont() const
{
    const clsPreviewLine& s = *state_;
    // Spaces are trimmed from the font name before measuring.
    return FontSpec{trimSpaces(s.sFontName), s.dFontSize, s.bFontBold, s.bFontItalic, s.bFontUnderline, false};
}

int32_t clsvPreview::TextWidthPreview(const QString& text) const
{
    return TextMetrics::instance().width(stateFont(), text);
}

int32_t clsvPreview::TextHeightPreview(const QString& text) const
{
    return TextMetrics::instance().height(stateFont(), text);
}

void clsvPreview::recordTextLine(const QString& line)
{
    state_->sText = line;
    state_->sSystem.clear();
    // The second callback clears the text and moves the current Y down by the height of "A" in the
    // state font.
    CommitRecord([](clsPreviewLine&) {},
                 [this](clsPreviewLine& s) {
                     s.sText.clear();
                     s.nCurrentY = saturated(int64_t(s.nCurrentY) + TextHeightPreview(QStringLiteral("A")));
                 });
}

QString clsvPreview::NextLine(const QString& s, qsizetype& p, qsizetype end, const std::vector<double>& prefix) const
{
    const PageGeometry& g = component_.geometry;
    // This is the width left from the current X to the inside right edge.
    const int64_t available = int64_t(g.insideRight) - g.insideLeft - state_->nCurrentX;
    // prefix holds running advances, so a substring's width is a difference of two entries,
    // rounded. For example, prefix[5] - prefix[2] covers characters 2 to 4.
    const auto widthOf = [&](qsizetype from, qsizetype to) { return std::nearbyint(prefix[to] - prefix[from]); };

    const qsizetype start = p;
    QString line;
    bool stopped = false;
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = s[i];
        // At each break, the text so far becomes the line. The scan stops at the first break whose
        // preceding text already reaches the available width.
        if (isBreakCharacter(c)) {
            line = s.mid(start, i - start);
            if (widthOf(start, i) >= double(available)) {
                stopped = true;
                break;
            }
        }
        if (c == u'\r') {
            line = s.mid(start, i - start);
            // p is set to start + 1, so adding the line's length below lands just past the
            // carriage return.
            p = start + 1;
            stopped = true;
            break;
        }
    }
    // A rest that fits stays one line instead of losing its last word to a new line.
    if (!stopped && widthOf(start, end) <= double(available))
        line = s.mid(start, end - start);
    // An empty line takes everything from p to the end of the string.
    if (line.isEmpty())
        line = s.mid(p);
    p += line.size();
    return line;
}

void clsvPreview::Preview(const QVariant& value)
{
    QString text;
    if (value.isValid()) {
        // A value that cannot become a string records nothing. An invalid value records the
        // state's own text.
        if (!value.canConvert<QString>())
            return;
        text = value.toString();
    } else {
        text = state_->sText;
    }

    if (text.contains(u'\r') || component_.wordWrap) {
        const PageGeometry& g = component_.geometry;
        const int64_t available = int64_t(g.insideRight) - g.insideLeft - state_->nCurrentX;
        const bool needsWrap = TextWidthPreview(text) > available;
        // CRLF becomes CR, and a closing CR is added so the last line ends like the others. For
        // example, "a\r\nb" becomes "a\rb\r".
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        if (text.contains(u'\r') && !text.endsWith(u'\r'))
            text.append(u'\r');
        // Allows one line per CR plus one. When the whole text is too wide, up to 9999 more lines
        // are allowed for wrapping.
        const int64_t maxLines = text.count(u'\r') + (needsWrap ? 9999 : 1);
        const std::vector<double> prefix = TextMetrics::instance().prefixAdvances(stateFont(), text);
        const qsizetype end = text.size();
        qsizetype p = 0;
        // Stops when only the final line break is left (a closing line break adds no line).
        for (int64_t recorded = 0; p < end && !(p == end - 1 && text[p] == u'\r') && recorded < maxLines; ++recorded)
            recordTextLine(NextLine(text, p, end, prefix));
    } else {
        recordTextLine(text);
    }
    // X goes back to 0 after every call, wrapped or not.
    state_->nCurrentX = 0;
}

} // namespace quireline
