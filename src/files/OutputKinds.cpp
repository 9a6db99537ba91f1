/*
 * Holds the one table of output kinds and the lookups over it. Each file row points to a small
 * adapter that unpacks a FileOutputJob for its writer. find() scans by code, normalised() maps
 * unknown codes to the screen, and byExtension() and fileKinds() pick file rows by extension.
 */
#include "files/OutputKinds.h"

#include "files/HtmlOutput.h"
#include "files/PageImages.h"
#include "files/PdfOutput.h"
#include "files/RtfOutput.h"
#include "files/StructuredFile.h"
#include "files/TextOutput.h"
#include "recording/DocumentEngine.h"

namespace quireline {

namespace {

// Only the structured writer gets the store, the engine's in-memory pictures and the losses list.
bool writeStructured(const FileOutputJob& job, FileProblem* problem)
{
    return StructuredFile::writeFile(job.engine.document().existingStore(), job.path, problem,
                                     &job.engine.memoryPictures(), job.losses);
}
bool writeText(const FileOutputJob& job, FileProblem* problem)
{
    return TextOutput::writeFile(job.engine, job.path, problem);
}
bool writeRtf(const FileOutputJob& job, FileProblem* problem)
{
    return RtfOutput::WriteRtfFile(job.engine, job.path, problem);
}
bool writeHtml(const FileOutputJob& job, FileProblem* problem)
{
    return HtmlOutput::WriteHtmlFile(job.engine, job.path, problem);
}
bool writePdf(const FileOutputJob& job, FileProblem* problem)
{
    return PdfOutput::write(job.engine, job.path, problem);
}
// Only page images receive the render options and the list of files written.
bool writeBitmaps(const FileOutputJob& job, FileProblem* problem)
{
    return PageImages::WriteBitmapFiles(job.engine, job.path, job.renderOptions, problem, job.written);
}

using K = OutputKind;
// The codes 3 to 8 discard the document once done; every other code keeps it.
constexpr OutputKindRow kRows[] = {
    {K::Printer, "", "", "", true, true, nullptr},
    {K::Screen, "", "", "", true, true, nullptr},
    {K::StructuredFile, "str", "Structured file", "Structured file@49", false, false, writeStructured},
    {K::TextFile, "txt", "Text file", "Text file@50", false, true, writeText},
    {K::RtfFile, "rtf", "RTF file", "RTF file@73", false, true, writeRtf},
    {K::HtmlFile, "htm", "HTML file", "HTML file@70", false, true, writeHtml},
    {K::PrinterDialog, "", "", "", false, true, nullptr},
    {K::PdfFile, "pdf", "PDF file", "PDF file@76", false, true, writePdf},
    {K::PrinterKeeping, "", "", "", true, true, nullptr},
    {K::StructuredFileKeeping, "str", "Structured file", "Structured file@49", true, false, writeStructured},
    {K::TextFileKeeping, "txt", "Text file", "Text file@50", true, true, writeText},
    {K::HtmlFileKeeping, "htm", "HTML file", "HTML file@70", true, true, writeHtml},
    {K::BitmapFilesKeeping, "bmp", "Bitmap file", "Bitmap@71", true, false, writeBitmaps},
    {K::RtfFileKeeping, "rtf", "RTF file", "RTF file@73", true, true, writeRtf},
    {K::PdfFileKeeping, "pdf", "PDF file", "PDF file@76", true, true, writePdf},
};

} // namespace

std::span<const OutputKindRow> OutputKinds::all()
{
    return kRows;
}

const OutputKindRow* OutputKinds::find(int32_t code)
{
    // A linear scan in which each code appears once; Default (0) has no row and gives nullptr.
    for (const OutputKindRow& row : kRows)
        if (static_cast<int32_t>(row.kind) == code)
            return &row;
    return nullptr;
}

OutputKind OutputKinds::normalised(int32_t code)
{
    const OutputKindRow* row = find(code);
    // Codes with no row, 0 and gaps such as 9 or 11 among them, become Screen.
    return row ? row->kind : OutputKind::Screen;
}

const OutputKindRow* OutputKinds::byExtension(const QString& extension)
{
    // Case is ignored and "html" reads as "htm", so "HTML" and "Htm" both find the HTML rows.
    const QString wanted = extension.toLower() == QLatin1String("html") ? QStringLiteral("htm") : extension.toLower();
    const OutputKindRow* keeping = nullptr;
    for (const OutputKindRow& row : kRows) {
        // Rows without a writer are skipped, so the printer and screen rows never match an empty
        // extension.
        if (!row.write || wanted != QLatin1String(row.extension))
            continue;
        // A discarding row wins at once, and otherwise the first keeping row is kept: "pdf" gives
        // PdfFile (8), while "bmp" gives BitmapFilesKeeping (17).
        if (!row.keepsDocument)
            return &row;
        keeping = keeping ? keeping : &row;
    }
    return keeping;  // the bitmaps have a keeping code only
}

QList<const OutputKindRow*> OutputKinds::fileKinds()
{
    QList<const OutputKindRow*> kinds;
    // Every extension listed has a writer row, so no entry is nullptr; this order is the dialog's,
    // not the table's.
    for (const char* extension : {"str", "rtf", "htm", "txt", "bmp", "pdf"})
        kinds << byExtension(QLatin1String(extension));
    return kinds;
}

} // namespace quireline
