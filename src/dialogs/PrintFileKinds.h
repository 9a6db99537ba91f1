#pragma once
#include <QList>
#include <QString>
#include <cstdint>

namespace quireline {

/// A kind of file the print setup dialog can write instead of printing.
struct PrintFileKind {
    int32_t number;     ///< the kind's number (the list entry's data)
    QString caption;    ///< tagged text of the list entry
    int32_t outputCode; ///< the output code that writes it and keeps the document
    bool textControl;   ///< offered when the pages come from a host's text control
};

/// The file kinds of the print setup dialog, in the order the list shows them.
class PrintFileKinds {
public:
    static constexpr int32_t kStructured = 0;
    static constexpr int32_t kHtml = 1;
    static constexpr int32_t kText = 2;
    static constexpr int32_t kBitmap = 3;
    static constexpr int32_t kRtf = 4;
    static constexpr int32_t kPdf = 5;
    /// Output code of a PDF file that keeps the document.
    static constexpr int32_t kPdfKeepingDocument = 19;

    /// Every kind; without the structured file and the bitmaps in the text-control mode.
    static QList<PrintFileKind> offered(bool textControlMode);
    /// The kind with this number, or the structured file.
    static PrintFileKind byNumber(int32_t number);
};

} // namespace quireline
