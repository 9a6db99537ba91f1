// Preview members for what PDF files say about the document: information, outline, archival form.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"

namespace quireline {

namespace {
DocumentProperties& properties(PreviewPrivate& d)
{
    return d.engine().document().properties;
}
} // namespace

// Each getter returns the value stored in the engine's current document, and each setter stores
// its value as given, with no check for an empty string or an invalid date.
QString Preview::DocumentTitle() const { return properties(*d).title; }
void Preview::setDocumentTitle(const QString& value) { properties(*d).title = value; }
QString Preview::DocumentAuthor() const { return properties(*d).author; }
void Preview::setDocumentAuthor(const QString& value) { properties(*d).author = value; }
QString Preview::DocumentSubject() const { return properties(*d).subject; }
void Preview::setDocumentSubject(const QString& value) { properties(*d).subject = value; }
QString Preview::DocumentKeywords() const { return properties(*d).keywords; }
void Preview::setDocumentKeywords(const QString& value) { properties(*d).keywords = value; }
QString Preview::DocumentCreator() const { return properties(*d).creator; }
void Preview::setDocumentCreator(const QString& value) { properties(*d).creator = value; }
QDateTime Preview::DocumentCreationDate() const { return properties(*d).created; }
void Preview::setDocumentCreationDate(const QDateTime& value) { properties(*d).created = value; }
QDateTime Preview::DocumentModificationDate() const { return properties(*d).modified; }
void Preview::setDocumentModificationDate(const QDateTime& value) { properties(*d).modified = value; }

// Each call appends a new outline entry, even when the same title and level were added before; the
// level is stored as given.
void Preview::AddBookmark(const QString& Title, int32_t Level)
{
    // The entry takes the page and vertical position that the drawing state holds at the moment of
    // the call, so the mark sits where the next recorded output will go.
    const DrawingRecord& state = d->state();
    properties(*d).bookmarks.push_back(OutlineEntry{Title, Level, state.nPage, state.nCurrentY});
}

// These flags are only stored here; other code reads them from the document properties.
// ReportBookmarks reads and writes the field named bookmarkGroups.
bool Preview::BookmarkPages() const { return properties(*d).bookmarkPages; }
void Preview::setBookmarkPages(bool value) { properties(*d).bookmarkPages = value; }
bool Preview::BookmarkHeadings() const { return properties(*d).bookmarkHeadings; }
void Preview::setBookmarkHeadings(bool value) { properties(*d).bookmarkHeadings = value; }
bool Preview::ReportBookmarks() const { return properties(*d).bookmarkGroups; }
void Preview::setReportBookmarks(bool value) { properties(*d).bookmarkGroups = value; }
bool Preview::PdfArchival() const { return properties(*d).archival; }
void Preview::setPdfArchival(bool value) { properties(*d).archival = value; }

} // namespace quireline
