#include "support/TestSupport.h"

#include "fonts/FontCatalog.h"
#include "fonts/TextMetrics.h"

#include <QFontInfo>

using namespace quireline;

namespace {
FontSpec font(const char* name, float size, bool bold = false, bool italic = false)
{
    return FontSpec{QString::fromLatin1(name), size, bold, italic};
}
} // namespace

TEST(TextMetrics, FaceNamesResolveToTheMetricFonts)
{
    FontCatalog::ensureRegistered();
    const std::pair<const char*, const char*> cases[] = {
        {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},      {"MS Sans Serif", "Liberation Sans"},
        {"symbol", "Standard Symbols PS"},       {"  courier new ", "Liberation Mono"},
    };
    for (const auto& [face, family] : cases)
        EXPECT_EQ(QFontInfo(FontCatalog::twipsFont(font(face, 10))).family(), QString::fromLatin1(family)) << face;
}

// The figures are the fonts' own advance widths (hmtx) and line spacing (hhea ascent, descent
// and line gap), scaled to twips: 20 twips per point.
TEST(TextMetrics, PinnedWidthsAndHeightsInTwips)
{
    TextMetrics& m = TextMetrics::instance();
    struct Case {
        FontSpec font;
        const char* text;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {font("Courier New", 10), "W", 120, 227},
        {font("Courier New", 10), "Hello, world", 1440, 227},
        {font("Courier New", 10, true, true), "iiiii", 600, 227},
        {font("Times New Roman", 10), "Hello", 444, 230},
        {font("Times New Roman", 12), "Hello", 533, 276},
        {font("Times New Roman", 10, true), "Hello", 455, 230},
        {font("Arial", 10), "Hello", 456, 230},
        {font("Arial", 20), "Quireline", 1601, 460},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.width(c.font, QString::fromLatin1(c.text)), c.width) << c.font.name.toStdString() << " " << c.text;
        EXPECT_EQ(m.height(c.font, QString::fromLatin1(c.text)), c.height) << c.font.name.toStdString() << " " << c.text;
    }
}

TEST(TextMetrics, FractionalSizesRoundToWholeTwips)
{
    EXPECT_EQ(FontCatalog::twipsPixelSize(10.5f), 210);
    EXPECT_EQ(FontCatalog::twipsPixelSize(8.25f), 165);
    EXPECT_EQ(FontCatalog::twipsPixelSize(0.0f), 1);
    EXPECT_EQ(FontCatalog::twipsPixelSize(-3.0f), 1);
    EXPECT_EQ(FontCatalog::twipsPixelSize(std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_EQ(FontCatalog::twipsPixelSize(1e9f), 32767);
    EXPECT_EQ(TextMetrics::instance().width(font("Courier New", 10.5f), QStringLiteral("abcd")), 504);
}

TEST(TextMetrics, LinesMeasureByTheWidestAndCount)
{
    TextMetrics& m = TextMetrics::instance();
    const FontSpec mono = font("Courier New", 10);
    EXPECT_EQ(m.width(mono, QStringLiteral("ab\r\nabcd\rabc")), 480);
    EXPECT_EQ(m.height(mono, QStringLiteral("ab\r\nabcd\rabc")), 680);  // 3 lines of 226.56
    EXPECT_EQ(m.height(mono, QString()), 227);
    EXPECT_EQ(m.width(mono, QString()), 0);
}

TEST(TextMetrics, WidthIsTheSumOfAdvancesForAnyCharacters)
{
    TextMetrics& m = TextMetrics::instance();
    const FontSpec serif = font("Times New Roman", 10);
    const QString text = QString::fromUtf8("Zoë: 5€ \U0001F600 Ωmega");
    const auto prefix = m.prefixAdvances(serif, text);
    ASSERT_EQ(prefix.size(), size_t(text.size() + 1));
    EXPECT_DOUBLE_EQ(prefix.back(), m.advance(serif, text));
    EXPECT_DOUBLE_EQ(prefix[3], m.advance(serif, u"Zoë"));
    EXPECT_GT(m.width(serif, text), m.width(serif, QStringLiteral("Zo")));
}
