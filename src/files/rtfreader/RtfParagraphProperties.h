#pragma once
#include "files/rtfreader/RtfCharacterProperties.h"
#include "files/rtfreader/RtfKeywords.h"
#include "files/rtfreader/RtfToken.h"
#include "rendering/TabLeaders.h"

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextOption>
#include <optional>

namespace quireline {

/// The paragraph properties of an RTF group (\ql, \li, \sb, \sl, \keep, \intbl, lists ...), in
/// twips.
struct RtfParagraphProperties {
    /// How an older-style (\pn) list numbers its paragraphs.
    enum class Numbering { None, Bullet, Decimal, UpperLetter, LowerLetter, UpperRoman, LowerRoman };

    Qt::Alignment alignment = Qt::AlignLeft;
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
    int32_t firstIndent = 0;
    bool indentsGiven = false;  ///< \li or \fi named: a list level's indents do not apply
    int32_t spaceBefore = 0;
    int32_t spaceAfter = 0;
    int32_t lineSpacing = 0;    ///< \slN: 0 single, > 0 at least (or a multiple), < 0 exactly
    bool lineMultiple = false;  ///< \slmult1: \sl is in 240ths of a single line
    bool keepTogether = false;
    bool keepWithNext = false;
    bool pageBreakBefore = false;
    bool widowControl = false;
    bool inTable = false;
    int tableDepth = 1;         ///< \itapN: 2 and more for a table inside a cell
    int listOverride = 0;       ///< \lsN
    int listLevel = 0;          ///< \ilvlN
    int outlineLevel = -1;      ///< \outlinelevelN: 0 to 8 a heading (0 the top), else body text
    Numbering numbering = Numbering::None;  ///< from {\*\pn ...}
    int numberingStart = 1;
    QString numberingBefore;    ///< {\pntxtb ...}
    QString numberingAfter;     ///< {\pntxta ...}
    /// How the label of {\*\pn ...} looks (\pnf, \pnfs, \pncf, \pnb, \pni); unset for other lists.
    std::optional<RtfCharacterProperties> numberingCharacters;
    QList<QTextOption::Tab> tabs;
    QList<TabLeaders::Kind> tabLeaders;  ///< the leader of each of `tabs`
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    TabLeaders::Kind nextTabLeader = TabLeaders::Kind::None;

    /// How deep in tables the paragraph lies: 0 in the body, 1 in a table, 2 in a table inside
    /// a cell of that table ...
    int depth() const { return inTable ? tableDepth : 0; }

    /// The Qt format of the paragraph, with default tab stops every `defaultTab` twips. The
    /// spacing goes to the top and bottom margins as given; the builder adds the space after a
    /// paragraph to the space before the next.
    QTextBlockFormat format(int32_t defaultTab) const;
    /// Takes a paragraph formatting word (not \pard, which the reader handles); false for any
    /// other word.
    bool apply(RtfKeyword keyword, const RtfToken& token);
    /// Adds the tab stop of \txN with the type and leader given before it.
    void addTab(int32_t position);
};

} // namespace quireline
