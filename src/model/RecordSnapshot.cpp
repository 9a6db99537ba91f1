/*
 * Converts between a DrawingRecord and its fixed-layout snapshot, applying the file format's cuts.
 * take trims the font name on both sides before cutting it to 20 units, and cuts text and kind to
 * their lengths before trimming trailing spaces; restoreInto copies the fields back, trimming
 * again, and can put a given page in place of the stored one. The helpers treat only the space
 * character as trimmable and never split a surrogate pair when cutting.
 */
#include "model/RecordSnapshot.h"

#include <cstdint>

namespace quireline {

QString trimSpacesRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    // When nothing is trimmed the text itself is returned instead of a new left part.
    return end == text.size() ? text : text.left(end);
}

QString trimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return (begin == 0 && end == text.size()) ? text : text.mid(begin, end - begin);
}

QString leftWhole(const QString& text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    // Example: with n 20 and a high surrogate at index 19, the cut keeps 19 units, dropping the
    // pair whole.
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

RecordSnapshot RecordSnapshot::take(const DrawingRecord& r)
{
    RecordSnapshot s;
    s.nCurrentX = r.nCurrentX;
    s.nCurrentY = r.nCurrentY;
    // Trimming before the cut keeps leading spaces from using up the 20 units.
    s.sFontName = leftWhole(trimSpaces(r.sFontName), kFontNameLength);
    s.dFontSize = r.dFontSize;
    s.bFontBold = r.bFontBold;
    s.bFontUnderline = r.bFontUnderline;
    s.bFontItalic = r.bFontItalic;
    s.bFontStrikeThru = r.bFontStrikeThru;
    s.nDrawWidth = r.nDrawWidth;
    s.nDrawStyle = r.nDrawStyle;
    s.nForeColor = r.nForeColor;
    s.nBackColor = r.nBackColor;
    s.nFillStyle = r.nFillStyle;
    s.nFillColor = r.nFillColor;
    s.nPaperBin = r.nPaperBin;
    s.nPageSize = r.nPageSize;
    s.nOrientation = r.nOrientation;
    s.nPage = r.nPage;
    s.nCount = r.nCount;
    // The cut comes first, so spaces that end up at the cut's end are trimmed as well.
    s.sText = trimSpacesRight(leftWhole(r.sText, kTextLength));
    s.sSystem = trimSpacesRight(leftWhole(r.sSystem, kSystemLength));
    s.nX1 = r.nX1;
    s.nY1 = r.nY1;
    s.nX2 = r.nX2;
    s.nY2 = r.nY2;
    s.sOptionLine = r.sOptionLine;
    s.sRadius = r.sRadius;
    s.nTextRotation = r.nTextRotation;
    return s;
}

bool RecordSnapshot::restoreInto(DrawingRecord& r, std::optional<int32_t> page)
{
    // The range check comes before any write, so a refused page leaves the record untouched.
    if (page && (*page < INT16_MIN || *page > INT16_MAX))
        return false;
    r.nCurrentX = nCurrentX;
    r.nCurrentY = nCurrentY;
    r.sFontName = trimSpaces(sFontName);
    r.dFontSize = dFontSize;
    r.bFontBold = bFontBold;
    r.bFontUnderline = bFontUnderline;
    r.bFontItalic = bFontItalic;
    r.bFontStrikeThru = bFontStrikeThru;
    r.nDrawWidth = nDrawWidth;
    r.nDrawStyle = nDrawStyle;
    r.nForeColor = nForeColor;
    r.nBackColor = nBackColor;
    r.nFillStyle = nFillStyle;
    r.nFillColor = nFillColor;
    r.nPaperBin = nPaperBin;
    r.nPageSize = nPageSize;
    r.nOrientation = nOrientation;
    // Runs after the record was given the value, so the record keeps 0 while only the snapshot
    // becomes 1.
    if (nOrientation == 0)
        nOrientation = 1;
    // Record fields outside the snapshot, such as sData and nStoreNumber, keep whatever values
    // they had.
    r.nPage = page ? *page : nPage;
    r.nCount = nCount;
    r.sText = trimSpacesRight(sText);
    r.sSystem = trimSpaces(sSystem);
    r.nX1 = nX1;
    r.nY1 = nY1;
    r.nX2 = nX2;
    r.nY2 = nY2;
    r.sOptionLine = sOptionLine;
    r.sRadius = sRadius;
    r.nTextRotation = nTextRotation;
    return true;
}

} // namespace quireline
