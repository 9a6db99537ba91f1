// Engine operations that record shapes and pictures.
#include "recording/DocumentEngine.h"
#include "fonts/TextMetrics.h"

#include <cmath>

namespace quireline {

namespace {
// These are the sSystem tags that mark each record's kind.
const QString kLine = QStringLiteral("LINE");
const QString kPoint = QStringLiteral("PSET");
const QString kCircle = QStringLiteral("CIRCLE");
const QString kBitmap = QStringLiteral("BITMAP");
const QString kCircularText = QStringLiteral("CIRCULARTEXT");
} // namespace

void DocumentEngine::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::optional<int32_t> color,
                           std::optional<float> style)
{
    // Only the fields written in the callback are set here; an absent color or style leaves those
    // fields as the record already has them.
    document_.CommitRecord([&](DrawingRecord& r) {
        r.sSystem = kLine;
        r.sText.clear();
        r.nX1 = float(x1);
        r.nY1 = float(y1);
        r.nX2 = float(x2);
        r.nY2 = float(y2);
        if (color)
            r.nForeColor = *color;
        if (style)
            r.sOptionLine = *style;
    });
}

void DocumentEngine::DrawPSet(int32_t x, int32_t y, std::optional<int32_t> color)
{
    document_.CommitRecord([&](DrawingRecord& r) {
        r.sSystem = kPoint;
        r.sText.clear();
        r.nX1 = float(x);
        r.nY1 = float(y);
        if (color)
            r.nForeColor = *color;
    });
}

void DocumentEngine::DrawCircle(int32_t x, int32_t y, float radius, std::optional<int32_t> color,
                             std::optional<float> start, std::optional<float> end, std::optional<float> aspect)
{
    document_.CommitRecord([&](DrawingRecord& r) {
        r.sSystem = kCircle;
        r.sText.clear();
        r.nX1 = float(x);
        r.nY1 = float(y);
        r.sRadius = radius;
        if (color)
            r.nForeColor = *color;
        // A record is an arc only when both start and end are given; otherwise nX2 and nY2 are 0
        // and the circle is whole.
        const bool arc = start && end;
        r.nX2 = arc ? *start : 0.0f;
        r.nY2 = arc ? *end : 0.0f;
        if (aspect)
            r.sOptionLine = *aspect;
    });
}

void DocumentEngine::DrawPicture(const QString& file, int32_t x, int32_t y, float width, float height)
{
    DrawingRecord& s = state();
    const int32_t oldX = s.nCurrentX;
    const int32_t oldY = s.nCurrentY;
    // A -1 in either coordinate becomes 0.
    s.nCurrentX = x == -1 ? 0 : x;
    s.nCurrentY = y == -1 ? 0 : y;
    // A blank or whitespace-only file name records nothing, but the position is still restored.
    if (!file.trimmed().isEmpty()) {
        document_.CommitRecord([&](DrawingRecord& r) {
            r.sSystem = kBitmap;
            r.sText = file;
            r.nX1 = width;
            r.nY1 = height;
        });
    }
    // Restoring the position means the picture does not move the current position.
    state().nCurrentX = oldX;
    state().nCurrentY = oldY;
}

void DocumentEngine::DrawCheckBox(int32_t x, int32_t y, int32_t width, int32_t height, bool value, bool draw3D)
{
    const int32_t oldX = state().nCurrentX;
    const int32_t oldY = state().nCurrentY;
    const int32_t oldFore = state().nForeColor;
    constexpr int32_t black = 0;
    constexpr int32_t white = 0xFFFFFF;
    // With draw3D on, an extra black line record with style 2 runs from (x, y) to (x + width, y +
    // height), before the box records.
    if (draw3D) {
        state().nCurrentX = x;
        state().nCurrentY = y;
        DrawLine(x, y, saturated(int64_t(x) + width), saturated(int64_t(y) + height), black, 2);
    }
    // The box is shifted up and left by a fifth of its size; e.g. width 200 and height 100 at
    // (1000, 500) give a = 40, b = 20 and corners (960, 480) to (1160, 580).
    const int32_t a = roundedSaturated(width / 5.0);
    const int32_t b = roundedSaturated(height / 5.0);
    const int32_t left = saturated(int64_t(x) - a);
    const int32_t top = saturated(int64_t(y) - b);
    const int32_t right = saturated(int64_t(x) + width - a);
    const int32_t bottom = saturated(int64_t(y) + height - b);
    state().nCurrentX = left;
    state().nCurrentY = top;
    // These are two records with the same corners: first white with style 2, then black with style
    // 1.
    DrawLine(left, top, right, bottom, white, 2);
    DrawLine(left, top, right, bottom, black, 1);
    // A checked box adds both diagonals, which form an X.
    if (value) {
        DrawLine(left, top, right, bottom, black, 0);
        DrawLine(left, bottom, right, top, black, 0);
    }
    state().nCurrentX = oldX;
    state().nCurrentY = oldY;
    state().nForeColor = oldFore;
}

void DocumentEngine::DrawRadio(int32_t x, int32_t y, double radius, bool value)
{
    const int32_t oldX = state().nCurrentX;
    const int32_t oldY = state().nCurrentY;
    const int32_t oldFore = state().nForeColor;
    // The draw width and style are set here and are not restored afterwards.
    state().nDrawWidth = 1;
    state().nDrawStyle = 0;
    state().nCurrentX = x;
    state().nCurrentY = y;
    DrawCircle(x, y, float(radius), 0, std::nullopt, std::nullopt, 1.0f);
    if (value) {
        // The dot is concentric circles of radius 1, 5, 9 and so on up to floor(radius / 3); e.g.
        // radius 30 gives a bound of 10 and three circles.
        const double bound = std::floor(radius / 3);
        for (int k = 1; k <= bound; k += 4)
            DrawCircle(x, y, float(k), 0, std::nullopt, std::nullopt, 1.0f);
    }
    state().nCurrentX = oldX;
    state().nCurrentY = oldY;
    state().nForeColor = oldFore;
}

void DocumentEngine::DrawBullet(int32_t x, int32_t y, double d)
{
    const int32_t oldFore = state().nForeColor;
    state().nForeColor = 0;
    state().nDrawWidth = 1;
    state().nDrawStyle = 0;
    state().nCurrentX = x;
    state().nCurrentY = y;
    // For example, d = 12 gives a bound of 4 and a single circle of radius 1, while d below 3
    // gives none.
    const double bound = std::floor(d / 3);
    for (int k = 1; k <= bound; k += 4)
        DrawCircle(x, y, float(k), 0, std::nullopt, std::nullopt, 1.0f);
    state().nForeColor = oldFore;
}

void DocumentEngine::DrawCircularText(const QString& text, float startAngle, float radius, int32_t x, int32_t y,
                                   float angularSector, bool viewLines)
{
    document_.CommitRecord([&](DrawingRecord& r) {
        r.sSystem = kCircularText;
        r.sText = text;
        r.nCurrentX = x;
        r.nCurrentY = y;
        r.sOptionLine = startAngle;
        r.sRadius = radius;
        // A non-finite sector is stored as 0 instead of being rounded.
        r.nTextRotation = std::isfinite(angularSector) ? roundedSaturated(angularSector) : 0;
        // sData holds "Lines" when viewLines is set and is empty otherwise.
        r.sData = viewLines ? QStringLiteral("Lines") : QString();
        r.nX2 = 0;
        r.nY2 = 0;
    });
}

} // namespace quireline
