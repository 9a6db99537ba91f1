// Feeds arbitrary format codes and value texts to the formatting of report columns: numbers,
// dates, texts and null formatted with the code, in two locales.
#include "FuzzSupport.h"
#include "reports/FormatCode.h"
#include "reports/ValueFormat.h"

#include <quireline/AutomationError.h>

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

using quireline::fuzz::check;

// Formatting raises only the errors it documents, and tryFormat says nothing exactly where
// Format raises.
std::optional<QString> formatted(const QVariant& value, const QString& code, const QLocale& locale)
{
    using namespace quireline;
    std::optional<QString> result;
    try {
        result = ValueFormat::Format(value, code, locale);
    } catch (const AutomationError& error) {
        check(error.number() == 94 || error.number() == 6 || error.number() == 13);
    }
    check(ValueFormat::tryFormat(value, code, locale) == result);
    // Each character of a code shows at most a long date or a number's digits.
    if (result)
        check(result->size() <= 400 + 64 * code.size());
    return result;
}

qsizetype significantDigits(const QString& shown)
{
    QString digits;
    for (const QChar c : shown)
        if (c.isDigit())
            digits += c;
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return digits.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    quireline::fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quireline;
    FuzzedDataProvider input(data, size);
    const QLocale locale = input.ConsumeBool() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                               : QLocale(QLocale::German, QLocale::Germany);
    const double number = input.ConsumeFloatingPoint<double>();
    const qint64 whole = input.ConsumeIntegral<qint64>();
    const QString text = QString::fromStdString(input.ConsumeRandomLengthString(40));
    const QString code = QString::fromStdString(input.ConsumeRemainingBytesAsString());

    const FormatCode parsed = FormatCode::parse(code);
    for (const FormatSection& section : parsed.sections)
        check(section.kind != FormatSection::Empty || section.tokens.isEmpty());

    const QDateTime when(QDate(1900 + int(std::abs(whole % 300)), 1 + int(std::abs(whole % 12)), 1),
                         QTime::fromMSecsSinceStartOfDay(int(std::abs(whole % 86'400'000))));
    const QVariant values[] = {number, whole, -std::abs(number), 0, true, text, when, when.date(), QVariant()};
    for (const QVariant& value : values)
        formatted(value, code, locale);
    ValueFormat::tryFormatNumberOrDate(text, code, locale);

    // A code that keeps its results shows its own result unchanged, as far as a text that
    // reads as a number keeps its digits (15 significant ones).
    if (ValueFormat::keepsItsResults(code) && std::isfinite(number)) {
        for (const QVariant& value : {QVariant(number), QVariant(whole)}) {
            const std::optional<QString> once = formatted(value, code, locale);
            if (once && significantDigits(*once) <= 15)
                check(formatted(*once, code, locale) == once);
        }
    }
    return 0;
}
