#pragma once
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

namespace quireline {

/// One entry of a document's outline: a title at a place on a page.
struct OutlineEntry {
    QString title;
    int32_t level = 1;  ///< 1 for a top entry, 2 for one under it ...
    int32_t page = 0;   ///< from 0
    int32_t y = 0;      ///< twips from the top of the sheet
};

/// What a document says about itself (title, author ...) and which outline it asks for; the
/// PDF output writes them as its information, metadata and bookmarks.
struct DocumentProperties {
    QString title;
    QString author;
    QString subject;
    QString keywords;
    QString creator;      ///< the program that made the document
    QDateTime created;    ///< invalid: the time the file is written
    QDateTime modified;   ///< invalid: the time the file is written
    bool archival = false;          ///< PDF files in their archival form (PDF/A-2b)
    bool bookmarkPages = false;     ///< an outline entry for every page
    bool bookmarkHeadings = false;  ///< one for every heading of laid-out text (RTF)
    bool bookmarkGroups = false;    ///< reports: one for every group value
    /// What a loaded document (an RTF file's \info) says about itself; the values above win
    /// where they are set. It goes with the loaded document.
    struct Stated {
        QString title;
        QString author;
        QString subject;
        QString keywords;
    } stated;
    /// Entries added while recording (the host's and the reports'), in the order added; they go
    /// with the document.
    std::vector<OutlineEntry> bookmarks;
};

} // namespace quireline
