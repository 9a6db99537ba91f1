#include "dialogs/PrinterSettingsDialog.h"

#include "dialogs/TranslateForm.h"
#include "texts/Translation.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quireline {

namespace {
QString millimetres(double points) { return QString::number(points * 25.4 / 72.0, 'f', 1); }

QString sizeText(const PaperSize& size)
{
    return QStringLiteral("%1 x %2 mm; margins: left %3, top %4, right %5, bottom %6 mm")
        .arg(millimetres(size.widthPoints), millimetres(size.heightPoints), millimetres(size.leftPoints),
             millimetres(size.topPoints), millimetres(size.rightPoints), millimetres(size.bottomPoints));
}

QTreeWidgetItem* addRow(QTreeWidgetItem* parent, const QString& name, const QString& value, bool isDefault = false)
{
    auto* item = new QTreeWidgetItem(parent, {name, value});
    if (isDefault) {
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        item->setFont(1, bold);
    }
    return item;
}
} // namespace

PrinterSettingsDialog::PrinterSettingsDialog(const PrinterQueue& queue, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      tree_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("PrinterSettingsDialog"));
    setModal(true);

    tree_->setObjectName(QStringLiteral("treeSettings"));
    tree_->setColumnCount(2);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setLayoutDirection(Qt::LeftToRight);  // the queue's own texts
    QTreeWidgetItem* root = tree_->invisibleRootItem();
    addRow(root, QStringLiteral("Printer"), queue.name);
    addRow(root, QStringLiteral("Driver"), queue.makeAndModel);
    addRow(root, QStringLiteral("Device"), queue.deviceUri);
    QString state = queueStateText(queue.state);
    if (!queue.stateMessage.isEmpty())
        state += QStringLiteral(": ") + queue.stateMessage;
    if (!queue.acceptingJobs)
        state += QStringLiteral(" (not accepting jobs)");
    addRow(root, QStringLiteral("State"), state);
    const auto [dpiX, dpiY] = queue.resolution();
    addRow(root, QStringLiteral("Resolution"),
           dpiX == dpiY ? QStringLiteral("%1 dpi").arg(dpiX) : QStringLiteral("%1 x %2 dpi").arg(dpiX).arg(dpiY));

    auto* sizes = addRow(root, QStringLiteral("Paper sizes"), QString::number(queue.paper.sizes.size()));
    for (const PaperSize& size : queue.paper.sizes)
        addRow(sizes, size.name, sizeText(size), size.queueName == queue.paper.defaultSize);
    auto* sources = addRow(root, QStringLiteral("Paper sources"), QString::number(queue.paper.sources.size()));
    for (const PaperSource& source : queue.paper.sources)
        addRow(sources, source.name, source.queueName, source.queueName == queue.paper.defaultSource);
    if (!queue.paperError.isEmpty())
        addRow(root, QStringLiteral("Problem"), queue.paperError);
    tree_->expandAll();
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree_->setMinimumSize(600, 440);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Ok@45"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addWidget(buttons);
    TranslateForm(this);
    setWindowTitle(TranslateText(QStringLiteral("&Setup@74")).remove(QLatin1Char('&')) + QStringLiteral(" - ") + queue.name);
}

} // namespace quireline
