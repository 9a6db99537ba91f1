// Feeds arbitrary text around a password to the connection-string reader: whatever goes wrong,
// the error text never shows the password, and a string that reads returns it unchanged.
#include "FuzzSupport.h"
#include "reports/sources/ConnectionString.h"

#include <quireline/AutomationError.h>

#include <QDebug>
#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Every password holds this character, and the text around it never does; so a message that
// holds it shows a piece of the password.
constexpr char16_t kMarker = u'\uE000';

QString withoutMarker(QString text)
{
    return text.remove(QChar(kMarker));
}

QString quoted(const QString& value)
{
    QString inner = value;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

bool needsQuotes(const QString& value)
{
    return value.contains(u';') || value.contains(u'"') || value.front() == u' ' || value.front() == u'\t' ||
           value.back() == u' ' || value.back() == u'\t';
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
    using fuzz::check;
    FuzzedDataProvider input(data, size);
    const QString before = withoutMarker(QString::fromStdString(input.ConsumeRandomLengthString(200)));
    const QString secret =
        QChar(kMarker) + withoutMarker(QString::fromStdString(input.ConsumeRandomLengthString(40))) + QChar(kMarker);
    const bool quote = input.ConsumeBool() || needsQuotes(secret);
    const QString after = withoutMarker(QString::fromStdString(input.ConsumeRemainingBytesAsString()));
    const QString text = before + QStringLiteral("Password=") + (quote ? quoted(secret) : secret) + u';' + after;

    try {
        const ConnectionString connection = ConnectionString::parse(text);
        // The password reads back as given, unless the text around it has a password of its
        // own or swallowed it into another value (a forgotten ";", an unclosed quote).
        const QString fields[] = {connection.driver, connection.host, connection.database, connection.user,
                                  connection.options};
        const bool elsewhere = std::any_of(std::begin(fields), std::end(fields),
                                           [](const QString& field) { return field.contains(QChar(kMarker)); });
        if (!elsewhere) {
            const bool onlyPassword = !before.contains(QStringLiteral("password"), Qt::CaseInsensitive) &&
                                      !after.contains(QStringLiteral("password"), Qt::CaseInsensitive);
            check(!onlyPassword || connection.password == secret);
            check(!connection.describe().contains(QChar(kMarker)));
            QString printed;
            QDebug(&printed) << connection;
            check(!printed.contains(QChar(kMarker)));
        }
    } catch (const AutomationError& error) {
        check(error.number() == ConnectionString::kInvalidConnectionString);
        check(!error.description().contains(QChar(kMarker)));
    }
    return 0;
}
