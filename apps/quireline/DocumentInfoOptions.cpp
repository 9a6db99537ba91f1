/*
 * Copies the document information and the outline and archival choices onto the preview: an empty
 * text is skipped so the document's own value stays, while the three flags are set every time.
 */
#include "DocumentInfoOptions.h"

#include <quireline/Preview.h>

void DocumentInfoOptions::applyTo(quireline::Preview& preview) const
{
    if (!title.isEmpty())
        preview.setDocumentTitle(title);
    if (!author.isEmpty())
        preview.setDocumentAuthor(author);
    if (!subject.isEmpty())
        preview.setDocumentSubject(subject);
    if (!keywords.isEmpty())
        preview.setDocumentKeywords(keywords);
    if (!creator.isEmpty())
        preview.setDocumentCreator(creator);
    preview.setBookmarkPages(outlinePages);
    preview.setBookmarkHeadings(outlineHeadings);
    preview.setPdfArchival(archival);
}
