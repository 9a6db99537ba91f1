#pragma once
#include <quireline/Preview.h>

namespace quireline {

// A page of n records: text lines, rules and boxes, as a report page has them.
inline void recordPage(Preview& p, int n)
{
    for (int i = 0; i < n; ++i) {
        const int32_t y = 1440 + (i % 60) * 240;
        switch (i % 4) {
        case 0:
        case 1:
            p.AddTextAt(QStringLiteral("Item %1 of the report, with its amount 1,234.50").arg(i), 1440, y);
            break;
        case 2:
            p.DrawLine(1440, y + 200, 10400, y + 200);
            break;
        case 3:
            p.DrawLine(9000, y, 10400, y + 200, 0xE0E0E0, 2);
            break;
        }
    }
}

} // namespace quireline
