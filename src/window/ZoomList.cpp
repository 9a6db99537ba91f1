/*
 * Builds the toolbar's editable zoom combo box and filters its line edit. The filter lets only
 * ASCII digits and editing keys in, and turns Enter into a choiceMade signal. Choosing an entry
 * from the list emits the same signal, so the window handles both alike. fill() rebuilds the
 * entries for a new language, and showZoomText() shows the window's zoom. Both run with signals
 * blocked, so neither passes for a user's choice.
 */
#include "window/ZoomList.h"

#include "texts/Translation.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace quireline {

ZoomList::ZoomList(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("cbSize"));
    setEditable(true);
    // Typed text is never added as a new entry; the list keeps its nine fixed entries.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // a typed "7" must not become "75%"
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lineEdit()->setObjectName(QStringLiteral("lbSize"));
    // Fixed left to right even when TranslateForm gives the window a right-to-left direction.
    setLayoutDirection(Qt::LeftToRight);  // a number, also in a right-to-left window
    lineEdit()->installEventFilter(this);
    // textActivated fires only for a user's choice from the list; the text is passed as shown.
    connect(this, &QComboBox::textActivated, this, [this](const QString& text) { emit choiceMade(text); });
    fill();
    setEditText(QStringLiteral("100%"));
}

QString ZoomList::pageWidthText()
{
    return TranslateText(QStringLiteral("Page Width@54"));
}

QString ZoomList::wholePageText()
{
    return TranslateText(QStringLiteral("Whole Page@55"));
}

QString ZoomList::twoPagesText()
{
    return TranslateText(QStringLiteral("Two Pages@56"));
}

void ZoomList::fill()
{
    const QString shown = currentText();
    // Blocked so clearing and refilling emit no changes the window would take for a zoom choice.
    const QSignalBlocker quiet(this);
    clear();
    addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75%"),
              QStringLiteral("50%"), QStringLiteral("25%"), pageWidthText(), wholePageText(), twoPagesText()});
    // No entry is selected after refilling; the text shown before is written back as it was, even
    // when it matches an entry.
    setCurrentIndex(-1);
    setEditText(shown);
}

void ZoomList::showZoomText(const QString& text)
{
    const QSignalBlocker quiet(this);
    for (int i = 0; i < count(); ++i) {
        // Prefix match in list order, so "100" selects "100%"; a text matching no entry, such as
        // "80", stays as typed with nothing selected.
        if (itemText(i).startsWith(text)) {
            setCurrentIndex(i);
            setEditText(itemText(i));
            return;
        }
    }
    setCurrentIndex(-1);
    setEditText(text);
}

bool ZoomList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lineEdit())
        return QComboBox::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Deferred to the next event loop pass so it runs after the line edit's own focus-in
        // handling, and the whole text ends up selected.
        QTimer::singleShot(0, lineEdit(), &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Consumed so the combo box itself does not act on Enter; the window sees the box's text
        // only through choiceMade.
        emit choiceMade(lineEdit()->text());
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Editing, navigation and focus keys reach the line edit unchanged.
        return false;
    default:
        break;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;  // shortcuts of the window
    const QString typed = key->text();
    // Only a single ASCII digit counts; other Unicode digits, '.', '%' and letters fall through
    // and are discarded.
    if (typed.size() == 1 && typed.at(0).isDigit() && typed.at(0).unicode() < 128) {
        // A digit typed after a text that is not a number starts a new number.
        QLineEdit* box = lineEdit();
        bool number = false;
        // For example, with "Whole Page" shown and nothing selected, typing 5 clears the box
        // first, so it reads "5"; selected text is simply replaced by the digit.
        box->text().toInt(&number);
        if (!number && !box->hasSelectedText())
            box->clear();
        return false;
    }
    return true;  // any other key is discarded
}

} // namespace quireline
