#pragma once
#include "rendering/FontSpec.h"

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
};

} // namespace quireline
