/*
 * Pads, cuts and trims texts to fixed widths for report cells and sort-key parts. Only the space
 * character counts as a blank. The append forms write straight onto the end of an existing line.
 */
#include "reports/ReportText.h"

namespace quireline {

namespace {
// A negative width counts as 0.
qsizetype count(int64_t n)
{
    return n > 0 ? static_cast<qsizetype>(n) : 0;
}

// Strips only U+0020 from both ends. Tabs and other white space stay.
QStringView trimmedView(QStringView t)
{
    while (!t.isEmpty() && t.front() == u' ')
        t = t.mid(1);
    while (!t.isEmpty() && t.back() == u' ')
        t.chop(1);
    return t;
}
} // namespace

QString ReportText::FitLeft(const QString& t, int64_t n)
{
    QString out;
    out.reserve(count(n));
    appendFitLeft(out, t, n);
    return out;
}

void ReportText::appendFitLeft(QString& out, QStringView t, int64_t n)
{
    const qsizetype width = count(n);
    // Trailing blanks go before the text is cut, so "ab  " in width 1 gives "a".
    while (!t.isEmpty() && t.back() == u' ')
        t.chop(1);
    const qsizetype start = out.size();
    out += t.left(width);
    // Pads with blanks up to the width. "ab" in width 4 gives "ab  ".
    out.resize(start + width, u' ');
}

void ReportText::appendAlignRight(QString& out, QStringView t, int64_t n)
{
    const qsizetype width = count(n);
    if (t.size() < width)
        out.resize(out.size() + (width - t.size()), u' ');
    out += t;
}

QString ReportText::FitRight(const QString& t, int64_t n)
{
    return FitRightFill(t, n, u' ');
}

QString ReportText::FitRightFill(const QString& t, int64_t n, QChar c)
{
    const qsizetype width = count(n);
    const QStringView v = trimmedView(t);
    // A longer text keeps its rightmost characters: "12345" in width 3 gives "345".
    if (v.size() >= width)
        return v.right(width).toString();
    QString out(width - v.size(), c);
    out += v;
    return out;
}

QString ReportText::AlignRight(const QString& t, int64_t n)
{
    const qsizetype width = count(n);
    // A longer text comes back whole, not cut.
    if (t.size() >= width)
        return t;
    QString out(width - t.size(), u' ');
    out += t;
    return out;
}

QString ReportText::Trim(const QString& t)
{
    const QStringView v = trimmedView(t);
    // Returns t itself when there was nothing to trim, so no new string is built.
    return v.size() == t.size() ? t : v.toString();
}

QString ReportText::Blanks(int64_t n)
{
    return QString(count(n), u' ');
}

} // namespace quireline
