/*
 * Turns a paper source's queue-side name into a code by a case-insensitive search of fixed alias
 * lists, and numbers a queue's sources: assign gives each listed code to the first source whose
 * name claims it, and numbers all the others from kFirstOwnCode in list order.
 */
#include "printing/PaperSourceCodes.h"

#include <QSet>

namespace quireline {

namespace {

struct SourceNames {
    int32_t code;
    std::initializer_list<const char*> names;
};

const SourceNames kSourceNames[] = {
    {1, {"Upper", "Top", "OnlyOne"}},
    {2, {"Lower", "Bottom"}},
    {3, {"Middle"}},
    {4, {"Manual", "ManualFeed"}},
    {5, {"Envelope", "EnvelopeFeed", "EnvFeed"}},
    {7, {"Auto", "AutoSelect", "Automatic"}},
    {8, {"Default"}},
};

} // namespace

std::optional<int32_t> PaperSourceCodes::byName(const QString& queueName)
{
    for (const SourceNames& entry : kSourceNames)
        for (const char* name : entry.names)
            if (queueName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return entry.code;
    return std::nullopt;
}

void PaperSourceCodes::assign(QList<PaperSource>& sources)
{
    QSet<int32_t> given;
    QList<PaperSource*> unnamed;
    for (PaperSource& source : sources) {
        const auto code = byName(source.queueName);
        if (code && !given.contains(*code)) {
            source.code = *code;
            given.insert(*code);
        } else {
            unnamed << &source;
        }
    }
    // For sources Manual, Tray5, Top, Upper this gives 4, 256, 1 and 257, because Upper repeats
    // the code 1 that Top already took.
    int32_t next = kFirstOwnCode;
    for (PaperSource* source : unnamed)
        source->code = next++;
}

} // namespace quireline
