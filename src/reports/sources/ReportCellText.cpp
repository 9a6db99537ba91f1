/*
 * Converts cell values to report text. of() dispatches on the value's type: null to empty, strings
 * as they are, bytes decoded or shown as hex, numbers, characters and dates through the report's
 * value conversion, and the rest through QVariant. ofNumberColumn() first rewrites exact decimals
 * that arrive as C-form text into the default locale's number form, keeping every digit, and hands
 * everything else to of().
 */
#include "reports/sources/ReportCellText.h"

#include "reports/AsciiDigit.h"
#include "reports/FormatLocale.h"
#include "reports/ValueConversion.h"
#include "reports/VariantKinds.h"

#include <quireline/AutomationError.h>

#include <QStringDecoder>
#include <algorithm>

namespace quireline {

namespace {

// A decimal in the C form: an optional minus, digits, and a point with digits after it.
bool isPlainDecimal(QStringView s)
{
    // "-12.50" passes; "12.", ".5", "-", "1e3" and "+1" do not, since an empty part or any
    // non-digit fails.
    if (s.startsWith(u'-'))
        s = s.mid(1);
    const qsizetype point = s.indexOf(u'.');
    const QStringView whole = point < 0 ? s : s.left(point);
    const QStringView fraction = point < 0 ? QStringView() : s.mid(point + 1);
    if (whole.isEmpty() || (point >= 0 && fraction.isEmpty()))
        return false;
    return std::all_of(whole.begin(), whole.end(), isAsciiDigit)
           && std::all_of(fraction.begin(), fraction.end(), isAsciiDigit);
}

QString generalDecimal(QStringView s)
{
    const bool negative = s.startsWith(u'-');
    if (negative)
        s = s.mid(1);
    const qsizetype point = s.indexOf(u'.');
    QStringView whole = point < 0 ? s : s.left(point);
    QStringView fraction = point < 0 ? QStringView() : s.mid(point + 1);
    // Leading zeros go but one digit stays, and trailing fraction zeros go: "-007.500" becomes
    // whole "7", fraction "5", written "-7.5" with the locale's sign and point.
    while (whole.size() > 1 && whole.front() == u'0')
        whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    // A zero of any spelling, "-0.00" included, gives "0" without a sign.
    if (whole == u"0" && fraction.isEmpty())
        return QStringLiteral("0");
    const std::shared_ptr<const FormatLocale> locale = FormatLocale::of(QLocale());
    QString out = negative ? locale->negativeSign : QString();
    out += whole;
    if (!fraction.isEmpty()) {
        out += locale->decimalPoint;
        out += fraction;
    }
    return out;
}

QString bytesText(const QByteArray& bytes)
{
    // Decodes the array in one call; any invalid UTF-8 sequence makes the whole cell hex instead.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (!decoder.hasError())
        return text;
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex());
}

} // namespace

QString ReportCellText::of(const QVariant& value)
{
    if (VariantKinds::isNull(value))
        return QString();
    const int type = value.metaType().id();
    if (type == QMetaType::QString)
        return value.toString();
    if (type == QMetaType::QByteArray)
        return bytesText(value.toByteArray());
    if (type == QMetaType::QChar || VariantKinds::isNumber(type) || VariantKinds::isDate(type)) {
        try {
            return ValueConversion::toText(value);
        } catch (const AutomationError&) {
            // A date outside the years the conversion shows: its ISO text rather than nothing.
        }
    }
    return value.toString();
}

QString ReportCellText::ofNumberColumn(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QString && !value.isNull()) {
        const QString text = value.toString();
        if (isPlainDecimal(text))
            return generalDecimal(text);
    }
    return of(value);
}

} // namespace quireline
