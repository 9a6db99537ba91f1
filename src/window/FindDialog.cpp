/*
 * Builds the modal find dialog and turns its Find Next click into a search request. The user types
 * or picks the text in an editable combo box whose entries form the history, chooses the scope
 * with two radio buttons and sets the whole-word and case check boxes. Find Next stays disabled
 * until the text is edited or an entry is picked. findNext() adds new text to the history, marks
 * the dialog as used and emits searchRequested(). The caller then reads request() and allPages()
 * to know what to search and where.
 */
#include "window/FindDialog.h"

#include "window/TranslateForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quireline {

FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      list_(new QComboBox(this)),
      currentPage_(new QRadioButton(QStringLiteral("Current &Page@62"))),
      allPages_(new QRadioButton(QStringLiteral("&All pages@63"))),
      wholeWord_(new QCheckBox(QStringLiteral("Find Whole Word &Only@64"), this)),
      matchCase_(new QCheckBox(QStringLiteral("Match Ca&se@65"), this)),
      findNext_(new QPushButton(QStringLiteral("Find &Next@66"), this))
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Find@59"));
    setModal(true);

    auto* label = new QLabel(QStringLiteral("&Find What : @60"), this);
    label->setObjectName(QStringLiteral("Label2"));
    label->setBuddy(list_);
    list_->setObjectName(QStringLiteral("cbFind"));
    list_->setEditable(true);
    // The combo box never adds entries by itself when Enter is pressed; findNext() alone decides
    // what goes into the history and where.
    list_->setInsertPolicy(QComboBox::NoInsert);
    // No completer, so typed text is never completed from the history entries.
    list_->setCompleter(nullptr);
    list_->setMinimumContentsLength(24);
    list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* scope = new QGroupBox(QStringLiteral("Search@61"), this);
    scope->setObjectName(QStringLiteral("Frame1"));
    currentPage_->setObjectName(QStringLiteral("optCurrentPage"));
    allPages_->setObjectName(QStringLiteral("optAllPage"));
    currentPage_->setChecked(true);
    auto* scopeLayout = new QVBoxLayout(scope);
    scopeLayout->addWidget(currentPage_);
    scopeLayout->addWidget(allPages_);
    wholeWord_->setObjectName(QStringLiteral("chkFindWhole"));
    matchCase_->setObjectName(QStringLiteral("chkMatchCase"));

    findNext_->setObjectName(QStringLiteral("cmdFindNext"));
    findNext_->setDefault(true);
    findNext_->setEnabled(false);  // until something is typed or chosen
    auto* cancel = new QPushButton(QStringLiteral("&Cancel@46"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(list_, 0, 1, 1, 2);
    layout->addWidget(findNext_, 0, 3);
    layout->addWidget(scope, 1, 0, 2, 2);
    layout->addWidget(wholeWord_, 1, 2);
    layout->addWidget(matchCase_, 2, 2);
    layout->addWidget(cancel, 1, 3);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited fires only for the user's own typing, not for text set by code, so filling the
    // box from code leaves Find Next disabled.
    connect(list_->lineEdit(), &QLineEdit::textEdited, findNext_, [this] { findNext_->setEnabled(true); });
    // Picking a history entry is enough to enable Find Next, even without typing.
    connect(list_, &QComboBox::activated, findNext_, [this] { findNext_->setEnabled(true); });
    connect(findNext_, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this);
}

// Reads the combo box's current text, whether it was typed or taken from the history.
DocumentSearch::Request FindDialog::request() const
{
    return DocumentSearch::Request{list_->currentText(), matchCase_->isChecked(), wholeWord_->isChecked()};
}

bool FindDialog::allPages() const
{
    return allPages_->isChecked();
}

void FindDialog::selectCurrentPage()
{
    currentPage_->setChecked(true);
}

void FindDialog::findNext()
{
    const QString text = list_->currentText();
    bool known = false;
    // The scan stops at the first entry that begins with the text, comparing case-sensitively.
    // With "foobar" in the history, searching "foo" adds nothing, while searching "Foo" adds a new
    // entry.
    for (int i = 0; i < list_->count() && !known; ++i)
        known = list_->itemText(i).startsWith(text, Qt::CaseSensitive);
    if (!known) {
        // New text goes first, so the history lists the newest search at the top. Setting index 0
        // keeps the shown text equal to what was searched.
        list_->insertItem(0, text);
        list_->setCurrentIndex(0);
    }
    searched_ = true;
    emit searchRequested(text);
    // When called on the hidden dialog, it only records the text and emits the request; accept()
    // runs only while the dialog is shown.
    if (isVisible())
        accept();
}

} // namespace quireline
