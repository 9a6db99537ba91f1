#pragma once
#include "model/DrawingRecord.h"
#include "rendering/DrawingSurface.h"

namespace quireline {

/// Text turned by an angle, and text laid letter by letter along an arc.
class RotatedText {
public:
    /// The record's text turned by its rotation (degrees, counter-clockwise) about the top-left
    /// corner of its first character at (x, y), in the record's font at a whole point size and in
    /// the surface's colours.
    static void PaintRotatedText(DrawingSurface& surface, double x, double y, const DrawingRecord& record);
    /// Letters along a circle of `radius` around (x, y), clockwise from `startAngle` over `arc`
    /// degrees, each turned to follow the circle; with guide lines from the centre to each letter.
    static void PaintCircularText(DrawingSurface& surface, const QString& text, double startAngle, double radius,
                                  double x, double y, double arc, bool guideLines);
};

} // namespace quireline
