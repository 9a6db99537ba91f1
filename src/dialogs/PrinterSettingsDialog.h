#pragma once
#include "printing/JobOption.h"
#include "printing/PrinterQueue.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QTreeWidget;

namespace quireline {

/// The printer's own settings as its print queue offers them. Read-only: the driver, the device,
/// the state, the resolution, and each paper size (with its printable margins) and paper source,
/// the queue's defaults marked (the print setup dialog's own lists choose paper size and source).
/// To choose: each other option of the queue (two-sided printing, resolution, media type ...) as
/// a list of its choices, the queue's default marked and the choice of the job selected. Opened
/// by the print setup dialog's Setup button; it shows the queue as read when the printer was
/// chosen. Ok keeps the choices (chosenOptions), Cancel leaves them.
class PrinterSettingsDialog : public QDialog {
    Q_OBJECT
public:
    /// `current`: the options chosen for the job so far; the queue's defaults for the others.
    PrinterSettingsDialog(const PrinterQueue& queue, const JobOptions& current, QWidget* parent = nullptr);

    QTreeWidget* settingsTree() const { return tree_; }
    /// The list of one option's choices (its keyword, as the queue spells it); nullptr when the
    /// queue offers no such option.
    QComboBox* optionList(const QString& keyword) const;
    /// The choices that differ from the queue's defaults, in the queue's order of its options.
    JobOptions chosenOptions() const;

private:
    void fillTree(const PrinterQueue& queue);
    QWidget* buildOptionLists(const JobOptions& current);

    QList<QueueOption> options_;
    QTreeWidget* tree_;
    QList<QComboBox*> optionLists_;  // one per option, in the same order
};

} // namespace quireline
