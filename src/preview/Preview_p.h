#pragma once
#include "preview/ComponentState.h"
#include "preview/OutputRequest.h"
#include "recording/LexToken.h"
#include "recording/DocumentEngine.h"

#include <quireline/Enums.h>

#include <QFont>
#include <optional>

namespace quireline {

/// The values each Preview object keeps itself; everything else is the thread's ComponentState.
class PreviewPrivate {
public:
    ComponentState& component = ComponentState::current();
    DocumentEngine& engine() { return component.engine(); }
    DrawingRecord& state() { return component.engine().state(); }
    bool visible() const { return component.windowVisible(); }
    bool visibleOrMinimized() const { return component.windowVisibleOrMinimized(); }
    /// The output this object asks for: `output` and `paperBin` with its output file, print
    /// settings and window state. EndDocument and EndReport both build it here, so that they
    /// cannot differ.
    OutputRequest outputRequest(int32_t output, int32_t paperBin) const;
    /// Sends the document out as `request` says; `host` raises the events (PrintComplete after
    /// a print the server took).
    bool endDocument(Preview& host, const OutputRequest& request);

    int32_t orientation = 1;
    int32_t output = 0;
    QString outputFile;
    int32_t paperBin = 0;
    int32_t drawStyle = 0;
    int32_t fillStyle = 0;
    int32_t fillColor = 0;
    int32_t textRotation = 0;
    int32_t foreColor = 0;
    int32_t backColor = 0xFFFFFF;
    std::optional<QFont> font;
    int32_t windowState = 0;
    int32_t rtfPageSetup = prRPComponent;
    int32_t printCopies = 1;
    int32_t printQuality = prPQHigh;
    int32_t colorMode = prCMColor;
    LexToken tokens;  ///< what text boxes have not laid out yet
    // Report settings of this object, copied for the thread when it shows a report.
    bool showBoxHeader = true;
    bool showColumnNameUnderLine = false;
    int messageListener = 0;   ///< this object's place among the message channel's listeners
    int progressListener = 0;  ///< and among the progress channel's
};

} // namespace quireline
