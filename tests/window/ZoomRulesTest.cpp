// The zoom's numbers: steps, limits, fitted zooms and the texts a zoom is read from.
#include "window/ZoomRules.h"

#include <gtest/gtest.h>

using namespace quireline;

TEST(ZoomRules, StepsInAndOutStopAtTheirLimits)
{
    const struct {
        double from, in, out;
    } cases[] = {
        {100, 125, 75}, {175, 200, 150}, {190, 200, 165}, {200, 200, 175},
        {30, 55, 30},   // 5 % would be below 10 %: the zoom stays
        {25, 50, 25},   {10, 35, 10},  {0, 25, 10}, {-1, 24, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomRules::zoomIn(c.from), c.in) << c.from;
        EXPECT_EQ(ZoomRules::zoomOut(c.from), c.out) << c.from;
    }
    EXPECT_EQ(ZoomRules::limited(5), 10);
    EXPECT_EQ(ZoomRules::limited(300), 200);
    EXPECT_EQ(ZoomRules::limited(80), 80);
}

TEST(ZoomRules, FittedZooms)
{
    // A4 portrait in a page area 11470 twips wide: 95.498...%, shown as 95%.
    const double width = ZoomRules::pageWidth(11470, 11906);
    EXPECT_NEAR(width, 95.498, 0.001);
    EXPECT_EQ(ZoomRules::percentText(width), QStringLiteral("95%"));
    // Whole page: the height limits a portrait page in a wide area, the width a landscape one.
    EXPECT_NEAR(ZoomRules::wholePage(11470, 7340, 11906, 16838), (7340 - 100) * 100.0 / 16838, 1e-9);
    EXPECT_NEAR(ZoomRules::wholePage(6000, 7340, 16838, 11906), (6000 - 100) * 100.0 / 16838, 1e-9);
    // Two pages: side by side in the width, and never taller than the area.
    EXPECT_NEAR(ZoomRules::twoPages(30000, 40000, 11906, 16838), (30000 - 200) * 100.0 / 11906 / 2, 1e-9);
    EXPECT_NEAR(ZoomRules::twoPages(11470, 7340, 11906, 16838), (7340 - 100) * 100.0 / 16838, 1e-9);
}

TEST(ZoomRules, TextsAreReadAsNumbersWithOrWithoutPercent)
{
    EXPECT_EQ(ZoomRules::parse(QStringLiteral("75%")), 75);
    EXPECT_EQ(ZoomRules::parse(QStringLiteral("95.49807")), 95.49807);
    EXPECT_FALSE(ZoomRules::parse(QStringLiteral("Page Width")));
    EXPECT_FALSE(ZoomRules::parse(QString()));
    EXPECT_FALSE(ZoomRules::parse(QStringLiteral("nan")));
    EXPECT_EQ(ZoomRules::shown(2.5), 2);   // halves to even
    EXPECT_EQ(ZoomRules::shown(3.5), 4);
    EXPECT_EQ(ZoomRules::numberText(95.498069), QStringLiteral("95.49807"));
}
