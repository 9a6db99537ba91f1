#pragma once
#include "fonts/FontSpec.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>

namespace quireline {

/// The preview window's options, as the host set them through Preview, and the window's state
/// that the rest of the component reads (document recording is guarded while the window is
/// visible) and resets. Plain data, held once per thread: the window reads the options when it
/// opens and is activated, and keeps the state up to date.
struct PreviewWindowStatus {
    // ---- State --------------------------------------------------------------------------
    bool visible = false;
    bool minimized = false;
    int32_t windowState = 0;           ///< WindowStateType given by EndDocument
    int32_t findRow = 1;               ///< store position (from 1) where the next search starts
    int32_t currentPage = 0;           ///< the page the window shows, from 0
    int32_t maxPages = 0;              ///< the last page index the window knows
    bool printed = false;              ///< the last print from the window produced output
    QImage pagePicture;                ///< the page last drawn at screen resolution, at 100 %

    // ---- Options --------------------------------------------------------------------------
    int32_t zoom = -1;                 ///< ZoomType imposed at every activation; -1 none
    bool quitAfterPrint = false;       ///< close the window after a print from it
    /// Where the next window's left and top edges go, in twips; -1 for none. Used once.
    QPoint requestedPosition{-1, -1};
    bool showToolbar = true;
    bool showStatusBar = true;
    bool showPrintButton = true;
    bool showFindButton = true;
    bool showZoomButton = true;         ///< zoom buttons, zoom list, and zooming by mouse click
    bool showArrows = true;             ///< First, Previous, Next, Last
    bool showCustomButton = false;
    bool showStatusBarIcon = true;
    QImage statusBarIcon;               ///< picture of the status bar's icon panel; none when null
    QImage icon;                        ///< the window's and the tray icon's; the component's when null
    QString caption = QStringLiteral("Print Preview");  ///< first part of the window's title
    bool toolbarIE4 = true;             ///< flat toolbar buttons
    bool allowMouseToZoom = true;       ///< magnifier pointer, zoom by click, wheel scrolling
    bool showTrayIcon = true;
    bool modal = true;                  ///< EndDocument returns when the window closes
    bool showPrintToFile = true;        ///< the print setup dialog offers printing to a file
    bool allowPrinterDialog = true;     ///< the print setup dialog lets the user choose the printer
    /// The window's own font (bullet sizes are measured in it).
    FontSpec font{QStringLiteral("MS Sans Serif"), 8};

    // ---- How pages are drawn --------------------------------------------------------------
    bool showPrintable = true;          ///< outline the printer's printable area on pages
    int32_t showPrintableColor = 255;   ///< in this colour
    bool rightToLeft = false;           ///< mirror X coordinates when drawing pages
};

} // namespace quireline
