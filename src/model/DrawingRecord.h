#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

/// One drawing record. Fields keep their type prefixes (sOptionLine and sRadius are numbers).
/// A fresh record has every number 0, every text empty and every flag false.
struct DrawingRecord {
    int32_t nCurrentX = 0;      ///< anchor X, twips from the page's left edge
    int32_t nCurrentY = 0;      ///< anchor Y, twips from the page's top edge
    QString sFontName;
    float dFontSize = 0;        ///< points
    bool bFontBold = false;
    bool bFontUnderline = false;
    bool bFontItalic = false;
    bool bFontStrikeThru = false;
    int32_t nDrawWidth = 0;     ///< twips
    int32_t nDrawStyle = 0;     ///< 0 solid .. 6 inside solid
    int32_t nForeColor = 0;     ///< RGB, red in the low byte
    int32_t nBackColor = 0;     ///< RGB; 0xFFFFFF paints no background
    int32_t nFillStyle = 0;     ///< 0 solid, 1 transparent, 2..7 hatches
    int32_t nFillColor = 0;
    int32_t nPaperBin = 0;
    int32_t nPageSize = 0;
    int32_t nOrientation = 0;   ///< 1 portrait, 2 landscape
    int32_t nPage = 0;          ///< from 0
    int32_t nCount = 0;         ///< running number within the page
    QString sText;              ///< text, or a picture's file path
    QString sSystem;            ///< kind: "", "LINE", "PSET", "CIRCLE", "BITMAP", ...
    float nX1 = 0;
    float nY1 = 0;
    float nX2 = 0;
    float nY2 = 0;
    float sOptionLine = 0;      ///< line box mode, circle aspect, circular text start angle
    float sRadius = 0;
    int32_t nTextRotation = 0;  ///< degrees
    QString sData;              ///< kind-dependent extra text
    int32_t nStoreNumber = 0;   ///< running number in the store (see sKeyCol)

    /// Page, Y and X as fixed-width digits. Made from the fields when asked: a stored record
    /// never changes, and a million records would otherwise hold a million more strings.
    QString sKey() const;
    /// Page "/" running number in the store: unique within a document. Made when asked, like sKey.
    QString sKeyCol() const;
};

} // namespace quireline
