#pragma once
#include "printing/PrinterQueue.h"

#include <QDialog>

class QTreeWidget;

namespace quireline {

/// The printer's own settings as its print queue offers them: the driver, the device, the
/// state, the resolution, and each paper size (with its printable margins) and paper source,
/// the queue's defaults marked. Opened by the print setup dialog's Setup button; it shows the
/// queue as read when the printer was chosen.
class PrinterSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSettingsDialog(const PrinterQueue& queue, QWidget* parent = nullptr);

    QTreeWidget* settingsTree() const { return tree_; }

private:
    QTreeWidget* tree_;
};

} // namespace quireline
