/*
 * Finds a choice by keyword, ignoring case; the first match in the queue's order wins, otherwise
 * nullptr.
 */
#include "printing/QueueOption.h"

namespace quireline {

const OptionChoice* QueueOption::choice(const QString& wanted) const
{
    for (const OptionChoice& c : choices)
        if (c.keyword.compare(wanted, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace quireline
