/*
 * Records drawing output into a record store created on first use, and keeps a page index of store
 * positions beside it. append is the one path for finished records: it numbers the record, adds
 * it, then files its position under its page. A step that cannot get memory drops the record or
 * its index entry and returns without throwing. The Recalculate methods rewrite every stored
 * record in place.
 */
#include "model/Document.h"

#include "model/RecordKeys.h"

#include <new>

namespace quireline {

Document::Document() : state_(std::make_unique<DrawingRecord>()) {}

Document::~Document() = default;

Document::RecordStore& Document::store()
{
    // Created on first use, so a document that never records holds no store.
    if (!store_)
        store_ = std::make_unique<RecordStore>();
    return *store_;
}

QString Document::FixedWidth(const QString& text, int width, QChar pad)
{
    return RecordKeys::FixedWidth(text, width, pad);
}

void Document::appendRecord(DrawingRecord&& record, std::optional<int32_t> storeNumber)
{
    append(record, storeNumber, nullptr);
}

void Document::appendRecord(DrawingRecord&& record, QLatin1StringView text)
{
    append(record, std::nullopt, &text);
}

void Document::append(DrawingRecord& record, std::optional<int32_t> storeNumber, const QLatin1StringView* text)
{
    RecordStore* records = nullptr;
    try {
        records = &store();
    } catch (const std::bad_alloc&) {
        return;  // no store: the record is lost; recording goes on
    }
    // Default numbering is the count before adding, from 0: the first record gets number 0 and
    // lands at store position 1.
    record.nStoreNumber = storeNumber.value_or(records->Count());
    if (!(text ? records->Add(record, *text) : records->Add(record)))
        return;  // a store that cannot take the record loses it; recording goes on
    try {
        // The count after the add is the new record's 1-based store position.
        pages_.add(record.nPage, records->Count());
    } catch (const std::bad_alloc&) {
        // Without room in the index the record stays stored but is not drawn.
    }
}

void Document::clearRecords()
{
    store_.reset();
    pages_.clear();
    missingPictures.clear();
}

void Document::RecalculateOutput(int32_t NewTray)
{
    if (!store_)
        return;
    // Store positions run from 1 to Count; each record is copied, changed and written back.
    for (int32_t i = 1; i <= store_->Count(); ++i) {
        DrawingRecord record = store_->at(i);
        record.nPaperBin = NewTray;
        store_->replace(i, record);
    }
}

void Document::RecalculateLayout(int32_t NewOrientation)
{
    if (!store_)
        return;
    for (int32_t i = 1; i <= store_->Count(); ++i) {
        DrawingRecord record = store_->at(i);
        record.nOrientation = NewOrientation;
        store_->replace(i, record);
    }
}

} // namespace quireline
