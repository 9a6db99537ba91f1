#include "window/TrayIcon.h"

#include <QCursor>
#include <QMenu>
#include <QWidget>

namespace quireline {

// The tray object is a child of the window and the menu belongs to the window, so both go when the
// window is destroyed.
TrayIcon::TrayIcon(QWidget* window)
    : QObject(window), window_(window), icon_(new QSystemTrayIcon(this)), menu_(new QMenu(window))
{
    setObjectName(QStringLiteral("TrayIcon"));
    menu_->setObjectName(QStringLiteral("mnuTaskBar"));
    QAction* restore = menu_->addAction(QStringLiteral("&Restore"));
    restore->setObjectName(QStringLiteral("mnuRestore"));
    menu_->addSeparator()->setObjectName(QStringLiteral("mnuLine"));
    QAction* exit = menu_->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(restore, &QAction::triggered, this, &TrayIcon::restoreRequested);
    connect(exit, &QAction::triggered, this, &TrayIcon::exitRequested);
    connect(icon_, &QSystemTrayIcon::activated, this, &TrayIcon::activate);
}

TrayIcon::~TrayIcon()
{
    // Taken away explicitly so the notification area does not keep the icon after its owner is
    // gone.
    icon_->hide();
}

bool TrayIcon::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::update(bool on)
{
    // The wish is kept even when the desktop has no notification area, which is why shown() also
    // checks that the icon is visible.
    on_ = on;
    if (on && available())
        icon_->show();
    else
        icon_->hide();
}

bool TrayIcon::shown() const
{
    return on_ && icon_->isVisible();
}

void TrayIcon::setIcon(const QIcon& icon)
{
    icon_->setIcon(icon);
}

void TrayIcon::setToolTip(const QString& text)
{
    icon_->setToolTip(text);
}

void TrayIcon::activate(QSystemTrayIcon::ActivationReason reason)
{
    // Guards against re-entry: restoring or popping up the menu can deliver another activation
    // before this one returns.
    if (inCallback_)
        return;
    inCallback_ = true;
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        emit restoreRequested();
        break;
    case QSystemTrayIcon::Context:
        // Only a minimized or hidden window gets the Restore/Exit menu; a visible one is simply
        // brought to the front.
        if (window_->isMinimized() || window_->isHidden()) {
            menu_->popup(QCursor::pos());
        } else {
            window_->raise();
            window_->activateWindow();
        }
        break;
    // Single and middle clicks do nothing.
    default:
        break;
    }
    inCallback_ = false;
}

} // namespace quireline
