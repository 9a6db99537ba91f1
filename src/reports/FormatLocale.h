#pragma once
#include "reports/FormatCode.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <array>
#include <memory>

namespace quireline {

/// The symbols, names and standard formats of one locale as value formatting and reading use
/// them, taken from QLocale.
class FormatLocale {
public:
    /// The entry for `locale`, built once per thread and kept for the locales used last.
    static std::shared_ptr<const FormatLocale> of(const QLocale& locale);
    explicit FormatLocale(const QLocale& locale);

    QLocale locale;
    QString decimalPoint;
    /// The grouping separator; a narrow no-break space becomes a no-break space, which every
    /// fixed-pitch font has, so that report columns stay aligned.
    QString groupSeparator;
    bool groupIsSpace = false;  ///< the separator is a kind of space (any space then reads as one)
    QString negativeSign;
    QString positiveSign;
    QString percent;
    QString currencySymbol;
    QString dateSeparator;
    QString timeSeparator;
    QString amText;
    QString pmText;
    /// The order of day ('d'), month ('m') and year ('y') in the short date.
    std::array<char, 3> dateOrder{{'m', 'd', 'y'}};

    /// Format codes for the named formats that depend on the locale.
    QString currencyCode;
    FormatCode shortDate;  ///< the short date with a four-digit year
    FormatCode longDate;
    FormatCode longTime;   ///< with seconds, without a time zone

    /// Month and weekday names and abbreviations as read in dates (lower case, without a
    /// closing dot), the locale's and the English ones: 1 to 12 for a month, -1 for a word that
    /// is passed over (a weekday, or a word of the long date's own text such as "de"). Where a
    /// word has several meanings, the locale's own wins, then a month.
    QHash<QString, int> nameWords;

    QString monthName(int month, bool abbreviated) const;
    /// `dayOfWeek` 1 = Monday … 7 = Sunday.
    QString dayName(int dayOfWeek, bool abbreviated) const;

private:
    void collectNameWords();
};

} // namespace quireline
