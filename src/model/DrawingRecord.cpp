/*
 * Builds a record's two keys on demand from its page, position and store number via RecordKeys.
 */
#include "model/DrawingRecord.h"

#include "model/RecordKeys.h"

namespace quireline {

QString DrawingRecord::sKey() const
{
    return RecordKeys::recordKey(nPage, nCurrentY, nCurrentX);
}

QString DrawingRecord::sKeyCol() const
{
    return RecordKeys::storeKey(nPage, nStoreNumber);
}

} // namespace quireline
