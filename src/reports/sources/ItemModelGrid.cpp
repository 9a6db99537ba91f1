/*
 * Presents an item model as a grid of rows and columns, with the model's horizontal header
 * optionally forming an extra row 0 before the model's top-level rows. The constructor decides
 * once whether that header row exists, and Rows, FixedRows and Text all shift by it. Callers
 * position the current cell with setRow and setCol and then read Text; fetchAll should run first
 * so that Rows counts a lazy model's full contents.
 */
#include "reports/sources/ItemModelGrid.h"

#include "reports/sources/ReportCellText.h"

#include <QAbstractItemModel>
#include <algorithm>

namespace quireline {

namespace {

// What QAbstractItemModel::headerData gives a model that sets no labels.
bool isDefaultNumbering(const QVariant& header, int section)
{
    const int type = header.metaType().id();
    // Section 0 holding the integer 1 is default numbering; a string "1" is not, since only an Int
    // counts.
    return type == QMetaType::Int && header.toInt() == section + 1;
}

} // namespace

ItemModelGrid::ItemModelGrid(QAbstractItemModel& model, HeaderRow header, int fixedModelRows)
    : model_(model), fixedModelRows_(std::max(0, fixedModelRows))
{
    // FromModel asks the model once here; a later change of the model's headers does not change
    // headerRow_.
    headerRow_ = header == HeaderRow::Shown || (header == HeaderRow::FromModel && modelHasHeader(model));
}

void ItemModelGrid::fetchAll()
{
    fetchAll(model_);
}

void ItemModelGrid::fetchAll(QAbstractItemModel& model)
{
    const QModelIndex root;
    while (model.canFetchMore(root)) {
        const int before = model.rowCount(root);
        model.fetchMore(root);
        if (model.rowCount(root) <= before)
            break;  // a model that promises more and gives nothing would never end
    }
}

int ItemModelGrid::Rows() const
{
    return model_.rowCount() + (headerRow_ ? 1 : 0);
}

int ItemModelGrid::Cols() const
{
    return model_.columnCount();
}

int ItemModelGrid::FixedRows() const
{
    return (headerRow_ ? 1 : 0) + fixedModelRows_;
}

QString ItemModelGrid::Text() const
{
    if (col_ < 0 || col_ >= Cols() || row_ < 0 || row_ >= Rows())
        return QString();
    if (headerRow_ && row_ == 0)
        return headerText(model_, col_);
    // With a header row, grid row 3 is model row 2.
    const int modelRow = row_ - (headerRow_ ? 1 : 0);
    return ReportCellText::of(model_.data(model_.index(modelRow, col_), Qt::DisplayRole));
}

bool ItemModelGrid::modelHasHeader(const QAbstractItemModel& model)
{
    for (int section = 0; section < model.columnCount(); ++section) {
        const QVariant header = model.headerData(section, Qt::Horizontal, Qt::DisplayRole);
        if (header.isValid() && !isDefaultNumbering(header, section))
            return true;
    }
    return false;
}

QString ItemModelGrid::headerText(const QAbstractItemModel& model, int section)
{
    const QVariant header = model.headerData(section, Qt::Horizontal, Qt::DisplayRole);
    return isDefaultNumbering(header, section) ? QString() : ReportCellText::of(header);
}

} // namespace quireline
