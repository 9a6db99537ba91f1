#pragma once
#include "files/rtfreader/RtfKeywords.h"
#include "files/rtfreader/RtfToken.h"
#include "rendering/TextPageFurniture.h"

#include <QString>
#include <memory>
#include <vector>

class QTextDocument;

namespace quireline {

/// The headers, footers and notes of an RTF document while it is read, and the words that
/// say how pages show them. Each header, footer or note is read into a text document of its
/// own (the reader writes into it while its group is open); this object keeps them.
///
/// Each section has headers and footers of its own; one read twice for the same section (and
/// one inside another header, footer or note) is left out.
class RtfPageFurnitureReader {
public:
    /// Header and footer distances beyond 200 inches (the largest paper) are read as 200 inches.
    static constexpr int32_t kLargestDistance = 288000;

    enum class Kind { None, Header, HeaderLeft, HeaderRight, HeaderFirst, Footer, FooterLeft, FooterRight, FooterFirst, Note };

    RtfPageFurnitureReader() { furniture_.sections.emplace_back(); }

    /// The kind of group a destination word starts; None for other words.
    static Kind kindOf(RtfKeyword keyword);
    /// Whether a group of this kind is read; `inside` tells that the reader is already in a
    /// header, footer or note (a note inside a note is not read).
    bool accepts(Kind kind, bool inside) const;
    /// A group of this kind begins; a note gets the next number.
    void begin(Kind kind);
    /// Its group ended with this text. Gives the number of notes so far for a footnote, 0 for
    /// anything else (endnotes included).
    int end(Kind kind, std::unique_ptr<QTextDocument> text);

    /// The number a footnote mark (\chftn) shows: inside a note its own, elsewhere the next
    /// note's.
    int markNumber(bool insideNote) const;
    /// Takes \titlepg, \facingp, \margmirror, \headeryN, \footeryN, \ftnstartN, \fetN, \ftnalt
    /// and where note numbers restart (\ftnrestart, \ftnrstcont, and a section's own \sftnrestart,
    /// \sftnrstcont, which \sectd takes back); false for any other word. `firstSection` is
    /// whether the first section is read.
    bool takeWord(RtfKeyword keyword, const RtfToken& token, bool firstSection);

    /// A new section begins (\\sect); gives its index.
    int beginSection();

    /// The headers, footers and footnotes read.
    TextPageFurniture take();
    /// The endnotes read, in their order.
    std::vector<std::unique_ptr<QTextDocument>> takeEndnotes() { return std::move(endnotes_); }

private:
    template <class Section>
    static auto slotOf(Section& section, Kind kind) -> decltype(&section.headers.all);

    TextPageFurniture furniture_;
    std::vector<std::unique_ptr<QTextDocument>> endnotes_;
    int notes_ = 0;        ///< notes begun so far
    int sectionNotes_ = 0; ///< notes begun so far in the section
    bool documentRestarts_ = false;  ///< \ftnrestart: each section numbers its notes from the first number
    bool sectionRestarts_ = false;   ///< the same for the section being read
    int firstNumber_ = 1;  ///< \ftnstart
    bool allEndnotes_ = false;
    bool endnote_ = false; ///< the open note is an endnote (\ftnalt)
};

} // namespace quireline
