#pragma once
#include <QString>
#include <optional>

namespace quireline {

/// The numbers of the preview window's zoom, in percent: the steps of zooming in and out, the
/// limits of a typed zoom, and the zooms that fit a page to the page area. Sizes are twips.
class ZoomRules {
public:
    static constexpr double kSmallest = 10;
    static constexpr double kLargest = 200;
    static constexpr double kStep = 25;
    /// Room left around the page inside the page area (50 twips on each side).
    static constexpr double kMargin = 100;

    /// One step in: 25 more, at most 200.
    static double zoomIn(double zoom);
    /// One step out: 25 less, unless that is below 10 (the zoom stays); 10 from 0 or less.
    static double zoomOut(double zoom);
    /// A typed or imposed zoom limited to 10 to 200.
    static double limited(double zoom);

    /// The page as wide as an area `areaWidth` wide.
    static double pageWidth(double areaWidth, double pageWidth);
    /// The whole page inside the area.
    static double wholePage(double areaWidth, double areaHeight, double pageWidth, double pageHeight);
    /// Two whole pages side by side, 50 twips apart, inside the area.
    static double twoPages(double areaWidth, double areaHeight, double pageWidth, double pageHeight);

    /// The zoom as shown: a whole number, halves to even.
    static int shown(double zoom);
    /// "95%" for 95.498.
    static QString percentText(double zoom);
    /// A number, with or without a "%" after it; nothing for any other text.
    static std::optional<double> parse(const QString& text);
    /// The text a fitted zoom is written as: its single-precision value.
    static QString numberText(double zoom);
};

} // namespace quireline
