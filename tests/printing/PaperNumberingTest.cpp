// Paper sizes and sources get the numbers documents use, and printable areas the device's rounding.
#include "printing/PaperSizeCodes.h"
#include "printing/PaperSourceCodes.h"
#include "printing/PpdCapabilities.h"

#include <gtest/gtest.h>

namespace quireline {
namespace {

struct SizeCase {
    const char* queueName;
    double width;
    double height;
    int32_t code;
};

// Sizes on their own, each in a queue of one.
TEST(PaperSizeNumbering, NameWithAgreeingDimensionsOrDimensionsAlone)
{
    const SizeCase cases[] = {
        {"A4", 595, 842, 9},
        {"iso_a4_210x297mm", 595.28, 841.89, 9},
        {"Letter", 612, 792, 1},
        {"na_letter_8.5x11in", 612, 792, 1},
        {"AnsiA", 612, 792, 1},        // unknown name, Letter's dimensions
        {"A5", 421, 595, 11},          // a point off the standard size still is A5
        {"Ledger", 1224, 792, 4},      // wider than high, as the table has it
        {"Tabloid", 792, 1224, 3},
        {"EnvDL", 312, 624, 27},
        {"Env10", 297, 684, 20},
        {"ISOB4", 709, 1001, 12},
        {"B4", 729, 1032, 12},         // the JIS B4 of PPD files, a few points off the table's
        {"Executive", 522, 756, 7},    // 7.25 inches wide; the table has 7.5
        {"na_executive_7.25x10.5in", 522, 756, 7},
        {"Unnamed", 522, 756, 256},    // by its dimensions alone it is no Executive
        {"A4", 842, 595, 256},         // a name whose dimensions disagree does not count
        {"A4Small", 595, 842, 10},
        {"Postcard", 283, 420, 256},
        {"Huge", 5000, 5000, 256},
    };
    for (const SizeCase& c : cases) {
        QList<PaperSize> sizes{PaperSize{0, QString(), QString::fromLatin1(c.queueName), c.width, c.height}};
        PaperSizeCodes::assign(sizes);
        EXPECT_EQ(sizes[0].code, c.code) << c.queueName << ' ' << c.width << 'x' << c.height;
    }
}

TEST(PaperSizeNumbering, EachNumberIsGivenOnceAndNamesComeFirst)
{
    auto size = [](const char* name, double w, double h) {
        return PaperSize{0, QString(), QString::fromLatin1(name), w, h};
    };
    // AnsiA comes first but Letter keeps 1 by its name; the second A4 and the unknown sizes
    // are numbered from 256 in the queue's order.
    QList<PaperSize> sizes{size("AnsiA", 612, 792), size("Photo", 288, 432), size("Letter", 612, 792),
                           size("A4", 595, 842), size("iso_a4_210x297mm", 595.28, 841.89), size("A5", 420, 595)};
    PaperSizeCodes::assign(sizes);
    QList<int32_t> codes;
    for (const PaperSize& s : sizes)
        codes << s.code;
    EXPECT_EQ(codes, (QList<int32_t>{256, 257, 1, 9, 258, 11}));
}

TEST(PaperSourceNumbering, KnownNamesOthersFrom256)
{
    QList<PaperSource> sources;
    for (const char* name : {"Auto", "Upper", "Lower", "Middle", "Manual", "Envelope", "Tray5", "top", "bottom",
                             "manual", "Default", "LargeCapacity", "AutoSelect"})
        sources << PaperSource{0, QString(), QString::fromLatin1(name)};
    PaperSourceCodes::assign(sources);
    QList<int32_t> codes;
    for (const PaperSource& s : sources)
        codes << s.code;
    // "top", "bottom" and "manual" name sources already numbered, "AutoSelect" too.
    EXPECT_EQ(codes, (QList<int32_t>{7, 1, 2, 3, 4, 5, 256, 257, 258, 259, 8, 260, 261}));
}

TEST(PaperSourceNumbering, IppNamesOnTheirOwn)
{
    QList<PaperSource> sources;
    for (const char* name : {"auto", "top", "middle", "bottom", "manual", "envelope", "tray-1"})
        sources << PaperSource{0, QString(), QString::fromLatin1(name)};
    PaperSourceCodes::assign(sources);
    QList<int32_t> codes;
    for (const PaperSource& s : sources)
        codes << s.code;
    EXPECT_EQ(codes, (QList<int32_t>{7, 1, 3, 2, 4, 5, 256}));
}

struct AreaCase {
    const char* what;
    PaperSize paper;
    int dpi;
    PrintableArea expected;
};

TEST(PrintableAreaRounding, DevicePixelsAndWholeMillimetres)
{
    auto paper = [](double w, double h, double left, double bottom, double right, double top) {
        PaperSize p;
        p.widthPoints = w;
        p.heightPoints = h;
        p.leftPoints = left;
        p.bottomPoints = bottom;
        p.rightPoints = right;
        p.topPoints = top;
        return p;
    };
    const AreaCase cases[] = {
        // 565 x 782 points printable = 199.3 x 275.9 mm -> 199 and 276 mm.
        {"A4 with margins at 600 dpi", paper(595, 842, 18, 36, 12, 24), 600, {360, 480, 11281, 15647}},
        // The same margins in 300 dpi pixels: 75 and 100 pixels of 4.8 twips.
        {"A4 with margins at 300 dpi", paper(595, 842, 18, 36, 12, 24), 300, {360, 480, 11281, 15647}},
        // 203 mm is 11508.66 twips: the fraction is dropped.
        {"203 mm wide", paper(203 * 72 / 25.4, 100, 0, 0, 0, 0), 600, {0, 0, 11508, 1984}},
        // 12.48 points at 300 dpi are 52 pixels, 249.6 twips, rounded to 250.
        {"offset rounded", paper(595, 842, 12.48, 0, 0, 0), 300, {250, 0, 11678, 16837}},
        // At 576 dpi a pixel is 2.5 twips: one pixel of margin gives 2 (halves go to even),
        // three give 7.5 -> 8.
        {"halves to even", paper(595, 842, 0.125, 0, 0, 0.375), 576, {2, 8, 11905, 16837}},
        {"no margins", paper(612, 792, 0, 0, 0, 0), 300, {0, 0, 12245, 15817}},
        // 14 inches are 355.6 mm, counted as 356 mm: 20182 twips, the device's answer for a
        // paper of 20160.
        {"whole millimetres", paper(792, 1008, 0, 0, 0, 0), 300, {0, 0, 15817, 20182}},
    };
    for (const AreaCase& c : cases)
        EXPECT_EQ(c.paper.printableArea(c.dpi, c.dpi), c.expected) << c.what;
}

TEST(ResolutionText, DotsPerInchInOneOrTwoDirections)
{
    EXPECT_EQ(parseResolution(QStringLiteral("600dpi")), std::make_pair(600, 600));
    EXPECT_EQ(parseResolution(QStringLiteral("600x1200dpi")), std::make_pair(600, 1200));
    EXPECT_EQ(parseResolution(QStringLiteral(" 300DPI ")), std::make_pair(300, 300));
    for (const char* bad : {"", "dpi", "600", "0dpi", "-600dpi", "600x0dpi", "99999999999dpi", "600dpcm"})
        EXPECT_EQ(parseResolution(QString::fromLatin1(bad)), std::make_pair(0, 0)) << bad;
}

} // namespace
} // namespace quireline
