#pragma once
#include <QString>

namespace quireline {
class Preview;
}

/// What convert writes about the document besides its pages (PDF files): the information
/// given on the command line, the outline asked for and the archival form.
struct DocumentInfoOptions {
    QString title;
    QString author;
    QString subject;
    QString keywords;
    QString creator;
    bool outlinePages = false;     ///< --outline pages
    bool outlineHeadings = false;  ///< --outline headings
    bool archival = false;         ///< --pdfa

    /// Sets the preview's document properties; values not given leave the document's own
    /// (an RTF file's \info) in place.
    void applyTo(quireline::Preview& preview) const;
};
