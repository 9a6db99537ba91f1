#pragma once
#include "files/rtfreader/RtfListLevel.h"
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
/// A document's list table says, for each list and level, how its labels read (a template with
/// the numbers of the levels in it, or a bullet); its override table maps the \lsN of paragraphs
/// to lists, and may start levels at other numbers. Numbers count on through a list and level;
/// a deeper level starts again after a higher one advances, unless it says otherwise.
class RtfListNumbering {
public:
    // Reading the list table: {\list {\listlevel \levelnfcN ...} ... \listidN}.
    void beginList();
    void addLevel();
    /// The level being read, or nullptr outside a level.
    RtfListLevel* currentLevel();
    void setListId(int id);
    void endList();
    // Reading the override table: {\listoverride \listidN {\lfolevel ...} ... \lsN}.
    void beginOverride();
    void setOverrideList(int id);
    void setOverrideNumber(int ls);
    void beginOverrideLevel();          ///< {\lfolevel ...}
    void setOverrideStart(int startAt); ///< \levelstartatN inside an \lfolevel with \listoverridestartat
    void endOverride();

    /// The label of a paragraph of a list (\ls or \pn), without what follows it; empty for a
    /// paragraph of no list and for levels that show nothing. Numbers advance with each call.
    QString label(const RtfParagraphProperties& paragraph);
    /// What stands between the label of a paragraph of a list and its text: a tab, a space or
    /// nothing.
    QString labelFollower(const RtfParagraphProperties& paragraph) const;
    /// The block format of a paragraph: a paragraph of a list that names no indents of its own
    /// takes its level's.
    QTextBlockFormat blockFormat(const RtfParagraphProperties& paragraph, int32_t defaultTab) const;
    /// How the label of a paragraph of a list stands at the number position (the first line's
    /// indent): from it (left), around it (centred) or up to it (right).
    Qt::Alignment labelAlignment(const RtfParagraphProperties& paragraph) const;
    /// Moves the first line of a paragraph whose label is `labelWidth` twips wide so that the
    /// label stands as `alignment` says at the number position; its tab stops stay in place.
    static void placeLabel(QTextBlockFormat& format, qreal labelWidth, Qt::Alignment alignment);

private:
    using Numbering = RtfParagraphProperties::Numbering;
    struct Override {
        int listId = 0;
        std::vector<int> startAt;  ///< by level; 0 where the list's own start holds
    };
    /// The levels of the list a paragraph's \ls names, or nullptr.
    const std::vector<RtfListLevel>* levelsOf(const RtfParagraphProperties& paragraph) const;
    QString olderStyleLabel(const RtfParagraphProperties& paragraph);

    std::unordered_map<int, std::vector<RtfListLevel>> lists_;  ///< levels by list id
    std::unordered_map<int, Override> overrides_;               ///< by \ls number
    std::map<std::pair<int, int>, int> counters_;               ///< by list and level
    int listId_ = 0;
    std::vector<RtfListLevel> levels_;
    size_t levelsRead_ = 0;  ///< of the list being read, those past the last kept included
    Override override_;
    int overrideNumber_ = 0;
    int overrideLevel_ = -1;
};

} // namespace quireline
