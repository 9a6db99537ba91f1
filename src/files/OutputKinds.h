#pragma once
#include "rendering/RenderOptions.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

namespace quireline {

class DocumentEngine;
class FileProblem;

/// Where a document goes when it ends: the public output codes of EndDocument (OutputType)
/// and the internal ones, which keep the document once it is written (the print setup
/// dialog's and the window's outputs).
enum class OutputKind : int32_t {
    Default = 0,                ///< the object's Output, or the screen
    Printer = 1,                ///< every page on the current printer
    Screen = 2,                 ///< the preview window
    StructuredFile = 3,
    TextFile = 4,
    RtfFile = 5,
    HtmlFile = 6,
    PrinterDialog = 7,          ///< the print setup dialog, then the document goes
    PdfFile = 8,
    PrinterKeeping = 10,        ///< the printer, from the print setup dialog
    StructuredFileKeeping = 12,
    TextFileKeeping = 13,
    HtmlFileKeeping = 14,
    BitmapFilesKeeping = 17,    ///< one BMP file per page at screen resolution
    RtfFileKeeping = 18,
    PdfFileKeeping = 19,
};

/// What a file writer is given: the document, the file, and what some kinds need besides.
struct FileOutputJob {
    DocumentEngine& engine;
    QString path;
    RenderOptions renderOptions;      ///< how page images draw pages
    QStringList* written = nullptr;   ///< gets the files written (page images: one a page)
    QStringList* losses = nullptr;    ///< gets what a structured file could not hold
};

/// One output kind: its code, the file extension and captions of a file kind, whether the
/// document stays once written, and the writer of a file kind.
struct OutputKindRow {
    OutputKind kind;
    const char* extension;          ///< without the dot; empty for the printer and the screen
    const char* fileCaption;        ///< the output file dialog's name of the kind ("PDF file")
    const char* printSetupCaption;  ///< the print setup dialog's tagged entry ("PDF file@76")
    bool keepsDocument;             ///< the document stays once the output is done
    bool fromTextControl;           ///< written from a host's text document too
    bool (*write)(const FileOutputJob& job, FileProblem* problem);  ///< null but for files
};

/// The one table of output kinds, and what is read from it.
class OutputKinds {
public:
    /// Every kind, by code.
    static std::span<const OutputKindRow> all();
    /// The row of a code; nullptr for a code of no kind.
    static const OutputKindRow* find(int32_t code);
    static const OutputKindRow& of(OutputKind kind) { return *find(static_cast<int32_t>(kind)); }
    /// The kind a code names; the screen for codes outside the table (and for 0).
    static OutputKind normalised(int32_t code);
    /// The file kind an extension names (without the dot, any case; "html" too), the
    /// discarding one; nullptr for none.
    static const OutputKindRow* byExtension(const QString& extension);
    /// The kinds the output file dialog lists, in its order: one row a file extension.
    static QList<const OutputKindRow*> fileKinds();
};

} // namespace quireline
