#pragma once
#include "common/ProgressReporter.h"

#include <QDialog>

class QLabel;

namespace quireline {

/// The please-wait window: what a long operation does and the page it has reached, shown
/// without blocking while the operation runs. Escape asks the operation to stop.
class WaitWindow : public QDialog {
    Q_OBJECT
public:
    explicit WaitWindow(QWidget* owner = nullptr);

    /// From now on, every long operation of this thread shows a wait window (once per thread;
    /// needs a QApplication).
    static void followLongOperations();
    /// The wait window shown now, or nullptr.
    static WaitWindow* current();

    /// The operation's tagged text and page, in the current language.
    void showProgress(const ProgressEvent& event);
    QString message() const;
    QString pageText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* message_;
    QLabel* page_;
};

} // namespace quireline
