#pragma once
#include <QObject>
#include <QSystemTrayIcon>

class QMenu;

namespace quireline {

/// The preview window's icon in the desktop's notification area, when the desktop has one: a
/// double click restores the window; a right click brings it to the front, or, while it is
/// minimized, opens a menu with Restore and Exit.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    /// The icon of `window` (its menu belongs to the window).
    explicit TrayIcon(QWidget* window);
    ~TrayIcon() override;

    /// Whether the desktop has a notification area now.
    static bool available();

    /// Adds or changes the icon (true), or takes it away (false).
    void update(bool on);
    /// The icon was added and is in a notification area.
    bool shown() const;
    void setIcon(const QIcon& icon);
    void setToolTip(const QString& text);
    QMenu* menu() const { return menu_; }

    /// What the icon does when it is clicked (the notification area calls it).
    void activate(QSystemTrayIcon::ActivationReason reason);

signals:
    void restoreRequested();
    void exitRequested();

private:
    QWidget* window_;
    QSystemTrayIcon* icon_;
    QMenu* menu_;
    bool on_ = false;
    bool inCallback_ = false;  // a restore or a menu lets further clicks through
};

} // namespace quireline
