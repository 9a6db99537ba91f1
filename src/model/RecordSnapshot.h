#pragma once
#include "model/DrawingRecord.h"

#include <optional>

namespace quireline {

/// The fixed-layout copy of a record: the fields from nCurrentX to nTextRotation with the font
/// name cut to 20 characters, the text to 132 and the kind to 10 (the structured file's record).
struct RecordSnapshot {
    static constexpr int kFontNameLength = 20;
    static constexpr int kTextLength = 132;
    static constexpr int kSystemLength = 10;

    int32_t nCurrentX = 0;
    int32_t nCurrentY = 0;
    QString sFontName;
    float dFontSize = 0;
    bool bFontBold = false;
    bool bFontUnderline = false;
    bool bFontItalic = false;
    bool bFontStrikeThru = false;
    int32_t nDrawWidth = 0;
    int32_t nDrawStyle = 0;
    int32_t nForeColor = 0;
    int32_t nBackColor = 0;
    int32_t nFillStyle = 0;
    int32_t nFillColor = 0;
    int32_t nPaperBin = 0;
    int32_t nPageSize = 0;
    int32_t nOrientation = 0;
    int32_t nPage = 0;
    int32_t nCount = 0;
    QString sText;
    QString sSystem;
    float nX1 = 0;
    float nY1 = 0;
    float nX2 = 0;
    float nY2 = 0;
    float sOptionLine = 0;
    float sRadius = 0;
    int32_t nTextRotation = 0;

    /// Copies a record, applying the cuts.
    static RecordSnapshot take(const DrawingRecord& record);
    /// Writes the snapshot into a record; a given page replaces the snapshot's. An orientation
    /// of 0 stays 0 in the record and becomes 1 in the snapshot. A given page must fit a 16-bit
    /// number: otherwise nothing is written and the result is false.
    bool restoreInto(DrawingRecord& record, std::optional<int32_t> page = std::nullopt);
};

/// The text without trailing spaces (only the space character counts, as in the file format).
QString trimSpacesRight(const QString& text);
/// The text without leading and trailing spaces.
QString trimSpaces(const QString& text);
/// The first n UTF-16 units of a text, one fewer when the cut would split a surrogate pair.
QString leftWhole(const QString& text, qsizetype n);

} // namespace quireline
