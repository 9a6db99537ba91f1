/*
 * Works out what a queue's paper sizes measure in twips and finds a queue's sizes, sources and
 * options by code, name or keyword. Each lookup walks its list in order and returns a pointer to
 * the first match in the queue's own list, or nullptr; the pointer stays good only while that list
 * is unchanged. A resolution of zero or less falls back on 300 dpi.
 */
#include "printing/PrinterQueue.h"

#include <cmath>

namespace quireline {

namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerMillimetre = 56.69291338582678;  // 1440 / 25.4
constexpr double kMillimetresPerPoint = 25.4 / 72.0;
constexpr int kFallbackDpi = 300;

int32_t twipsOfPoints(double points)
{
    // A point is 20 twips: 595.28 points give 11905.6, rounded to 11906.
    return static_cast<int32_t>(std::nearbyint(points * kTwipsPerPoint));
}

// A margin as the device reports it: whole pixels, then twips.
int32_t offsetTwips(double marginPoints, int dpi)
{
    // With 12.3 points at 300 dpi, 51.25 pixels round to 51, and 51 × 4.8 = 244.8 twips round to
    // 245; at 600 dpi, 102.5 rounds to 102 (halves to even), and 102 × 2.4 = 244.8 also gives 245.
    const double pixels = std::nearbyint(marginPoints * dpi / 72.0);
    return static_cast<int32_t>(std::nearbyint(pixels * (1440.0 / dpi)));
}

// A printable length as the device reports it: whole millimetres, then twips without fraction.
int32_t lengthTwips(double points)
{
    // A negative length, from margins wider than the paper, counts as 0; a width of 595.28 points
    // is 210.0 mm, and 210 × 56.69 = 11905.5 is cut to 11905.
    const double millimetres = std::nearbyint(std::max(0.0, points) * kMillimetresPerPoint);
    return static_cast<int32_t>(std::trunc(millimetres * kTwipsPerMillimetre));
}

} // namespace

int32_t PaperSize::widthTwips() const { return twipsOfPoints(widthPoints); }
int32_t PaperSize::heightTwips() const { return twipsOfPoints(heightPoints); }

PrintableArea PaperSize::printableArea(int dpiX, int dpiY) const
{
    // A resolution of zero or less would divide by zero in offsetTwips, so 300 dpi is used
    // instead.
    if (dpiX <= 0)
        dpiX = kFallbackDpi;
    if (dpiY <= 0)
        dpiY = kFallbackDpi;
    PrintableArea area;
    area.offsetX = offsetTwips(leftPoints, dpiX);
    area.offsetY = offsetTwips(topPoints, dpiY);
    area.width = lengthTwips(widthPoints - leftPoints - rightPoints);
    area.height = lengthTwips(heightPoints - topPoints - bottomPoints);
    return area;
}

const PaperSize* PrinterQueue::paperSize(int32_t code) const
{
    for (const PaperSize& size : paper.sizes)
        if (size.code == code)
            return &size;
    return nullptr;
}

const PaperSize* PrinterQueue::paperSizeNamed(const QString& queueName) const
{
    for (const PaperSize& size : paper.sizes)
        if (size.queueName == queueName)
            return &size;
    return nullptr;
}

const PaperSize* PrinterQueue::defaultPaperSize() const { return paperSizeNamed(paper.defaultSize); }

const PaperSource* PrinterQueue::paperSource(int32_t code) const
{
    for (const PaperSource& source : paper.sources)
        if (source.code == code)
            return &source;
    return nullptr;
}

const PaperSource* PrinterQueue::defaultPaperSource() const
{
    for (const PaperSource& source : paper.sources)
        if (source.queueName == paper.defaultSource)
            return &source;
    return nullptr;
}

const QueueOption* PrinterQueue::option(const QString& keyword) const
{
    for (const QueueOption& o : options)
        if (o.keyword.compare(keyword, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

std::pair<int, int> PrinterQueue::resolution() const
{
    return {paper.dpiX > 0 ? paper.dpiX : kFallbackDpi, paper.dpiY > 0 ? paper.dpiY : kFallbackDpi};
}

QString queueStateText(QueueState state)
{
    switch (state) {
    case QueueState::Idle: return QStringLiteral("idle");
    case QueueState::Processing: return QStringLiteral("processing");
    case QueueState::Stopped: return QStringLiteral("stopped");
    case QueueState::Unknown: break;
    }
    return QStringLiteral("unknown");
}

} // namespace quireline
