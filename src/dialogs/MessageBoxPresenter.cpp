/*
 * Sends each user message either to a modal message box or to standard error. present asks
 * canShowBoxes whether a QApplication exists, the caller is on its thread and the platform plugin
 * has a visible screen. Only then does showBox open a box; otherwise the text goes to
 * UserMessages::writeToStandardError.
 */
#include "dialogs/MessageBoxPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace quireline {

bool MessageBoxPresenter::canShowBoxes()
{
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // A core or GUI application without widgets fails the cast, and widgets may only be made on
    // the application's thread.
    if (!app || QThread::currentThread() != app->thread())
        return false;
    // Platforms without a screen a person looks at: a box there would wait for nobody.
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")
           && platform != QLatin1String("minimalegl");
}

void MessageBoxPresenter::showBox(const UserMessage& message)
{
    // Any kind other than Warning gets the critical icon.
    if (message.kind == UserMessage::Kind::Warning)
        QMessageBox::warning(nullptr, message.title, message.text);
    else
        QMessageBox::critical(nullptr, message.title, message.text);
}

void MessageBoxPresenter::present(const UserMessage& message)
{
    if (canShowBoxes())
        showBox(message);
    else
        UserMessages::writeToStandardError(message);
}

} // namespace quireline
