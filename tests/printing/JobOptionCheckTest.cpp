// Settings asked for a job checked against what a queue offers: the tray printer's PPD options,
// a queue that offers IPP's "sides" itself, and a queue with nothing to choose.
#include "printing/JobOptionCheck.h"
#include "printing/PpdCapabilities.h"
#include "printing/TestPrinters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace quireline {
namespace {

PrinterQueue trayQueue()
{
    PrinterQueue queue;
    queue.name = QStringLiteral("Trays");
    queue.options = PpdCapabilities::read(testprinters::trayPpd()).options;
    return queue;
}

PrinterQueue ippQueue()
{
    PrinterQueue queue;
    queue.name = QStringLiteral("Office");
    QueueOption sides{QStringLiteral("sides"), QStringLiteral("2-Sided Printing"), {}, QStringLiteral("one-sided")};
    for (const QString& value : JobOptionCheck::sidesValues())
        sides.choices << OptionChoice{value, value};
    queue.options << sides;
    return queue;
}

PrinterQueue simplexQueue()
{
    PrinterQueue queue;
    queue.name = QStringLiteral("Receipts");
    return queue;
}

struct OptionCheckCase {
    PrinterQueue (*queue)();
    const char* name;
    const char* value;
    const char* sent;   ///< NAME=VALUE the job sends; "" for nothing
    const char* error;  ///< what the refusal says; "" when the queue takes it
};

TEST(JobOptionCheck, NamesAndValuesTheQueueOffersInItsOwnSpelling)
{
    const OptionCheckCase cases[] = {
        {trayQueue, "Duplex", "DuplexNoTumble", "Duplex=DuplexNoTumble", ""},
        {trayQueue, "resolution", "1200DPI", "Resolution=1200dpi", ""},
        // "sides" names the PPD's Duplex option.
        {trayQueue, "sides", "two-sided-long-edge", "Duplex=DuplexNoTumble", ""},
        {trayQueue, "Sides", "two-sided-short-edge", "Duplex=DuplexTumble", ""},
        {trayQueue, "sides", "one-sided", "Duplex=None", ""},
        {trayQueue, "sides", "both", "", "sides must be one of one-sided, two-sided-long-edge, two-sided-short-edge, not \"both\""},
        {trayQueue, "Resolution", "2400dpi", "", "Trays offers no Resolution \"2400dpi\" (it offers 300dpi, 600dpi, 1200dpi)"},
        {trayQueue, "Duplex", "", "", "Trays offers no Duplex \"\" (it offers None, DuplexNoTumble, DuplexTumble)"},
        {trayQueue, "MediaType", "Glossy", "", "Trays has no option \"MediaType\" (it offers Duplex, Resolution)"},
        {ippQueue, "sides", "Two-Sided-Short-Edge", "sides=two-sided-short-edge", ""},
        {ippQueue, "Duplex", "DuplexTumble", "", "Office has no option \"Duplex\" (it offers sides)"},
        // A printer without a choice of sides prints on one.
        {simplexQueue, "sides", "one-sided", "", ""},
        {simplexQueue, "sides", "two-sided-long-edge", "", "Receipts cannot print two-sided-long-edge"},
        {simplexQueue, "Resolution", "600dpi", "", "Receipts has no option \"Resolution\" (it offers none)"},
    };
    for (const OptionCheckCase& c : cases) {
        const PrinterQueue queue = c.queue();
        SCOPED_TRACE(QStringLiteral("%1 %2=%3").arg(queue.name, QLatin1String(c.name), QLatin1String(c.value)).toStdString());
        const JobOptionCheck::Result result = JobOptionCheck::check(queue, QLatin1String(c.name), QLatin1String(c.value));
        EXPECT_EQ(result.error, QLatin1String(c.error));
        const QString sent = result.option ? result.option->name + u'=' + result.option->value : QString();
        EXPECT_EQ(sent, QLatin1String(c.sent));
    }
}

} // namespace
} // namespace quireline
