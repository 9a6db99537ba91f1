#pragma once
#include "files/rtfreader/RtfParagraphProperties.h"

#include <QString>
#include <QTextBlockFormat>
#include <Qt>
#include <map>
#include <unordered_map>
#include <vector>

namespace quireline {

/// The numbering of list paragraphs that bring no label of their own.
///
/// A document's list table says, for each list and level, whether it shows bullets or numbers
/// (and which kind); its override table maps the \lsN of paragraphs to lists. Numbers count on
/// through a list and level; a deeper level starts again after a higher one advances.
class RtfListNumbering {
public:
    // Reading the list table: {\list {\listlevel \levelnfcN ...} ... \listidN}.
    void beginList();
    void addLevel();
    void setLevelFormat(int numberFormat);  ///< \levelnfcN
    void setLevelAlignment(int alignment);  ///< \leveljcN: 0 left, 1 centred, 2 right
    void setListId(int id);
    void endList();
    // Reading the override table: {\listoverride \listidN ... \lsN}.
    void beginOverride();
    void setOverrideList(int id);
    void setOverrideNumber(int ls);
    void endOverride();

    /// The label of a paragraph of a list (\ls or \pn), without the tab after it; empty for a
    /// paragraph of no list and for levels that show nothing. Numbers advance with each call.
    QString label(const RtfParagraphProperties& paragraph);
    /// How the label of a paragraph of a list stands at the number position (the first line's
    /// indent): from it (left), around it (centred) or up to it (right).
    Qt::Alignment labelAlignment(const RtfParagraphProperties& paragraph) const;
    /// Moves the first line of a paragraph whose label is `labelWidth` twips wide so that the
    /// label stands as `alignment` says at the number position; its tab stops stay in place.
    static void placeLabel(QTextBlockFormat& format, qreal labelWidth, Qt::Alignment alignment);

private:
    using Numbering = RtfParagraphProperties::Numbering;
    static Numbering numberingOf(int numberFormat);

    std::unordered_map<int, std::vector<int>> listFormats_;  ///< level formats by list id
    std::unordered_map<int, std::vector<int>> listAlignments_;  ///< level alignments by list id
    std::unordered_map<int, int> overrideLists_;             ///< list ids by \ls number
    std::map<std::pair<int, int>, int> counters_;            ///< by list and level
    int listId_ = 0;
    std::vector<int> levels_;
    std::vector<int> alignments_;  ///< of levels_
    int overrideList_ = 0;
    int override_ = 0;
};

} // namespace quireline
