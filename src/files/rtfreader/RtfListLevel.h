#pragma once
#include "files/rtfreader/RtfKeywords.h"
#include "files/rtfreader/RtfToken.h"

#include <QString>
#include <vector>

namespace quireline {

/// One level of a list of the list table ({\listlevel ...}): how its numbers are written and
/// how its label reads.
///
/// The level text is a template: its first character is its length, then come the characters
/// of the label, among them placeholders whose code is the level whose number stands there.
/// The level numbers say where the placeholders are (1-based positions in the level text), so
/// "\'04CH \'00;" with numbers "\'04" reads "CH " then the number of level 0.
struct RtfListLevel {
    /// Number formats (\levelnfcN) the labels know; others are written as decimals.
    enum Format {
        Decimal = 0,
        UpperRoman = 1,
        LowerRoman = 2,
        UpperLetter = 3,
        LowerLetter = 4,
        Ordinal = 5,
        LeadingZero = 22,
        Bullet = 23,
        NoNumber = 255,
    };
    /// What stands between the label and the text (\levelfollowN).
    enum class Follower { Tab, Space, Nothing };

    int numberFormat = Decimal;
    int alignment = 0;  ///< \leveljcN: 0 left, 1 centred, 2 right
    int startAt = 1;    ///< \levelstartatN
    bool legal = false;      ///< \levellegal: the numbers of higher levels are written as decimals
    bool noRestart = false;  ///< \levelnorestart: not started again when a higher level advances
    Follower follower = Follower::Tab;
    int32_t leftIndent = 0;     ///< \li of the level: the indent of its paragraphs' text
    int32_t firstIndent = 0;    ///< \fi of the level: where its labels stand, from leftIndent
    bool hasIndents = false;
    QString text;            ///< \leveltext as read, length first; empty when the level has none
    QString numberPositions; ///< \levelnumbers: one character per placeholder, its position

    /// Takes a word of the level's group (\levelnfc, \leveljc, \levelstartat, \levelfollow,
    /// \levellegal, \levelnorestart); false for other words.
    bool read(RtfKeyword keyword, const RtfToken& token);
    /// `n` written in `format`.
    static QString formatNumber(int n, int format);
    /// The label of a paragraph of level `self` of a list whose levels are `levels`, where
    /// `numbers[k]` is the current number of level k (for k up to `self`).
    static QString label(const std::vector<RtfListLevel>& levels, size_t self, const std::vector<int>& numbers);
    /// The characters that follow a label of this level.
    QString followingText() const;
};

} // namespace quireline
