/*
 * Builds the preview window's toolbar from one table of items. Each item has a key, a kind, a
 * picture, a tooltip text and a rule for when it is shown. build walks the table once to create
 * the gaps, the zoom list and the buttons, and gives every action its key as object name. action()
 * finds them later by that name, which is how applyOptions, translate and enablePageButtons reach
 * each entry. Clicks come out as buttonClicked with the key; the other calls find nothing until
 * build has run, and build calls translate itself so texts and arrow directions are set from the
 * start.
 */
#include "window/PreviewToolbar.h"

#include "texts/Translation.h"
#include "window/DrawnIcon.h"
#include "window/PreviewWindowStatus.h"
#include "window/ZoomList.h"

#include <QLineEdit>
#include <QToolButton>

namespace quireline {

namespace {

// A Gap becomes a separator or a fixed room, a Button an action with a drawn icon, and Zoom the
// zoom list widget.
enum class Kind { Gap, Button, Zoom };
// Each value maps to one test in isShown against the window's options.
enum class ShownWhen { Always, ZoomButtons, PrintOrFindAndZoom, PrintButton, FindButton, Arrows, Custom };

// One toolbar entry. Its key becomes the action's object name, and action() returns the first
// match, so each key in the table is distinct.
struct Item {
    const char* key;
    Kind kind;
    // Drawn only for buttons: build and translate never use it for gaps or the zoom list.
    DrawnIcon::Picture picture;
    const char* tooltip;  // tagged, except "100%"
    ShownWhen shown;
};

using P = DrawnIcon::Picture;
// The toolbar from left to right (right to left in a right-to-left window).
const Item kItems[] = {
    {"gap1", Kind::Gap, P::Exit, "", ShownWhen::Always},
    {"Exit", Kind::Button, P::Exit, "Exit the preview display@44", ShownWhen::Always},
    {"gap3", Kind::Gap, P::Exit, "", ShownWhen::ZoomButtons},
    {"Zoom", Kind::Button, P::Zoom, "Make a zoom of the document@42", ShownWhen::ZoomButtons},
    {"UnZoom", Kind::Button, P::Unzoom, "Make an unzoom of the document@41", ShownWhen::ZoomButtons},
    {"gap6", Kind::Gap, P::Exit, "", ShownWhen::Always},
    {"ComboZoom", Kind::Zoom, P::Exit, "Zoom Control@57", ShownWhen::ZoomButtons},
    {"gap8", Kind::Gap, P::Exit, "", ShownWhen::PrintOrFindAndZoom},
    {"Print", Kind::Button, P::Print, "Print the document@43", ShownWhen::PrintButton},
    {"Find", Kind::Button, P::Find, "Find text in the document@68", ShownWhen::FindButton},
    {"gap11", Kind::Gap, P::Exit, "", ShownWhen::FindButton},
    {"First", Kind::Button, P::First, "Display the first page@37", ShownWhen::Arrows},
    {"Previous", Kind::Button, P::Previous, "Display the previous page@38", ShownWhen::Arrows},
    {"Next", Kind::Button, P::Next, "Display the next page@39", ShownWhen::Arrows},
    {"Last", Kind::Button, P::Last, "Display the last page@40", ShownWhen::Arrows},
    {"BlankArrow", Kind::Gap, P::Exit, "", ShownWhen::Arrows},
    {"100Pc", Kind::Button, P::ActualSize, "100%", ShownWhen::Always},
    {"PageWidth", Kind::Button, P::PageWidth, "Page Width@54", ShownWhen::Always},
    {"WholePage", Kind::Button, P::WholePage, "Whole Page@55", ShownWhen::Always},
    {"2Pages", Kind::Button, P::TwoPages, "Two Page@56", ShownWhen::Always},
    {"CUSTOM2", Kind::Gap, P::Exit, "", ShownWhen::Custom},
    {"CUSTOM", Kind::Button, P::Custom, "Custom button@72", ShownWhen::Custom},
};

// Maps an item's rule to the options. For example, the gap before Print and Find shows only when
// the zoom list is shown and at least one of Print or Find is too.
bool isShown(ShownWhen when, const PreviewWindowStatus& o)
{
    switch (when) {
    case ShownWhen::Always: return true;
    case ShownWhen::ZoomButtons: return o.showZoomButton;
    case ShownWhen::PrintOrFindAndZoom: return (o.showPrintButton || o.showFindButton) && o.showZoomButton;
    case ShownWhen::PrintButton: return o.showPrintButton;
    case ShownWhen::FindButton: return o.showFindButton;
    case ShownWhen::Arrows: return o.showArrows;
    case ShownWhen::Custom: return true;  // present only when built with it
    }
    return true;
}

// The four page arrows, whose icons are mirrored in a right-to-left layout.
bool isDirection(P picture)
{
    return picture == P::First || picture == P::Previous || picture == P::Next || picture == P::Last;
}

} // namespace

// The zoom list is created with the toolbar and stays hidden until build adds it as the Zoom
// item's widget.
PreviewToolbar::PreviewToolbar(QWidget* parent) : QToolBar(parent), zoomList_(new ZoomList(this))
{
    setObjectName(QStringLiteral("TopToolbar"));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    zoomList_->hide();
}

void PreviewToolbar::build(bool withCustomButton)
{
    // A second call would otherwise add every item again.
    if (built_)
        return;
    built_ = true;
    clear();
    for (const Item& item : kItems) {
        if (item.shown == ShownWhen::Custom && !withCustomButton)
            continue;
        const QString key = QString::fromLatin1(item.key);
        QAction* action = nullptr;
        switch (item.kind) {
        case Kind::Gap:
            // The check is by address, so only the very first table entry qualifies, whatever its
            // key.
            if (item.shown == ShownWhen::Always && &item == &kItems[0]) {
                // The gap before the first button is room, not a line.
                auto* room = new QWidget(this);
                room->setFixedWidth(6);
                action = addWidget(room);
            } else {
                action = addSeparator();
            }
            break;
        case Kind::Zoom:
            action = addWidget(zoomList_);
            break;
        case Kind::Button:
            // Arrow icons are drawn mirrored when the layout is already right-to-left; translate
            // redraws them if the direction changes later.
            action = addAction(DrawnIcon::icon(item.picture, rightToLeft_ && isDirection(item.picture)), QString());
            // The key is captured by value, so each button reports its own key.
            connect(action, &QAction::triggered, this, [this, key] { emit buttonClicked(key); });
            break;
        }
        action->setObjectName(key);
        // Only button widgets are renamed, to "button" plus the key (for example "buttonExit");
        // gaps and the zoom list keep their names.
        if (QWidget* widget = widgetForAction(action); widget && item.kind == Kind::Button)
            widget->setObjectName(QStringLiteral("button") + key);
    }
    // Passing the stored direction leaves turned false, so this call only sets the texts.
    translate(rightToLeft_);
}

void PreviewToolbar::applyOptions(const PreviewWindowStatus& options)
{
    for (const Item& item : kItems) {
        // Items that build left out, such as the custom ones, have no action and are skipped, as
        // is everything before build.
        QAction* a = action(QString::fromLatin1(item.key));
        if (!a)
            continue;
        a->setVisible(isShown(item.shown, options));
        // Print is disabled as well as hidden when its option is off.
        if (item.shown == ShownWhen::PrintButton)
            a->setEnabled(options.showPrintButton);
        // Only button widgets are QToolButtons; separators and the zoom list fail the cast and are
        // left alone.
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(a)))
            button->setAutoRaise(options.toolbarIE4);
    }
}

void PreviewToolbar::translate(bool rightToLeft)
{
    // Icons need redrawing only when the direction flips: false then true redraws the four arrows,
    // true then true does not.
    const bool turned = rightToLeft != rightToLeft_;
    rightToLeft_ = rightToLeft;
    for (const Item& item : kItems) {
        QAction* a = action(QString::fromLatin1(item.key));
        if (!a || item.kind == Kind::Gap)
            continue;
        // The 100% tooltip is shown as it stands; every other text goes through TranslateText with
        // its tag.
        const QString tip = item.kind == Kind::Button && QLatin1String(item.key) == QLatin1String("100Pc")
                                ? QString::fromLatin1(item.tooltip)
                                : TranslateText(QString::fromLatin1(item.tooltip));
        if (item.kind == Kind::Zoom) {
            // The tip goes on both the box and its edit field, so hovering either one shows it;
            // the zoom action itself gets no text.
            zoomList_->setToolTip(tip);
            zoomList_->lineEdit()->setToolTip(tip);
            continue;
        }
        a->setText(tip);
        a->setToolTip(tip);
        if (turned && isDirection(item.picture))
            a->setIcon(DrawnIcon::icon(item.picture, rightToLeft_));
    }
}

// Indices are zero-based. With current 2 and last 5, all four arrows are on; on a single page (0
// of 0) all four are off; on page 5 of 5, First and Previous stay on.
void PreviewToolbar::enablePageButtons(int32_t current, int32_t last)
{
    // Keys with no action, such as the arrows before build, are skipped.
    const auto enable = [this](const char* key, bool on) {
        if (QAction* a = action(QString::fromLatin1(key)))
            a->setEnabled(on);
    };
    enable("First", current > 0);
    enable("Last", current != last);
    enable("Previous", last > 0 && current > 0);
    enable("Next", last > 0 && current != last);
}

// A linear search by object name over all actions, gaps included; the first match wins.
QAction* PreviewToolbar::action(const QString& key) const
{
    const QList<QAction*> all = actions();
    for (QAction* a : all)
        if (a->objectName() == key)
            return a;
    return nullptr;
}

} // namespace quireline
