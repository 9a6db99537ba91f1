#include "support/TestSupport.h"

#include "fonts/FontCatalog.h"
#include "fonts/TextMetrics.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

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

namespace {
// What Qt draws a text with: the family and glyphs of each run.
struct DrawnRun {
    QString family;
    QList<quint32> glyphs;
};
std::vector<DrawnRun> drawnRuns(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<DrawnRun> runs;
    for (const QGlyphRun& run : layout.glyphRuns())
        runs.push_back({run.rawFont().familyName(), run.glyphIndexes()});
    return runs;
}
// A font of one family alone, without fallbacks, measured the way text is measured.
QFont aloneFont(const QString& family, int pixelSize, bool bold = false, bool italic = false)
{
    QFont font;
    font.setFamilies({family});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    return font;
}
} // namespace

// Characters the metric fonts lack come from the fallback fonts, in their own glyphs (no box).
TEST(TextMetrics, OtherScriptsAreDrawnInTheFallbackFonts)
{
    FontCatalog::ensureRegistered();
    const struct {
        const char* face;
        const char* text;
        const char* family;
    } cases[] = {
        {"Arial", "中文字体", "Droid Sans Fallback"},
        {"Times New Roman", "ひらがなカタカナ", "Droid Sans Fallback"},
        {"Courier New", "안녕하세요", "NanumGothic"},
        {"Arial", "مرحبا بالعالم", "Noto Sans Arabic"},
        {"Times New Roman", "नमस्ते दुनिया", "Noto Sans Devanagari"},
        {"Arial", "สวัสดี", "Noto Sans Thai"},
        {"Arial", "\U0001F600\U0001F680", "Symbola"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        for (const DrawnRun& run : drawnRuns(FontCatalog::twipsFont(font(c.face, 12)), text)) {
            if (run.glyphs.size() == 1 && run.family.startsWith(QStringLiteral("Liberation")))
                continue;  // the space between words stays in the metric font
            EXPECT_EQ(run.family, QString::fromLatin1(c.family));
            for (quint32 glyph : run.glyphs)
                EXPECT_NE(glyph, 0u) << "a missing glyph";
        }
    }
}

// Text the metric fonts cover measures exactly as in those fonts alone: the fallbacks and the
// shaping of other scripts leave every Latin-1 character, in every face and style, as it was.
TEST(TextMetrics, TheMetricFontsOwnCharactersKeepTheirAdvances)
{
    TextMetrics& m = TextMetrics::instance();
    for (const char* face : {"Times New Roman", "Arial", "Courier New"}) {
        for (int style = 0; style < 4; ++style) {
            const FontSpec spec = font(face, 10, style & 1, style & 2);
            const QFontMetricsF alone(aloneFont(FontCatalog::resolvedFamily(spec.name), 200, spec.bold, spec.italic));
            QString all;
            for (char16_t c = 32; c < 256; ++c) {
                if (c >= 127 && c < 160)
                    continue;
                all += QChar(c);
                EXPECT_DOUBLE_EQ(m.advance(spec, QString(QChar(c))), alone.horizontalAdvance(QString(QChar(c))))
                    << face << " " << style << " U+" << std::hex << int(c);
            }
            EXPECT_NEAR(m.advance(spec, all), alone.horizontalAdvance(all), 1e-6) << face << " " << style;
            EXPECT_DOUBLE_EQ(m.lineSpacing(spec), alone.lineSpacing()) << face << " " << style;
        }
    }
}

// Fallback text measures by the fallback font's own advances; scripts whose letters join or
// combine measure as they are drawn, shaped, not letter by letter.
TEST(TextMetrics, FallbackTextMeasuresByItsOwnAdvances)
{
    TextMetrics& m = TextMetrics::instance();
    const FontSpec arial = font("Arial", 10);  // 200 pixels: one twip each
    // Ideographs are one em wide.
    EXPECT_EQ(m.width(arial, QString::fromUtf8("中文")), 400);
    EXPECT_EQ(m.width(arial, QString::fromUtf8("Total 中文")), m.width(arial, QStringLiteral("Total ")) + 400);
    const struct {
        const char* text;
        const char* family;
    } shaped[] = {
        {"مرحبا", "Noto Sans Arabic"},
        {"नमस्ते", "Noto Sans Devanagari"},
        {"สวัสดี", "Noto Sans Thai"},
    };
    for (const auto& c : shaped) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const QFontMetricsF alone(aloneFont(QString::fromLatin1(c.family), 200));
        double letterByLetter = 0;
        for (QChar ch : text)
            letterByLetter += alone.horizontalAdvance(QString(ch));
        EXPECT_GT(m.advance(arial, text), 0);
        EXPECT_NEAR(m.advance(arial, text), alone.horizontalAdvance(text), 1e-6);
        // Mixed with Latin text, on both sides of a space.
        EXPECT_NEAR(m.advance(arial, QStringLiteral("Ab ") + text + QStringLiteral(" cd")),
                    m.advance(arial, QStringLiteral("Ab ")) + alone.horizontalAdvance(text)
                        + m.advance(arial, QStringLiteral(" cd")),
                    1e-6);
        // Line breaking sees the same total, and positions inside the run that only grow.
        const std::vector<double> prefix = m.prefixAdvances(arial, text);
        EXPECT_DOUBLE_EQ(prefix.back(), m.advance(arial, text));
        for (size_t i = 1; i < prefix.size(); ++i)
            EXPECT_GE(prefix[i], prefix[i - 1]) << i;
        if (QString::fromLatin1(c.family).endsWith(QLatin1String("Devanagari"))) {
            EXPECT_LT(m.advance(arial, text), letterByLetter - 100);  // the conjunct is narrower
        }
    }
    // Emoji, outside the Basic Multilingual Plane, by the emoji font's advance.
    const QFontMetricsF symbola(aloneFont(QStringLiteral("Symbola"), 200));
    EXPECT_NEAR(m.advance(arial, QString::fromUtf8("\U0001F600")), symbola.horizontalAdvance(QString::fromUtf8("\U0001F600")),
                1e-6);
    EXPECT_GT(m.width(arial, QString::fromUtf8("\U0001F600")), 100);
}
