#pragma once
#include <QElapsedTimer>
#include <QObject>

namespace quireline {
class Preview;
}

/// Shows the progress of long work on standard error, on one line that it rewrites: only when
/// standard error is a terminal, only once an operation has run for about a second, and never
/// when asked to be quiet. The line is cleared when the work ends.
class ProgressPrinter : public QObject {
    Q_OBJECT
public:
    ProgressPrinter(quireline::Preview& preview, bool quiet);
    ~ProgressPrinter() override;

private:
    void onProgress(int stage, const QString& operation, qint64 done, qint64 total);
    void clear();

    bool enabled_ = false;
    int running_ = 0;       // operations begun and not ended (they nest)
    bool shown_ = false;    // a line is on the terminal
    QElapsedTimer timer_;   // since the outermost operation began
    qint64 delayMs_ = 1000;
};
