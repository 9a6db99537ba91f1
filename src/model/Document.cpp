#include "model/Document.h"

#include "model/RecordKeys.h"

#include <quireline/AutomationError.h>

namespace quireline {

Document::Document() : state_(std::make_unique<DrawingRecord>()) {}

Document::~Document() = default;

Document::RecordStore& Document::store()
{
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
    try {
        RecordStore& records = store();
        record.sKeyCol = RecordKeys::storeKey(record.nPage, storeNumber.value_or(records.Count()));
        const QString key = record.sKeyCol;
        const int32_t page = record.nPage;
        records.Add(std::move(record), key);
        try {
            pages_.add(page, records.Count());
        } catch (const std::bad_alloc&) {
            // Without room in the index the record stays stored but is not drawn.
        }
    } catch (const AutomationError&) {
        // A store that cannot take the record loses it; recording goes on.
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
    for (int32_t i = 1; i <= store_->Count(); ++i)
        store_->at(i).nPaperBin = NewTray;
}

void Document::RecalculateLayout(int32_t NewOrientation)
{
    if (!store_)
        return;
    for (int32_t i = 1; i <= store_->Count(); ++i)
        store_->at(i).nOrientation = NewOrientation;
}

} // namespace quireline
