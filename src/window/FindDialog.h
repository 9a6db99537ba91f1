#pragma once
#include "window/DocumentSearch.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace quireline {

/// The find dialog of the preview window: the text to find with its history, the scope (from
/// the current page on, or all pages), whole words and case. The window keeps it between
/// searches (hidden) and closes it with itself.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);

    /// What to search for, as the dialog's fields say.
    DocumentSearch::Request request() const;
    bool allPages() const;
    /// Selects the scope "Current Page" (F3 searches again from the current page on).
    void selectCurrentPage();
    /// Whether a text was ever searched with the dialog.
    bool hasSearched() const { return searched_; }
    QComboBox* searchList() const { return list_; }

public slots:
    /// Find Next: keeps the text in the history (unless an entry begins with it), asks for the
    /// search and hides the dialog.
    void findNext();

signals:
    void searchRequested(const QString& text);

private:
    QComboBox* list_;
    QRadioButton* currentPage_;
    QRadioButton* allPages_;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QPushButton* findNext_;
    bool searched_ = false;
};

} // namespace quireline
