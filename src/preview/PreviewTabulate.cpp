// Preview members for rows of tabulated fields and for filling in text templates.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"
#include "recording/TabulatedRow.h"

namespace quireline {

namespace {

// The function copies the input and replaces each pair of percent signs and the name between them
// with a parameter's text; it works for both map and hash parameters.
template <typename Map>
QString substitute(const QString& input, const Map& params)
{
    QString out;
    qsizetype i = 0;
    while (i < input.size()) {
        const QChar c = input.at(i);
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        // A percent sign with no closing one adds "%unbalanced%" and moves on by one character, so
        // "50% off" becomes "50%unbalanced% off".
        const qsizetype close = input.indexOf(u'%', i + 1);
        if (close < 0) {
            out += QStringLiteral("%unbalanced%");
            ++i;
            continue;
        }
        const QString name = input.mid(i + 1, close - i - 1).trimmed();
        // Two adjacent percent signs, or ones with only spaces between them, give a single percent
        // sign.
        if (name.isEmpty()) {
            out += u'%';
        } else {
            QString value = QStringLiteral("?missing param?");
            // Names are matched ignoring case against the parameters in their iteration order, and
            // the first match wins; for example, "Dear %Name%" with name set to Ann gives "Dear
            // Ann".
            for (auto it = params.cbegin(); it != params.cend(); ++it) {
                if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                    const QVariant& found = it.value();
                    // A matched value that cannot convert to a string keeps the "?missing param?"
                    // text.
                    if (found.canConvert<QString>())
                        value = found.toString();
                    break;
                }
            }
            out += value;
        }
        i = close + 1;
    }
    return out;
}

} // namespace

bool Preview::Tabulate(const QStringList& FieldValues, const QStringList& FieldDefs)
{
    QVariantList values;
    values.reserve(FieldValues.size());
    // Each string is wrapped in a QVariant so that both overloads share the variant path.
    for (const QString& v : FieldValues)
        values << v;
    return Tabulate(values, FieldDefs);
}

bool Preview::Tabulate(const QVariantList& FieldValues, const QStringList& FieldDefs)
{
    // Each field is placed through the left-aligned AddTextAt, so nothing is recorded while the
    // window shows the document.
    return TabulatedRow::record(d->engine(), FieldValues, FieldDefs, [this](const QString& text, int32_t x, int32_t y) {
        AddTextAt(text, x, y, prLeft);
    });
}

QString Preview::Substitution(const QString& InputStr, const QVariantMap& Params) const
{
    return substitute(InputStr, Params);
}

QString Preview::Substitution(const QString& InputStr, const QVariantHash& Params) const
{
    return substitute(InputStr, Params);
}

} // namespace quireline
