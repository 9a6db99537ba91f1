#pragma once
#include "printing/PrinterQueue.h"

#include <QList>
#include <optional>

namespace quireline {

/// Gives the paper sizes of a queue the PageSizeType numbers, so that a document's page size
/// finds the queue's paper. A size is known by its name (the queue-side names PPD files and IPP
/// use, such as "A4", "Env10" or "iso_a4_210x297mm") when its dimensions are roughly those of
/// the number's paper (same orientation, each side within 5 %: the table's Executive is 7.5
/// inches wide where the paper is 7.25, its B4 is a few points off the JIS B4 of PPD files),
/// otherwise by its dimensions alone, within a few points; the rest are numbered from 256 on,
/// in the queue's order. Each number is given once: a second size that would take a number
/// already given gets one from 256 on.
class PaperSizeCodes {
public:
    static constexpr int32_t kFirstOwnCode = 256;
    /// How far, in points, a queue's paper may be from the standard size and still be it.
    static constexpr double kTolerancePoints = 3.0;
    /// How far, as a share of each side, a named paper may be from the number's paper.
    static constexpr double kNameTolerance = 0.05;

    /// Sets the code of every size.
    static void assign(QList<PaperSize>& sizes);
    /// The code a queue-side name stands for, when the dimensions roughly agree with it.
    static std::optional<int32_t> byName(const QString& queueName, double widthPoints, double heightPoints);
    /// The first code whose paper has these dimensions (same orientation).
    static std::optional<int32_t> byDimensions(double widthPoints, double heightPoints);
};

} // namespace quireline
