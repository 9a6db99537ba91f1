#include "fonts/TextMetrics.h"

#include "fonts/FontCatalog.h"

#include <cmath>
#include <cstdint>

namespace quireline {

namespace {
QString cacheKey(const FontSpec& f)
{
    return FontCatalog::resolvedFamily(f.name).toLower() + u'|' + QString::number(FontCatalog::twipsPixelSize(f.size))
           + u'|' + QChar(u'0' + (f.bold ? 1 : 0) + (f.italic ? 2 : 0) + (f.underline ? 4 : 0));
}

int32_t roundedTwips(double value)
{
    const double r = std::nearbyint(value);
    if (!(r > INT32_MIN))
        return r < 0 ? INT32_MIN : 0;
    return r >= double(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(r);
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}
} // namespace

TextMetrics& TextMetrics::instance()
{
    static thread_local TextMetrics metrics;
    return metrics;
}

TextMetrics::FontEntry& TextMetrics::entry(const FontSpec& font)
{
    if (last_ && font == lastSpec_)
        return *last_;
    const QString key = cacheKey(font);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        FontCatalog::ensureRegistered();
        auto created = std::make_shared<FontEntry>(FontCatalog::twipsFont(font));
        created->lineSpacing = created->metrics.lineSpacing();
        created->latin.fill(-1.0f);
        it = fonts_.insert(key, created);
    }
    lastSpec_ = font;
    last_ = it.value().get();
    return *last_;
}

double TextMetrics::charAdvance(FontEntry& e, char32_t ch)
{
    if (ch < 256) {
        float& cached = e.latin[ch];
        if (cached < 0)
            cached = static_cast<float>(e.metrics.horizontalAdvance(QChar(char16_t(ch))));
        return cached;
    }
    auto it = e.others.constFind(ch);
    if (it != e.others.constEnd())
        return *it;
    const char32_t units[] = {ch};
    const double advance = e.metrics.horizontalAdvance(QString::fromUcs4(units, 1));
    e.others.insert(ch, advance);
    return advance;
}

double TextMetrics::advance(const FontSpec& font, QStringView text)
{
    FontEntry& e = entry(font);
    double sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            sum += charAdvance(e, QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            sum += charAdvance(e, c.unicode());
        }
    }
    return sum;
}

std::vector<double> TextMetrics::prefixAdvances(const FontSpec& font, QStringView text)
{
    FontEntry& e = entry(font);
    std::vector<double> prefix(text.size() + 1, 0.0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            prefix[i + 1] = prefix[i];  // the pair counts at its second unit
            prefix[i + 2] = prefix[i] + charAdvance(e, QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            prefix[i + 1] = prefix[i] + charAdvance(e, c.unicode());
        }
    }
    return prefix;
}

double TextMetrics::lineSpacing(const FontSpec& font)
{
    return entry(font).lineSpacing;
}

int32_t TextMetrics::width(const FontSpec& font, const QString& text)
{
    double widest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isLineBreak(text[i])) {
            widest = std::max(widest, advance(font, QStringView(text).mid(start, i - start)));
            if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    return roundedTwips(widest);
}

int32_t TextMetrics::height(const FontSpec& font, const QString& text)
{
    qsizetype lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i])) {
            ++lines;
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        }
    }
    return roundedTwips(lineSpacing(font) * double(lines));
}

} // namespace quireline
