/*
 * Turns the engine's drawing records into an RTF file. fill clears the writer, registers Arial and
 * Courier New at 10 points, then walks the store from index 1 in store order. It breaks the line
 * whenever page or Y differs from the previous record and hands each record to RowWriter.
 * RowWriter counts the columns already used on the row and pads with Courier New spaces up to each
 * text's column. Both WriteRtfFile overloads run fill and then SaveRTF, and the && means nothing
 * is saved once fill has failed.
 */
#include "files/RtfOutput.h"

#include "files/rtfwriter/RtfWriter.h"
#include "model/RecordSnapshot.h"
#include "fonts/TextMetrics.h"

#include <quireline/AutomationError.h>

#include <algorithm>
#include <cmath>

namespace quireline {

namespace {
const QString kCourierNew = QStringLiteral("Courier New");

int64_t columnsOf(double twips)
{
    // Rounds to the nearest column; in the default rounding mode halves go to the even column, so
    // 1500 twips (12.5 columns) gives 12.
    return int64_t(std::nearbyint(twips / RtfOutput::kColumnTwips));
}

// Lays the records of one row after another, padding with spaces up to each text's column.
class RowWriter {
public:
    explicit RowWriter(RtfWriter& writer) : writer_(writer) {}

    void newRow() { usedColumns_ = 0; }

    void WriteRtfRecord(const DrawingRecord& r)
    {
        // A record whose sSystem is not blank writes nothing and leaves usedColumns_ unchanged.
        if (!trimSpaces(r.sSystem).isEmpty())
            return;
        const QString fontName = trimSpaces(r.sFontName);
        if (!writer_.Fonts().DoesExist(fontName))
            writer_.Fonts().Add(fontName, 10);  // nothing is added for a font the system lacks

        // The column is capped at kMaxColumns. Padding is written only for a positive gap, so a
        // text that overlaps the one before follows it directly. For example, with 10 columns
        // used, a text at 2400 twips (column 20) gets 10 spaces.
        const int64_t column = std::min<int64_t>(columnsOf(r.nCurrentX), RtfOutput::kMaxColumns);
        if (const int64_t gap = column - usedColumns_; gap > 0)
            writeGap(int32_t(gap));

        // A font the system lacks leaves the text in the font written before it.
        if (writer_.InstalledFonts().IsInstalled(fontName) && writer_.Fonts().DoesExist(fontName)) {
            const RtfFontTable::Entry font = writer_.Fonts().Item(fontName);
            font->setBold(r.bFontBold);
            font->setItalic(r.bFontItalic);
            font->setUnderline(r.bFontUnderline);
            font->setStrikethrough(r.bFontStrikeThru);
            font->setSize(r.dFontSize);
            writer_.setCurrentFont(font);
        }
        const RtfColorTable::Entry colour =
            writer_.Colors().Add(r.nForeColor, QStringLiteral("Color%1").arg(r.nForeColor));
        writer_.AddText(r.sText, writer_.CurrentFont(), colour);

        const FontSpec measured{fontName, r.dFontSize, r.bFontBold, r.bFontItalic, r.bFontUnderline, r.bFontStrikeThru};
        // Advances by the text's measured width in its own font and styles, so the next gap is
        // counted from where this text ended.
        usedColumns_ += columnsOf(TextMetrics::instance().width(measured, r.sText));
    }

private:
    void writeGap(int32_t columns)
    {
        // The spaces are written in plain 10-point Courier New, the size kColumnTwips assumes.
        // That font stays current afterwards, so a following text whose font is not installed is
        // also written in Courier New.
        if (writer_.Fonts().DoesExist(kCourierNew)) {
            const RtfFontTable::Entry courier = writer_.Fonts().Item(kCourierNew);
            courier->Reset();
            courier->setStrikethrough(false);
            courier->setSize(10);
            writer_.setCurrentFont(courier);
        }
        const QString spaces(columns, u' ');
        writer_.AddText(spaces);
        // Advances by the measured width of the spaces rather than by `columns`, so any rounding
        // in the measurement carries into the next gap.
        usedColumns_ += columnsOf(TextMetrics::instance().width(FontSpec{kCourierNew, 10}, spaces));
    }

    RtfWriter& writer_;
    int64_t usedColumns_ = 0;
};

bool fill(RtfWriter& writer, const DocumentEngine& engine, const QString& path, FileProblem* problem)
{
    try {
        writer.Clear();
        writer.BeginDocument();
        writer.Fonts().Add(QStringLiteral("Arial"), 10);
        writer.Fonts().Add(kCourierNew, 10);
        const Document::RecordStore* store = engine.document().existingStore();
        if (store && store->Count() > 0) {
            RowWriter row(writer);
            // Seeded from the first record, so the file does not begin with a line break.
            int32_t page = store->at(1).nPage;
            int32_t y = store->at(1).nCurrentY;
            for (int32_t i = 1; i <= store->Count(); ++i) {
                const DrawingRecord& r = store->at(i);
                // A new page is a new row like any other: one line break.
                if (r.nPage != page || r.nCurrentY != y) {
                    writer.AddLineBreak();
                    page = r.nPage;
                    y = r.nCurrentY;
                    row.newRow();
                }
                row.WriteRtfRecord(r);
            }
        }
        writer.EndDocument();
    } catch (const AutomationError& e) {
        // The problem carries the writer's failure text and error number 0, and is set only when a
        // pointer was given.
        if (problem)
            *problem = FileProblem{path, RtfWriter::buildFailure(e), 0};
        return false;
    }
    return true;
}
} // namespace

bool RtfOutput::WriteRtfFile(const DocumentEngine& engine, const QString& path, FileProblem* problem)
{
    RtfWriter writer;
    return fill(writer, engine, path, problem) && writer.SaveRTF(path, problem);
}

bool RtfOutput::WriteRtfFile(const DocumentEngine& engine, const QString& path,
                             std::shared_ptr<SystemFontList> systemFonts, FileProblem* problem)
{
    // The font list is moved into the writer, which then knows only these fonts.
    RtfWriter writer(std::move(systemFonts));
    return fill(writer, engine, path, problem) && writer.SaveRTF(path, problem);
}

} // namespace quireline
