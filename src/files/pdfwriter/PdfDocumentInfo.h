#pragma once
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

namespace quireline {

/// One bookmark of a PDF file's outline.
struct PdfOutlineEntry {
    QString title;
    int32_t level = 1;  ///< 1 at the top; deeper levels nest under the entry before them
    int32_t page = 0;   ///< from 0
    double top = 0;     ///< twips from the top of the page
};

/// What a PDF file says about its document besides its pages: the information dictionary and
/// XMP metadata, the outline, and whether the file takes its archival form (PDF/A-2b).
struct PdfDocumentInfo {
    QString title;
    QString author;
    QString subject;
    QString keywords;
    QString creator;     ///< empty: the library's name
    QDateTime created;   ///< invalid: the time of writing
    QDateTime modified;  ///< invalid: the time of writing
    bool archival = false;
    std::vector<PdfOutlineEntry> outline;

    /// Whether the file carries XMP metadata and the extended information dictionary; a file
    /// that asks for none of it is written as it always was.
    bool hasMetadata() const
    {
        return archival || !title.isEmpty() || !author.isEmpty() || !subject.isEmpty() || !keywords.isEmpty() ||
               !creator.isEmpty() || created.isValid() || modified.isValid();
    }
};

} // namespace quireline
