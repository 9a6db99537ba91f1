/*
 * Lays the sorted rows out as fixed-pitch text lines on the engine's document. Columns are split
 * into sections by the page width; section 1 prints as the body runs, and each of its lines (row,
 * group result or blank) is kept in page_, so that when a page fills the same lines print again
 * for every other section on pages of their own. Group result lines go before the row that changes
 * a calculation's grouping value and after the last row. The calls expected in order are
 * SetReportPageStyle, ComputeColumnSections, PrintPageHeader(1), then PrintReportBody.
 */
#include "reports/ReportLayout.h"

#include "common/ProgressReporter.h"
#include "model/PageGeometry.h"
#include "recording/DocumentEngine.h"
#include "reports/ReportText.h"
#include "reports/ValueConversion.h"
#include "reports/ValueFormat.h"
#include "texts/Translation.h"

#include <quireline/Enums.h>

#include <algorithm>
#include <cmath>

namespace quireline {

ReportLayout::ReportLayout(ReportDefinition& report, const GroupResults& results, DocumentEngine& engine)
    : report_(report), results_(results), engine_(engine), space_(report.columnSpace)
{
    // formats_ holds one format per column, empty where stored values print as they are; memos_
    // caches each column's formatted texts by value.
    formats_.reserve(report.colColumns.size());
    memos_.resize(report.colColumns.size());
    // Values were formatted when they were added; where formatting them again cannot change
    // them, the second formatting is left out.
    const bool sameLocale = report.valuesFormattedInCurrentLocale();
    for (const ReportColumn& c : report.colColumns) {
        const QString format = ReportText::Trim(c.sFormat);
        // Reformatting is left out only when every row was formatted in the current locale and the
        // format keeps its results.
        formats_.push_back(sameLocale && ValueFormat::keepsItsResults(format) ? QString() : format);
    }
    // Column index to calculation index, -1 for none; a calculation naming an undefined column is
    // left out.
    calcOfColumn_.assign(report.colColumns.size(), -1);
    for (size_t i = 0; i < report.colCalculations.size(); ++i) {
        const int32_t n = report.colCalculations[i].nColumn;
        if (n >= 1 && size_t(n) <= calcOfColumn_.size())
            calcOfColumn_[size_t(n - 1)] = static_cast<int32_t>(i);
    }
}

const PageGeometry& ReportLayout::geometry() const
{
    return engine_.geometry();
}

// ---- Drawing through the engine ----------------------------------------------------------

void ReportLayout::printAt(int32_t x, int32_t y, const QString& text)
{
    DrawingRecord& s = engine_.state();
    s.nCurrentX = x;
    s.nCurrentY = y;
    // Callers read nCurrentY after recording as the y of the next line.
    engine_.recordText(QVariant(text));
}

void ReportLayout::printEmptyLine()
{
    // Records an empty text at the current position, moving nCurrentY down by a line.
    engine_.recordText(QVariant(QString()));
}

void ReportLayout::setBold(bool on)
{
    engine_.state().bFontBold = on;
}

int32_t ReportLayout::textWidth(const QString& text) const
{
    return engine_.textWidth(text);
}

int32_t ReportLayout::textHeight(const QString& text) const
{
    return engine_.textHeight(text);
}

void ReportLayout::drawRule(int32_t y, int32_t width)
{
    const int32_t left = geometry().insideLeft;
    // The rule runs 5 units below the line's y, from the inside left edge across `width`.
    engine_.DrawLine(left, saturated(int64_t(y) + 5), saturated(int64_t(left) + width), saturated(int64_t(y) + 5));
}

// ---- Page style, sections, measures ------------------------------------------------------

void ReportLayout::SetReportPageStyle()
{
    DrawingRecord& s = engine_.state();
    s.nForeColor = 0;
    s.bFontBold = s.bFontItalic = s.bFontUnderline = s.bFontStrikeThru = false;
    // A fixed-pitch font, so widths measured on strings of 'W' follow column widths in characters.
    s.sFontName = QStringLiteral("Courier New");
    s.nDrawStyle = 0;
    s.nDrawWidth = 20;
    PageGeometry& g = engine_.geometry();
    g.marginLeft = g.marginRight = g.marginTop = g.marginBottom = 720;
    // SetInside recomputes the inside area from the new margins, which every later geometry read
    // uses.
    engine_.SetInside();
}

int32_t ReportLayout::pitch(const ReportColumn& c) const
{
    // E.g. width 8 with column space 1 measures 10 W characters: the cell and the gap after it.
    return textWidth(QString(qsizetype(std::max<int64_t>(0, int64_t(c.nWidth) + 2 * int64_t(space_))), u'W'));
}

int32_t ReportLayout::ruleWidth(const ReportColumn& c) const
{
    const int64_t format = c.sFormat.size();
    // Width 10, format of 8, space 1 gives 12 letters; width 8 with a format of 8 gives 11.
    const int64_t letters = format >= c.nWidth ? format + 2 * int64_t(space_) + 1 : int64_t(c.nWidth) + 2 * int64_t(space_);
    return textWidth(QString(qsizetype(std::max<int64_t>(0, letters)), u'W'));
}

void ReportLayout::ComputeColumnSections()
{
    const PageGeometry& g = geometry();
    int32_t sections = 1;
    int64_t x = g.insideLeft;
    bool sectionHasColumn = false;
    // Hidden columns take no space. With insideLeft 0, insideRight 10000 and pitches of 4000, x
    // reaches 4000 and 8000 in section 1; the third column reaches 12000, opens section 2 and
    // restarts x at 4000.
    for (ReportColumn& c : report_.colColumns) {
        if (!c.bVisible) {
            c.nSection = 0;
            continue;
        }
        const int32_t p = pitch(c);
        x += p;
        // The first column never opens a section: a section 1 without columns would print pages
        // of empty lines.
        if (x >= g.insideRight && sectionHasColumn) {
            ++sections;
            x = int64_t(g.insideLeft) + p;
        }
        c.nSection = sections;
        sectionHasColumn = true;
    }
    // Read by the headers, the body and the rule widths as the number of sections.
    report_.nSectionCount = sections;
}

// ---- Texts -------------------------------------------------------------------------------

QString ReportLayout::aligned(const ReportColumn& c, const QString& v) const
{
    switch (c.nAlign) {
    case prRight:
        return ReportText::AlignRight(v, c.nWidth);
    case prCenter: {
        // Width plus text length, halved and rounded to nearest (ties to even by default): width
        // 10 and "abc" give 6.5, so 6; the text is right-aligned in 6 and then fitted left to 10.
        const int64_t m = static_cast<int64_t>(std::nearbyint((double(c.nWidth) + double(v.size())) / 2.0));
        return ReportText::FitLeft(ReportText::AlignRight(v, m), c.nWidth);
    }
    default:
        return ReportText::FitLeft(v, c.nWidth);
    }
}

void ReportLayout::appendCell(QString& line, const ReportColumn& c, const QString& value) const
{
    const size_t n = size_t(c.nColumn - 1);
    const QString& format = formats_[n];  // "" when formatting again would change nothing
    // Each distinct value is formatted once per column; a value that reads as neither number nor
    // date prints as stored.
    const QString v = format.isEmpty() ? value : memos_[n].get(value, [&format](const QString& text) {
        return ValueFormat::tryFormatNumberOrDate(text, format).value_or(text);
    });
    switch (c.nAlign) {
    case prRight:
        // Right and left alignment append in place; centring builds its text through aligned.
        ReportText::appendAlignRight(line, v, c.nWidth);
        break;
    case prCenter:
        line += aligned(c, v);
        break;
    default:
        ReportText::appendFitLeft(line, v, c.nWidth);
        break;
    }
}

QString ReportLayout::cell(const ReportColumn& c, const QString& value) const
{
    QString out;
    appendCell(out, c, value);
    return out;
}

QString ReportLayout::columnName(const ReportColumn& c)
{
    switch (c.nAlign) {
    case prRight:
        return ReportText::AlignRight(c.sHeader, c.nWidth);
    case prCenter:
        return ReportText::AlignRight(
            c.sHeader, static_cast<int64_t>(std::nearbyint((double(c.nWidth) + double(c.sHeader.size())) / 2.0)));
    default:
        // Left-aligned names print whole, not cut to the column width.
        return c.sHeader;
    }
}

QString ReportLayout::rowLine(const ReportRow& row, int32_t s) const
{
    const QString gap = ReportText::Blanks(2 * int64_t(space_));
    QString line;
    line.reserve(lineLength_);
    for (const ReportColumn& c : report_.colColumns) {
        // Skips other sections' columns and columns the row has no value for, so a short row
        // prints a shorter line; each cell is followed by 2 × column space blanks.
        if (c.nSection != s || !row.hasValue(c.nColumn))
            continue;
        appendCell(line, c, row.colData.at(c.nColumn - 1));
        line += gap;
    }
    return line;
}

QString ReportLayout::resultCell(const ReportColumn& c, const ReportCalculation& calc, const ReportCalculation* result) const
{
    // No result prints blanks; a count's result is reformatted with "0" where it reads as a
    // number.
    QString s = result ? result->sCalculation : QString();
    if (calc.nCalculationType == prCount)
        s = ValueFormat::tryFormat(s, QStringLiteral("0")).value_or(s);
    return aligned(c, s);
}

QString ReportLayout::groupLine(const Line& line, int32_t s) const
{
    const QString gap = ReportText::Blanks(2 * int64_t(space_));
    const size_t calculations = report_.colCalculations.size();
    QString out;
    size_t done = 0;
    int32_t next = 1;
    // Walks the columns in number order, stopping only at those whose calculation's group ended on
    // this line. With columns 1 to 4 in section 1 and one calculation on column 3, the line is
    // blanks for columns 1 and 2, then the result, each with its gap; column 4 is left off.
    for (int32_t k = 1; k <= report_.columnCount(); ++k) {
        const int32_t ci = calcOfColumn_[size_t(k - 1)];
        if (ci < 0 || line.ended[size_t(ci)] < 0)
            continue;
        // Blank cells up to the calculated column, its result, in the columns of section s.
        for (int32_t n = next; n <= k; ++n) {
            const ReportColumn& c = report_.colColumns[size_t(n - 1)];
            if (c.nSection != s)
                continue;  // another section, or not visible
            if (n == k) {
                const ReportCalculation& calc = report_.colCalculations[size_t(ci)];
                // line.ended holds the index of the group that ended for this calculation.
                out += resultCell(c, calc, results_.result(size_t(ci), size_t(line.ended[size_t(ci)])));
                ++done;
            } else {
                out += ReportText::Blanks(c.nWidth);
            }
            out += gap;
            // Stops once every calculation has been placed in this section.
            if (done == calculations)
                return out;
        }
        next = k + 1;
    }
    return out;
}

QString ReportLayout::lineText(const Line& line, int32_t s) const
{
    switch (line.kind) {
    case Line::Row:
        return rowLine(report_.colRows[line.row], s);
    case Line::Groups:
        return groupLine(line, s);
    case Line::Empty:
        break;
    }
    return QString();
}

int32_t ReportLayout::dataRuleWidth(int32_t s) const
{
    // After PrintReportBody fills the cache, sections 1 and up come from it; index 0 is not
    // cached.
    if (s >= 1 && size_t(s) < dataRuleWidths_.size())
        return dataRuleWidths_[size_t(s)];
    // With group results, columns the first row has no value for are left out.
    const size_t limit = results_.empty() ? report_.colColumns.size() : size_t(report_.colRows.front().colData.size());
    int64_t width = 0;
    for (const ReportColumn& c : report_.colColumns)
        if (c.nSection == s && size_t(c.nColumn) <= limit)
            width += ruleWidth(c);
    return saturated(width);
}

int32_t ReportLayout::valueRuleWidth(const ReportRow* row, int32_t s) const
{
    int64_t width = 0;
    for (const ReportColumn& c : report_.colColumns)
        if (c.nSection == s && (!row || row->hasValue(c.nColumn)))
            width += ruleWidth(c);
    return saturated(width);
}

int32_t ReportLayout::lineWidth(const Line& line, int32_t s) const
{
    switch (line.kind) {
    case Line::Row:
        return dataRuleWidth(s);
    case Line::Groups:
        // A group line carries the row after it; the final one has row equal to the row count and
        // so gets no row.
        return valueRuleWidth(line.row < report_.colRows.size() ? &report_.colRows[line.row] : nullptr, s);
    case Line::Empty:
        break;
    }
    return 0;
}

// ---- Page header -------------------------------------------------------------------------

void ReportLayout::PrintPageHeader(int32_t s)
{
    const PageGeometry& g = geometry();
    DrawingRecord& st = engine_.state();
    // Every header starts at the top of the inside area, which the box also uses.
    st.nCurrentY = g.insideTop;
    const int32_t y0 = g.insideTop;

    const QString header = ReportText::Trim(report_.reportHeader);
    if (!header.isEmpty()) {
        // The header prints bold, italic and underlined; the styles are switched off again so the
        // date and body print plain.
        engine_.state().bFontItalic = engine_.state().bFontUnderline = true;
        setBold(true);
        engine_.state().nForeColor = 0;
        printAt(g.insideLeft, y0, header);
        engine_.state().bFontItalic = engine_.state().bFontUnderline = false;
        setBold(false);
    }
    if (report_.showDate) {
        const QString d = ValueConversion::toText(report_.reportDate);
        // Right-aligned: x is the inside right edge less the date's width.
        const int32_t x = saturated(int64_t(g.insideRight) - textWidth(d));
        setBold(true);
        printAt(x, y0, d);
        setBold(false);
    }
    // One line down only if something printed on the first line.
    if (!header.isEmpty() || report_.showDate)
        printEmptyLine();

    const QString title = ReportText::Trim(report_.reportTitle);
    if (!title.isEmpty()) {
        // Centred on half the inside right edge, by its width in the current size.
        const int32_t x = saturated(static_cast<int64_t>(
            std::nearbyint((double(g.insideRight) - double(textWidth(report_.reportTitle))) / 2.0)));
        setBold(true);
        // Saved and restored so only the title prints at 14.
        const float size = engine_.state().dFontSize;
        engine_.state().dFontSize = 14;
        printAt(x, engine_.state().nCurrentY, title);
        engine_.state().dFontSize = size;
        setBold(false);
        printEmptyLine();
    }

    if (report_.showPage) {
        // The page about to be filled is the engine's page plus one.
        const int32_t page = engine_.state().nPage + 1;
        QString t = TranslateText(QStringLiteral("Page@5")) + u' ' + QString::number(page);
        // With two or more sections the page text also names the section as s/count, e.g. 2/3.
        if (report_.nSectionCount >= 2)
            t += QStringLiteral(", ") + TranslateText(QStringLiteral("Section@75")) + u' ' + QString::number(s) + u'/'
                 + QString::number(report_.nSectionCount);
        const int32_t x = saturated(int64_t(g.insideRight) - textWidth(t));
        setBold(true);
        printAt(x, engine_.state().nCurrentY, t);
        setBold(false);
    }
    // yP is the page line's y, taken before the line is advanced past it.
    const int32_t yP = engine_.state().nCurrentY;
    if (report_.showPage)
        printEmptyLine();

    const int32_t yH = engine_.state().nCurrentY;
    setBold(true);
    int64_t x = g.insideLeft;
    for (const ReportColumn& c : report_.colColumns) {
        if (c.nSection != s)
            continue;
        // Names step by the same pitch as the cells below them, and only section s's columns
        // print.
        printAt(saturated(x), yH, columnName(c));
        x += pitch(c);
    }
    setBold(false);

    int32_t base = yH;
    if (report_.showColumnNameUnderLine)
        base = saturated(int64_t(yP) - textHeight(QStringLiteral("W")));
    if (report_.showBoxHeader) {
        // The box runs from insideTop to one text height plus kBodyGap below the base, and the
        // body starts at its bottom edge.
        const int32_t bottom = saturated(int64_t(base) + textHeight(QStringLiteral("W")) + kBodyGap);
        engine_.DrawLine(g.insideLeft, g.insideTop, g.insideRight, g.insideTop);
        engine_.DrawLine(g.insideLeft, bottom, g.insideRight, bottom);
        engine_.DrawLine(g.insideLeft, g.insideTop, g.insideLeft, bottom);
        engine_.DrawLine(g.insideRight, g.insideTop, g.insideRight, bottom);
        engine_.state().nCurrentY = bottom;
    } else {
        engine_.state().nCurrentY = base;
    }
}

// ---- Body --------------------------------------------------------------------------------

void ReportLayout::DrawColumnLines(int32_t top, int32_t s)
{
    if (!report_.verticalLines)
        return;
    // Lines reach 10 units below the current y: one at the left of each of the section's columns,
    // then one closing the last.
    const int32_t bottom = saturated(int64_t(engine_.state().nCurrentY) + 10);
    int64_t x = geometry().insideLeft;
    for (const ReportColumn& c : report_.colColumns) {
        if (c.nSection != s)
            continue;
        engine_.DrawLine(saturated(x), top, saturated(x), bottom);
        x += pitch(c);
    }
    if (x > 0)
        engine_.DrawLine(saturated(x), top, saturated(x), bottom);
}

void ReportLayout::printLine(Line line)
{
    const PageGeometry& g = geometry();
    const QString text = lineText(line, 1);
    if (line.kind == Line::Row)
        bookmarkGroups(line.row, y_);
    printAt(g.insideLeft, y_, text);
    if (report_.horizontalLines)
        if (const int32_t width = lineWidth(line, 1); width > 0)
            drawRule(y_, width);
    // The next line's y is where the engine left the current position.
    y_ = engine_.state().nCurrentY;
    const size_t row = line.row;
    // Kept so the other sections can print this page's lines again.
    page_.push_back(std::move(line));

    // The page has room for another line, or the rows are exhausted: the last row never
    // breaks a page.
    const int32_t h = textHeight(text);
    // E.g. insideBottom 15000 and h 200: lines keep coming on this page while y_ stays below
    // 14800.
    if (int64_t(y_) < int64_t(g.insideBottom) - h || row + 1 >= report_.colRows.size())
        return;

    // The page is full: section 1's column lines are drawn, then each other section gets a page
    // with its header and this page's lines, before section 1 continues on a new page.
    DrawColumnLines(yTop_, 1);
    for (int32_t s = 2; s <= report_.nSectionCount; ++s) {
        engine_.NewPage(0);
        PrintPageHeader(s);
        engine_.state().nCurrentY = saturated(int64_t(engine_.state().nCurrentY) + kBodyGap);
        printSectionPage(s);
    }
    engine_.NewPage(0);
    page_.clear();
    PrintPageHeader(1);
    // The next line goes h below the header, not kBodyGap.
    y_ = saturated(int64_t(engine_.state().nCurrentY) + h);
}

void ReportLayout::printGroupResultLine(size_t row)
{
    const std::vector<ReportCalculation>& calcs = report_.colCalculations;
    if (calcs.empty())
        return;
    // A row equal to the row count means after the last row; every group ends then.
    const bool final = row >= report_.colRows.size();
    Line groups;
    groups.kind = Line::Groups;
    groups.row = row;
    groups.ended.assign(calcs.size(), -1);
    bool ended = false;
    for (size_t i = 0; i < calcs.size(); ++i) {
        // With grouping values A, A, B, the row holding B ends group 0; after the last row group 1
        // ends too.
        if (final || report_.colRows[row].value(calcs[i].nColumnSort) != groupState_[i]) {
            groups.ended[i] = groupIndex_[i];
            ended = true;
        }
    }
    if (!ended)
        return;
    // Copied because printLine takes the line.
    const std::vector<int32_t> endedGroups = groups.ended;
    printLine(std::move(groups));
    Line empty;
    empty.kind = Line::Empty;
    empty.row = row;
    // A blank line separates the results from the rows that follow.
    printLine(std::move(empty));
    if (final)
        return;
    for (size_t i = 0; i < calcs.size(); ++i) {
        groupState_[i] = report_.colRows[row].value(calcs[i].nColumnSort);
        // Only calculations whose group ended move on to their next result index.
        if (endedGroups[i] >= 0)
            ++groupIndex_[i];
    }
}

void ReportLayout::printSectionPage(int32_t s)
{
    // Prints the recorded lines again from the current y down, with this section's texts and
    // rules.
    const int32_t top = engine_.state().nCurrentY;
    int32_t y = top;
    const int32_t left = geometry().insideLeft;
    for (const Line& line : page_) {
        printAt(left, y, lineText(line, s));
        if (report_.horizontalLines)
            if (const int32_t width = lineWidth(line, s); width > 0)
                drawRule(y, width);
        y = engine_.state().nCurrentY;
    }
    DrawColumnLines(saturated(int64_t(top) + 10), s);
    if (report_.horizontalLines)
        drawRule(y, dataRuleWidth(s));
}

void ReportLayout::PrintReportBody()
{
    const std::vector<ReportRow>& rows = report_.colRows;
    const std::vector<ReportCalculation>& calcs = report_.colCalculations;
    yTop_ = engine_.state().nCurrentY;
    y_ = yTop_;
    page_.clear();
    groupState_.clear();
    // Every group starts at index 0 with the first row's grouping value.
    groupIndex_.assign(calcs.size(), 0);
    for (const ReportCalculation& c : calcs)
        groupState_.push_back(rows.empty() ? QString() : rows.front().value(c.nColumnSort));
    dataRuleWidths_.clear();
    // Index s holds section s's rule width and index 0 stays unused; widths are worked out only
    // when there are rows.
    std::vector<int32_t> widths(size_t(std::max(report_.nSectionCount, 0)) + 1, 0);
    if (!rows.empty())
        for (int32_t s = 1; s <= report_.nSectionCount; ++s)
            widths[size_t(s)] = dataRuleWidth(s);
    dataRuleWidths_ = std::move(widths);
    // Room for the longest line of any section, so that building a line allocates once.
    int64_t longest = 0;
    for (int32_t s = 1; s <= report_.nSectionCount; ++s) {
        int64_t length = 0;
        for (const ReportColumn& c : report_.colColumns)
            if (c.nSection == s)
                length += std::max(0, c.nWidth) + 2 * std::max<int64_t>(0, space_);
        longest = std::max(longest, length);
    }
    // Capped at 1 << 20 characters.
    lineLength_ = qsizetype(std::min<int64_t>(longest, 1 << 20));

    // The wait window shows the page the layout has reached.
    ProgressReporter::Task progress(QStringLiteral("Please wait@34"));
    progress.setPage(int64_t(engine_.document().lastPage) + 1);
    for (size_t j = 0; j < rows.size(); ++j) {
        if (progress.cancelled())  // the host asked to stop: the pages laid out so far stay
            break;
        // The group line goes before the row that starts a new group.
        printGroupResultLine(j);
        Line line;
        line.kind = Line::Row;
        line.row = j;
        printLine(std::move(line));
        progress.setPage(int64_t(engine_.document().lastPage) + 1);
    }
    if (progress.cancelled())  // no totals over the rows left out
        return;
    // Ends every group after the last row, then draws section 1's column lines and closing rule.
    printGroupResultLine(rows.size());
    DrawColumnLines(saturated(int64_t(yTop_) + 10), 1);
    if (report_.horizontalLines)
        drawRule(y_, dataRuleWidth(1));

    // The last page of lines is printed again for each other section.
    for (int32_t s = 2; s <= report_.nSectionCount; ++s) {
        engine_.NewPage(0);
        PrintPageHeader(s);
        engine_.state().nCurrentY = saturated(int64_t(engine_.state().nCurrentY) + kBodyGap);
        printSectionPage(s);
    }
}

} // namespace quireline
