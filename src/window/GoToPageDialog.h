#pragma once
#include <QDialog>
#include <cstdint>

class QLineEdit;

namespace quireline {

/// The go-to-page dialog of the preview window: the page number to show, out of the pages of
/// the document. OK with a number that is no page, or the page shown, keeps the page.
class GoToPageDialog : public QDialog {
    Q_OBJECT
public:
    /// Pages from 0; the box offers the current page's number.
    GoToPageDialog(int32_t currentPage, int32_t lastPage, QWidget* parent = nullptr);

    /// The page to show after OK (from 0): the page typed when it exists, else the current one.
    int32_t page() const { return page_; }
    QLineEdit* pageBox() const { return box_; }

public slots:
    void accept() override;

private:
    QLineEdit* box_;
    int32_t current_;
    int32_t last_;
    int32_t page_;
};

} // namespace quireline
