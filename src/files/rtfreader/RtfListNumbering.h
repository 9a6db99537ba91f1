#pragma once
#include "files/rtfreader/RtfParagraphProperties.h"

#include <QString>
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

private:
    using Numbering = RtfParagraphProperties::Numbering;
    static Numbering numberingOf(int numberFormat);

    std::unordered_map<int, std::vector<int>> listFormats_;  ///< level formats by list id
    std::unordered_map<int, int> overrideLists_;             ///< list ids by \ls number
    std::map<std::pair<int, int>, int> counters_;            ///< by list and level
    int listId_ = 0;
    std::vector<int> levels_;
    int overrideList_ = 0;
    int override_ = 0;
};

} // namespace quireline
