#pragma once
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

namespace quireline {

/// Follows print jobs the server accepted until they end, and tells the user (through the
/// message channel) about every job the server aborts or cancels. Runs on the thread's event
/// loop, so printing returns at once while a slow printer still works; jobs not ended after an
/// hour are no longer followed.
class PrintJobWatcher : public QObject {
public:
    /// This thread's watcher.
    static PrintJobWatcher& instance();

    void watch(const QString& queue, const QList<int>& jobIds);
    /// Whether no job is followed any more.
    bool idle() const { return jobs_.isEmpty(); }
    /// Asks the server once about every job followed (the timer does it every second).
    void poll();

private:
    PrintJobWatcher();
    struct Job {
        int id = 0;
        QString queue;
        QDeadlineTimer until;
    };
    QList<Job> jobs_;
    QTimer timer_;
};

} // namespace quireline
