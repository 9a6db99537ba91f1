/*
 * Reads RTF bytes into a QTextDocument together with headers, footers, notes, list numbering,
 * sections and document info. parse walks the tokenizer's tokens; each group opens as a copy of
 * its parent's Group, inheriting character, paragraph, destination and field state, and the top
 * group's destination decides which handler takes words and text: font, colour, list, info,
 * numbering, picture, shape or body. Body characters gather in text_ and are flushed to builder_
 * in the current character format when a formatting word arrives or a group closes. takeDocument,
 * after a successful parse, joins the builder's text with what the other readers kept.
 */
#include "files/rtfreader/RtfParser.h"

#include "files/rtfreader/RtfHyperlinkField.h"
#include "files/rtfreader/RtfTokenizer.h"
#include "fonts/FontCatalog.h"
#include "rendering/PageNumberFields.h"
#include "rendering/TextDocumentPages.h"

#include <algorithm>

namespace quireline {

namespace {

// Progress is checked every 256 KiB of input; all pictures share a budget of 1 << 27 (134,217,728)
// pixels; collected text of info fields, field instructions, shape properties and level texts is
// not extended once it holds kMaxInfoText characters.
constexpr qsizetype kProgressStep = 256 * 1024;
constexpr qint64 kMaxPicturePixels = qint64(1) << 27;  // all pictures of one document
constexpr qsizetype kMaxInfoText = 4096;
constexpr size_t kMaxShapeDepth = 16;  // groups of shapes inside groups of shapes

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

char32_t unicodeValue(const RtfToken& t)
{
    // \uN is a signed 16-bit number; larger ones are taken as code points where they can be.
    const int32_t value = t.parameter < 0 ? t.parameter + 65536 : t.parameter;
    return value < 0 || value > 0x10FFFF ? char32_t(0xFFFD) : char32_t(value);
}

// The page-number field kind an instruction (PAGE, NUMPAGES \* MERGEFORMAT ...) asks for; 0 for others.
int pageFieldKind(const QString& instruction)
{
    // Only the first word counts, case-insensitively, so switches such as \* MERGEFORMAT are
    // ignored; NUMPAGES and SECTIONPAGES both become a page count.
    const QString name = instruction.simplified().section(u' ', 0, 0).toUpper();
    if (name == QLatin1String("PAGE"))
        return PageNumberFields::PageNumber;
    if (name == QLatin1String("NUMPAGES") || name == QLatin1String("SECTIONPAGES"))
        return PageNumberFields::PageCount;
    return 0;
}

} // namespace

RtfParser::RtfParser(const RtfReadOptions& options, bool rawTextIsUtf8)
    : options_(options), rawTextIsUtf8_(rawTextIsUtf8)
{
}

RtfParser::~RtfParser() = default;

// Fills error_ and returns false so callers can end with return fail(...); a negative offset gives
// a message without a position.
bool RtfParser::fail(qsizetype offset, const QString& message)
{
    error_.message = message;
    error_.offset = offset;
    error_.text = offset >= 0
                      ? QStringLiteral("RTF error at %1: %2").arg(RtfTokenizer::describePosition(input_, offset), message)
                      : QStringLiteral("RTF error: %1").arg(message);
    return false;
}

// builder_ and document_ exist only once parse got past the {\rtf check. Section pages are added
// in section order, and the text of each placed box is finished like the main document.
RtfDocument RtfParser::takeDocument()
{
    RtfDocument result;
    result.text = std::move(document_);
    result.page = page_;
    result.info = info_;
    result.furniture = furniture_.take();
    sections_.applyTo(result.furniture);
    for (int k = 0; k < sections_.count(); ++k)
        result.sectionPages.push_back(sections_.page(k));
    result.furniture.placedBoxes = builder_->takePlacedBoxes();
    for (TextPageFurniture::PlacedBox& box : result.furniture.placedBoxes)
        finishText(*box.text);
    if (picturesLeftOut_ > 0) {
        const QString count = picturesLeftOut_ == 1 ? QStringLiteral("1 picture")
                                                    : QStringLiteral("%1 pictures").arg(picturesLeftOut_);
        result.warnings << QStringLiteral("%1 left out: a picture may have %2 million pixels, a document %3 million")
                               .arg(count)
                               .arg(RtfPicture::kMaxPixels / 1000000)
                               .arg(kMaxPicturePixels / 1000000);
    }
    if (paragraphsCut_ > 0)
        result.warnings << QStringLiteral("a paragraph holds at most %1 characters: the text went on in %2 new %3")
                               .arg(options_.maxParagraphLength)
                               .arg(paragraphsCut_)
                               .arg(paragraphsCut_ == 1 ? QStringLiteral("paragraph") : QStringLiteral("paragraphs"));
    return result;
}

bool RtfParser::progress()
{
    // Between checks only the offset is compared, so the callback is consulted after each further
    // kProgressStep of input; a stop asked through keepGoing skips that wait and fails at the next
    // token.
    if (tokenizer_->offset() < nextProgress_ && !stopAsked_)
        return true;
    nextProgress_ = tokenizer_->offset() + kProgressStep;
    // No callback counts as leave to go on.
    if (!stopAsked_ && (!options_.progress || options_.progress()))
        return true;
    error_.stopped = true;
    return fail(-1, QStringLiteral("the read was stopped"));
}

bool RtfParser::keepGoing()
{
    // Given to the builder and called after each paragraph cut; once the callback says stop,
    // stopAsked_ stays set and the next progress call fails the parse.
    if (!stopAsked_ && options_.progress && !options_.progress())
        stopAsked_ = true;
    return !stopAsked_;
}

bool RtfParser::parse(QByteArrayView input)
{
    input_ = input;
    if (input.size() > options_.maxInputBytes)
        return fail(-1, QStringLiteral("the data (%1 bytes) is larger than the reader accepts (%2 bytes)")
                            .arg(input.size())
                            .arg(options_.maxInputBytes));
    // A UTF-8 byte order mark and leading blanks are passed over before the {\rtf check, and the
    // tokenizer starts from there.
    qsizetype start = input.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < input.size() && isBlankByte(input[start]))
        ++start;
    if (!input.sliced(start).startsWith("{\\rtf"))
        return fail(start, QStringLiteral("this is not an RTF document: it does not begin with {\\rtf"));

    FontCatalog::ensureRegistered();
    document_ = newTextDocument();
    builder_ = std::make_unique<RtfDocumentBuilder>(*document_);
    builder_->setKeepGoing([this] { return keepGoing(); });

    RtfTokenizer tokenizer(input, start);
    // tokenizer_ points at this local tokenizer, so it is valid only during this call; progress
    // and skipGroup read through it.
    tokenizer_ = &tokenizer;
    for (;;) {
        if (!progress())
            return false;
        const RtfToken t = tokenizer.next();
        bool ok = true;
        switch (t.kind) {
        case RtfToken::Kind::GroupOpen:
            ok = openGroup(t);
            break;
        case RtfToken::Kind::GroupClose:
            ok = closeGroup();
            // The document group closed: anything but blank bytes after it is an error.
            if (ok && groups_.empty()) {
                for (qsizetype p = tokenizer.offset(); p < input.size(); ++p)
                    if (!isBlankByte(input[p]))
                        return fail(p, QStringLiteral("data follows the end of the document (a closing brace too many?)"));
                return progress();  // the last group's work may have been stopped
            }
            break;
        case RtfToken::Kind::ControlWord:
            ok = controlWord(t);
            break;
        case RtfToken::Kind::ControlSymbol:
            controlSymbol(t);
            break;
        case RtfToken::Kind::Text:
            text(t.bytes);
            break;
        case RtfToken::Kind::HexByte:
            hexByte(t.byte);
            break;
        case RtfToken::Kind::Binary:
            binary(t.bytes);
            break;
        case RtfToken::Kind::End:
            return fail(t.offset, QStringLiteral("the data ends inside %1 unclosed group(s)").arg(groups_.size()));
        case RtfToken::Kind::Error:
            return fail(t.offset, QString::fromLatin1(t.error));
        }
        if (!ok)
            return false;
        // The character cap counts text in the builder, text waiting in text_ and text of headers,
        // footers and notes, and is checked after every token.
        if (builder_->characters() + text_.size() + furnitureCharacters_ > options_.maxCharacters)
            return fail(t.offset, QStringLiteral("the document holds more than %1 characters").arg(options_.maxCharacters));
    }
}

// ---------------------------------------------------------------------------------------------
// Groups

bool RtfParser::openGroup(const RtfToken& token)
{
    ignorable_ = false;
    unicodeSkipLeft_ = 0;
    if (int(groups_.size()) >= options_.maxGroupDepth)
        return fail(token.offset, QStringLiteral("groups are nested deeper than %1").arg(options_.maxGroupDepth));
    // The new group starts as a copy of its parent; the per-group fields below are then cleared.
    Group group = groups_.empty() ? Group() : top();
    bool skip = false;
    if (!groups_.empty()) {
        Group& parent = top();
        // In the font table, a group directly inside the table is an entry; a group inside an
        // entry is not.
        group.fontEntry = parent.destination == Destination::FontTable && !parent.fontEntry;
        skip = parent.skipFirstChild;
        parent.skipFirstChild = false;
    }
    group.collected.clear();
    group.owner = false;
    group.boxText = false;
    group.shapeProperty = false;
    group.furniture = RtfPageFurnitureReader::Kind::None;
    group.skipFirstChild = false;
    groups_.push_back(std::move(group));
    return skip ? skipGroup() : true;
}

bool RtfParser::closeGroup()
{
    ignorable_ = false;
    unicodeSkipLeft_ = 0;
    // Pending text is flushed while the closing group is still on top, so it gets that group's
    // format.
    flushText();
    // The outermost group closes: the document ends here.
    if (groups_.size() == 1) {
        finishDocument();
        groups_.pop_back();
        return true;
    }
    Group closed = std::move(groups_.back());
    groups_.pop_back();
    // A header, footer or note group ends through the furniture path instead of endDestination.
    if (closed.furniture != RtfPageFurnitureReader::Kind::None) {
        endFurniture(closed);
        return true;
    }
    // Inner groups copy their parent's fieldId, so only the group whose fieldId differs from its
    // parent's, the field's own group, ends the field.
    if ((closed.pageField != 0 || !closed.equation.isEmpty()) && top().fieldId != closed.fieldId)
        endField(closed);
    endDestination(closed);
    return true;
}

// Called just after a group's opening word, with the group already pushed and its brace consumed,
// so depth starts at 1. What the group owns is released first, since its close will not reach
// endDestination: a half-read picture, an open text box, an open shape.
bool RtfParser::skipGroup()
{
    if (groups_.size() <= 1)
        return true;  // the document itself is never skipped
    ignorable_ = false;
    unicodeSkipLeft_ = 0;
    if (top().owner && top().destination == Destination::Picture)
        picture_.reset();
    if (top().boxText)
        endBoxText(top());
    if (top().owner && top().destination == Destination::Shape && !shapes_.empty())
        shapes_.pop_back();
    qsizetype depth = 1;
    for (;;) {
        if (!progress())
            return false;
        const RtfToken t = tokenizer_->next();
        switch (t.kind) {
        case RtfToken::Kind::GroupOpen:
            ++depth;
            break;
        case RtfToken::Kind::GroupClose:
            if (--depth == 0) {
                // The skipped group is popped without endDestination.
                groups_.pop_back();
                return true;
            }
            break;
        case RtfToken::Kind::End:
            // The unclosed count adds the groups opened inside the skipped one.
            return fail(t.offset, QStringLiteral("the data ends inside %1 unclosed group(s)")
                                      .arg(qsizetype(groups_.size()) + depth - 1));
        case RtfToken::Kind::Error:
            return fail(t.offset, QString::fromLatin1(t.error));
        default:
            break;
        }
    }
}

// Sets what the group just opened collects; destinations not listed are skipped whole.
bool RtfParser::startDestination(RtfKeyword k)
{
    Group& g = top();
    switch (k) {
    case RtfKeyword::fonttbl:
        g.destination = Destination::FontTable;
        return true;
    case RtfKeyword::colortbl:
        g.destination = Destination::ColorTable;
        return true;
    case RtfKeyword::info:
        g.destination = Destination::Info;
        return true;
    case RtfKeyword::pict:
        if (picture_)
            return skipGroup();  // a picture inside a picture
        picture_.emplace();
        g.destination = Destination::Picture;
        g.owner = true;
        return true;
    case RtfKeyword::pntext:
    case RtfKeyword::listtext:
        g.destination = Destination::ListLabel;
        return true;
    case RtfKeyword::pn:
        g.destination = Destination::Numbering;
        // \pn starts from decimal numbering at 1 with no before or after text; its own words then
        // change these.
        g.para.numbering = RtfParagraphProperties::Numbering::Decimal;
        g.para.numberingStart = 1;
        g.para.numberingBefore.clear();
        g.para.numberingAfter.clear();
        return true;
    case RtfKeyword::listtable:
        g.destination = Destination::ListTable;
        return true;
    case RtfKeyword::listoverridetable:
        g.destination = Destination::ListOverrideTable;
        return true;
    case RtfKeyword::upr:
        g.skipFirstChild = true;
        return true;
    case RtfKeyword::nesttableprops:  // the row definition of a table inside a cell
        g.innerRow = true;
        // Each \nesttableprops group starts a fresh inner row; row words inside it go to innerRow_
        // instead of row_.
        innerRow_ = RtfRowDefinition();
        return true;
    case RtfKeyword::nonesttables:  // text for readers that cannot nest tables
        return skipGroup();
    case RtfKeyword::shp:
    case RtfKeyword::shpgrp:
    case RtfKeyword::drawingObject: {
        // Shapes nest at most kMaxShapeDepth deep; deeper ones are skipped with their content.
        if (shapes_.size() >= kMaxShapeDepth)
            return skipGroup();
        const RtfShape::Kind kind = k == RtfKeyword::shp      ? RtfShape::Kind::Shape
                                    : k == RtfKeyword::shpgrp ? RtfShape::Kind::Group
                                                              : RtfShape::Kind::DrawingObject;
        RtfShape shape(kind, shapes_.empty() ? nullptr : &shapes_.back().shape);
        // Records the table depth at which the shape began, used when its box is placed in the
        // flow.
        shapes_.push_back(OpenShape{std::move(shape), nullptr, g.para.depth()});
        g.destination = Destination::Shape;
        g.owner = true;
        return true;
    }
    case RtfKeyword::fldinst:
        g.destination = Destination::FieldInstruction;
        return true;
    case RtfKeyword::header:
    case RtfKeyword::headerl:
    case RtfKeyword::headerr:
    case RtfKeyword::headerf:
    case RtfKeyword::footer:
    case RtfKeyword::footerl:
    case RtfKeyword::footerr:
    case RtfKeyword::footerf:
    case RtfKeyword::footnote:
        return beginFurniture(k);
    case RtfKeyword::shppict:
    case RtfKeyword::field:
    case RtfKeyword::fldrslt:
    case RtfKeyword::object:
    case RtfKeyword::result:
    case RtfKeyword::ud:
        return true;  // their content is read as it comes
    default:
        return skipGroup();
    }
}

// Called after the closed group was popped, so top() is the group around it.
void RtfParser::endDestination(const Group& closed)
{
    Group& parent = top();
    if (closed.boxText)
        endBoxText(closed);
    switch (closed.destination) {
    case Destination::Shape:
        if (closed.owner)
            endShape();
        else if (closed.shapeProperty && !shapes_.empty())
            shapes_.back().shape.endProperty();
        break;
    case Destination::ShapeName:
    case Destination::ShapeValue:
        // Groups inside a name or value copy its destination, so their text is added to the
        // parent's; only the outermost hands the name or value to the shape.
        if (parent.destination == closed.destination)
            parent.collected += closed.collected;
        else if (!shapes_.empty() && closed.destination == Destination::ShapeName)
            shapes_.back().shape.addPropertyName(closed.collected);
        else if (!shapes_.empty())
            shapes_.back().shape.addPropertyValue(closed.collected);
        break;
    case Destination::FontTable:
        // An entry ends when an entry group closes, or when the table itself closes, which also
        // ends a last entry written without a group of its own. Cached formats are dropped because
        // they were built from the tables as they were.
        if (closed.fontEntry || parent.destination != Destination::FontTable)
            fonts_.endEntry(decoder_, documentCodePage_);
        cachedProperties_.reset();
        break;
    case Destination::ColorTable:
        cachedProperties_.reset();
        break;
    case Destination::Picture:
        if (closed.owner)
            endPicture();
        break;
    case Destination::InfoText: {
        // Inner groups add their text to the outer one; only the outermost sets the info field,
        // trimmed.
        if (parent.destination == Destination::InfoText) {
            parent.collected += closed.collected;
            break;
        }
        QString* field = nullptr;
        switch (closed.infoField) {
        case InfoField::Title:
            field = &info_.title;
            break;
        case InfoField::Subject:
            field = &info_.subject;
            break;
        case InfoField::Author:
            field = &info_.author;
            break;
        case InfoField::Keywords:
            field = &info_.keywords;
            break;
        case InfoField::Comment:
            field = &info_.comment;
            break;
        case InfoField::None:
            break;
        }
        if (field)
            *field = closed.collected.trimmed();
        break;
    }
    case Destination::FieldInstruction:
        // The outcome goes to the field group around the instruction, so its result group, opened
        // next, inherits pageField, equation, fieldId or linkTarget. Each page field and equation
        // gets a new field id.
        if (parent.destination == Destination::FieldInstruction) {
            parent.collected += closed.collected;
        } else if (const int kind = pageFieldKind(closed.collected)) {
            parent.pageField = kind;
            parent.fieldId = ++fields_;
        } else if (RtfEquationField::isEquation(closed.collected)) {
            parent.equation = closed.collected;
            parent.fieldId = ++fields_;
        } else {
            // The field's result, read next in a group of this one, is the link's text.
            parent.linkTarget = RtfHyperlinkField::target(closed.collected);
        }
        break;
    case Destination::NumberingText:
        if (parent.destination == Destination::NumberingText)
            parent.collected += closed.collected;
        else if (closed.numberingAfter)
            parent.para.numberingAfter = closed.collected;
        else
            parent.para.numberingBefore = closed.collected;
        break;
    case Destination::Numbering:
        // The numbering is copied only into a body or list-label group; elsewhere the \pn group
        // changes nothing.
        if (parent.destination == Destination::Body || parent.destination == Destination::ListLabel) {
            parent.para.numbering = closed.para.numbering;
            parent.para.numberingStart = closed.para.numberingStart;
            parent.para.numberingBefore = closed.para.numberingBefore;
            parent.para.numberingAfter = closed.para.numberingAfter;
            parent.para.numberingCharacters = closed.chars;
            // The label's text was read into Unicode already: a symbol font would not show it.
            const RtfDocumentFonts::Font* font = fonts_.find(closed.chars.fontNumber(defaultFont_));
            if (font && font->codePage == CodePageDecoder::kSymbol)
                parent.para.numberingCharacters->font = parent.chars.font;
        }
        break;
    case Destination::ListTable:
        // owner is set on the group holding \list (or \listoverride), so the list or override is
        // stored when that group closes.
        if (closed.owner)
            lists_.endList();
        break;
    case Destination::ListOverrideTable:
        if (closed.owner)
            lists_.endOverride();
        break;
    case Destination::ListLevelText:
    case Destination::ListLevelNumbers:
        // The collected text goes to the level being read; text of a level that was not kept goes
        // nowhere.
        if (parent.destination == closed.destination) {
            parent.collected += closed.collected;
        } else if (RtfListLevel* level = lists_.currentLevel()) {
            (closed.destination == Destination::ListLevelText ? level->text : level->numberPositions) = closed.collected;
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Control words

bool RtfParser::controlWord(const RtfToken& t)
{
    const RtfKeyword k = RtfKeywords::find(t.bytes);
    const bool character = RtfKeywords::producesCharacter(k);
    if (unicodeSkipLeft_ > 0 && character && k != RtfKeyword::u) {
        --unicodeSkipLeft_;  // a named character standing in for the one of \uN
        return true;
    }
    // A word that is not a character may change formatting, so text so far is flushed in the old
    // format first.
    if (!character)
        flushText();
    // After \*, a word not taken as a destination here skips the whole group.
    if (ignorable_) {
        ignorable_ = false;
        if (!RtfKeywords::isDestination(k) || k == RtfKeyword::SkippedDestination)
            return skipGroup();
    }
    // Inside a table or text destination its handler takes every word; body words reach only Body
    // and ListLabel groups.
    switch (top().destination) {
    case Destination::FontTable:
        return fontTableWord(k, t);
    case Destination::ColorTable:
        colorTableWord(k, t);
        return true;
    case Destination::Picture:
        return pictureWord(k, t);
    case Destination::ListTable:
    case Destination::ListOverrideTable:
    case Destination::ListLevelText:
    case Destination::ListLevelNumbers:
        return listTableWord(k, t);
    case Destination::Info:
    case Destination::InfoText:
        return infoWord(k, t);
    case Destination::Numbering:
    case Destination::NumberingText:
        return numberingWord(k, t);
    case Destination::Shape:
    case Destination::ShapeName:
    case Destination::ShapeValue:
        return shapeWord(k, t);
    case Destination::FieldInstruction:
        // Characters beyond the code page of a hyperlink's address come as \uN.
        if (k == RtfKeyword::u && t.hasParameter)
            deliverUnicode(t);
        return RtfKeywords::isDestination(k) ? skipGroup() : true;
    case Destination::Body:
    case Destination::ListLabel:
        break;
    }
    // A destination word in body text opens that destination on the current group; any other word
    // is a body word.
    if (RtfKeywords::isDestination(k))
        return startDestination(k);
    return bodyWord(k, t);
}

void RtfParser::controlSymbol(const RtfToken& t)
{
    // \* only marks the next word; any other symbol clears the mark.
    if (t.symbol == '*') {
        ignorable_ = true;
        return;
    }
    ignorable_ = false;
    char32_t ch = 0;
    switch (t.symbol) {
    case '~':
        ch = 0x00A0;
        break;
    case '-':
        ch = 0x00AD;
        break;
    case '_':
        ch = 0x2011;
        break;
    default:
        return;  // \| \: and unknown symbols stand for nothing shown
    }
    if (unicodeSkipLeft_ > 0) {
        --unicodeSkipLeft_;
        return;
    }
    deliverChar(ch);
}

bool RtfParser::fontTableWord(RtfKeyword k, const RtfToken& t)
{
    using F = RtfDocumentFonts::Family;
    switch (k) {
    case RtfKeyword::f:
        // \f without a number begins an entry numbered -1.
        fonts_.beginEntry(t.hasParameter ? t.parameter : -1);
        break;
    case RtfKeyword::fnil:
        fonts_.setFamily(F::Unknown);
        break;
    case RtfKeyword::froman:
        fonts_.setFamily(F::Roman);
        break;
    case RtfKeyword::fswiss:
        fonts_.setFamily(F::Swiss);
        break;
    case RtfKeyword::fmodern:
        fonts_.setFamily(F::Modern);
        break;
    case RtfKeyword::fscript:
        fonts_.setFamily(F::Script);
        break;
    case RtfKeyword::fdecor:
        fonts_.setFamily(F::Decor);
        break;
    case RtfKeyword::ftech:
        fonts_.setFamily(F::Tech);
        break;
    case RtfKeyword::fbidi:
        fonts_.setFamily(F::Bidi);
        break;
    case RtfKeyword::fcharset:
        fonts_.setCharset(t.parameter);
        break;
    case RtfKeyword::cpg:
        fonts_.setCodePage(t.parameter);
        break;
    default:
        // fprq is matched by its name; \fprq1 marks a fixed-pitch font.
        if (t.bytes == QByteArrayView("fprq"))
            fonts_.setFixedPitch(t.parameter == 1);
        else if (RtfKeywords::isDestination(k))
            return skipGroup();
        break;
    }
    return true;
}

void RtfParser::colorTableWord(RtfKeyword k, const RtfToken& t)
{
    // Colour components set the entry being built; text() ends it at each ';'.
    if (k == RtfKeyword::red)
        colors_.setRed(t.parameter);
    else if (k == RtfKeyword::green)
        colors_.setGreen(t.parameter);
    else if (k == RtfKeyword::blue)
        colors_.setBlue(t.parameter);
}

bool RtfParser::pictureWord(RtfKeyword k, const RtfToken& t)
{
    // Words of a picture group whose picture is not open change nothing.
    if (!picture_)
        return true;
    RtfPicture& p = *picture_;
    using F = RtfPicture::Format;
    switch (k) {
    case RtfKeyword::pngblip:
        p.setFormat(F::Png);
        break;
    case RtfKeyword::jpegblip:
        p.setFormat(F::Jpeg);
        break;
    case RtfKeyword::dibitmap:
        p.setFormat(F::DeviceIndependentBitmap);
        break;
    case RtfKeyword::wbitmap:
        p.setFormat(F::Other);
        break;
    // Metafile formats are marked as such; \wbitmap is Other without that mark.
    case RtfKeyword::emfblip:
    case RtfKeyword::wmetafile:
    case RtfKeyword::macpict:
    case RtfKeyword::pmmetafile:
        p.setFormat(F::Other);
        p.setMetafile(true);
        break;
    case RtfKeyword::picw:
        p.setWidth(t.length(0));
        break;
    case RtfKeyword::pich:
        p.setHeight(t.length(0));
        break;
    case RtfKeyword::picwgoal:
        p.setGoalWidth(t.length(0));
        break;
    case RtfKeyword::pichgoal:
        p.setGoalHeight(t.length(0));
        break;
    case RtfKeyword::picscalex:
        p.setScaleX(t.parameter);
        break;
    case RtfKeyword::picscaley:
        p.setScaleY(t.parameter);
        break;
    default:
        if (RtfKeywords::isDestination(k))
            return skipGroup();
        break;
    }
    return true;
}

bool RtfParser::listTableWord(RtfKeyword k, const RtfToken& t)
{
    Group& g = top();
    if (g.destination == Destination::ListLevelText || g.destination == Destination::ListLevelNumbers) {
        if (k == RtfKeyword::u && t.hasParameter)
            deliverUnicode(t);
        else if (k == RtfKeyword::uc)
            g.unicodeSkip = std::clamp(t.hasParameter ? t.parameter : 1, 0, 16);
        else if (RtfKeywords::isDestination(k))
            return skipGroup();
        return true;
    }
    if (g.destination == Destination::ListOverrideTable) {
        // \listoverride is matched by name and makes its group the owner, so the override is
        // stored when the group closes; the other words only set fields of the working override.
        if (t.bytes == QByteArrayView("listoverride")) {
            lists_.beginOverride();
            g.owner = true;
        } else if (k == RtfKeyword::listid) {
            lists_.setOverrideList(t.parameter);
        } else if (k == RtfKeyword::ls) {
            lists_.setOverrideNumber(t.parameter);
        } else if (k == RtfKeyword::lfolevel) {
            lists_.beginOverrideLevel();
        } else if (k == RtfKeyword::levelstartat) {
            lists_.setOverrideStart(t.parameter);
        } else if (RtfKeywords::isDestination(k)) {
            return skipGroup();
        }
        return true;
    }
    // The level being read gets first try at each word; only what it declines reaches the list
    // words below.
    if (RtfListLevel* level = lists_.currentLevel(); level && level->read(k, t))
        return true;
    switch (k) {
    // \leveltext and \levelnumbers turn the current group into a text destination and clear what
    // it had collected.
    case RtfKeyword::leveltext:
        g.destination = Destination::ListLevelText;
        g.collected.clear();
        return true;
    case RtfKeyword::levelnumbers:
        g.destination = Destination::ListLevelNumbers;
        g.collected.clear();
        return true;
    case RtfKeyword::list:
        lists_.beginList();
        top().owner = true;
        break;
    case RtfKeyword::listlevel:
        lists_.addLevel();
        break;
    case RtfKeyword::listid:
        lists_.setListId(t.parameter);
        break;
    default:
        if (RtfKeywords::isDestination(k))
            return skipGroup();
        break;
    }
    return true;
}

bool RtfParser::infoWord(RtfKeyword k, const RtfToken& t)
{
    Group& g = top();
    if (g.destination == Destination::InfoText) {
        if (k == RtfKeyword::u && t.hasParameter)
            deliverUnicode(t);
        else if (k == RtfKeyword::uc)
            g.unicodeSkip = std::clamp(t.hasParameter ? t.parameter : 1, 0, 16);
        else if (RtfKeywords::isDestination(k))
            return skipGroup();
        return true;
    }
    // Each info field is a group whose first word names it; the group then collects its text.
    switch (k) {
    case RtfKeyword::title:
        g.infoField = InfoField::Title;
        break;
    case RtfKeyword::subject:
        g.infoField = InfoField::Subject;
        break;
    case RtfKeyword::author:
        g.infoField = InfoField::Author;
        break;
    case RtfKeyword::keywords:
        g.infoField = InfoField::Keywords;
        break;
    case RtfKeyword::doccomm:
        g.infoField = InfoField::Comment;
        break;
    default:
        return RtfKeywords::isDestination(k) ? skipGroup() : true;
    }
    g.destination = Destination::InfoText;
    return true;
}

bool RtfParser::numberingWord(RtfKeyword k, const RtfToken& t)
{
    using N = RtfParagraphProperties::Numbering;
    Group& g = top();
    switch (k) {
    case RtfKeyword::pnlvlblt:
        g.para.numbering = N::Bullet;
        break;
    case RtfKeyword::pnlvlbody:
    case RtfKeyword::pnlvl:
    case RtfKeyword::pndec:
        g.para.numbering = N::Decimal;
        break;
    // \pnlvlcont sets numbering to None, so such a paragraph gets no \pn label.
    case RtfKeyword::pnlvlcont:
        g.para.numbering = N::None;
        break;
    case RtfKeyword::pnucltr:
        g.para.numbering = N::UpperLetter;
        break;
    case RtfKeyword::pnlcltr:
        g.para.numbering = N::LowerLetter;
        break;
    case RtfKeyword::pnucrm:
        g.para.numbering = N::UpperRoman;
        break;
    case RtfKeyword::pnlcrm:
        g.para.numbering = N::LowerRoman;
        break;
    case RtfKeyword::pnstart:
        g.para.numberingStart = std::clamp(t.parameter, 0, 1 << 20);
        break;
    // \pntxtb and \pntxta turn their group into the before or after text; on closing it hands the
    // text to the \pn group.
    case RtfKeyword::pntxtb:
    case RtfKeyword::pntxta:
        g.destination = Destination::NumberingText;
        g.numberingAfter = k == RtfKeyword::pntxta;
        break;
    case RtfKeyword::u:
        if (t.hasParameter)
            deliverUnicode(t);
        break;
    default:
        // These label-format words are matched by name and applied to the \pn group's character
        // properties as the matching character words.
        if (t.bytes == QByteArrayView("pnf"))
            g.chars.font = std::max(t.parameter, 0);  // the number's font decides its code page
        else if (t.bytes == QByteArrayView("pnfs"))
            g.chars.apply(RtfKeyword::fs, t);
        else if (t.bytes == QByteArrayView("pncf"))
            g.chars.apply(RtfKeyword::cf, t);
        else if (t.bytes == QByteArrayView("pnb"))
            g.chars.apply(RtfKeyword::b, t);
        else if (t.bytes == QByteArrayView("pni"))
            g.chars.apply(RtfKeyword::i, t);
        else if (RtfKeywords::isDestination(k))
            return skipGroup();
        break;
    }
    return true;
}

bool RtfParser::bodyWord(RtfKeyword k, const RtfToken& t)
{
    Group& g = top();
    // Character properties get the word first, then paragraph, then row (the inner row inside
    // \nesttableprops), then frame; the first that takes it ends the search.
    if (g.chars.apply(k, t) || g.para.apply(k, t) || (g.innerRow ? innerRow_ : row_).apply(k, t) || g.frame.apply(t))
        return true;
    switch (k) {
    case RtfKeyword::pard:
        // \pard resets paragraph and frame properties but keeps the document's \widowctrl default.
        g.para = RtfParagraphProperties();
        g.frame = RtfFrameProperties();
        g.para.widowControl = documentWidowControl_;
        break;
    case RtfKeyword::par:
        endParagraph();
        break;
    case RtfKeyword::column:  // the text after it goes on in the next column
        // columnBreakPending_ follows pageBreakPending_ as pageBreak left it, so inside a table or
        // box, where pageBreak sets nothing, no new column break is asked.
        pageBreak();
        columnBreakPending_ = pageBreakPending_;
        break;
    case RtfKeyword::line:
        deliverChar(QChar::LineSeparator);
        break;
    case RtfKeyword::page:
        pageBreak();
        columnBreakPending_ = false;
        break;
    case RtfKeyword::cell:
        endCell(1);
        break;
    case RtfKeyword::nestcell:
        // \nestcell ends a cell at depth two at least, even if \itap gave less.
        endCell(std::max(g.para.depth(), 2));
        break;
    case RtfKeyword::nestrow:
        // The row of a table inside a cell, defined in the group around this word.
        if (!builder_->paragraphEmpty())
            endCell(std::max(g.para.depth(), 2));
        // The inner row uses the definition read in its \nesttableprops group and takes no page
        // break.
        builder_->endRow(innerRow_.layout(colors_), false, std::max(g.para.depth(), 2));
        break;
    case RtfKeyword::row:
        if (!builder_->paragraphEmpty())  // text before the row mark ends the row's last cell
            endCell(1);
        if (builder_->inTextBox())
            break;  // a box keeps its text as paragraphs
        // A break before the table (or between two tables) starts a page with this row.
        if (pageBreakPending_)
            builder_->breakBeforeContent();
        // The pending break goes with the row and is then spent.
        builder_->endRow(row_.layout(colors_), pageBreakPending_);
        pageBreakPending_ = false;
        break;
    case RtfKeyword::u:
        if (t.hasParameter)
            deliverUnicode(t);
        break;
    case RtfKeyword::uc:
        g.unicodeSkip = std::clamp(t.hasParameter ? t.parameter : 1, 0, 16);
        break;
    case RtfKeyword::chpgn: {  // the number of the page the text is drawn on
        flushText();
        if (!takesText())
            break;
        // The page number is written as the text "1", marked with the page-number kind and a new
        // field id.
        QTextCharFormat format = currentFormat();
        format.setProperty(PageNumberFields::KindProperty, int(PageNumberFields::PageNumber));
        format.setProperty(PageNumberFields::FieldProperty, ++fields_);
        builder_->addText(QStringLiteral("1"), format);
        break;
    }
    case RtfKeyword::chftn: {  // the number of the footnote
        // Inside a note the mark shows the note's own number, and noteNumbered_ records that the
        // note numbered itself.
        const bool inNote = insideNote();
        for (const QChar digit : QString::number(furniture_.markNumber(inNote)))
            deliverChar(digit.unicode());
        if (inNote)
            noteNumbered_ = true;
        break;
    }
    default:
        // Words naming a single character deliver it; any other word is offered to the document
        // words.
        if (const char32_t ch = RtfKeywords::namedCharacter(k))
            deliverChar(ch);
        else
            return documentWord(k, t);
        break;
    }
    return true;
}

bool RtfParser::documentWord(RtfKeyword k, const RtfToken& t)
{
    switch (k) {
    // The character-set words set the code page used for text whose font has none of its own;
    // \ansicpgN names it directly, and a value of 0 or less is ignored.
    case RtfKeyword::ansi:
        documentCodePage_ = 1252;
        break;
    case RtfKeyword::mac:
        documentCodePage_ = 10000;
        break;
    case RtfKeyword::pc:
        documentCodePage_ = 437;
        break;
    case RtfKeyword::pca:
        documentCodePage_ = 850;
        break;
    case RtfKeyword::ansicpg:
        if (t.parameter > 0)
            documentCodePage_ = t.parameter;
        break;
    case RtfKeyword::deff:
        defaultFont_ = std::max(t.parameter, 0);
        cachedProperties_.reset();
        break;
    case RtfKeyword::deftab:
        // The default tab is at least 1 twip, so default stops can be spaced from it.
        defaultTab_ = std::clamp(t.parameter, 1, RtfToken::kMaxLength);
        break;
    case RtfKeyword::widowctrl:  // paragraphs have widow control unless they say otherwise
        documentWidowControl_ = true;
        // The current group's paragraph takes it too, and later \pard groups keep it.
        top().para.widowControl = true;
        break;
    case RtfKeyword::paperw:
    case RtfKeyword::paperh:
    case RtfKeyword::margl:
    case RtfKeyword::margr:
    case RtfKeyword::margt:
    case RtfKeyword::margb:
    case RtfKeyword::landscape:
    case RtfKeyword::pgwsxn:
    case RtfKeyword::pghsxn:
    case RtfKeyword::marglsxn:
    case RtfKeyword::margrsxn:
    case RtfKeyword::margtsxn:
    case RtfKeyword::margbsxn:
    case RtfKeyword::lndscpsxn:
        // Later sections' page words leave page_ as it was.
        sections_.takeWord(k, t);
        if (sections_.count() == 1)  // boxes are placed on the first section's page
            page_ = sections_.page(0);
        break;
    case RtfKeyword::sect:
        // \sect ends the paragraph before it, so the new section starts with a new one.
        if (!builder_->paragraphEmpty())
            endParagraph();
        if (!outerTexts_.empty())
            break;  // a header, footer or note has no sections
        firstSectionDone_ = true;
        columnBreakPending_ = false;
        if (outerTexts_.empty()) {
            // The furniture and the sections each begin their section; the index, 1 for the first
            // \sect, marks the first character read after it.
            pendingSectionStart_ = furniture_.beginSection();
            sections_.beginSection();
        }
        // A new section starts a page unless it says otherwise, or goes on from one that did.
        pageBreakPending_ = pageBreakPending_ || !sections_.currentContinuous();
        break;
    case RtfKeyword::sectd:
        sections_.takeWord(k, t);
        // pendingSectionStart_ above 0 means a \sect began a section none of whose text has been
        // read yet; \sectd then makes that section start a page.
        if (pendingSectionStart_ > 0)
            pageBreakPending_ = true;  // back to the defaults: the section starts a page
        break;
    case RtfKeyword::sbknone:
        sections_.takeWord(k, t);
        // Before the first \sect these words only describe the first section and leave
        // pageBreakPending_ alone.
        if (firstSectionDone_)
            pageBreakPending_ = false;
        break;
    case RtfKeyword::sbkcol:  // a section that starts a column starts a page
    case RtfKeyword::sbkpage:
    case RtfKeyword::sbkeven:
    case RtfKeyword::sbkodd:
        sections_.takeWord(k, t);
        if (firstSectionDone_)
            pageBreakPending_ = true;
        break;
    default:
        // Other words go to both the sections and the furniture; each ignores what is not its own.
        sections_.takeWord(k, t);  // \headery and \footery are both's
        furniture_.takeWord(k, t, !firstSectionDone_);
        break;  // words we do not know change nothing
    }
    return true;
}

void RtfParser::endPicture()
{
    if (!picture_)
        return;
    // The picture is taken out first so the next \pict finds none open. top() is now the group
    // around the picture, which decides where it goes: a shape's value, body or list-label text;
    // anywhere else it is dropped.
    RtfPicture picture = std::move(*picture_);
    picture_.reset();
    const Destination where = top().destination;
    const bool inShape = where == Destination::ShapeValue && !shapes_.empty();
    if (!inShape && ((where != Destination::Body && where != Destination::ListLabel) || !takesText()))
        return;
    bool tooLarge = false;
    // Pictures too large by themselves are counted; then any picture that would overrun the
    // document's pixel budget is replaced by a 1x1 transparent image, keeping its place, and
    // counted as well.
    QImage image = picture.image(&tooLarge);
    const qint64 pixels = qint64(image.width()) * image.height();
    if (tooLarge)
        ++picturesLeftOut_;
    if (picturePixels_ + pixels > kMaxPicturePixels) {  // beyond the budget: its place stays empty
        image = QImage(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        ++picturesLeftOut_;
    } else {
        picturePixels_ += pixels;
    }
    if (inShape) {  // the picture of a shape, shown when the shape ends
        shapes_.back().shape.setPicture(image);
        return;
    }
    flushText();
    builder_->addImage(image, picture.displaySize(image), currentFormat());
}

bool RtfParser::shapeWord(RtfKeyword k, const RtfToken& t)
{
    Group& g = top();
    if (g.destination != Destination::Shape) {  // the name or value of a property
        // A \pict inside a shape property value starts a picture; endPicture gives it to the
        // shape.
        if (k == RtfKeyword::pict)
            return startDestination(k);
        if (k == RtfKeyword::u && t.hasParameter)
            deliverUnicode(t);
        else if (RtfKeywords::isDestination(k))
            return skipGroup();
        return true;
    }
    // A shape word with no open shape skips its group.
    if (shapes_.empty())
        return skipGroup();
    OpenShape& open = shapes_.back();
    switch (k) {
    case RtfKeyword::shpinst:
        return true;
    case RtfKeyword::sp:
        g.shapeProperty = true;
        return true;
    case RtfKeyword::sn:
        g.destination = Destination::ShapeName;
        return true;
    case RtfKeyword::sv:
        g.destination = Destination::ShapeValue;
        return true;
    case RtfKeyword::shptxt:
    // Box text is read as body text into a text box the builder opens; endBoxText closes it when
    // this group closes or is skipped.
    case RtfKeyword::dptxbxtext:
        g.destination = Destination::Body;
        g.boxText = true;
        builder_->beginTextBox();
        return true;
    case RtfKeyword::shprslt:
        // What a reader without shapes shows instead: read only when the shape shows nothing.
        if (open.shape.kind() == RtfShape::Kind::Group || open.text || open.shape.hasPicture() ||
            open.shape.visibleRectangle())
            return skipGroup();
        g.destination = Destination::Body;
        return true;
    case RtfKeyword::shp:
    case RtfKeyword::shpgrp:
    case RtfKeyword::drawingObject:
        return startDestination(k);
    default:
        // Words the shape takes change it; other destination words skip their group.
        if (!open.shape.apply(t) && RtfKeywords::isDestination(k))
            return skipGroup();
        return true;
    }
}

void RtfParser::endBoxText(const Group& closed)
{
    // The box ends with the box group's paragraph format; a shape that already had text gets the
    // new text joined to it.
    const std::shared_ptr<RtfDocumentBuilder::BoxText> text =
        builder_->endTextBox(closed.para.format(defaultTab_), currentFormat());
    if (!shapes_.empty())
        shapes_.back().text = RtfDocumentBuilder::joined(shapes_.back().text, text);
}

void RtfParser::endShape()
{
    if (shapes_.empty())
        return;
    const OpenShape open = std::move(shapes_.back());
    shapes_.pop_back();
    const RtfShape& shape = open.shape;
    if (shape.kind() == RtfShape::Kind::Group)
        return;  // its shapes have placed themselves
    // A shape with text goes on the page when placeOnPage takes it; otherwise its box goes into
    // the flow at the table depth where the shape began.
    if (open.text) {
        if (!placeOnPage(open.text, shape))
            placeTextBox(open.text, shape.textBox(page_), open.depth);
        return;
    }
    // A positioned picture that placePictureOnPage took is done.
    if (shape.hasPicture() && placePictureOnPage(shape))
        return;
    if (shape.behindText())
        return;  // a decoration under the text: in the flow it would push the text away
    // Otherwise a picture goes inline in the current format, and a visible rectangle without text
    // becomes an empty box.
    if (shape.hasPicture()) {
        flushText();
        builder_->addImage(shape.picture(), shape.size(page_), currentFormat());
    } else if (shape.visibleRectangle()) {
        RtfTextBox box = shape.textBox(page_);
        if (box.height <= 0)  // without text it has no other height
            box.height = int32_t(std::min<double>(shape.size(page_).height(), page_.paperHeightOr()));
        placeTextBox(nullptr, box, open.depth);
    }
}

void RtfParser::placeTextBox(const std::shared_ptr<RtfDocumentBuilder::BoxText>& text, const RtfTextBox& box, int depth)
{
    flushText();
    // Only a box in the body, outside tables and boxes, takes a pending page break.
    const bool body = depth == 0 && !builder_->inTextBox();
    const bool breakBefore = body && pageBreakPending_;
    if (breakBefore) {
        builder_->breakBeforeContent();
        pageBreakPending_ = false;
    }
    builder_->addTextBox(text, box, depth, breakBefore);
}

// ---------------------------------------------------------------------------------------------
// Text

int RtfParser::codePage()
{
    // A font whose code page is -1, or an unknown font, takes the document's code page.
    const RtfDocumentFonts::Font* font = fonts_.find(top().chars.fontNumber(defaultFont_));
    return font && font->codePage != -1 ? font->codePage : documentCodePage_;
}

void RtfParser::text(QByteArrayView bytes)
{
    ignorable_ = false;
    if (unicodeSkipLeft_ > 0) {
        const qsizetype skipped = std::min<qsizetype>(unicodeSkipLeft_, bytes.size());
        bytes = bytes.sliced(skipped);
        unicodeSkipLeft_ -= int(skipped);
    }
    if (bytes.isEmpty())
        return;
    Group& g = top();
    switch (g.destination) {
    case Destination::Body:
    case Destination::ListLabel:
        if (!takesText())
            return;
        // Plain text bytes pass rawTextIsUtf8_; hexByte leaves that argument to appendBytes'
        // default.
        text_.appendBytes(bytes, codePage(), rawTextIsUtf8_);
        // labelSeen_ records that the paragraph brought its own label text, so addListLabel adds
        // none.
        labelSeen_ = labelSeen_ || g.destination == Destination::ListLabel;
        break;
    case Destination::FontTable:
        fonts_.addNameBytes(bytes, decoder_, documentCodePage_);
        break;
    case Destination::ColorTable:
        // Each ';' ends a colour entry; other text in the table is ignored.
        for (char ch : bytes)
            if (ch == ';')
                colors_.endEntry();
        break;
    case Destination::Picture:
        if (picture_)
            picture_->addHex(bytes);
        break;
    case Destination::InfoText:
    case Destination::NumberingText:
    case Destination::ListLevelText:
    case Destination::ShapeName:
    case Destination::ShapeValue:
    case Destination::FieldInstruction:
        // Collection stops once kMaxInfoText characters are held; one token adds at most
        // kMaxInfoText bytes, decoded.
        if (g.collected.size() < kMaxInfoText)
            g.collected += decoder_.decode(codePage(), bytes.first(std::min(bytes.size(), kMaxInfoText)));
        break;
    default:
        break;
    }
}

void RtfParser::hexByte(uint8_t byte)
{
    ignorable_ = false;
    if (unicodeSkipLeft_ > 0) {
        --unicodeSkipLeft_;
        return;
    }
    const char ch = char(byte);
    const QByteArrayView bytes(&ch, 1);
    Group& g = top();
    switch (g.destination) {
    case Destination::Body:
    case Destination::ListLabel:
        if (!takesText())
            return;
        text_.appendBytes(bytes, codePage());
        labelSeen_ = labelSeen_ || g.destination == Destination::ListLabel;
        break;
    case Destination::FontTable:
        fonts_.addNameBytes(bytes, decoder_, documentCodePage_);
        break;
    case Destination::ListLevelText:
    case Destination::ListLevelNumbers:
        // Lengths, placeholders and positions are bytes below the printable ones.
        if (g.collected.size() < kMaxInfoText)
            g.collected += byte < 0x20 || g.destination == Destination::ListLevelNumbers ? QString(QChar(byte))
                                                                                          : decoder_.decode(codePage(), bytes);
        break;
    case Destination::InfoText:
    case Destination::NumberingText:
    case Destination::ShapeName:
    case Destination::ShapeValue:
    case Destination::FieldInstruction:
        if (g.collected.size() < kMaxInfoText)
            g.collected += decoder_.decode(codePage(), bytes);
        break;
    default:
        break;
    }
}

void RtfParser::binary(QByteArrayView data)
{
    ignorable_ = false;
    // A whole \bin block counts as a single fallback character.
    if (unicodeSkipLeft_ > 0) {
        --unicodeSkipLeft_;
        return;
    }
    if (top().destination == Destination::Picture && picture_)
        picture_->addBinary(data);
}

void RtfParser::deliverUnicode(const RtfToken& t)
{
    deliverChar(unicodeValue(t));
    unicodeSkipLeft_ = top().unicodeSkip;
}

void RtfParser::deliverChar(char32_t ch)
{
    Group& g = top();
    switch (g.destination) {
    case Destination::Body:
    case Destination::ListLabel:
        if (!takesText())
            return;
        // The flag tells text_ whether the current font's code page is the symbol one.
        text_.appendChar(ch, codePage() == CodePageDecoder::kSymbol);
        labelSeen_ = labelSeen_ || g.destination == Destination::ListLabel;
        break;
    case Destination::InfoText:
    case Destination::NumberingText:
    case Destination::ShapeName:
    case Destination::ShapeValue:
    case Destination::FieldInstruction:
        // Collected text keeps only characters from U+0020 to U+FFFF that are not surrogate
        // halves.
        if (g.collected.size() < kMaxInfoText && ch >= 0x20 && ch <= 0xFFFF && !QChar::isSurrogate(ch))
            g.collected += QChar(char16_t(ch));
        break;
    case Destination::ListLevelText:
    case Destination::ListLevelNumbers:
        // Level texts also keep control characters; ';' is dropped from \levelnumbers but kept in
        // \leveltext.
        if (g.collected.size() < kMaxInfoText && ch <= 0xFFFF && !QChar::isSurrogate(ch) &&
            (ch != u';' || g.destination == Destination::ListLevelText))
            g.collected += QChar(char16_t(ch));
        break;
    default:
        break;
    }
}

void RtfParser::flushText()
{
    if (text_.isEmpty())
        return;
    QString text = text_.take();
    QTextCharFormat format = currentFormat();
    const Group& g = top();
    // Text of a page field's result is marked with the field's kind and id; a hyperlink's result
    // becomes an anchor to its target.
    if (g.pageField != 0) {
        format.setProperty(PageNumberFields::KindProperty, g.pageField);
        format.setProperty(PageNumberFields::FieldProperty, g.fieldId);
    }
    // lastResultField_ remembers the field whose result text was flushed last.
    if (g.fieldId != 0)
        lastResultField_ = g.fieldId;
    if (!g.linkTarget.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(g.linkTarget);
    }
    if ((pendingNoteAnchor_ > 0 || pendingSectionStart_ > 0) && outerTexts_.empty()) {
        // The anchor of a note at the start of a paragraph, or the start of a section: the
        // first character after it.
        QTextCharFormat anchored = format;
        if (pendingNoteAnchor_ > 0)
            anchored.setProperty(TextPageFurniture::NoteAnchorProperty, pendingNoteAnchor_);
        if (pendingSectionStart_ > 0)
            anchored.setProperty(TextPageFurniture::SectionStartProperty, pendingSectionStart_);
        pendingNoteAnchor_ = 0;
        pendingSectionStart_ = 0;
        // The first character, two code units for a surrogate pair, carries the marks and the rest
        // follows in the plain format; both marks are spent at once.
        const qsizetype size = text.size() > 1 && text.front().isHighSurrogate() ? 2 : 1;
        builder_->addText(text.left(size), anchored);
        text.remove(0, size);
    }
    // The limit is at least 2 so a surrogate pair fits. E.g. limit 1000, paragraph at 998, five
    // characters waiting: room 2 adds two, then the next pass finds 1000, ends the paragraph and
    // counts the cut.
    const qsizetype limit = std::max<qsizetype>(options_.maxParagraphLength, 2);
    for (qsizetype done = 0; done < text.size() && !stopAsked_;) {
        // A character's two halves stay together: a low half may go one past the limit.
        if (builder_->paragraphLength() >= limit && !text[done].isLowSurrogate()) {
            endParagraph();
            ++paragraphsCut_;
            keepGoing();
        }
        const qsizetype room = std::max<qsizetype>(limit - builder_->paragraphLength(), 1);
        qsizetype part = std::min(room, text.size() - done);
        // A part that would end on a high surrogate gives it back, unless the part is a single
        // unit.
        if (part < text.size() - done && part > 1 && text[done + part - 1].isHighSurrogate())
            --part;
        builder_->addText(text.mid(done, part), format);
        done += part;
    }
}

QTextCharFormat RtfParser::currentFormat()
{
    const RtfCharacterProperties& properties = top().chars;
    // The format is rebuilt only when the group's character properties differ from those it was
    // last built from; changes to the font or colour tables or \deff reset cachedProperties_.
    if (!cachedProperties_ || !(*cachedProperties_ == properties)) {
        cachedFormat_ = properties.format(fonts_, colors_, defaultFont_);
        cachedProperties_ = properties;
    }
    return cachedFormat_;
}

// ---------------------------------------------------------------------------------------------
// Paragraphs

void RtfParser::endParagraph()
{
    // Even an empty paragraph of a list-table list gets its label.
    addListLabel(true);
    const RtfParagraphProperties& p = top().para;
    QTextBlockFormat format = lists_.blockFormat(p, defaultTab_);
    alignListLabel(format);
    if (builder_->inTextBox()) {  // rows and page breaks are the body's, not a box's
        builder_->endParagraph(format, currentFormat(), 0);
        labelSeen_ = false;
        return;
    }
    // A paragraph outside tables closes a row left open and takes a pending break: a page break
    // before it, and a column break when one was asked.
    if (!p.inTable) {
        if (builder_->rowOpen())
            builder_->endRow(row_.layout(colors_));  // a row its \row never ended
        if (pageBreakPending_) {
            builder_->breakBeforeContent();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            if (columnBreakPending_)
                format.setProperty(TextDocumentPages::ColumnBreakProperty, true);
            pageBreakPending_ = false;
            columnBreakPending_ = false;
        }
    }
    // A positioned frame outside tables makes a framed paragraph; its page placement is passed
    // only in the body, not in headers, footers or notes.
    if (top().frame.positioned && !p.inTable)
        builder_->endFramedParagraph(format, currentFormat(), framedBox(top().frame),
                                     outerTexts_.empty() ? top().frame.placement() : std::nullopt);
    else
        builder_->endParagraph(format, currentFormat(), p.depth());
    labelSeen_ = false;
}

void RtfParser::alignListLabel(QTextBlockFormat& format)
{
    // Measured only for the lists that need it: the text of other paragraphs is not shaped here.
    if (const Qt::Alignment alignment = lists_.labelAlignment(top().para); alignment != Qt::AlignLeft)
        RtfListNumbering::placeLabel(format, builder_->widthBeforeFirstTab(), alignment);
}

void RtfParser::endCell(int depth)
{
    // A cell gets a label only when its paragraph has text.
    addListLabel();
    QTextBlockFormat format = lists_.blockFormat(top().para, defaultTab_);
    alignListLabel(format);
    builder_->endCell(format, currentFormat(), depth);
    labelSeen_ = false;
}

void RtfParser::pageBreak()
{
    // Text is flushed and a paragraph with text ended first, so the break falls before what
    // follows; the next paragraph, row or box then takes the pending break.
    flushText();
    if (top().para.inTable || builder_->inTextBox())
        return;  // a table row is not cut, nor a box
    if (!builder_->paragraphEmpty())
        endParagraph();
    pageBreakPending_ = true;
}

void RtfParser::addListLabel(bool evenIfEmpty)
{
    flushText();
    // An empty paragraph of a list table's list still shows its label; an empty one of the
    // older numbering does not.
    const RtfParagraphProperties& p = top().para;
    const bool listTableParagraph = p.listOverride > 0 && p.numbering == RtfParagraphProperties::Numbering::None;
    if (builder_->paragraphEmpty() && !(evenIfEmpty && listTableParagraph))
        return;
    // A paragraph with a label of its own still counts in its list: the next paragraphs
    // without one go on from its number.
    const QString label = lists_.label(top().para);
    // A label read from the document's \listtext or \pntext wins; the computed one is dropped
    // after counting.
    if (labelSeen_)
        return;
    // The label and its follower go before the paragraph's text, in the \pn label's own character
    // format when one was given, else the current one.
    if (!label.isEmpty())
        builder_->prependText(label + lists_.labelFollower(p),
                              p.numberingCharacters ? p.numberingCharacters->format(fonts_, colors_, defaultFont_)
                                                    : currentFormat());
}

void RtfParser::finishDocument()
{
    // The last paragraph, ended by the closing brace, gets its label, and takes a pending page
    // break only when it has text.
    addListLabel();
    const RtfParagraphProperties& p = top().para;
    QTextBlockFormat format = lists_.blockFormat(p, defaultTab_);
    if (pageBreakPending_ && !p.inTable && !builder_->paragraphEmpty()) {
        builder_->breakBeforeContent();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    alignListLabel(format);
    // The builder ends the last paragraph and any row still open; endnotes are appended, the
    // document is finished, and its title is set from \info.
    builder_->finish(format, currentFormat(), p.depth(), row_.layout(colors_));
    appendEndnotes();
    finishText(*document_);
    if (!info_.title.isEmpty())
        document_->setMetaInformation(QTextDocument::DocumentTitle, info_.title);
}

} // namespace quireline
