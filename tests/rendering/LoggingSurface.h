/*
 * Records each drawing request as a Call in the public calls vector instead of painting, so tests
 * can check what a renderer asked for and in what order. The font, fore colour, pen width and
 * position setters are kept, and each Call copies the current font and fore colour when it is
 * made; only line calls also copy the pen width. Fill, draw style, transparency and back colour
 * setters are accepted and dropped. Measurements are fixed: 100 twips a character, 200 twips a
 * line, and an 11906 by 16838 twip page at 15 twips a pixel.
 */
#pragma once
// A drawing surface that writes down what it is asked to draw.
#include "rendering/DrawingSurface.h"

#include <QString>
#include <vector>

namespace quireline {

class LoggingSurface : public DrawingSurface {
public:
    // x and y hold the position for every kind of call; line calls put their end in x2 and y2,
    // circle calls put the radius in x2, and only rotated calls set angle.
    struct Call {
        QString what;  // "print", "rotated", "line", "circle", "pset", "picture"
        QString text;
        double x = 0, y = 0, x2 = 0, y2 = 0, angle = 0;
        int32_t color = 0;
        FontSpec font;
        int32_t drawWidth = 0;  // lines: the pen width in pixels
    };
    std::vector<Call> calls;

    void setFont(const FontSpec& f) override { font_ = f; }
    FontSpec font() const override { return font_; }
    void setForeColor(int32_t rgb) override { fore_ = rgb; }
    int32_t foreColor() const override { return fore_; }
    void setFillColor(int32_t) override {}
    void setFillStyle(int32_t) override {}
    void setDrawWidth(int32_t pixels) override { drawWidth_ = pixels; }
    void setDrawStyle(int32_t) override {}
    void setFontTransparent(bool) override {}
    void setBackColor(int32_t) override {}
    void setCurrentX(double x) override { x_ = x; }
    void setCurrentY(double y) override { y_ = y; }
    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    // Prints at the stored X and Y and leaves them unchanged, so two prints in a row are logged at
    // the same spot unless the caller moves the position between them.
    void print(const QString& text) override { calls.push_back({"print", text, x_, y_, 0, 0, 0, fore_, font_}); }
    void printRotated(const QString& text, double x, double y, double degrees) override
    {
        calls.push_back({"rotated", text, x, y, 0, 0, degrees, fore_, font_});
    }
    // Width grows with the character count: "abc" measures 300 twips, whatever the font.
    double textWidth(const QString& text) const override { return 100.0 * text.size(); }
    double textHeight(const QString&) const override { return 200; }
    void line(double x1, double y1, double x2, double y2, int32_t rgb, LineMode) override
    {
        calls.push_back({"line", QString(), x1, y1, x2, y2, 0, rgb, font_, drawWidth_});
    }
    // The three optional arc arguments are ignored, so a log cannot tell arcs or flattened circles
    // from full circles.
    void circle(double cx, double cy, double r, int32_t rgb, std::optional<double>, std::optional<double>,
                std::optional<double>) override
    {
        calls.push_back({"circle", QString(), cx, cy, r, 0, 0, rgb, font_});
    }
    void pset(double x, double y, int32_t rgb) override { calls.push_back({"pset", QString(), x, y, 0, 0, 0, rgb, font_}); }
    void paintPicture(const QImage&, double x, double y, std::optional<double>, std::optional<double>) override
    {
        calls.push_back({"picture", QString(), x, y, 0, 0, 0, 0, font_});
    }
    double width() const override { return 11906; }
    double scaleWidth() const override { return 11906; }
    double scaleHeight() const override { return 16838; }
    double twipsPerPixelX() const override { return 15; }
    double twipsPerPixelY() const override { return 15; }

private:
    FontSpec font_;
    int32_t fore_ = 0;
    // Starts at 1, so lines drawn before any setDrawWidth are logged with a pen of one pixel.
    int32_t drawWidth_ = 1;
    double x_ = 0, y_ = 0;
};

} // namespace quireline
