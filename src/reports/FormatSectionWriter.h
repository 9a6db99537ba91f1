#pragma once
#include "reports/DateValue.h"
#include "reports/DecimalNumber.h"
#include "reports/FormatCode.h"
#include "reports/FormatLocale.h"

#include <QString>

namespace quireline {

/// Writes one value through one section of a format code.
class FormatSectionWriter {
public:
    /// A magnitude through a number section (the caller adds any sign). `shownZero` tells
    /// whether every digit shown is zero, so that a negative value is not shown as "-0".
    static QString number(const FormatSection& section, DecimalNumber magnitude, const FormatLocale& locale,
                          bool* shownZero = nullptr);
    /// A date and time through a date section.
    static QString date(const FormatSection& section, const DateValue& value, const FormatLocale& locale);
    /// A text through a text section (character placeholders).
    static QString text(const FormatSection& section, const QString& text);
    /// The literal characters of a section alone.
    static QString literals(const FormatSection& section);
    /// The host's general form of a date: short date, long time, or both.
    static QString generalDate(const DateValue& value, const FormatLocale& locale);
};

} // namespace quireline
