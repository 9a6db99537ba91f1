// The pictures the window keeps and draws: page pictures by exact scale within a memory budget,
// and toolbar pictures drawn at the pixel ratio asked for.
#include "window/DrawnIcon.h"
#include "window/PagePictureCache.h"

#include <QPixmap>
#include <gtest/gtest.h>

using namespace quireline;

namespace {
QImage picture(int side, QColor color)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(color);
    return image;
}
} // namespace

TEST(PagePictureCache, PicturesAreFoundOnlyAtTheirOwnScale)
{
    PagePictureCache cache;
    cache.insert(0, 15.0, picture(10, Qt::red));
    cache.insert(0, 7.5, picture(20, Qt::green));
    EXPECT_EQ(cache.find(0, 15.0).width(), 10);
    EXPECT_EQ(cache.find(0, 7.5).width(), 20);
    EXPECT_TRUE(cache.find(0, 15.000001).isNull());
    EXPECT_TRUE(cache.find(1, 15.0).isNull());
    cache.insert(1, 15.0, picture(10, Qt::blue));
    cache.dropPage(0);
    EXPECT_TRUE(cache.find(0, 15.0).isNull());
    EXPECT_FALSE(cache.find(1, 15.0).isNull());
}

TEST(PagePictureCache, TheLeastRecentlyUsedGoFirstOverTheBudget)
{
    const qint64 one = picture(100, Qt::red).sizeInBytes();
    PagePictureCache cache(3 * one);
    for (int page = 0; page < 3; ++page)
        cache.insert(page, 15, picture(100, Qt::red));
    cache.find(0, 15);                           // page 0 used again
    cache.insert(3, 15, picture(100, Qt::red));  // over the budget: page 1 goes
    EXPECT_FALSE(cache.find(0, 15).isNull());
    EXPECT_TRUE(cache.find(1, 15).isNull());
    EXPECT_FALSE(cache.find(3, 15).isNull());
    EXPECT_LE(cache.bytes(), 3 * one);
    cache.insert(4, 15, picture(400, Qt::red));  // alone larger than the budget, still kept
    EXPECT_EQ(cache.count(), 1);
    EXPECT_FALSE(cache.find(4, 15).isNull());
}

TEST(DrawnIcon, PicturesAreDrawnAtThePixelRatioAskedFor)
{
    const QIcon icon = DrawnIcon::icon(DrawnIcon::Picture::Print);
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        const QPixmap pixmap = icon.pixmap(QSize(24, 24), ratio);
        EXPECT_EQ(pixmap.size(), QSize(24, 24) * ratio) << ratio;
        EXPECT_EQ(pixmap.devicePixelRatio(), ratio) << ratio;
    }
    // Drawn for two device pixels per point, not the single-ratio picture enlarged.
    const QImage sharp = icon.pixmap(QSize(24, 24), 2.0).toImage();
    const QImage enlarged = icon.pixmap(QSize(24, 24), 1.0).toImage().scaled(48, 48);
    EXPECT_NE(sharp.convertToFormat(QImage::Format_ARGB32), enlarged.convertToFormat(QImage::Format_ARGB32));
    // Disabled pictures are grey.
    const QImage disabled = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage();
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x) {
            const QColor c = disabled.pixelColor(x, y);
            if (c.alpha() > 200)
                EXPECT_LE(std::abs(c.red() - c.blue()), 12) << x << "," << y;
        }
    const QCursor magnifier = DrawnIcon::magnifierCursor(2.0);
    EXPECT_EQ(magnifier.pixmap().devicePixelRatio(), 2.0);
    EXPECT_EQ(magnifier.hotSpot(), QPoint(13, 13));
}
