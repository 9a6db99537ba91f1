#include "window/TranslateForm.h"

#include "texts/InterfaceTexts.h"
#include "texts/Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace quireline {

namespace {

// Dynamic properties that remember, per widget or action, the tagged caption and what it showed.
constexpr char kTaggedCaption[] = "quirelineTaggedCaption";
constexpr char kShownCaption[] = "quirelineShownCaption";

// Shows TranslateText of the object's tagged caption. The caption on show is the tagged one
// unless it is still the text this function put there last time.
template <typename Get, typename Set>
void translateCaption(QObject* object, Get get, Set set)
{
    const QString current = get();
    const QVariant kept = object->property(kTaggedCaption);
    const QString tagged =
        kept.isValid() && object->property(kShownCaption).toString() == current ? kept.toString() : current;
    const QString shown = TranslateText(tagged);
    if (shown == tagged) {
        // Not a tagged text: nothing to keep.
        object->setProperty(kTaggedCaption, QVariant());
        object->setProperty(kShownCaption, QVariant());
    } else {
        object->setProperty(kTaggedCaption, tagged);
        object->setProperty(kShownCaption, shown);
    }
    if (shown != current)
        set(shown);
}

void translateActions(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        translateCaption(action, [action] { return action->text(); },
                         [action](const QString& s) { action->setText(s); });
    }
}

void translateControl(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        translateCaption(label, [label] { return label->text(); }, [label](const QString& s) { label->setText(s); });
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        translateCaption(frame, [frame] { return frame->title(); }, [frame](const QString& s) { frame->setTitle(s); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !qobject_cast<QToolButton*>(widget)) {
        // Push buttons, check boxes and radio buttons; tool buttons belong to tool bars.
        translateCaption(button, [button] { return button->text(); },
                         [button](const QString& s) { button->setText(s); });
    }
}

void translateChildren(QWidget* parent)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            translateActions(menu->actions());
            translateChildren(menu);  // its submenus
            continue;
        }
        if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            translateActions(bar->actions());
            translateChildren(bar);
            continue;
        }
        if (widget->isWindow() || qobject_cast<QToolBar*>(widget) || qobject_cast<QStatusBar*>(widget))
            continue;
        translateControl(widget);
        translateChildren(widget);
    }
}

} // namespace

Qt::LayoutDirection InterfaceDirection()
{
    return InterfaceTexts::current().language == prHebrew ? Qt::RightToLeft : Qt::LeftToRight;
}

void TranslateForm(QWidget* window)
{
    if (!window)
        return;
    window->setLayoutDirection(InterfaceDirection());
    translateCaption(window, [window] { return window->windowTitle(); },
                     [window](const QString& s) { window->setWindowTitle(s); });
    translateChildren(window);
}

} // namespace quireline
