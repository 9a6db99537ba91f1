// Feeds arbitrary text to the page-range reader of the print setup, for a document whose size
// the first two bytes choose, and checks what it selects.
#include "FuzzSupport.h"
#include "printing/PageRange.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quireline;
    using fuzz::check;
    if (size < 2)
        return 0;
    const int32_t lastPage = (data[0] | data[1] << 8) % 40000;
    const QString range = QString::fromUtf8(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
    constexpr size_t limit = 20000;

    // Every page listed is a page a 16-bit number can name, and the list stays bounded.
    const std::vector<int32_t> listed = PageRange::parse(range, limit);
    check(listed.size() <= limit);
    for (const int32_t page : listed)
        check(page >= 0 && page < 32767);

    // Writing the pages back as a plain list and reading that gives the same pages.
    if (listed.size() <= 2000) {
        QStringList numbers;
        for (const int32_t page : listed)
            numbers << QString::number(page + 1);
        check(PageRange::parse(numbers.join(u',')) == listed);
    }

    // A range never selects a page the document does not have; a blank one selects them all.
    const std::vector<int32_t> selected = PageRange::inDocument(range, lastPage, limit);
    check(selected.size() <= limit);
    for (const int32_t page : selected)
        check(page >= 0 && page <= lastPage);
    if (PageRange::isBlank(range))
        check(selected.size() == std::min(size_t(lastPage) + 1, limit));
    else if (listed.size() < limit)
        check(selected.size() == size_t(std::count_if(listed.begin(), listed.end(),
                                                      [&](int32_t page) { return page <= lastPage; })));
    return 0;
}
