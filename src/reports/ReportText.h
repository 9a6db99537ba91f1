#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

/// Fitting texts into report cells and key parts. Blanks are spaces; a width below 0 counts as 0.
class ReportText {
public:
    /// t without trailing blanks, padded with blanks and cut to its first n characters.
    static QString FitLeft(const QString& t, int64_t n);
    /// t without surrounding blanks, padded on the left with blanks and cut to its last n characters.
    static QString FitRight(const QString& t, int64_t n);
    /// t without surrounding blanks, padded on the left with c and cut to its last n characters.
    static QString FitRightFill(const QString& t, int64_t n, QChar c);
    /// t right-aligned in n positions (blanks on the left); a longer t comes out whole. This is
    /// what formatting with n character placeholders "@" gives.
    static QString AlignRight(const QString& t, int64_t n);
    /// FitLeft and AlignRight appended to `out`.
    static void appendFitLeft(QString& out, QStringView t, int64_t n);
    static void appendAlignRight(QString& out, QStringView t, int64_t n);
    /// t without surrounding blanks.
    static QString Trim(const QString& t);
    /// n blanks.
    static QString Blanks(int64_t n);
};

} // namespace quireline
