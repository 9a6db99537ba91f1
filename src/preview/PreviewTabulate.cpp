// Preview members for rows of tabulated fields and for filling in text templates.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"

#include <cmath>

namespace quireline {

namespace {

// A decimal number at the start of a text, as far as it goes ("12abc" reads 12, "x" reads 0).
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.'))
        ++end;
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0;
}

int32_t wholeTwips(const QString& text)
{
    return saturated(static_cast<int64_t>(std::nearbyint(leadingNumber(text))));
}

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
        const qsizetype close = input.indexOf(u'%', i + 1);
        if (close < 0) {
            out += QStringLiteral("%unbalanced%");
            ++i;
            continue;
        }
        const QString name = input.mid(i + 1, close - i - 1).trimmed();
        if (name.isEmpty()) {
            out += u'%';
        } else {
            QString value = QStringLiteral("?missing param?");
            for (auto it = params.cbegin(); it != params.cend(); ++it) {
                if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                    const QVariant& found = it.value();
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
    for (const QString& v : FieldValues)
        values << v;
    return Tabulate(values, FieldDefs);
}

bool Preview::Tabulate(const QVariantList& FieldValues, const QStringList& FieldDefs)
{
    if (FieldDefs.size() < FieldValues.size())
        return false;
    DocumentEngine& engine = d->engine();
    int64_t x = d->engine().geometry().marginLeft;
    const int32_t y = engine.state().nCurrentY;
    const int32_t oldX = engine.state().nCurrentX;
    for (qsizetype i = 0; i < FieldValues.size(); ++i) {
        const QString def = FieldDefs.at(i).trimmed();
        const QChar kind = def.isEmpty() ? QChar() : def.at(0).toLower();
        const QStringList numbers = def.mid(1).split(u';');
        const int32_t width = wholeTwips(numbers.value(0));
        const QString value = FieldValues.at(i).toString();
        const int64_t w = engine.textWidth(value);
        int64_t gap = 0;
        if (kind == u'l') {
            AddTextAt(value, saturated(x), y, prLeft);
            gap = wholeTwips(numbers.value(1));
        } else if (kind == u'r') {
            AddTextAt(value, saturated(x + width - w), y, prLeft);
            gap = wholeTwips(numbers.value(1));
        } else if (kind == u'c') {
            AddTextAt(value, saturated(std::llround(std::nearbyint(double(x) + double(width - w) / 2))), y, prLeft);
            gap = wholeTwips(numbers.value(1));
        } else if (kind == u'd') {
            const int32_t offset = wholeTwips(numbers.value(1));
            const qsizetype point = value.indexOf(u'.');
            const int64_t alignWidth =
                point < 0 ? w
                          : engine.textWidth(value.left(point))
                                + std::llround(std::nearbyint(engine.textWidth(QStringLiteral(".")) / 2.0));
            AddTextAt(value, saturated(x + width - alignWidth - offset), y, prLeft);
            gap = wholeTwips(numbers.value(2));
        }
        x += int64_t(width) + gap;
    }
    engine.state().nCurrentX = oldX;
    return true;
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
