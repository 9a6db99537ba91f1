#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace quireline {
class Preview;
}

/// How a text file is read: line by line with a line limit (-1: none), laid out by the page
/// marker, or with printer escape sequences.
struct TextInputOptions {
    int16_t maxLinesPerPage = -1;
    std::optional<QString> marker;
    bool pcl = false;
    // An RTF input is laid out on the paper and inside the margins it was written for, unless
    // these say otherwise.
    std::optional<int32_t> paperSize;  ///< PageSizeType of the pages
    bool landscape = false;            ///< with paperSize: turned
    std::optional<int32_t> margins;    ///< twips on every side
};

/// The document kinds the tool reads and writes, chosen by file extension.
class DocumentFiles {
public:
    /// Makes the file the current document; false (after telling why) when it cannot.
    static bool load(quireline::Preview& preview, const QString& input, const TextInputOptions& text = {});
    /// Whether the current document has pages to show (records, or a loaded RTF file's pages).
    static bool hasPages();
    /// Writes the current document to the file, keeping the document; an ExitCode (3 when the
    /// file cannot be written, 2 for an unknown kind). Names the files written unless quiet.
    static int write(const QString& output, double dpi);
    /// Whether write() stays silent about the files it wrote.
    static bool quiet();
    static void setQuiet(bool quiet);
    /// Whether two paths name one file (symbolic and hard links followed).
    static bool sameFile(const QString& a, const QString& b);
};
