#include "fonts/FontCatalog.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>
#include <mutex>

#ifndef QUIRELINE_LIBERATION_DIR
#define QUIRELINE_LIBERATION_DIR "/usr/share/fonts/truetype/liberation2"
#endif
#ifndef QUIRELINE_SYMBOL_FONT
#define QUIRELINE_SYMBOL_FONT "/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf"
#endif
#ifndef QUIRELINE_NOTO_DIR
#define QUIRELINE_NOTO_DIR "/usr/share/fonts/truetype/noto"
#endif
#ifndef QUIRELINE_CJK_FONT
#define QUIRELINE_CJK_FONT "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"
#endif
#ifndef QUIRELINE_KOREAN_FONT
#define QUIRELINE_KOREAN_FONT "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"
#endif
#ifndef QUIRELINE_EMOJI_FONT
#define QUIRELINE_EMOJI_FONT "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"
#endif

namespace quireline {

namespace {
struct Alias {
    const char* face;
    const char* family;
};
constexpr Alias kAliases[] = {
    {"times new roman", "Liberation Serif"},
    {"arial", "Liberation Sans"},
    {"courier new", "Liberation Mono"},
    {"ms sans serif", "Liberation Sans"},
    {"symbol", "Standard Symbols PS"},
};
constexpr int kMaxPixelSize = 32767;

// The families that text in our own fonts falls back to, each with its files: the Noto fonts of
// the scripts most often met (their file names are the family without spaces), then the
// Chinese and Japanese font, the Korean font, then symbols and emoji. Scripts not listed still show
// through the font set's own fallback.
const char* const kNotoScripts[] = {
    "Arabic", "Hebrew", "Devanagari", "Bengali", "Gurmukhi", "Gujarati", "Oriya", "Tamil", "Telugu",
    "Kannada", "Malayalam", "Sinhala", "Thai", "Lao", "Khmer", "Myanmar", "Armenian", "Georgian",
    "Ethiopic", "Syriac", "Thaana",
};
const char* const kCjkFamily = "Droid Sans Fallback";
const char* const kKoreanFamily = "NanumGothic";
const char* const kNotoSymbols[] = {"Symbols", "Symbols2", "Math"};
const char* const kEmojiFamily = "Symbola";

bool isCatalogFamily(const QString& family)
{
    for (const Alias& alias : kAliases)
        if (family.compare(QLatin1String(alias.family), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void addFontFile(const QString& path)
{
    if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) < 0)
        qWarning("quireline: cannot load font %s", qPrintable(path));
}

void registerFallbackFonts()
{
    const QString noto = QStringLiteral(QUIRELINE_NOTO_DIR);
    auto addNoto = [&](const char* name) {
        for (const char* style : {"Regular", "Bold"})
            addFontFile(QStringLiteral("%1/NotoSans%2-%3.ttf").arg(noto, QLatin1String(name), QLatin1String(style)));
    };
    for (const char* script : kNotoScripts)
        addNoto(script);
    addFontFile(QStringLiteral(QUIRELINE_CJK_FONT));
    addFontFile(QStringLiteral(QUIRELINE_KOREAN_FONT));
    for (const char* symbols : kNotoSymbols)
        addNoto(symbols);
    addFontFile(QStringLiteral(QUIRELINE_EMOJI_FONT));
}
} // namespace

const QStringList& FontCatalog::fallbackFamilies()
{
    static const QStringList families = [] {
        QStringList list;
        for (const char* script : kNotoScripts)
            list << QStringLiteral("Noto Sans ") + QLatin1String(script);
        list << QLatin1String(kCjkFamily) << QLatin1String(kKoreanFamily);
        for (const char* symbols : kNotoSymbols)
            list << QStringLiteral("Noto Sans ") + QLatin1String(symbols);
        list << QLatin1String(kEmojiFamily);
        return list;
    }();
    return families;
}

void FontCatalog::ensureRegistered()
{
    static std::once_flag once;
    if (!qGuiApp) {
        qWarning("quireline: fonts need a QGuiApplication; text will not be measured");
        return;
    }
    std::call_once(once, [] {
        const QString dir = QStringLiteral(QUIRELINE_LIBERATION_DIR);
        for (const char* family : {"Serif", "Sans", "Mono"}) {
            for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
                const QString path = QStringLiteral("%1/Liberation%2-%3.ttf").arg(dir, QLatin1String(family), QLatin1String(style));
                if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) < 0)
                    qWarning("quireline: cannot load font %s", qPrintable(path));
            }
        }
        const QString symbol = QStringLiteral(QUIRELINE_SYMBOL_FONT);
        if (QFile::exists(symbol))
            QFontDatabase::addApplicationFont(symbol);
        registerFallbackFonts();
        // For fonts that Qt builds from face names elsewhere (widgets, rich text).
        for (const char* face : {"Times New Roman", "Arial", "Courier New", "MS Sans Serif", "Symbol"})
            QFont::insertSubstitution(QLatin1String(face), resolvedFamily(QLatin1String(face)));
    });
}

QString FontCatalog::resolvedFamily(const QString& faceName)
{
    const QString face = faceName.trimmed();
    for (const Alias& alias : kAliases)
        if (face.compare(QLatin1String(alias.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(alias.family);
    return face;
}

int FontCatalog::twipsPixelSize(float points)
{
    const double pixels = std::nearbyint(double(points) * 20.0);
    if (!(pixels >= 1))  // also NaN
        return 1;
    return pixels > kMaxPixelSize ? kMaxPixelSize : static_cast<int>(pixels);
}

QFont FontCatalog::twipsFont(const FontSpec& spec)
{
    QFont font;
    const QString family = resolvedFamily(spec.name);
    // Only our own fonts get our fallbacks: a face the catalogue does not know must keep the
    // font Qt finds for it, and the fallbacks would be taken for it.
    if (isCatalogFamily(family))
        font.setFamilies(QStringList{family} + fallbackFamilies());
    else
        font.setFamilies({family});
    font.setPixelSize(twipsPixelSize(spec.size));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeout);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Shaping stays on: Arabic, Thai and other scripts need it to join and order their letters,
    // and with kerning off it leaves the advances of the metric fonts' own characters alone.
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

} // namespace quireline
