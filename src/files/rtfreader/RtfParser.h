#pragma once
#include "files/rtfreader/CodePageDecoder.h"
#include "files/rtfreader/RtfCharacterProperties.h"
#include "files/rtfreader/RtfDocumentColors.h"
#include "files/rtfreader/RtfDocument.h"
#include "files/rtfreader/RtfDocumentBuilder.h"
#include "files/rtfreader/RtfDocumentFonts.h"
#include "files/rtfreader/RtfEquationField.h"
#include "files/rtfreader/RtfFrameProperties.h"
#include "files/rtfreader/RtfKeywords.h"
#include "files/rtfreader/RtfListNumbering.h"
#include "files/rtfreader/RtfPageFurnitureReader.h"
#include "files/rtfreader/RtfParagraphProperties.h"
#include "files/rtfreader/RtfPicture.h"
#include "files/rtfreader/RtfReader.h"
#include "files/rtfreader/RtfRowDefinition.h"
#include "files/rtfreader/RtfSectionReader.h"
#include "files/rtfreader/RtfShape.h"
#include "files/rtfreader/RtfTextCollector.h"
#include "files/rtfreader/RtfToken.h"

#include <memory>
#include <optional>
#include <vector>

namespace quireline {

class RtfTokenizer;

/// The state machine of RtfReader: follows the groups of a document, keeps the formatting of
/// each, and sends the text to an RtfDocumentBuilder. One parser reads one document.
class RtfParser {
public:
    RtfParser(const RtfReadOptions& options, bool rawTextIsUtf8);
    ~RtfParser();

    /// Reads the whole input; false with error() set when it is not acceptable.
    bool parse(QByteArrayView input);
    const RtfReadError& error() const { return error_; }
    /// The document read; valid after a successful parse().
    RtfDocument takeDocument();

private:
    enum class Destination {
        Body,              ///< text of the document
        ListLabel,         ///< \pntext, \listtext: the label of a list paragraph
        FontTable,
        ColorTable,
        Info,
        InfoText,          ///< \title, \author ... inside \info
        Picture,
        Numbering,         ///< {\*\pn ...}
        NumberingText,     ///< {\pntxtb ...} and {\pntxta ...}
        ListTable,
        ListOverrideTable,
        ListLevelText,     ///< {\leveltext ...}: the template of a list level's labels
        ListLevelNumbers,  ///< {\levelnumbers ...}: where its placeholders are
        Shape,             ///< {\shp ...}, {\shpgrp ...}, {\do ...}: words of a drawn shape
        ShapeName,         ///< {\sn ...}: a shape property's name
        ShapeValue,        ///< {\sv ...}: its value
        FieldInstruction,  ///< {\*\fldinst ...}
    };
    enum class InfoField { None, Title, Subject, Author, Keywords, Comment };

    /// What a group holds; a new group starts as a copy of the one around it.
    struct Group {
        Destination destination = Destination::Body;
        RtfCharacterProperties chars;
        RtfParagraphProperties para;
        int unicodeSkip = 1;          ///< \ucN
        InfoField infoField = InfoField::None;
        bool numberingAfter = false;  ///< a NumberingText group holds the text after the number
        bool skipFirstChild = false;  ///< \upr: its first group is the fallback of {\*\ud ...}
        bool fontEntry = false;       ///< a group of the font table that holds one entry
        bool owner = false;           ///< the group that started a picture, list or list override
        bool innerRow = false;        ///< row words define the row of a table inside a cell
        bool boxText = false;         ///< the group holds a shape's text ({\shptxt}, {\dptxbxtext})
        bool shapeProperty = false;   ///< an {\sp ...} group: one named property of a shape
        RtfFrameProperties frame;     ///< a positioned frame the paragraph stands in
        QString collected;            ///< text of InfoText, NumberingText and FieldInstruction groups
        /// The header, footer or note whose text this group began.
        RtfPageFurnitureReader::Kind furniture = RtfPageFurnitureReader::Kind::None;
        int pageField = 0;            ///< the PageNumberFields kind of the field this group is in
        int fieldId = 0;              ///< which field that is (a page field or an equation)
        QString equation;             ///< the instruction of the equation field this group began
        QString linkTarget;           ///< the target of the hyperlink field this group is in
    };
    /// The text being written when a header, footer or note began, taken up again at its end.
    struct OuterText {
        std::unique_ptr<QTextDocument> document;
        std::unique_ptr<RtfDocumentBuilder> builder;
        RtfRowDefinition row;
        RtfRowDefinition innerRow;
        bool labelSeen = false;
        bool pageBreakPending = false;
    };

    bool fail(qsizetype offset, const QString& message);
    Group& top() { return groups_.back(); }
    /// Tells the progress hook, now and then; false (with error() set) when it stops the read.
    bool progress();
    /// Tells the progress hook now, from long work inside one token (a long text cut into
    /// paragraphs, a long row written); false when it stops the read, which ends at the next
    /// token.
    bool keepGoing();

    // Tokens.
    bool openGroup(const RtfToken& token);
    bool closeGroup();
    bool skipGroup();
    bool controlWord(const RtfToken& token);
    void controlSymbol(const RtfToken& token);
    void text(QByteArrayView bytes);
    void hexByte(uint8_t byte);
    void binary(QByteArrayView data);

    // Destinations.
    bool startDestination(RtfKeyword keyword);
    void endDestination(const Group& closed);
    bool fontTableWord(RtfKeyword keyword, const RtfToken& token);
    void colorTableWord(RtfKeyword keyword, const RtfToken& token);
    bool pictureWord(RtfKeyword keyword, const RtfToken& token);
    bool listTableWord(RtfKeyword keyword, const RtfToken& token);
    bool infoWord(RtfKeyword keyword, const RtfToken& token);
    bool numberingWord(RtfKeyword keyword, const RtfToken& token);
    bool bodyWord(RtfKeyword keyword, const RtfToken& token);
    bool documentWord(RtfKeyword keyword, const RtfToken& token);
    bool shapeWord(RtfKeyword keyword, const RtfToken& token);
    void endPicture();
    void endBoxText(const Group& closed);
    void endShape();
    void placeTextBox(const std::shared_ptr<RtfDocumentBuilder::BoxText>& text, const RtfTextBox& box, int depth);
    /// Places a shape's box out of the text's flow when it stands so (RtfShape::placement());
    /// false when it stays in the text.
    bool placeOnPage(const std::shared_ptr<RtfDocumentBuilder::BoxText>& text, const RtfShape& shape);
    /// The same for the picture of a shape (also one that lies behind the text).
    bool placePictureOnPage(const RtfShape& shape);
    /// The box of a framed paragraph: a frame placed on the page keeps its height.
    RtfTextBox framedBox(const RtfFrameProperties& frame) const;
    bool beginFurniture(RtfKeyword keyword);
    void endFurniture(const Group& closed);
    void endField(const Group& closed);
    bool insideNote() const;

    // Text.
    bool takesText() const { return !groups_.back().chars.hidden; }
    int codePage();
    void deliverChar(char32_t ch);
    void deliverUnicode(const RtfToken& token);
    void flushText();
    QTextCharFormat currentFormat();

    // Paragraphs and tables.
    void endParagraph();
    void endCell(int depth);
    void pageBreak();
    /// Puts the label of a list paragraph before its text; an empty paragraph gets one only
    /// when `evenIfEmpty` (a paragraph the document ended, not one the reader closes).
    void addListLabel(bool evenIfEmpty = false);
    /// Moves a right-aligned or centred list label to end at (or centre on) the number position.
    void alignListLabel(QTextBlockFormat& format);
    void finishDocument();
    void finishText(QTextDocument& document);
    /// An empty text document in the reader's defaults: the body, a header, a footer or a note.
    static std::unique_ptr<QTextDocument> newTextDocument();
    void appendEndnotes();

    RtfReadOptions options_;
    bool rawTextIsUtf8_ = false;
    RtfReadError error_;
    QByteArrayView input_;
    RtfTokenizer* tokenizer_ = nullptr;
    std::vector<Group> groups_;
    bool ignorable_ = false;   ///< \* was the last token
    int unicodeSkipLeft_ = 0;  ///< fallback characters of \uN still to skip
    qsizetype nextProgress_ = 0;
    bool stopAsked_ = false;  ///< the progress hook stopped the read inside a token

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
    RtfDocumentFonts fonts_;
    RtfDocumentColors colors_;
    CodePageDecoder decoder_;
    RtfTextCollector text_{decoder_};
    bool labelSeen_ = false;  ///< the open paragraph has a label of its own
    bool pageBreakPending_ = false;
    bool columnBreakPending_ = false;  ///< the pending break is a column break (\column)
    std::optional<RtfCharacterProperties> cachedProperties_;
    QTextCharFormat cachedFormat_;
    RtfRowDefinition row_;
    RtfRowDefinition innerRow_;  ///< the row of a table inside a cell (\nesttableprops)
    std::optional<RtfPicture> picture_;
    qint64 picturePixels_ = 0;
    int picturesLeftOut_ = 0;  ///< pictures over a pixel limit, whose place stays empty
    int paragraphsCut_ = 0;    ///< new paragraphs begun where one grew past the length limit
    RtfListNumbering lists_;
    /// A shape being read, with the text of its box and the table depth of its anchor.
    struct OpenShape {
        RtfShape shape;
        std::shared_ptr<RtfDocumentBuilder::BoxText> text;
        int depth = 0;
    };
    std::vector<OpenShape> shapes_;  ///< shapes inside groups of shapes, innermost last
    RtfPageFurnitureReader furniture_;
    RtfSectionReader sections_;
    std::vector<OuterText> outerTexts_;  ///< one for each open header, footer or note
    qsizetype furnitureCharacters_ = 0;  ///< characters of the headers, footers and notes ended
    int pendingNoteAnchor_ = 0;  ///< a note ended before any character of its paragraph: the next one anchors it
    bool noteNumbered_ = false;  ///< the open note shows its number
    int pendingSectionStart_ = 0;  ///< a section began: the next character of the body is its first
    int fields_ = 0;             ///< page-number fields so far
    int lastResultField_ = 0;    ///< the last field that has shown a result
};

} // namespace quireline
