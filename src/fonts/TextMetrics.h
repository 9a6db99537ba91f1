#pragma once
#include "fonts/FontSpec.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace quireline {

/// Text extents in twips, the same on every machine and device (see FontCatalog).
///
/// A width is the sum of the characters' advances, which is also what lines are broken by;
/// a height is the font's line spacing per line. Letters of scripts whose shapes depend on
/// their neighbours (Arabic joining, Indic conjuncts, Thai marks ...) are measured a run at a
/// time, shaped as they are drawn. Fonts and advances are cached, so measuring costs a few
/// table reads per character once a font has been seen.
class TextMetrics {
public:
    /// The metrics of this thread (a font is used on the thread that made it only).
    static TextMetrics& instance();
    /// Lets go of the fonts measured so far (a thread that ends lets go of its fonts while Qt
    /// still knows the thread).
    void clear();

    /// Width of the widest line, rounded to whole twips.
    int32_t width(const FontSpec& font, const QString& text);
    /// Height of all lines (a text without line break is one line), rounded to whole twips.
    int32_t height(const FontSpec& font, const QString& text);
    /// The unrounded advance of a text on one line.
    double advance(const FontSpec& font, QStringView text);
    /// The unrounded line spacing.
    double lineSpacing(const FontSpec& font);

    /// Advances of each position of a text: result[i] is the advance of text[0, i). Inside a
    /// shaped run the run's advance is shared out in proportion to its letters' own advances.
    std::vector<double> prefixAdvances(const FontSpec& font, QStringView text);

    /// Where the shaped run starting at `from` ends, or `from` when text[from] starts none.
    static qsizetype shapedRunEnd(QStringView text, qsizetype from);

private:
    struct FontEntry {
        explicit FontEntry(const QFont& font) : metrics(font) {}
        QFontMetricsF metrics;
        double lineSpacing = 0;
        std::array<float, 256> latin;  // < 0: not measured yet
        QHash<char32_t, double> others;
        QHash<QString, double> runs;  // shaped runs met so far
    };
    FontEntry& entry(const FontSpec& font);
    double charAdvance(FontEntry& e, char32_t ch);
    double runAdvance(FontEntry& e, QStringView run);

    QHash<QString, std::shared_ptr<FontEntry>> fonts_;
    FontSpec lastSpec_;
    FontEntry* last_ = nullptr;
};

} // namespace quireline
