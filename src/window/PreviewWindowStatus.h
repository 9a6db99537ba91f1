#pragma once
#include "fonts/FontSpec.h"

#include <QImage>
#include <QPoint>
#include <cstdint>

namespace quireline {

class Preview;

/// What document recording needs to know of the preview window, and the few window values the
/// document engine resets. Plain data: the window itself keeps it up to date.
struct PreviewWindowStatus {
    bool visible = false;
    bool minimized = false;
    int32_t zoom = -1;                 ///< ZoomType; -1 is the default zoom
    int32_t windowState = 0;           ///< WindowStateType given by EndDocument
    int32_t findRow = 1;               ///< where the find dialog continues
    QPoint rememberedPosition{-1, -1}; ///< the window's position, -1 when none
    bool quitAfterPrint = false;
    Preview* owner = nullptr;          ///< the object through which the window raises events
    /// The window's own font (bullet sizes are measured in it).
    FontSpec font{QStringLiteral("MS Sans Serif"), 8};

    bool showPrintable = true;          ///< outline the printer's printable area on pages
    int32_t showPrintableColor = 255;   ///< in this colour
    bool rightToLeft = false;           ///< mirror X coordinates when drawing pages
    QImage pagePicture;                 ///< the page last drawn for the window
    int32_t currentPage = 0;            ///< the page the window shows, from 0
    int32_t maxPages = 0;               ///< the last page index the window knows
};

} // namespace quireline
