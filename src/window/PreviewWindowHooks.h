#pragma once
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>

namespace quireline {

/// What the preview window asks of its owner. What it tells, it tells by its signals
/// (PreviewWindow::customButtonClicked, PreviewWindow::printFinished).
struct PreviewWindowHooks {
    /// Draws a page (from 0) at a scale, in twips per device pixel: the whole picture, or only
    /// the pixels `part` of it when `part` is not empty. Null when it cannot.
    std::function<QImage(int32_t page, double twipsPerPixel, const QRect& part)> drawPage;
    /// Prints the document from the window; true when it produced output.
    std::function<bool()> print;
};

} // namespace quireline
