/*
 * Pure arithmetic on zoom percentages, with no state; page and area sizes are in twips, and the
 * fitted zooms subtract kMargin before dividing.
 */
#include "window/ZoomRules.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace quireline {

double ZoomRules::zoomIn(double zoom)
{
    // For example 190 gives 200, and 200 stays 200.
    return std::min(zoom + kStep, kLargest);
}

double ZoomRules::zoomOut(double zoom)
{
    if (zoom <= 0)
        return kSmallest;
    // For example 35 gives 10, 30 stays 30 because 5 would be below 10, and 0 gives 10.
    return zoom - kStep < kSmallest ? zoom : zoom - kStep;
}

double ZoomRules::limited(double zoom)
{
    return std::clamp(zoom, kSmallest, kLargest);
}

double ZoomRules::pageWidth(double areaWidth, double pageWidth)
{
    // With an area 12000 twips wide and a page 11900 wide: (12000 - 100) * 100 / 11900 = 100; a
    // page with no width gives 100.
    return pageWidth > 0 ? (areaWidth - kMargin) * 100 / pageWidth : 100;
}

double ZoomRules::wholePage(double areaWidth, double areaHeight, double pageWidth, double pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return 100;
    return std::min((areaHeight - kMargin) * 100 / pageHeight, (areaWidth - kMargin) * 100 / pageWidth);
}

double ZoomRules::twoPages(double areaWidth, double areaHeight, double pageWidth, double pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return 100;
    // Each page gets half the width left after two margins; the smaller of that and the height fit
    // wins.
    return std::min((areaWidth - 2 * kMargin) * 100 / pageWidth / 2, (areaHeight - kMargin) * 100 / pageHeight);
}

int ZoomRules::shown(double zoom)
{
    // nearbyint uses the current rounding mode, round half to even by default: 95.5 gives 96 and
    // 94.5 gives 94.
    return static_cast<int>(std::nearbyint(zoom));
}

QString ZoomRules::percentText(double zoom)
{
    return QString::number(shown(zoom)) + QLatin1Char('%');
}

std::optional<double> ZoomRules::parse(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    bool ok = false;
    // The C locale always reads '.' as the decimal point, so "75,5" is refused whatever the user's
    // locale.
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString ZoomRules::numberText(double zoom)
{
    // Cast to float first, so digits a float cannot hold never appear; at most 7 significant
    // digits are written.
    return QString::number(static_cast<float>(zoom), 'g', 7);
}

} // namespace quireline
