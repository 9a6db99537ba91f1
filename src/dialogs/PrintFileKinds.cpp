/*
 * Turns a fixed list of output kinds into the entries of the print setup dialog's file kind list.
 * Each entry pairs a kind with its print setup caption from the kinds table. offered keeps the
 * list's order and, in text-control mode, drops kinds whose row lacks fromTextControl. byCode
 * searches the same list and falls back to its first kind.
 */
#include "dialogs/PrintFileKinds.h"

namespace quireline {

namespace {
// The list's order; each kind keeps the document once written.
constexpr OutputKind kListed[] = {
    OutputKind::StructuredFileKeeping, OutputKind::RtfFileKeeping,  OutputKind::PdfFileKeeping,
    OutputKind::HtmlFileKeeping,       OutputKind::TextFileKeeping, OutputKind::BitmapFilesKeeping,
};

PrintFileKind entryOf(const OutputKindRow& row)
{
    return PrintFileKind{row.kind, QString::fromLatin1(row.printSetupCaption)};
}
} // namespace

QList<PrintFileKind> PrintFileKinds::offered(bool textControlMode)
{
    QList<PrintFileKind> kinds;
    for (OutputKind kind : kListed) {
        const OutputKindRow& row = OutputKinds::of(kind);
        // Outside text-control mode every listed kind is offered.
        if (!textControlMode || row.fromTextControl)
            kinds << entryOf(row);
    }
    return kinds;
}

PrintFileKind PrintFileKinds::byCode(int32_t code)
{
    for (OutputKind kind : kListed)
        if (static_cast<int32_t>(kind) == code)
            return entryOf(OutputKinds::of(kind));
    // A code not in the list, such as a kind that writes no file, gives the first entry.
    return entryOf(OutputKinds::of(kListed[0]));
}

} // namespace quireline
