#pragma once
#include "files/rtfreader/CodePageDecoder.h"
#include "files/rtfreader/RtfCharacterProperties.h"
#include "files/rtfreader/RtfColorTable.h"
#include "files/rtfreader/RtfDocument.h"
#include "files/rtfreader/RtfDocumentBuilder.h"
#include "files/rtfreader/RtfFontTable.h"
#include "files/rtfreader/RtfKeywords.h"
#include "files/rtfreader/RtfParagraphProperties.h"
#include "files/rtfreader/RtfPicture.h"
#include "files/rtfreader/RtfReader.h"
#include "files/rtfreader/RtfToken.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quireline {

class RtfTokenizer;

/// The state machine of RtfReader: follows the groups of a document and sends its text to an
/// RtfDocumentBuilder. One parser reads one document.
class RtfParser {
public:
    RtfParser(const RtfReader::Options& options, bool rawTextIsUtf8);
    ~RtfParser();

    /// Reads the whole input; false with `error()` set when it is not acceptable.
    bool parse(QByteArrayView input);
    const RtfReadError& error() const { return error_; }
    /// The document read; valid after a successful parse().
    RtfDocument takeDocument();

private:
    enum class Destination {
        Body,              ///< text of the document
        ListLabel,         ///< \pntext, \listtext: the label of a list paragraph
        Skip,              ///< nothing of it is read
        FontTable,
        ColorTable,
        Info,
        InfoText,          ///< \title, \author ... inside \info
        Picture,
        Numbering,         ///< {\*\pn ...}
        NumberingText,     ///< {\pntxtb ...} and {\pntxta ...}
        ListTable,
        ListOverrideTable,
    };
    enum class InfoField { None, Title, Subject, Author, Keywords, Comment };

    struct Group {
        Destination destination = Destination::Body;
        RtfCharacterProperties chars;
        RtfParagraphProperties para;
        int unicodeSkip = 1;       ///< \ucN
        InfoField infoField = InfoField::None;
        bool numberingAfter = false;  ///< a NumberingText group holds the text after the number
        bool skipFirstChild = false;  ///< \upr: its first group is the fallback of {\*\ud ...}
        bool fontEntry = false;    ///< a group of the font table that holds one entry
        bool owner = false;        ///< the group that started a picture, list or list override
        QString collected;         ///< text of InfoText and NumberingText groups
    };

    bool fail(qsizetype offset, const QString& message);
    Group& top() { return groups_.back(); }

    bool openGroup(const RtfToken& token);
    bool closeGroup(const RtfToken& token);
    bool skipGroup();
    bool controlWord(const RtfToken& token);
    void controlSymbol(const RtfToken& token);
    void text(QByteArrayView bytes);
    void hexByte(uint8_t byte);
    void binary(QByteArrayView data);
    void progress();

    // Destinations.
    static bool isDestination(RtfKeyword keyword);
    bool startDestination(RtfKeyword keyword);
    bool fontTableWord(RtfKeyword keyword, const RtfToken& token);
    void colorTableWord(RtfKeyword keyword, const RtfToken& token);
    bool pictureWord(RtfKeyword keyword, const RtfToken& token);
    bool listTableWord(RtfKeyword keyword, const RtfToken& token);
    bool numberingWord(RtfKeyword keyword, const RtfToken& token);
    bool bodyWord(RtfKeyword keyword, const RtfToken& token);
    void endDestination(const Group& closed);
    void endPicture();
    void deliverChar(char32_t ch);

    // Text.
    bool takesText() const;
    int codePage();
    void appendBytes(QByteArrayView bytes, bool raw);
    void appendChar(char32_t ch);
    void appendString(QStringView text);
    void decodePendingBytes();
    void flushText();
    QTextCharFormat currentFormat();

    // Paragraphs.
    void endParagraph();
    void pageBreak();
    void addListLabel();
    QString listLabel(const RtfParagraphProperties& para);
    void finishDocument();

    RtfReader::Options options_;
    bool rawTextIsUtf8_ = false;
    RtfReadError error_;
    QByteArrayView input_;
    RtfTokenizer* tokenizer_ = nullptr;
    std::vector<Group> groups_;
    bool ignorable_ = false;     ///< \* was the last token
    int unicodeSkipLeft_ = 0;    ///< fallback characters of \uN still to skip
    qsizetype nextProgress_ = 0;

    // The document.
    std::unique_ptr<QTextDocument> document_;
    std::unique_ptr<RtfDocumentBuilder> builder_;
    RtfPageGeometry page_;
    RtfDocumentInfo info_;
    bool firstSectionDone_ = false;
    int documentCodePage_ = 1252;
    int defaultFont_ = 0;
    int32_t defaultTab_ = 720;
    bool documentWidowControl_ = false;
    RtfFontTable fonts_;
    RtfColorTable colors_;
    CodePageDecoder decoder_;

    // Text on its way to the builder.
    QByteArray pendingBytes_;
    int pendingCodePage_ = 1252;
    QString pendingText_;
    char16_t pendingHighSurrogate_ = 0;
    bool labelSeen_ = false;     ///< the open paragraph has a label of its own
    bool pageBreakPending_ = false;
    std::optional<RtfCharacterProperties> cachedProperties_;
    QTextCharFormat cachedFormat_;

    // Tables and pictures.
    RtfRowLayout row_;
    bool borderSide_ = false;    ///< a cell or row border side was named; its style follows
    Qt::Alignment cellAlignment_ = Qt::AlignTop;  ///< of the cell the next \cellx ends
    /// Cell padding as the row gives it: \trgaph, then \trpadd..., then \clpad... (left, top,
    /// right, bottom); -1 where not given.
    std::array<int32_t, 4> gapPadding_{-1, -1, -1, -1};
    std::array<int32_t, 4> rowPadding_{-1, -1, -1, -1};
    std::array<int32_t, 4> cellPadding_{-1, -1, -1, -1};
    RtfRowLayout rowLayout() const;
    std::optional<RtfPicture> picture_;
    qint64 picturePixels_ = 0;

    // Lists: levels' number formats by list id, list ids by override number, counters.
    std::unordered_map<int, std::vector<int>> listFormats_;
    std::unordered_map<int, int> overrideLists_;
    std::map<std::pair<int, int>, int> listCounters_;
    int currentListId_ = 0;
    std::vector<int> currentListLevels_;
    int currentOverrideList_ = 0;
    int currentOverride_ = 0;
};

} // namespace quireline
