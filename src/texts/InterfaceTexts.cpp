#include "texts/InterfaceTexts.h"

#include "model/RecordSnapshot.h"
#include "texts/ResourceStrings.h"

#include <limits>
#include <optional>

namespace quireline {

InterfaceTexts& InterfaceTexts::current()
{
    static thread_local InterfaceTexts texts;
    return texts;
}

namespace {

enum class IdPart { NotANumber, Number, TooLarge };

// The id part of a tagged text: a whole decimal number with an optional sign, spaces around it
// allowed. A number too large for any table entry is still a number: it only finds no text.
IdPart parseId(QStringView part, int64_t& id)
{
    qsizetype i = 0;
    qsizetype end = part.size();
    while (i < end && part[i] == QLatin1Char(' '))
        ++i;
    while (end > i && part[end - 1] == QLatin1Char(' '))
        --end;
    bool negative = false;
    if (i < end && (part[i] == QLatin1Char('+') || part[i] == QLatin1Char('-'))) {
        negative = part[i] == QLatin1Char('-');
        ++i;
    }
    if (i == end)
        return IdPart::NotANumber;
    // Ids are Longs: beyond that range the number is kept as "too large".
    const int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0);
    bool tooLarge = false;
    int64_t value = 0;
    for (; i < end; ++i) {
        const QChar c = part[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return IdPart::NotANumber;
        if (!tooLarge) {
            value = value * 10 + (c.unicode() - '0');
            tooLarge = value > limit;
        }
    }
    if (tooLarge)
        return IdPart::TooLarge;
    id = negative ? -value : value;
    return IdPart::Number;
}

} // namespace

QString InterfaceTexts::keyOf(int64_t number)
{
    return QString::number(number) + QStringLiteral("ID");
}

QString InterfaceTexts::translate(const QString& text) const
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0)
        return text;
    int64_t id = 0;
    switch (parseId(QStringView(text).mid(at + 1), id)) {
    case IdPart::NotANumber:
        return text;
    case IdPart::TooLarge:
        return text.left(at);
    case IdPart::Number:
        break;
    }
    const int64_t number = int64_t(language) + id;
    // Texts are compared without the spaces around them; other white space is part of the text.
    if (const QVariant* entry = table_.find(keyOf(number))) {
        const QString replaced = trimSpaces(entry->toString());
        if (!replaced.isEmpty())
            return replaced;
    }
    if (const std::optional<QString> resource = ResourceStrings::load(number)) {
        const QString shown = trimSpaces(*resource);
        if (!shown.isEmpty())
            return shown;
    }
    return text.left(at);
}

void InterfaceTexts::load()
{
    if (table_.Count() >= 1)
        return;
    for (int32_t id = 0; id <= kLastReplaceableId; ++id) {
        const int64_t number = int64_t(language) + id;
        if (const std::optional<QString> resource = ResourceStrings::load(number))
            table_.Add(trimSpaces(*resource), keyOf(number));
    }
}

QString InterfaceTexts::get(int32_t ID) const
{
    const QVariant* entry = table_.find(keyOf(ID));
    return entry ? entry->toString() : QString();
}

void InterfaceTexts::set(int32_t ID, const QString& Text)
{
    if (ID > kLastReplaceableId)
        return;
    if (QVariant* entry = table_.find(keyOf(ID)))
        *entry = Text;
}

} // namespace quireline
