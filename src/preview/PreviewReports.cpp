// Preview members that define and show tabular reports.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportBuilder.h"

#include <QDateTime>

namespace quireline {

namespace {
// Every report call below builds up this one shared definition on the component, which EndReport
// then turns into pages.
ReportDefinition& reportOf(PreviewPrivate& d)
{
    return d.component.report();
}
} // namespace

void Preview::ReportAddColumn(const QString& Header, const QString& Format, int32_t ColType, bool Visible, int32_t Align)
{
    if (d->visibleOrMinimized())
        return;
    reportOf(*d).AddColumnDefinition(Header, Format, ColType, Visible, Align);
}

void Preview::ReportAddData(const QVariantList& vData)
{
    if (d->visibleOrMinimized())
        return;
    try {
        // The error is thrown again with this method's name as its source, keeping the number and
        // description of the original.
        reportOf(*d).AddDataArray(vData);
    } catch (const AutomationError& e) {
        throw AutomationError(e.number(), QStringLiteral("Preview.ReportAddData"), e.description());
    }
}

void Preview::ReportAddSort(int32_t Column, int32_t Sort)
{
    if (d->visibleOrMinimized())
        return;
    // A column the definition refuses raises error 5, and the sort direction is applied only after
    // the column is accepted.
    if (!reportOf(*d).AddSortColumn(Column))
        throw AutomationError(5, QStringLiteral("Preview.ReportAddSort"));
    ReportOrderSort(Sort);
}

void Preview::ReportOrderSort(int32_t Sort)
{
    if (d->visibleOrMinimized())
        return;
    // Any other Sort value is ignored, leaving the direction that was set before.
    if (Sort == prAscending || Sort == prDescending)
        reportOf(*d).SetSortDirection(Sort == prAscending);
}

void Preview::ReportAddCalculation(int32_t Column, int32_t ColumnSort, int32_t CalculationType)
{
    if (d->visibleOrMinimized())
        return;
    reportOf(*d).AddCalculationDefinition(Column, ColumnSort, CalculationType);
}

void Preview::EndReport(int32_t Output, int32_t PaperBin)
{
    Q_UNUSED(PaperBin);  // a report always ends with the automatic bin
    // A nonzero Output replaces the stored one; if the stored output is still 0, the screen is
    // used. For example, Output 0 with nothing stored before gives prOTScreen.
    if (Output != 0)
        setOutput(Output);
    if (d->output == 0)
        setOutput(prOTScreen);
    ComponentState& c = d->component;
    // This check comes after the output is set, so the output changes even when the window is
    // showing and no report is built.
    if (c.windowVisibleOrMinimized())
        return;
    ReportDefinition& report = reportOf(*d);
    // These two flags are kept on the private object by their setters, so they are copied into the
    // definition just before building.
    report.showBoxHeader = d->showBoxHeader;
    report.showColumnNameUnderLine = d->showColumnNameUnderLine;
    try {
        // The builder is handed a callback that ends the document with the chosen output and the
        // automatic bin.
        ReportBuilder::PreviewReport(report, d->engine(), [&] { d->endDocument(*this, d->outputRequest(d->output, prBNAuto)); });
    } catch (const AutomationError& e) {
        // Errors from building or ending the document are thrown again under one source, with the
        // description prefixed.
        throw AutomationError(e.number(), QStringLiteral("ReportPreviewReport"),
                              QStringLiteral("Print Preview error ") + e.description());
    }
}

// ---- Report properties ------------------------------------------------------------------

QString Preview::ReportHeader() const { return d->component.report().reportHeader; }
// The report setters check only visible(), not visibleOrMinimized() as the other members here do,
// so they still take effect while the window is minimized.
void Preview::setReportHeader(const QString& value)
{
    if (!d->visible())
        reportOf(*d).reportHeader = value;
}
QString Preview::ReportTitle() const { return d->component.report().reportTitle; }
void Preview::setReportTitle(const QString& value)
{
    if (!d->visible())
        reportOf(*d).reportTitle = value;
}
bool Preview::ShowDate() const { return d->component.report().showDate; }
void Preview::setShowDate(bool value)
{
    if (!d->visible())
        reportOf(*d).showDate = value;
}
bool Preview::ShowPage() const { return d->component.report().showPage; }
void Preview::setShowPage(bool value)
{
    if (!d->visible())
        reportOf(*d).showPage = value;
}
QDateTime Preview::ReportDate() const { return d->component.report().reportDate; }
void Preview::setReportDate(const QDateTime& value)
{
    // A date that holds no value is ignored: the header always has a date to print.
    if (!d->visible() && value.isValid())
        reportOf(*d).reportDate = value;
}
bool Preview::ReportVerticalLines() const { return d->component.report().verticalLines; }
void Preview::setReportVerticalLines(bool value)
{
    if (!d->visible())
        reportOf(*d).verticalLines = value;
}
bool Preview::ReportHorizontalLines() const { return d->component.report().horizontalLines; }
void Preview::setReportHorizontalLines(bool value)
{
    if (!d->visible())
        reportOf(*d).horizontalLines = value;
}
// The column space is stored as given; no range is checked here.
int32_t Preview::ReportColumnSpace() const { return d->component.report().columnSpace; }
void Preview::setReportColumnSpace(int32_t value)
{
    if (!d->visible())
        reportOf(*d).columnSpace = value;
}
bool Preview::ShowBoxHeader() const { return d->showBoxHeader; }
void Preview::setShowBoxHeader(bool value)
{
    if (!d->visible())
        d->showBoxHeader = value;
}
bool Preview::ShowColumnNameUnderLine() const { return d->showColumnNameUnderLine; }
void Preview::setShowColumnNameUnderLine(bool value)
{
    if (!d->visible())
        d->showColumnNameUnderLine = value;
}

} // namespace quireline
