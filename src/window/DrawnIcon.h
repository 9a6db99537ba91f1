#pragma once
#include <QCursor>
#include <QIcon>
#include <QImage>

class QPainter;
class QRectF;

namespace quireline {

/// The pictures of the preview window, drawn by code from paths so that they are crisp at any
/// size and device pixel ratio: the toolbar buttons, the component's icon and the magnifier
/// pointer.
class DrawnIcon {
public:
    enum class Picture {
        Exit, Zoom, Unzoom, Print, Find, First, Previous, Next, Last, ActualSize, WholePage, PageWidth,
        TwoPages, Custom, Component,
    };

    /// An icon drawn at whatever size and pixel ratio it is asked for. `mirrored` turns the
    /// picture left for right (the direction arrows of a right-to-left window).
    static QIcon icon(Picture picture, bool mirrored = false);
    /// Paints the picture into `rect` (disabled pictures in grey).
    static void paint(QPainter& painter, const QRectF& rect, Picture picture, bool mirrored, bool enabled);
    /// The component's icon as an image of size x size pixels.
    static QImage componentImage(int size);
    /// The magnifier pointer for a screen of this pixel ratio; its hot spot is the lens centre.
    static QCursor magnifierCursor(qreal devicePixelRatio);
};

} // namespace quireline
