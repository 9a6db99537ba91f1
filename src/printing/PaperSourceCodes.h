#pragma once
#include "printing/PrinterQueue.h"

#include <QList>
#include <optional>

namespace quireline {

/// Gives the paper sources of a queue the PaperBinType numbers by their queue-side names
/// (PPD InputSlot choices such as "Upper" or "Manual", IPP media-source values such as "top" or
/// "bottom"): upper 1, lower 2, middle 3, manual 4, envelope 5, automatic 7, default 8. The
/// others are numbered from 256 on, in the queue's order; each number is given once.
class PaperSourceCodes {
public:
    static constexpr int32_t kFirstOwnCode = 256;

    static void assign(QList<PaperSource>& sources);
    static std::optional<int32_t> byName(const QString& queueName);
};

} // namespace quireline
