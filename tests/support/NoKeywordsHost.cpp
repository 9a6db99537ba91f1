// Compiled with QT_NO_KEYWORDS: hosts that build without the Qt keywords can include the
// public headers (they use Q_SIGNALS and Q_EMIT only).
#include <quireline/Preview.h>

#include <QObject>

namespace {
[[maybe_unused]] void connectWithoutKeywords(quireline::Preview& preview)
{
    QObject::connect(&preview, &quireline::Preview::Progress, [](quireline::ProgressStageType, const QString&, qint64, qint64) {});
}
} // namespace
