#pragma once
#include "files/rtfreader/RtfKeywords.h"
#include "files/rtfreader/RtfToken.h"

#include <QTextCharFormat>

namespace quireline {

class RtfDocumentColors;
class RtfDocumentFonts;

/// The character properties of an RTF group (\b, \i, \fs, \f, \cf ...).
struct RtfCharacterProperties {
    enum class Capitals { None, All, Small };
    enum class Position { Normal, Super, Sub };

    int font = -1;        ///< font table number; -1 for the document's default font
    int halfPoints = 24;  ///< \fsN
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool hidden = false;  ///< \v: text that is not shown
    Capitals capitals = Capitals::None;
    Position position = Position::Normal;
    int color = 0;        ///< colour table index of the text; 0 is the automatic colour
    int highlight = 0;    ///< colour table index of \highlight; 0 for none
    int background = 0;   ///< colour table index of \cb or \chcbpat; 0 for none
    int spacing = 0;      ///< \expndtwN (\expndN in quarter points): twips added after each character

    bool operator==(const RtfCharacterProperties&) const = default;

    /// Takes a character formatting word (\plain included); false for any other word.
    bool apply(RtfKeyword keyword, const RtfToken& token);

    /// The Qt format of text with these properties, its font a twips font (FontCatalog).
    QTextCharFormat format(const RtfDocumentFonts& fonts, const RtfDocumentColors& colors, int defaultFont) const;
    /// The font number in effect.
    int fontNumber(int defaultFont) const { return font >= 0 ? font : defaultFont; }
};

} // namespace quireline
