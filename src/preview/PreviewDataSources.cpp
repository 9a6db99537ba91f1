// Preview members that fill a report from a database or a grid and show it.
#include <quireline/Preview.h>

#include "common/BusyCursor.h"
#include "preview/Preview_p.h"
#include "reports/sources/ItemModelGrid.h"
#include "reports/sources/ReportDataSources.h"

#include <QSqlQueryModel>
#include <QTableView>
#include <QTableWidget>
#include <optional>

namespace quireline {

namespace {
// The busy pointer while a query is read, and the report shown as Report_PreviewReport does.
ReportDataSources::Hooks hooksFor(Preview& preview)
{
    // The cursor lives in a shared optional, so every copy of the hook switches the same cursor.
    // It stays up from busy(true) until busy(false) removes it.
    auto busy = std::make_shared<std::optional<BusyCursor>>();
    ReportDataSources::Hooks hooks;
    // Captures the preview by reference, so the hooks must not run after that Preview is gone.
    hooks.showReport = [&preview] { preview.Report_PreviewReport(); };
    hooks.busy = [busy](bool on) {
        if (on)
            busy->emplace();
        else
            busy->reset();
    };
    return hooks;
}
} // namespace

void Preview::ReportQuery(const QSqlDatabase& DB, const QString& Query)
{
    // Like the other data-source members, this fills nothing while the preview window is visible
    // or minimised.
    if (!d->visibleOrMinimized())
        ReportDataSources::ReportQuery(d->component.report(), DB, Query, hooksFor(*this));
}

void Preview::ReportADOQuery(const QString& ConnectionString, const QString& Query)
{
    if (!d->visibleOrMinimized())
        ReportDataSources::ReportADOQuery(d->component.report(), ConnectionString, Query, hooksFor(*this));
}

void Preview::ReportADORecordset(QSqlQuery& Record)
{
    if (!d->visibleOrMinimized())
        ReportDataSources::ReportADORecordset(d->component.report(), Record, hooksFor(*this));
}

void Preview::GridPreview(QAbstractItemModel& Grid)
{
    if (d->visibleOrMinimized())
        return;
    ItemModelGrid grid(Grid);
    ReportDataSources::GridPreview(d->component.report(), grid, hooksFor(*this));
}

void Preview::GridPreview(QTableWidget& Grid)
{
    // The visibility check is made by the model overload that this calls.
    GridPreview(*Grid.model());
}

void Preview::DBGridPreview(QSqlQueryModel& Grid)
{
    if (!d->visibleOrMinimized())
        ReportDataSources::DBGridPreview(d->component.report(), Grid, hooksFor(*this));
}

void Preview::DBGridPreview(QTableView& Grid)
{
    // qobject_cast gives null for a view over any other model, and that case is reported as error
    // 13, a type mismatch.
    auto* model = qobject_cast<QSqlQueryModel*>(Grid.model());
    if (!model)
        throw AutomationError(13, QStringLiteral("Print Preview"),
                              QStringLiteral("Print Preview error in DBGridPreview Type mismatch: the view shows no query model"));
    DBGridPreview(*model);
}

void Preview::MSFlexGridPreview(QAbstractItemModel& Grid)
{
    if (d->visibleOrMinimized())
        return;
    // The grid is read with its header row hidden, whereas GridPreview builds its ItemModelGrid
    // without that argument.
    ItemModelGrid grid(Grid, ItemModelGrid::HeaderRow::Hidden);
    ReportDataSources::MSFlexGridPreview(d->component.report(), grid, hooksFor(*this));
}

void Preview::MSFlexGridPreview(QTableWidget& Grid)
{
    MSFlexGridPreview(*Grid.model());
}

} // namespace quireline
