/*
 * Measures text in twips through a per-thread cache that holds one QFontMetricsF per resolved
 * font, together with the advances it has reported. entry() maps a FontSpec to its FontEntry.
 * charAdvance() and runAdvance() memoise single code points and shaped runs. advance() and
 * prefixAdvances() walk a text and use shapedRunEnd() to choose between those two. width() and
 * height() split the text at CR, LF or CRLF, then round either the widest line's sum or the line
 * count times the line spacing.
 */
#include "fonts/TextMetrics.h"

#include "fonts/FontCatalog.h"
#include "model/PageGeometry.h"

#include <cmath>
#include <cstdint>

namespace quireline {

namespace {
// The key folds case of the resolved family and packs the styles into one digit: "Arial" at 12
// points, bold, gives "liberation sans|240|1".
QString cacheKey(const FontSpec& f)
{
    return FontCatalog::resolvedFamily(f.name).toLower() + u'|' + QString::number(FontCatalog::twipsPixelSize(f.size))
           + u'|' + QChar(u'0' + (f.bold ? 1 : 0) + (f.italic ? 2 : 0) + (f.underline ? 4 : 0));
}


bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// A surrogate without its partner is returned as its own unit with length 1.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype* length)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *length = 1;
    return c.unicode();
}

// Scripts whose letters keep their shape and advance whatever stands beside them; the others
// join, form conjuncts or reorder, and are measured a run at a time.
bool keepsItsShape(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Georgian:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Hangul:
    case QChar::Script_Yi:
    case QChar::Script_Ethiopic:
    case QChar::Script_Cherokee:
    case QChar::Script_CanadianAboriginal:
        return true;
    default:
        return false;
    }
}

// The code point Latin-1 ends at: below it every character keeps its shape.
constexpr char32_t kFirstNonLatin1 = 0x100;
// Runs longer than this are not kept in the cache of runs, nor is the cache let grow past its size.
constexpr qsizetype kLongestCachedRun = 64;
// When a font's run cache reaches this many entries it is emptied whole, not trimmed.
constexpr qsizetype kCachedRuns = 4096;
} // namespace

qsizetype TextMetrics::shapedRunEnd(QStringView text, qsizetype from)
{
    qsizetype length = 0;
    const char32_t first = codePointAt(text, from, &length);
    // A Latin-1 character or one of a script that keeps its shape starts no run, so the caller
    // measures it alone.
    if (first < kFirstNonLatin1 || keepsItsShape(QChar::script(first)))
        return from;
    // The run goes on over letters of shaped scripts and the marks and joiners between them.
    qsizetype end = from + length;
    while (end < text.size()) {
        const char32_t next = codePointAt(text, end, &length);
        const QChar::Script script = QChar::script(next);
        // Marks (Inherited) stay inside the run even though keepsItsShape() accepts them, whereas
        // a space, digit or Latin letter ends it: in Arabic text followed by " abc" the run stops
        // at the space.
        if (next < kFirstNonLatin1 || (script != QChar::Script_Inherited && keepsItsShape(script)))
            break;
        end += length;
    }
    return end;
}

TextMetrics& TextMetrics::instance()
{
    // Each thread has its own cache, because the fonts are used only on the thread that made them.
    static thread_local TextMetrics metrics;
    return metrics;
}

void TextMetrics::clear()
{
    // last_ is dropped first, because it points into an entry that fonts_.clear() releases.
    last_ = nullptr;
    fonts_.clear();
}

TextMetrics::FontEntry& TextMetrics::entry(const FontSpec& font)
{
    // The last FontSpec is compared in full, which skips building the key on repeated calls with
    // the same font.
    if (last_ && font == lastSpec_)
        return *last_;
    const QString key = cacheKey(font);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        // The catalogue fonts and substitutions must be registered before the first QFont is
        // built, or the aliases would not resolve to them.
        FontCatalog::ensureRegistered();
        auto created = std::make_shared<FontEntry>(FontCatalog::twipsFont(font));
        created->lineSpacing = created->metrics.lineSpacing();
        created->latin.fill(-1.0f);
        it = fonts_.insert(key, created);
    }
    lastSpec_ = font;
    // The entry lives behind a shared_ptr, so this pointer survives rehashing of fonts_ and stays
    // valid until clear().
    last_ = it.value().get();
    return *last_;
}

double TextMetrics::charAdvance(FontEntry& e, char32_t ch)
{
    // A soft hyphen shows only where a line is broken at it; inside a line it takes no room,
    // as the metric fonts measure it alone.
    if (ch == 0xAD)
        return 0;
    if (ch < 256) {
        float& cached = e.latin[ch];
        // -1 marks a slot not yet measured; a measured zero advance is stored as 0 and is not
        // measured again.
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

double TextMetrics::runAdvance(FontEntry& e, QStringView run)
{
    // Runs longer than 64 units are measured on every call and never cached.
    if (run.size() > kLongestCachedRun)
        return e.metrics.horizontalAdvance(run.toString());
    const QString key = run.toString();
    auto it = e.runs.constFind(key);
    if (it != e.runs.constEnd())
        return *it;
    if (e.runs.size() >= kCachedRuns)
        e.runs.clear();
    const double advance = e.metrics.horizontalAdvance(key);
    e.runs.insert(key, advance);
    return advance;
}

double TextMetrics::advance(const FontSpec& font, QStringView text)
{
    FontEntry& e = entry(font);
    double sum = 0;
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); i += length) {
        const char32_t ch = codePointAt(text, i, &length);
        if (ch >= kFirstNonLatin1) {
            // A shaped run is measured whole, and the loop then jumps past it.
            if (const qsizetype end = shapedRunEnd(text, i); end > i) {
                sum += runAdvance(e, text.mid(i, end - i));
                length = end - i;
                continue;
            }
        }
        sum += charAdvance(e, ch);
    }
    return sum;
}

std::vector<double> TextMetrics::prefixAdvances(const FontSpec& font, QStringView text)
{
    FontEntry& e = entry(font);
    std::vector<double> prefix(text.size() + 1, 0.0);
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); i += length) {
        const char32_t ch = codePointAt(text, i, &length);
        const qsizetype end = ch >= kFirstNonLatin1 ? shapedRunEnd(text, i) : i;
        if (end == i) {
            // For a surrogate pair at i, prefix[i+1] equals prefix[i] and prefix[i+2] adds the
            // full advance, so no position falls inside the pair.
            prefix[i + length - 1] = prefix[i];  // a surrogate pair counts at its second unit
            prefix[i + length] = prefix[i] + charAdvance(e, ch);
            continue;
        }
        // The run's own letters share out its shaped advance by their single advances.
        const QStringView run = text.mid(i, end - i);
        const double shaped = runAdvance(e, run);
        std::vector<double> single(run.size() + 1, 0.0);
        qsizetype step = 0;
        for (qsizetype k = 0; k < run.size(); k += step) {
            const double a = charAdvance(e, codePointAt(run, k, &step));
            single[k + step - 1] = single[k];
            single[k + step] = single[k] + a;
        }
        const double total = single.back();
        for (qsizetype k = 1; k < run.size(); ++k)
            prefix[i + k] = prefix[i] + (total > 0 ? shaped * (single[k] / total) : shaped * double(k) / run.size());
        // The run's end gets the exact shaped width, so the positions after it agree with
        // advance().
        prefix[end] = prefix[i] + shaped;
        length = end - i;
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
    // The pass at i == size measures the last line; "ab\r\ncd" yields the lines "ab" and "cd",
    // since a CR followed by LF is skipped as one break.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isLineBreak(text[i])) {
            widest = std::max(widest, advance(font, QStringView(text).mid(start, i - start)));
            if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    return roundedSaturated(widest);
}

int32_t TextMetrics::height(const FontSpec& font, const QString& text)
{
    // An empty text, or one without breaks, is one line; "a\n" counts two.
    qsizetype lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i])) {
            ++lines;
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        }
    }
    // The product is rounded to whole twips by roundedSaturated().
    return roundedSaturated(lineSpacing(font) * double(lines));
}

} // namespace quireline
