#include "dialogs/PrintFileKinds.h"

namespace quireline {

namespace {
const QList<PrintFileKind>& fileKindTable()
{
    static const QList<PrintFileKind> kinds{
        {PrintFileKinds::kStructured, QStringLiteral("Structured file@49"), 12, false},
        {PrintFileKinds::kRtf, QStringLiteral("RTF file@73"), 18, true},
        {PrintFileKinds::kPdf, QStringLiteral("PDF file@76"), PrintFileKinds::kPdfKeepingDocument, true},
        {PrintFileKinds::kHtml, QStringLiteral("HTML file@70"), 14, true},
        {PrintFileKinds::kText, QStringLiteral("Text file@50"), 13, true},
        {PrintFileKinds::kBitmap, QStringLiteral("Bitmap@71"), 17, false},
    };
    return kinds;
}
} // namespace

QList<PrintFileKind> PrintFileKinds::offered(bool textControlMode)
{
    QList<PrintFileKind> kinds;
    for (const PrintFileKind& kind : fileKindTable())
        if (!textControlMode || kind.textControl)
            kinds << kind;
    return kinds;
}

PrintFileKind PrintFileKinds::byNumber(int32_t number)
{
    for (const PrintFileKind& kind : fileKindTable())
        if (kind.number == number)
            return kind;
    return fileKindTable().front();
}

} // namespace quireline
