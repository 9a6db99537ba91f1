#pragma once
#include "reports/GroupResults.h"
#include "reports/ReportDefinition.h"
#include "reports/TextMemo.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace quireline {

class DocumentEngine;
struct PageGeometry;

/// Lays a sorted report out on the document as ordinary text and line records.
///
/// Every row is one text line in a font of fixed advance width, each cell padded to its
/// column's width. Columns that do not fit between the margins form further column sections,
/// each printed on pages of its own: a page of section 1, then a page of each further section
/// holding the same lines in that section's columns, then the next page of section 1.
/// Group-result lines are printed where a calculation's group ends, with each result under
/// the column it calculates.
class ReportLayout {
public:
    /// Twips between the header block and the first line of a run.
    static constexpr int32_t kBodyGap = 250;

    ReportLayout(ReportDefinition& report, const GroupResults& results, DocumentEngine& engine);

    /// Report font ("Courier New", the current size, no styles, black), a solid pen 20 twips
    /// wide and margins of 720 twips on every side.
    void SetReportPageStyle();
    /// Numbers the column sections: runs of visible columns whose pitches fit between the
    /// margins. A column wider than the page forms a section of its own.
    void ComputeColumnSections();
    /// Header block and column names of a page of section s; CurrentY is left below them.
    void PrintPageHeader(int32_t s);
    /// The rows from the current position on, page after page, section after section.
    void PrintReportBody();

    // ---- Texts of a line (also used by tests) ---------------------------------------------
    /// The line of row `row` in section s.
    QString rowLine(const ReportRow& row, int32_t s) const;
    /// A value in its column: formatted with the column's format and aligned in its width.
    QString cell(const ReportColumn& c, const QString& value) const;
    /// The caption of a column as the column-name row prints it.
    static QString columnName(const ReportColumn& c);
    /// Room of a column in twips (its width plus the spacing, in letters "W").
    int32_t pitch(const ReportColumn& c) const;
    /// Length of the rules under a column.
    int32_t ruleWidth(const ReportColumn& c) const;

private:
    /// One line of a page of section 1, kept so that further sections print the same lines.
    struct Line {
        enum Kind { Row, Groups, Empty } kind = Row;
        size_t row = 0;               ///< the row, or the row the groups ended before (rowCount: end)
        std::vector<int32_t> ended;   ///< Groups: per calculation the group that ended, or -1
    };

    const PageGeometry& geometry() const;
    void printAt(int32_t x, int32_t y, const QString& text);
    void printEmptyLine();
    void setBold(bool on);
    int32_t textWidth(const QString& text) const;
    int32_t textHeight(const QString& text) const;

    QString aligned(const ReportColumn& c, const QString& value) const;
    /// cell() added to the end of a line.
    void appendCell(QString& line, const ReportColumn& c, const QString& value) const;
    QString groupLine(const Line& line, int32_t s) const;
    QString resultCell(const ReportColumn& c, const ReportCalculation& calc, const ReportCalculation* result) const;
    QString lineText(const Line& line, int32_t s) const;
    int32_t lineWidth(const Line& line, int32_t s) const;
    /// The rule width of a run's data lines in section s.
    int32_t dataRuleWidth(int32_t s) const;
    /// Rule width of the visible columns of section s that the row has values for (all of
    /// them at the end of the report).
    int32_t valueRuleWidth(const ReportRow* row, int32_t s) const;

    /// Prints a line of section 1 at the running position; starts the further sections' pages
    /// and the next page of section 1 when the page is full.
    void printLine(Line line);
    /// A group-result line and its empty line before row `row` (rowCount: the end), when a group ends.
    void printGroupResultLine(size_t row);
    /// The lines of the last page of section 1, in the columns of section s, on a page of its own.
    void printSectionPage(int32_t s);
    void DrawColumnLines(int32_t top, int32_t s);
    /// With ReportBookmarks, an outline entry at `y` for every group row `row` starts, nested
    /// in the order of the grouping columns (ReportLayoutBookmarks.cpp).
    void bookmarkGroups(size_t row, int32_t y);
    void drawRule(int32_t y, int32_t width);

    ReportDefinition& report_;
    const GroupResults& results_;
    DocumentEngine& engine_;
    int32_t space_ = 1;                 ///< ReportColumnSpace
    std::vector<QString> formats_;      ///< each column's format applied again to its values, or ""
    mutable std::vector<TextMemo> memos_; ///< each column's formatted values
    std::vector<int32_t> calcOfColumn_; ///< per column the index of its calculation, or -1

    // Running state of the body.
    int32_t y_ = 0;
    int32_t yTop_ = 0;
    std::vector<Line> page_;            ///< lines of the current page of section 1
    std::vector<QString> groupState_;   ///< per calculation the grouping value of its group
    std::vector<int32_t> groupIndex_;   ///< per calculation the index of its current group
    std::vector<int32_t> dataRuleWidths_; ///< per section the rule width of data lines
    qsizetype lineLength_ = 0;          ///< characters of the longest data line
};

} // namespace quireline
