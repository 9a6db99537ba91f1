/*
 * Builds the printer settings dialog. It shows a read-only tree of what the print queue reports
 * and, when the queue offers options, a scrolling frame with one combo box per option. The
 * constructor fills the tree, adds the buttons and translates the form, and only then inserts the
 * option frame, so the queue's own texts are never translated. optionLists_ matches options_ index
 * for index. optionList looks a list up by keyword, and chosenOptions reads the selections back.
 */
#include "dialogs/PrinterSettingsDialog.h"

#include "dialogs/TranslateForm.h"
#include "texts/Translation.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quireline {

namespace {
// Points are 1/72 inch and an inch is 25.4 mm, so 595 points gives 595 × 25.4 / 72 = 209.9, shown
// with one decimal.
QString millimetres(double points) { return QString::number(points * 25.4 / 72.0, 'f', 1); }

QString sizeText(const PaperSize& size)
{
    return QStringLiteral("%1 x %2 mm; margins: left %3, top %4, right %5, bottom %6 mm")
        .arg(millimetres(size.widthPoints), millimetres(size.heightPoints), millimetres(size.leftPoints),
             millimetres(size.topPoints), millimetres(size.rightPoints), millimetres(size.bottomPoints));
}

// Adds a two-column row under `parent`. A queue default gets a bold font in both columns.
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

// The first job option whose name matches the keyword wins. With no match, the queue's default
// choice is used.
QString chosenValue(const JobOptions& current, const QueueOption& option)
{
    for (const JobOption& chosen : current)
        if (chosen.name == option.keyword)
            return chosen.value;
    return option.defaultChoice;
}
} // namespace

// The custom hint with only title and close hints leaves the window a title bar and a close
// button. options_ is copied here, before the body runs, because fillTree reads it.
PrinterSettingsDialog::PrinterSettingsDialog(const PrinterQueue& queue, const JobOptions& current, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      options_(queue.options),
      tree_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("PrinterSettingsDialog"));
    setModal(true);
    fillTree(queue);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Ok@45"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Cancel@46"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addWidget(buttons);
    // Translation runs over the buttons and the tree's fixed labels before any queue text reaches
    // the layout.
    TranslateForm(this);
    // The queue's texts are not interface texts: they come after the translation.
    if (!options_.isEmpty())
        layout->insertWidget(1, buildOptionLists(current), 1);
    // The translated Setup text loses its '&' mnemonic markers, then gets " - " and the queue's
    // name.
    setWindowTitle(TranslateText(QStringLiteral("&Setup@74")).remove(QLatin1Char('&')) + QStringLiteral(" - ") + queue.name);
}

void PrinterSettingsDialog::fillTree(const PrinterQueue& queue)
{
    tree_->setObjectName(QStringLiteral("treeSettings"));
    tree_->setColumnCount(2);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setLayoutDirection(Qt::LeftToRight);  // the queue's own texts
    QTreeWidgetItem* root = tree_->invisibleRootItem();
    addRow(root, QStringLiteral("Printer"), queue.name);
    addRow(root, QStringLiteral("Driver"), queue.makeAndModel);
    addRow(root, QStringLiteral("Device"), queue.deviceUri);
    // The state is composed from the state text, then ": " and the queue's message if there is
    // one, then " (not accepting jobs)" when the queue refuses jobs.
    QString state = queueStateText(queue.state);
    if (!queue.stateMessage.isEmpty())
        state += QStringLiteral(": ") + queue.stateMessage;
    if (!queue.acceptingJobs)
        state += QStringLiteral(" (not accepting jobs)");
    addRow(root, QStringLiteral("State"), state);
    // Equal resolutions show once, 600 and 600 as "600 dpi". Unequal ones show both, as "600 x
    // 1200 dpi".
    const auto [dpiX, dpiY] = queue.resolution();
    addRow(root, QStringLiteral("Resolution"),
           dpiX == dpiY ? QStringLiteral("%1 dpi").arg(dpiX) : QStringLiteral("%1 x %2 dpi").arg(dpiX).arg(dpiY));

    // The parent rows show counts. A child is bold when its queue name equals the queue's default
    // size or source.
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
    // Without an option frame the tree takes the extra height: 440 instead of 240.
    tree_->setMinimumSize(600, options_.isEmpty() ? 440 : 240);
}

// One list per option in a frame that scrolls: a printer may offer dozens.
QWidget* PrinterSettingsDialog::buildOptionLists(const JobOptions& current)
{
    auto* frame = new QGroupBox(QStringLiteral("Options"), this);
    frame->setObjectName(QStringLiteral("frameOptions"));
    frame->setLayoutDirection(Qt::LeftToRight);  // the queue's own texts
    // The inner widget has no parent until setWidget gives it to the scroll area.
    auto* lists = new QWidget;
    auto* form = new QFormLayout(lists);
    for (const QueueOption& option : options_) {
        auto* list = new QComboBox(lists);
        list->setObjectName(QStringLiteral("cbOption_") + option.keyword);
        for (const OptionChoice& choice : option.choices) {
            // Each item shows the choice's text and stores its keyword as data, which findData and
            // chosenOptions read.
            list->addItem(choice.text, choice.keyword);
            if (choice.keyword == option.defaultChoice) {
                QFont bold = list->font();
                bold.setBold(true);
                list->setItemData(list->count() - 1, bold, Qt::FontRole);
            }
        }
        // A choice the queue does not know selects nothing, so nothing is sent for it.
        list->setCurrentIndex(list->findData(chosenValue(current, option)));
        form->addRow(option.text, list);
        // Appending in the order of options_ keeps the two lists aligned by index.
        optionLists_ << list;
    }
    auto* scroll = new QScrollArea(frame);
    scroll->setWidget(lists);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area asks for its contents' height, but never more than 200 pixels.
    scroll->setMinimumHeight(std::min<int>(lists->sizeHint().height(), 200));
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(scroll);
    return frame;
}

QComboBox* PrinterSettingsDialog::optionList(const QString& keyword) const
{
    // Linear search by keyword. The first option with that keyword is returned.
    for (qsizetype i = 0; i < options_.size(); ++i)
        if (options_[i].keyword == keyword)
            return optionLists_[i];
    return nullptr;
}

JobOptions PrinterSettingsDialog::chosenOptions() const
{
    JobOptions chosen;
    for (qsizetype i = 0; i < options_.size(); ++i) {
        // A list with nothing selected yields an invalid variant and so an empty string, which is
        // skipped. A default choice is skipped too, so only deviations are returned.
        const QString value = optionLists_[i]->currentData().toString();
        if (!value.isEmpty() && value != options_[i].defaultChoice)
            chosen << JobOption{options_[i].keyword, value};
    }
    return chosen;
}

} // namespace quireline
