#pragma once
#include <QList>
#include <QString>
#include <memory>

namespace quireline {

/// One element of a format code.
struct FormatToken {
    enum Kind {
        Literal,        ///< text shown as it is (quoted, escaped or not a code)
        DigitZero,      ///< "0": a digit or a zero
        DigitHash,      ///< "#": a digit or nothing
        DecimalPoint,   ///< ".": the locale's decimal separator
        Thousands,      ///< ",": grouping, or scaling by 1000 at the end of the whole part
        Percent,        ///< "%": times 100
        Exponent,       ///< "E+", "E-", "e+", "e-"
        DatePart,       ///< a date or time part; `text` holds its lower-case code ("yyyy", "nn" …)
        AmPm,           ///< "AM/PM", "am/pm", "A/P", "a/p" (as written) or "AMPM" (locale texts)
        DateSeparator,  ///< "/"
        TimeSeparator,  ///< ":"
        CharAt,         ///< "@": a character or a space
        CharAmpersand,  ///< "&": a character or nothing
        LowerCase,      ///< "<"
        UpperCase,      ///< ">"
        LeftToRight,    ///< "!": fill character placeholders from the left
    };
    Kind kind;
    QString text;  ///< the characters as written (a literal's own text)
};

/// One section of a format code, with the kind of value it is written for.
struct FormatSection {
    enum Kind { Empty, Number, Date, Text, LiteralOnly };
    Kind kind = Empty;
    QList<FormatToken> tokens;
    bool hasAmPm = false;
};

/// A format code in the host's format-code language, split into its sections (positive;
/// negative; zero; null for numbers, text; empty-or-null for texts) and tokens.
class FormatCode {
public:
    static FormatCode parse(const QString& code);
    /// The parsed code, kept per thread for the formats used most recently.
    static std::shared_ptr<const FormatCode> cached(const QString& code);

    QList<FormatSection> sections;
    /// The section at `index`, or nullptr when the code has no such section or it is empty.
    const FormatSection* section(int index) const;
};

} // namespace quireline
