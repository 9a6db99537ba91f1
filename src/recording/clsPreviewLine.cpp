/*
 * Derives a record's key from its page and its current Y and X.
 */
#include "recording/clsPreviewLine.h"

#include "recording/RecordKeys.h"

namespace quireline {

QString clsPreviewLine::sKey() const
{
    return RecordKeys::recordKey(nPage, nCurrentY, nCurrentX);
}

} // namespace quireline
