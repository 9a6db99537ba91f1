#include "support/TestSupport.h"

#include "files/PageImages.h"
#include "files/PngPageEncoder.h"

#include <quireline/Preview.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace quireline;

namespace {

QImage rgb32(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The colour type the file's header gives: 0 grey, 2 RGB (byte 25: signature, IHDR length and
// type, width, height, bit depth come before it).
int colourType(const QByteArray& png)
{
    return png.size() > 25 ? uchar(png[25]) : -1;
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PngPages : public ComponentTest {
protected:
    QTemporaryDir dir;
};

// A page written as PNG decodes to the very pixels it was drawn with; a page without colour
// (black text, grey shapes) is written as greyscale, any colour keeps it RGB.
TEST_F(PngPages, FilesDecodeToThePagePixelsInTheSmallestColourType)
{
    QImage photo(90, 70, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
    const QString photoFile = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(photoFile));

    struct Case {
        const char* name;
        std::function<void(Preview&)> draw;
        int colourType;
    };
    const Case cases[] = {
        {"text only", [](Preview& p) {
             p.setFontSize(12);
             for (int line = 0; line < 20; ++line)
                 p.AddTextAt(QStringLiteral("Line %1 of a page of plain black text").arg(line), 1440, 1440 + line * 300);
         }, 0},
        {"grey shapes and text", [](Preview& p) {
             p.AddTextAt(QStringLiteral("Grey"), 1440, 1440);
             p.DrawLine(1440, 3000, 5000, 4000, QColor(128, 128, 128), 2);
             p.DrawCircle(4000, 7000, 800, QColor(40, 40, 40));
         }, 0},
        {"a coloured shape", [](Preview& p) {
             p.AddTextAt(QStringLiteral("Text beside a red box"), 1440, 1440);
             p.DrawLine(1440, 3000, 2880, 3300, QColor(200, 30, 30), 2);
         }, 2},
        {"a picture", [&](Preview& p) {
             p.AddTextAt(QStringLiteral("A picture"), 1440, 1440);
             p.DrawPicture(photoFile, 1440, 3000);
         }, 2},
    };
    for (const Case& c : cases) {
        Preview p;
        c.draw(p);
        for (const double dpi : {37.0, 150.0}) {
            const QString file = dir.filePath(QStringLiteral("page.png"));
            FileProblem problem;
            ASSERT_TRUE(PageImages::writePng(engine(), file, dpi, &problem)) << c.name << ": " << problem.text().toStdString();
            const QImage drawn = PageImages::pageImage(engine(), 0, dpi);
            ASSERT_FALSE(drawn.isNull()) << c.name;
            const QByteArray png = readAll(file);
            EXPECT_EQ(colourType(png), c.colourType) << c.name << " at " << dpi << " dpi";
            const QImage decoded = QImage::fromData(png, "PNG");
            ASSERT_FALSE(decoded.isNull()) << c.name << " at " << dpi << " dpi";
            EXPECT_TRUE(rgb32(decoded) == drawn) << c.name << " at " << dpi << " dpi";
            EXPECT_EQ(decoded.dotsPerMeterX(), drawn.dotsPerMeterX()) << c.name;
        }
    }
}

// Pictures of every shape the encoder meets: one pixel, odd widths, grey levels from 0 to 255,
// colours that differ from their neighbours in one channel only, other formats of QImage.
TEST(PngPageEncoder, EncodedPicturesDecodeToTheirPixels)
{
    const auto filled = [](QSize size, QImage::Format format, const std::function<QRgb(int, int)>& colour) {
        QImage image(size, format);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, colour(x, y));
        return image;
    };
    struct Case {
        const char* name;
        QImage picture;
        int colourType;
    };
    const Case cases[] = {
        {"one white pixel", filled({1, 1}, QImage::Format_RGB32, [](int, int) { return qRgb(255, 255, 255); }), 0},
        {"every grey level", filled({256, 3}, QImage::Format_RGB32, [](int x, int y) { return qRgb(x, x, x) ^ (y * 0x010101); }), 0},
        {"odd width, grey rows below colour", filled({7, 5}, QImage::Format_RGB32,
                                                     [](int x, int y) { return y == 0 ? qRgb(x * 30, 0, 255) : qRgb(9, 9, 9); }), 2},
        {"one channel off grey", filled({33, 17}, QImage::Format_RGB32,
                                        [](int x, int y) { return x == 32 && y == 16 ? qRgb(100, 100, 101) : qRgb(100, 100, 100); }), 2},
        {"24-bit picture", filled({40, 30}, QImage::Format_RGB888, [](int x, int y) { return qRgb(x * 6, y * 8, 77); }), 2},
        {"8-bit grey picture", QImage(filled({20, 20}, QImage::Format_RGB32, [](int x, int y) { return qRgb(x * 12, x * 12, x * 12) + 0 * y; }))
                                   .convertToFormat(QImage::Format_Grayscale8), 0},
    };
    PngPageEncoder encoder;  // one encoder for all: buffers left from a larger picture do no harm
    for (const Case& c : cases) {
        ASSERT_TRUE(PngPageEncoder::handles(c.picture)) << c.name;
        const QByteArray png = encoder.encode(c.picture);
        EXPECT_EQ(colourType(png), c.colourType) << c.name;
        const QImage decoded = QImage::fromData(png, "PNG");
        ASSERT_FALSE(decoded.isNull()) << c.name;
        EXPECT_TRUE(rgb32(decoded) == rgb32(c.picture)) << c.name;
    }
    QImage transparent(4, 4, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    EXPECT_FALSE(PngPageEncoder::handles(transparent));  // left to Qt's writer, which keeps the alpha
    EXPECT_FALSE(PngPageEncoder::handles(QImage()));
}

// A device that refuses the data: the write fails with the device's reason.
TEST(PngPageEncoder, AFailedWriteGivesTheDevicesReason)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QBuffer closed;  // not open: every write fails
    PngPageEncoder encoder;
    QString error;
    EXPECT_FALSE(encoder.write(picture, closed, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    error.clear();
    EXPECT_FALSE(encoder.write(picture, full, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("space"), Qt::CaseInsensitive)) << error.toStdString();
}

} // namespace
