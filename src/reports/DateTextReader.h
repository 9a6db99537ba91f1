#pragma once
#include "reports/FormatLocale.h"

#include <QDate>
#include <QTime>
#include <optional>

namespace quireline {

/// Reads a date, a time, or both from a text in a locale's conventions (see
/// ValueConversion::toDate for what is accepted).
class DateTextReader {
public:
    struct Result {
        QDate date;  ///< invalid when the text holds only a time
        QTime time;  ///< invalid when the text holds only a date
    };
    static std::optional<Result> read(const QString& text, const FormatLocale& locale);
};

} // namespace quireline
