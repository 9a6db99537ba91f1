#pragma once
#include "model/DocumentProperties.h"
#include "model/DrawingRecord.h"
#include "model/FlowedPages.h"
#include "model/KeyedCollection.h"
#include "model/PageIndex.h"
#include "model/RecordSnapshot.h"
#include "model/RecordStore.h"

#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace quireline {

/// The document being recorded: the record store, the record that holds the drawing state and
/// becomes the next record, the commit protocol between them, and the document-wide values kept
/// beside the store. Readers (renderers, file writers) see the store and the page index.
class Document {
public:
    using RecordStore = quireline::RecordStore;

    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    /// The record store, created on first use.
    RecordStore& store();
    /// The store if one exists (readers that must not create it).
    const RecordStore* existingStore() const { return store_.get(); }
    /// The record that holds the drawing state and becomes the next record.
    DrawingRecord& state() { return *state_; }
    const DrawingRecord& state() const { return *state_; }
    int32_t Count() const { return store_ ? store_->Count() : 0; }
    /// The store positions of a page's records, in recording order.
    const std::vector<int32_t>& pageRecords(int32_t page) const { return pages_.positions(page); }

    /// Commits the current-state record: snapshot, writeFields(state), keys, store, a fresh
    /// state restored from the snapshot, afterRestore(state), running number + 1.
    template <typename WriteFields, typename AfterRestore>
    void CommitRecord(WriteFields&& writeFields, AfterRestore&& afterRestore)
    {
        RecordSnapshot snapshot = RecordSnapshot::take(*state_);
        writeFields(*state_);
        appendRecord(std::move(*state_));
        *state_ = DrawingRecord();
        snapshot.restoreInto(*state_);
        afterRestore(*state_);
        ++state_->nCount;
    }
    template <typename WriteFields>
    void CommitRecord(WriteFields&& writeFields) { CommitRecord(writeFields, [](DrawingRecord&) {}); }
    void CommitRecord() { CommitRecord([](DrawingRecord&) {}); }

    /// Adds a finished record to the store (loaders use it too). A record the store cannot take
    /// is lost; recording goes on. The store number is the count of records before it unless a
    /// loader numbers its records itself.
    void appendRecord(DrawingRecord&& record, std::optional<int32_t> storeNumber = std::nullopt);
    /// The same for a record read from a file, whose text is given as Latin-1 bytes (its sText
    /// is not read): the bytes go into the store without a string made of them.
    void appendRecord(DrawingRecord&& record, QLatin1StringView text);
    /// Empties the store and lets it go; the drawing state stays.
    void clearRecords();

    static RecordSnapshot SnapshotRecord(const DrawingRecord& record) { return RecordSnapshot::take(record); }
    static bool RestoreRecord(RecordSnapshot& snapshot, DrawingRecord& record, std::optional<int32_t> page = std::nullopt)
    {
        return snapshot.restoreInto(record, page);
    }
    static QString FixedWidth(const QString& text, int width, QChar pad);

    /// Writes one paper bin into every stored record (a paper source chosen for a whole print).
    void RecalculateOutput(int32_t NewTray);
    /// Writes one orientation into every stored record.
    void RecalculateLayout(int32_t NewOrientation);

    // ---- Document-wide values -------------------------------------------------------------
    int32_t lastPage = 0;           ///< index of the last page; TotalPages is one more
    QString watermarkText;          ///< repeated on every new page while not empty
    int32_t watermarkColor = 0;
    int32_t foundRecord = -1;       ///< running number within its page of the record a search marked; -1 none
    int32_t foundPage = -1;         ///< the page of that record
    bool rtfDocumentMode = false;   ///< the pages come from a loaded RTF document (rtfPages)
    /// The pages of the loaded RTF document; set with rtfDocumentMode, gone with the document.
    std::shared_ptr<const FlowedPages> rtfPages;
    /// The pages of a host's text document (the text-control mode); they outlive documents.
    std::shared_ptr<const FlowedPages> textControlPages;
    /// The pages shown instead of the records: the RTF document's in the RTF document mode,
    /// else the host's text document's; nullptr when the records make the pages.
    const FlowedPages* flowedPages() const
    {
        if (rtfDocumentMode && rtfPages)
            return rtfPages.get();
        return textControlPages.get();
    }
    /// Whether there is something to show, print or write as pages: records or flowed pages.
    bool hasPages() const { return Count() > 0 || flowedPages() != nullptr; }
    /// Leaves the RTF document mode and lets its pages go.
    void leaveRtfDocumentMode()
    {
        rtfDocumentMode = false;
        rtfPages.reset();
        properties.stated = {};
    }
    /// The text at the start of a line that began a page in the last text file loaded.
    QString pageMarker;
    /// Pictures of the records that could not be read when a page was drawn; each is told to
    /// the user once for the document. Used on the document's thread only: pages drawn on
    /// other threads hand their missing pictures back (PageRenderer::drawPage).
    mutable QSet<QString> missingPictures;
    /// Title, author ... and the outline asked for; the bookmarks go with the records.
    DocumentProperties properties;

private:
    // text: the characters to store instead of record.sText.
    void append(DrawingRecord& record, std::optional<int32_t> storeNumber, const QLatin1StringView* text);

    std::unique_ptr<RecordStore> store_;
    PageIndex pages_;
    std::unique_ptr<DrawingRecord> state_;
};

/// RGB with red in the low byte.
constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

} // namespace quireline
