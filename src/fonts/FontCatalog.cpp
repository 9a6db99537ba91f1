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
} // namespace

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
    font.setFamilies({resolvedFamily(spec.name)});
    font.setPixelSize(twipsPixelSize(spec.size));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeout);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    return font;
}

} // namespace quireline
