/*
 * Builds the go-to-page dialog and works out which page to show from the number typed. The box
 * shows and takes numbers that count from 1, while the constructor and page() count from 0.
 * accept() stores the typed page only when it exists and differs from the current one; in every
 * other case page() keeps returning the current page. The dialog is accepted either way, so the
 * caller compares page() with the page shown.
 */
#include "window/GoToPageDialog.h"

#include "window/TranslateForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace quireline {

GoToPageDialog::GoToPageDialog(int32_t currentPage, int32_t lastPage, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      box_(new QLineEdit(this)),
      current_(currentPage),
      last_(lastPage),
      page_(currentPage)
{
    setObjectName(QStringLiteral("GoToPageDialog"));
    setWindowTitle(QStringLiteral("Page@5"));
    setModal(true);

    QFont larger = font();
    larger.setPointSizeF(9.75);
    auto* label = new QLabel(QStringLiteral("Page@5"), this);
    label->setObjectName(QStringLiteral("Label2"));
    label->setFont(larger);
    label->setBuddy(box_);

    // Digits only, as many as the last page number has (three at least).
    const int digits = std::max<int>(3, int(QString::number(int64_t(lastPage) + 1).size()));
    box_->setObjectName(QStringLiteral("tbPage"));
    box_->setMaxLength(digits);
    // Only digits, with no sign, are accepted; the empty text also passes and is handled in
    // accept().
    box_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box_));
    box_->setLayoutDirection(Qt::LeftToRight);  // a number, also in a right-to-left window
    QFont bold = larger;
    bold.setBold(true);
    box_->setFont(bold);
    // Offers the current page counted from 1, selected, so typing replaces it at once.
    box_->setText(QString::number(int64_t(currentPage) + 1));
    box_->selectAll();
    // Room for one more digit than the box allows, plus 12 pixels, measured in the bold font the
    // box uses.
    box_->setMinimumWidth(box_->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 12);

    // Shows the page count next to the box, e.g. "/ 10" when lastPage is 9.
    auto* of = new QLabel(QStringLiteral("/ ") + QString::number(int64_t(lastPage) + 1), this);
    of->setObjectName(QStringLiteral("lbMax"));
    of->setFont(larger);

    auto* ok = new QPushButton(QStringLiteral("&Ok@45"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel@46"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* number = new QHBoxLayout;
    number->addWidget(label);
    number->addWidget(box_);
    number->addWidget(of);
    number->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addLayout(number, 0, 0, 1, 2);
    layout->addWidget(ok, 1, 0);
    layout->addWidget(cancel, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Goes to the accept() override below, which reads the box before closing.
    connect(ok, &QPushButton::clicked, this, &GoToPageDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this);
}

void GoToPageDialog::accept()
{
    bool ok = false;
    const qlonglong n = box_->text().toLongLong(&ok);
    // With last_ 9 (ten pages), typing "10" gives page 9; "11", "0" and an empty box fail the
    // checks and keep the current page. The current page's own number also changes nothing.
    if (ok && n > 0 && n - 1 <= last_ && n - 1 != current_)
        page_ = int32_t(n - 1);
    QDialog::accept();
}

} // namespace quireline
