/*
 * Checks a job setting against a queue's options. A name the queue offers is matched to one of its
 * choices and comes back spelled the queue's way. "sides" on a queue without such an option is
 * mapped onto the queue's Duplex option. Anything else gives an error that lists what the queue
 * does offer. A Result holds either an option to send, nothing to send with an empty error, or an
 * error.
 */
#include "printing/JobOptionCheck.h"

namespace quireline {

namespace {

const QString kSidesName = QStringLiteral("sides");

// The sides of a sheet as IPP names them, and the PPD Duplex choice of each.
struct SidesChoice {
    const char* sides;
    const char* duplex;
};
// One-sided must stay first, because sidesWithoutSidesOption recognizes it by its address, and
// sidesValues lists the entries in this order.
const SidesChoice kSidesChoices[] = {
    {"one-sided", "None"},
    {"two-sided-long-edge", "DuplexNoTumble"},
    {"two-sided-short-edge", "DuplexTumble"},
};

// The empty case gives "none" so that error messages still read as sentences.
QString joinedOrNone(const QStringList& list) { return list.isEmpty() ? QStringLiteral("none") : list.join(QStringLiteral(", ")); }

QString offeredOptions(const PrinterQueue& queue)
{
    QStringList names;
    for (const QueueOption& option : queue.options)
        names << option.keyword;
    return joinedOrNone(names);
}

JobOptionCheck::Result choiceOf(const PrinterQueue& queue, const QueueOption& option, const QString& value)
{
    if (const OptionChoice* choice = option.choice(value))
        return {JobOption{option.keyword, choice->keyword}, QString()};
    QStringList values;
    for (const OptionChoice& choice : option.choices)
        values << choice.keyword;
    return {std::nullopt, QStringLiteral("%1 offers no %2 \"%3\" (it offers %4)")
                              .arg(queue.name, option.keyword, value, joinedOrNone(values))};
}

// "sides" on a queue that has no option of that name.
JobOptionCheck::Result sidesWithoutSidesOption(const PrinterQueue& queue, const QString& value)
{
    const SidesChoice* wanted = nullptr;
    // Matching ignores case; the sides names are distinct, so at most one entry matches.
    for (const SidesChoice& c : kSidesChoices)
        if (value.compare(QLatin1String(c.sides), Qt::CaseInsensitive) == 0)
            wanted = &c;
    if (!wanted)
        return {std::nullopt, QStringLiteral("sides must be one of %1, not \"%2\"")
                                  .arg(joinedOrNone(JobOptionCheck::sidesValues()), value)};
    // A Duplex option without the wanted choice falls through to the error; only a queue with no
    // Duplex at all gets an empty success, and only for one-sided.
    if (const QueueOption* duplex = queue.option(QStringLiteral("Duplex"))) {
        if (const OptionChoice* choice = duplex->choice(QLatin1String(wanted->duplex)))
            return {JobOption{duplex->keyword, choice->keyword}, QString()};
    } else if (wanted == &kSidesChoices[0]) {
        return {};  // a queue without a choice of sides prints on one side
    }
    return {std::nullopt, QStringLiteral("%1 cannot print %2").arg(queue.name, QLatin1String(wanted->sides))};
}

} // namespace

const QStringList& JobOptionCheck::sidesValues()
{
    // Built once, on first use.
    static const QStringList values = [] {
        QStringList list;
        for (const SidesChoice& c : kSidesChoices)
            list << QLatin1String(c.sides);
        return list;
    }();
    return values;
}

JobOptionCheck::Result JobOptionCheck::check(const PrinterQueue& queue, const QString& name, const QString& value)
{
    // A queue option named like the request, "sides" included, comes before the Duplex mapping, so
    // the queue's own choices decide.
    if (const QueueOption* option = queue.option(name))
        return choiceOf(queue, *option, value);
    if (name.compare(kSidesName, Qt::CaseInsensitive) == 0)
        return sidesWithoutSidesOption(queue, value);
    return {std::nullopt, QStringLiteral("%1 has no option \"%2\" (it offers %3)").arg(queue.name, name, offeredOptions(queue))};
}

} // namespace quireline
