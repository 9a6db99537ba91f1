#include "files/rtfreader/RtfParser.h"

#include "files/rtfreader/RtfTokenizer.h"
#include "rendering/FontCatalog.h"

#include <QTextOption>
#include <algorithm>

namespace quireline {

namespace {

constexpr qsizetype kProgressStep = 256 * 1024;
constexpr qint64 kMaxPicturePixels = qint64(1) << 27;  // all pictures of one document
constexpr int32_t kMaxLength = 31680 * 4;              // indents, spacing, page sizes: 88 inches
constexpr qsizetype kMaxInfoText = 4096;
constexpr size_t kMaxListEntries = 4096;
constexpr int kMaxCellEdges = 64;

int32_t length(const RtfToken& t, int32_t low = -kMaxLength)
{
    return std::clamp(t.hasParameter ? t.parameter : 0, low, kMaxLength);
}

// A toggle word: on without a number, off with 0.
bool toggle(const RtfToken& t)
{
    return !t.hasParameter || t.parameter != 0;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

QString romanNumeral(int n)
{
    static const std::pair<int, const char*> kParts[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"},
                                                         {100, "C"},  {90, "XC"},  {50, "L"},  {40, "XL"},
                                                         {10, "X"},   {9, "IX"},   {5, "V"},   {4, "IV"},
                                                         {1, "I"}};
    if (n <= 0 || n >= 4000)
        return QString::number(n);
    QString text;
    for (const auto& [value, letters] : kParts)
        for (; n >= value; n -= value)
            text += QLatin1String(letters);
    return text;
}

QString letterNumber(int n)
{
    if (n <= 0)
        return QString::number(n);
    QString text;
    for (; n > 0; n = (n - 1) / 26)
        text.prepend(QChar(u'A' + (n - 1) % 26));
    return text;
}

QString formattedNumber(int n, RtfParagraphProperties::Numbering style)
{
    using N = RtfParagraphProperties::Numbering;
    switch (style) {
    case N::UpperRoman:
        return romanNumeral(n);
    case N::LowerRoman:
        return romanNumeral(n).toLower();
    case N::UpperLetter:
        return letterNumber(n);
    case N::LowerLetter:
        return letterNumber(n).toLower();
    default:
        return QString::number(n);
    }
}

// The numbering of a list level's number format (\levelnfcN).
RtfParagraphProperties::Numbering levelNumbering(int nfc)
{
    using N = RtfParagraphProperties::Numbering;
    switch (nfc) {
    case 1:
        return N::UpperRoman;
    case 2:
        return N::LowerRoman;
    case 3:
        return N::UpperLetter;
    case 4:
        return N::LowerLetter;
    case 23:
        return N::Bullet;
    case 255:
        return N::None;
    default:
        return N::Decimal;
    }
}

bool producesCharacter(RtfKeyword k)
{
    switch (k) {
    case RtfKeyword::u:
    case RtfKeyword::tab:
    case RtfKeyword::emdash:
    case RtfKeyword::endash:
    case RtfKeyword::lquote:
    case RtfKeyword::rquote:
    case RtfKeyword::ldblquote:
    case RtfKeyword::rdblquote:
    case RtfKeyword::bullet:
    case RtfKeyword::emspace:
    case RtfKeyword::enspace:
    case RtfKeyword::qmspace:
    case RtfKeyword::zwj:
    case RtfKeyword::zwnj:
    case RtfKeyword::zwbo:
    case RtfKeyword::zwnbo:
    case RtfKeyword::ltrmark:
    case RtfKeyword::rtlmark:
        return true;
    default:
        return false;
    }
}

char32_t namedCharacter(RtfKeyword k)
{
    switch (k) {
    case RtfKeyword::tab:
        return u'\t';
    case RtfKeyword::emdash:
        return 0x2014;
    case RtfKeyword::endash:
        return 0x2013;
    case RtfKeyword::lquote:
        return 0x2018;
    case RtfKeyword::rquote:
        return 0x2019;
    case RtfKeyword::ldblquote:
        return 0x201C;
    case RtfKeyword::rdblquote:
        return 0x201D;
    case RtfKeyword::bullet:
        return 0x2022;
    case RtfKeyword::emspace:
        return 0x2003;
    case RtfKeyword::enspace:
        return 0x2002;
    case RtfKeyword::qmspace:
        return 0x2005;
    case RtfKeyword::zwj:
        return 0x200D;
    case RtfKeyword::zwnj:
        return 0x200C;
    case RtfKeyword::zwbo:
        return 0x200B;
    case RtfKeyword::zwnbo:
        return 0xFEFF;
    case RtfKeyword::ltrmark:
        return 0x200E;
    case RtfKeyword::rtlmark:
        return 0x200F;
    default:
        return 0;
    }
}

} // namespace

RtfParser::RtfParser(const RtfReader::Options& options, bool rawTextIsUtf8)
    : options_(options), rawTextIsUtf8_(rawTextIsUtf8)
{
}

RtfParser::~RtfParser() = default;

bool RtfParser::fail(qsizetype offset, const QString& message)
{
    error_.message = message;
    error_.offset = offset;
    error_.text = offset >= 0
                      ? QStringLiteral("RTF error at %1: %2").arg(RtfTokenizer::describePosition(input_, offset), message)
                      : QStringLiteral("RTF error: %1").arg(message);
    return false;
}

RtfDocument RtfParser::takeDocument()
{
    RtfDocument result;
    result.text = std::move(document_);
    result.page = page_;
    result.info = info_;
    return result;
}

void RtfParser::progress()
{
    if (tokenizer_->offset() < nextProgress_)
        return;
    nextProgress_ = tokenizer_->offset() + kProgressStep;
    if (options_.progress)
        options_.progress();
}

bool RtfParser::parse(QByteArrayView input)
{
    input_ = input;
    if (input.size() > options_.maxInputBytes)
        return fail(-1, QStringLiteral("the data (%1 bytes) is larger than the reader accepts (%2 bytes)")
                            .arg(input.size())
                            .arg(options_.maxInputBytes));
    qsizetype start = input.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < input.size() && isBlank(input[start]))
        ++start;
    if (!input.sliced(start).startsWith("{\\rtf"))
        return fail(start, QStringLiteral("this is not an RTF document: it does not begin with {\\rtf"));

    FontCatalog::ensureRegistered();
    document_ = std::make_unique<QTextDocument>();
    document_->setUndoRedoEnabled(false);
    document_->setDocumentMargin(0);
    document_->setUseDesignMetrics(true);
    document_->setDefaultFont(FontCatalog::twipsFont(FontSpec{QStringLiteral("Times New Roman"), 12}));
    builder_ = std::make_unique<RtfDocumentBuilder>(*document_);

    RtfTokenizer tokenizer(input, start);
    tokenizer_ = &tokenizer;
    for (;;) {
        progress();
        const RtfToken t = tokenizer.next();
        bool ok = true;
        switch (t.kind) {
        case RtfToken::Kind::GroupOpen:
            ok = openGroup(t);
            break;
        case RtfToken::Kind::GroupClose:
            ok = closeGroup(t);
            if (ok && groups_.empty()) {
                for (qsizetype p = tokenizer.offset(); p < input.size(); ++p)
                    if (!isBlank(input[p]))
                        return fail(p, QStringLiteral("data follows the end of the document (a closing brace too many?)"));
                return true;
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
        if (builder_->characters() + pendingBytes_.size() + pendingText_.size() > options_.maxCharacters)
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
    Group group = groups_.empty() ? Group() : top();
    bool skip = false;
    if (!groups_.empty()) {
        Group& parent = top();
        group.fontEntry = parent.destination == Destination::FontTable && !parent.fontEntry;
        skip = parent.skipFirstChild;
        parent.skipFirstChild = false;
    }
    group.collected.clear();
    group.owner = false;
    group.skipFirstChild = false;
    groups_.push_back(std::move(group));
    return skip ? skipGroup() : true;
}

bool RtfParser::closeGroup(const RtfToken&)
{
    ignorable_ = false;
    unicodeSkipLeft_ = 0;
    flushText();
    if (groups_.size() == 1) {
        finishDocument();
        groups_.pop_back();
        return true;
    }
    Group closed = std::move(groups_.back());
    groups_.pop_back();
    endDestination(closed);
    return true;
}

void RtfParser::endDestination(const Group& closed)
{
    Group& parent = top();
    switch (closed.destination) {
    case Destination::FontTable:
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
    case Destination::InfoText:
        if (parent.destination == Destination::InfoText) {
            parent.collected += closed.collected;
            break;
        }
        switch (closed.infoField) {
        case InfoField::Title:
            info_.title = closed.collected.trimmed();
            break;
        case InfoField::Subject:
            info_.subject = closed.collected.trimmed();
            break;
        case InfoField::Author:
            info_.author = closed.collected.trimmed();
            break;
        case InfoField::Keywords:
            info_.keywords = closed.collected.trimmed();
            break;
        case InfoField::Comment:
            info_.comment = closed.collected.trimmed();
            break;
        case InfoField::None:
            break;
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
        if (parent.destination == Destination::Body || parent.destination == Destination::ListLabel) {
            parent.para.numbering = closed.para.numbering;
            parent.para.numberingStart = closed.para.numberingStart;
            parent.para.numberingBefore = closed.para.numberingBefore;
            parent.para.numberingAfter = closed.para.numberingAfter;
        }
        break;
    case Destination::ListTable:
        if (closed.owner && listFormats_.size() < kMaxListEntries)
            listFormats_[currentListId_] = currentListLevels_;
        break;
    case Destination::ListOverrideTable:
        if (closed.owner && overrideLists_.size() < kMaxListEntries)
            overrideLists_[currentOverride_] = currentOverrideList_;
        break;
    default:
        break;
    }
}

bool RtfParser::skipGroup()
{
    if (groups_.size() <= 1)
        return true;  // the document itself is never skipped
    ignorable_ = false;
    unicodeSkipLeft_ = 0;
    qsizetype depth = 1;
    for (;;) {
        progress();
        const RtfToken t = tokenizer_->next();
        switch (t.kind) {
        case RtfToken::Kind::GroupOpen:
            ++depth;
            break;
        case RtfToken::Kind::GroupClose:
            if (--depth == 0) {
                groups_.pop_back();
                return true;
            }
            break;
        case RtfToken::Kind::End:
            return fail(t.offset, QStringLiteral("the data ends inside %1 unclosed group(s)").arg(qsizetype(groups_.size()) + depth - 1));
        case RtfToken::Kind::Error:
            return fail(t.offset, QString::fromLatin1(t.error));
        default:
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Control words

bool RtfParser::isDestination(RtfKeyword k)
{
    switch (k) {
    case RtfKeyword::SkippedDestination:
    case RtfKeyword::fonttbl:
    case RtfKeyword::colortbl:
    case RtfKeyword::stylesheet:
    case RtfKeyword::info:
    case RtfKeyword::title:
    case RtfKeyword::subject:
    case RtfKeyword::author:
    case RtfKeyword::keywords:
    case RtfKeyword::doccomm:
    case RtfKeyword::pict:
    case RtfKeyword::shppict:
    case RtfKeyword::nonshppict:
    case RtfKeyword::field:
    case RtfKeyword::fldinst:
    case RtfKeyword::fldrslt:
    case RtfKeyword::pntext:
    case RtfKeyword::listtext:
    case RtfKeyword::pn:
    case RtfKeyword::pntxtb:
    case RtfKeyword::pntxta:
    case RtfKeyword::object:
    case RtfKeyword::result:
    case RtfKeyword::listtable:
    case RtfKeyword::listoverridetable:
    case RtfKeyword::upr:
    case RtfKeyword::ud:
        return true;
    default:
        return false;
    }
}

bool RtfParser::controlWord(const RtfToken& t)
{
    const RtfKeyword k = RtfKeywords::find(t.bytes);
    const bool character = producesCharacter(k);
    if (unicodeSkipLeft_ > 0 && character && k != RtfKeyword::u) {
        --unicodeSkipLeft_;  // a named character standing in for the one of \uN
        return true;
    }
    if (!character)
        flushText();
    if (ignorable_) {
        ignorable_ = false;
        if (!isDestination(k) || k == RtfKeyword::SkippedDestination)
            return skipGroup();
    }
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
        return listTableWord(k, t);
    case Destination::Info:
        switch (k) {
        case RtfKeyword::title:
            top().infoField = InfoField::Title;
            break;
        case RtfKeyword::subject:
            top().infoField = InfoField::Subject;
            break;
        case RtfKeyword::author:
            top().infoField = InfoField::Author;
            break;
        case RtfKeyword::keywords:
            top().infoField = InfoField::Keywords;
            break;
        case RtfKeyword::doccomm:
            top().infoField = InfoField::Comment;
            break;
        default:
            return isDestination(k) ? skipGroup() : true;
        }
        top().destination = Destination::InfoText;
        return true;
    case Destination::InfoText:
        if (k == RtfKeyword::u && t.hasParameter) {
            deliverChar(char32_t(t.parameter < 0 ? t.parameter + 65536 : t.parameter));
            unicodeSkipLeft_ = top().unicodeSkip;
        } else if (k == RtfKeyword::uc) {
            top().unicodeSkip = std::clamp(t.hasParameter ? t.parameter : 1, 0, 16);
        } else if (isDestination(k)) {
            return skipGroup();
        }
        return true;
    case Destination::Numbering:
    case Destination::NumberingText:
        return numberingWord(k, t);
    case Destination::Skip:
        return skipGroup();
    case Destination::Body:
    case Destination::ListLabel:
        break;
    }
    if (isDestination(k))
        return startDestination(k);
    return bodyWord(k, t);
}

void RtfParser::controlSymbol(const RtfToken& t)
{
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
        return;  // \| \: and unknown symbols stand for nothing we show
    }
    if (unicodeSkipLeft_ > 0) {
        --unicodeSkipLeft_;
        return;
    }
    deliverChar(ch);
}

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

bool RtfParser::fontTableWord(RtfKeyword k, const RtfToken& t)
{
    using F = RtfFontTable::Family;
    switch (k) {
    case RtfKeyword::f:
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
        if (t.bytes == QByteArrayView("fprq"))
            fonts_.setFixedPitch(t.parameter == 1);
        else if (isDestination(k))
            return skipGroup();
        break;
    }
    return true;
}

void RtfParser::colorTableWord(RtfKeyword k, const RtfToken& t)
{
    switch (k) {
    case RtfKeyword::red:
        colors_.setRed(t.parameter);
        break;
    case RtfKeyword::green:
        colors_.setGreen(t.parameter);
        break;
    case RtfKeyword::blue:
        colors_.setBlue(t.parameter);
        break;
    default:
        break;
    }
}

bool RtfParser::pictureWord(RtfKeyword k, const RtfToken& t)
{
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
    case RtfKeyword::emfblip:
    case RtfKeyword::wmetafile:
    case RtfKeyword::macpict:
    case RtfKeyword::pmmetafile:
        p.setFormat(F::Other);
        p.setMetafile(true);
        break;
    case RtfKeyword::picw:
        p.setWidth(length(t, 0));
        break;
    case RtfKeyword::pich:
        p.setHeight(length(t, 0));
        break;
    case RtfKeyword::picwgoal:
        p.setGoalWidth(length(t, 0));
        break;
    case RtfKeyword::pichgoal:
        p.setGoalHeight(length(t, 0));
        break;
    case RtfKeyword::picscalex:
        p.setScaleX(t.parameter);
        break;
    case RtfKeyword::picscaley:
        p.setScaleY(t.parameter);
        break;
    default:
        if (isDestination(k))
            return skipGroup();
        break;
    }
    return true;
}

bool RtfParser::listTableWord(RtfKeyword k, const RtfToken& t)
{
    const bool overrides = top().destination == Destination::ListOverrideTable;
    switch (k) {
    case RtfKeyword::list:
        if (!overrides) {
            currentListLevels_.clear();
            currentListId_ = 0;
            top().owner = true;
        }
        break;
    case RtfKeyword::listlevel:
        if (!overrides && currentListLevels_.size() < 9)
            currentListLevels_.push_back(0);
        break;
    case RtfKeyword::levelnfc:
    case RtfKeyword::levelnfcn:
        if (!overrides && !currentListLevels_.empty())
            currentListLevels_.back() = t.parameter;
        break;
    case RtfKeyword::listid:
        (overrides ? currentOverrideList_ : currentListId_) = t.parameter;
        break;
    case RtfKeyword::ls:
        if (overrides)
            currentOverride_ = t.parameter;
        break;
    default:
        if (overrides && t.bytes == QByteArrayView("listoverride")) {
            currentOverride_ = 0;
            currentOverrideList_ = 0;
            top().owner = true;
        } else if (isDestination(k)) {
            return skipGroup();
        }
        break;
    }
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
    case RtfKeyword::pntxtb:
    case RtfKeyword::pntxta:
        g.destination = Destination::NumberingText;
        g.numberingAfter = k == RtfKeyword::pntxta;
        break;
    case RtfKeyword::u:
        if (t.hasParameter) {
            deliverChar(char32_t(t.parameter < 0 ? t.parameter + 65536 : t.parameter));
            unicodeSkipLeft_ = g.unicodeSkip;
        }
        break;
    default:
        if (t.bytes == QByteArrayView("pnf"))
            g.chars.font = std::max(t.parameter, 0);
        else if (isDestination(k))
            return skipGroup();
        break;
    }
    return true;
}

bool RtfParser::bodyWord(RtfKeyword k, const RtfToken& t)
{
    Group& g = top();
    RtfCharacterProperties& c = g.chars;
    RtfParagraphProperties& p = g.para;
    using Caps = RtfCharacterProperties::Capitals;
    using Pos = RtfCharacterProperties::Position;
    switch (k) {
    // Document.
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
        defaultTab_ = std::clamp(t.parameter, 1, kMaxLength);
        break;
    case RtfKeyword::widowctrl:  // the document's paragraphs have widow control unless they say otherwise
        documentWidowControl_ = true;
        p.widowControl = true;
        break;
    case RtfKeyword::paperw:
        page_.paperWidth = length(t, 1);
        break;
    case RtfKeyword::paperh:
        page_.paperHeight = length(t, 1);
        break;
    case RtfKeyword::margl:
        page_.marginLeft = length(t, 0);
        break;
    case RtfKeyword::margr:
        page_.marginRight = length(t, 0);
        break;
    case RtfKeyword::margt:
        page_.marginTop = length(t, 0);
        break;
    case RtfKeyword::margb:
        page_.marginBottom = length(t, 0);
        break;
    case RtfKeyword::landscape:
        page_.landscape = true;
        break;
    case RtfKeyword::pgwsxn:
    case RtfKeyword::pghsxn:
    case RtfKeyword::marglsxn:
    case RtfKeyword::margrsxn:
    case RtfKeyword::margtsxn:
    case RtfKeyword::margbsxn:
    case RtfKeyword::lndscpsxn:
        if (firstSectionDone_)
            break;  // the page of later sections is not the one the document is laid out on
        switch (k) {
        case RtfKeyword::pgwsxn:
            page_.paperWidth = length(t, 1);
            break;
        case RtfKeyword::pghsxn:
            page_.paperHeight = length(t, 1);
            break;
        case RtfKeyword::marglsxn:
            page_.marginLeft = length(t, 0);
            break;
        case RtfKeyword::margrsxn:
            page_.marginRight = length(t, 0);
            break;
        case RtfKeyword::margtsxn:
            page_.marginTop = length(t, 0);
            break;
        case RtfKeyword::margbsxn:
            page_.marginBottom = length(t, 0);
            break;
        default:
            page_.landscape = true;
            break;
        }
        break;
    case RtfKeyword::sect:
        if (!builder_->paragraphEmpty())
            endParagraph();
        firstSectionDone_ = true;
        pageBreakPending_ = true;  // a new section starts a page unless it says otherwise
        break;
    case RtfKeyword::sbknone:
    case RtfKeyword::sbkcol:
        if (firstSectionDone_)
            pageBreakPending_ = false;
        break;
    case RtfKeyword::sbkpage:
    case RtfKeyword::sbkeven:
    case RtfKeyword::sbkodd:
        if (firstSectionDone_)
            pageBreakPending_ = true;
        break;

    // Characters.
    case RtfKeyword::plain:
        c = RtfCharacterProperties();
        break;
    case RtfKeyword::b:
        c.bold = toggle(t);
        break;
    case RtfKeyword::i:
        c.italic = toggle(t);
        break;
    case RtfKeyword::ul:
    case RtfKeyword::ulw:
    case RtfKeyword::uld:
    case RtfKeyword::uldb:
    case RtfKeyword::uldash:
    case RtfKeyword::uldashd:
    case RtfKeyword::uldashdd:
    case RtfKeyword::ulth:
    case RtfKeyword::ulwave:
    case RtfKeyword::ulhwave:
    case RtfKeyword::ululdbwave:
    case RtfKeyword::ulthd:
    case RtfKeyword::ulthdash:
    case RtfKeyword::ulldash:
    case RtfKeyword::ulthldash:
    case RtfKeyword::ulthdashd:
    case RtfKeyword::ulthdashdd:
        c.underline = toggle(t);
        break;
    case RtfKeyword::ulnone:
        c.underline = false;
        break;
    case RtfKeyword::strike:
    case RtfKeyword::striked:
        c.strikeout = toggle(t);
        break;
    case RtfKeyword::fs:
        c.halfPoints = t.hasParameter && t.parameter > 0 ? std::clamp(t.parameter, 2, 3276) : 24;
        break;
    case RtfKeyword::f:
        if (t.hasParameter && t.parameter >= 0)
            c.font = t.parameter;
        break;
    case RtfKeyword::cf:
        c.color = std::max(t.parameter, 0);
        break;
    case RtfKeyword::highlight:
        c.highlight = std::max(t.parameter, 0);
        break;
    case RtfKeyword::cb:
    case RtfKeyword::chcbpat:
        c.background = std::max(t.parameter, 0);
        break;
    case RtfKeyword::super:
        c.position = Pos::Super;
        break;
    case RtfKeyword::sub:
        c.position = Pos::Sub;
        break;
    case RtfKeyword::nosupersub:
        c.position = Pos::Normal;
        break;
    case RtfKeyword::caps:
        c.capitals = toggle(t) ? Caps::All : Caps::None;
        break;
    case RtfKeyword::scaps:
        c.capitals = toggle(t) ? Caps::Small : Caps::None;
        break;
    case RtfKeyword::v:
        c.hidden = toggle(t);
        break;

    // Paragraphs.
    case RtfKeyword::pard:
        p = RtfParagraphProperties();
        p.widowControl = documentWidowControl_;
        break;
    case RtfKeyword::par:
        endParagraph();
        break;
    case RtfKeyword::line:
        deliverChar(QChar::LineSeparator);
        break;
    case RtfKeyword::page:
        pageBreak();
        break;
    case RtfKeyword::column:
        endParagraph();
        break;
    case RtfKeyword::ql:
        p.alignment = Qt::AlignLeft;
        break;
    case RtfKeyword::qc:
        p.alignment = Qt::AlignHCenter;
        break;
    case RtfKeyword::qr:
        p.alignment = Qt::AlignRight;
        break;
    case RtfKeyword::qj:
    case RtfKeyword::qd:
        p.alignment = Qt::AlignJustify;
        break;
    case RtfKeyword::li:
    case RtfKeyword::lin:
        p.leftIndent = length(t);
        break;
    case RtfKeyword::ri:
    case RtfKeyword::rin:
        p.rightIndent = length(t);
        break;
    case RtfKeyword::fi:
        p.firstIndent = length(t);
        break;
    case RtfKeyword::sb:
        p.spaceBefore = length(t, 0);
        break;
    case RtfKeyword::sa:
        p.spaceAfter = length(t, 0);
        break;
    case RtfKeyword::sl:
        p.lineSpacing = length(t);
        break;
    case RtfKeyword::slmult:
        p.lineMultiple = toggle(t);
        break;
    case RtfKeyword::keep:
        p.keepTogether = toggle(t);
        break;
    case RtfKeyword::keepn:
        p.keepWithNext = toggle(t);
        break;
    case RtfKeyword::pagebb:
        p.pageBreakBefore = toggle(t);
        break;
    case RtfKeyword::widctlpar:
        p.widowControl = true;
        break;
    case RtfKeyword::nowidctlpar:
        p.widowControl = false;
        break;
    case RtfKeyword::intbl:
        p.inTable = true;
        break;
    case RtfKeyword::itap:
        p.inTable = t.parameter > 0;
        break;
    case RtfKeyword::tx:
        p.addTab(length(t, 0));
        break;
    case RtfKeyword::tqr:
        p.nextTabType = QTextOption::RightTab;
        break;
    case RtfKeyword::tqc:
        p.nextTabType = QTextOption::CenterTab;
        break;
    case RtfKeyword::tqdec:
        p.nextTabType = QTextOption::DelimiterTab;
        break;
    case RtfKeyword::ls:
        p.listOverride = std::max(t.parameter, 0);
        break;
    case RtfKeyword::ilvl:
        p.listLevel = std::clamp(t.parameter, 0, 8);
        break;

    // Tables.
    case RtfKeyword::trowd:
        row_ = RtfRowLayout();
        cellAlignment_ = Qt::AlignTop;
        borderSide_ = false;
        gapPadding_ = rowPadding_ = cellPadding_ = {-1, -1, -1, -1};
        break;
    case RtfKeyword::cellx:
        if (row_.cellRightEdges.size() < kMaxCellEdges) {
            row_.cellRightEdges.append(length(t));
            row_.cellAlignments.append(cellAlignment_);
        }
        cellAlignment_ = Qt::AlignTop;
        break;
    case RtfKeyword::clvertalt:
        cellAlignment_ = Qt::AlignTop;
        break;
    case RtfKeyword::clvertalc:
        cellAlignment_ = Qt::AlignVCenter;
        break;
    case RtfKeyword::clvertalb:
        cellAlignment_ = Qt::AlignBottom;
        break;
    case RtfKeyword::trgaph:
        gapPadding_[0] = gapPadding_[2] = length(t, 0);
        break;
    case RtfKeyword::trpaddl:
    case RtfKeyword::trpaddt:
    case RtfKeyword::trpaddr:
    case RtfKeyword::trpaddb:
        rowPadding_[k == RtfKeyword::trpaddl ? 0 : k == RtfKeyword::trpaddt ? 1 : k == RtfKeyword::trpaddr ? 2 : 3] =
            length(t, 0);
        break;
    // Word writes a cell's left padding as \clpadt and its top padding as \clpadl.
    case RtfKeyword::clpadt:
        cellPadding_[0] = length(t, 0);
        break;
    case RtfKeyword::clpadl:
        cellPadding_[1] = length(t, 0);
        break;
    case RtfKeyword::clpadr:
        cellPadding_[2] = length(t, 0);
        break;
    case RtfKeyword::clpadb:
        cellPadding_[3] = length(t, 0);
        break;
    case RtfKeyword::trleft:
        row_.left = length(t);
        break;
    case RtfKeyword::trqc:
        row_.alignment = Qt::AlignHCenter;
        break;
    case RtfKeyword::trqr:
        row_.alignment = Qt::AlignRight;
        break;
    case RtfKeyword::trql:
        row_.alignment = Qt::AlignLeft;
        break;
    case RtfKeyword::clbrdrt:
    case RtfKeyword::clbrdrb:
    case RtfKeyword::clbrdrl:
    case RtfKeyword::clbrdrr:
    case RtfKeyword::trbrdrt:
    case RtfKeyword::trbrdrb:
    case RtfKeyword::trbrdrl:
    case RtfKeyword::trbrdrr:
    case RtfKeyword::trbrdrh:
    case RtfKeyword::trbrdrv:
        borderSide_ = true;
        break;
    case RtfKeyword::brdrnone:
        borderSide_ = false;
        break;
    case RtfKeyword::brdrw:
        if (t.parameter <= 0)
            borderSide_ = false;
        break;
    case RtfKeyword::cell:
        addListLabel();
        builder_->endCell(p.format(defaultTab_), currentFormat());
        labelSeen_ = false;
        break;
    case RtfKeyword::nestcell:
    case RtfKeyword::nestrow:
        if (p.inTable) {
            addListLabel();
            builder_->endParagraph(p.format(defaultTab_), currentFormat(), true);
            labelSeen_ = false;
        } else {
            endParagraph();
        }
        break;
    case RtfKeyword::row:
        if (!builder_->paragraphEmpty()) {  // text before the row mark ends the row's last cell
            addListLabel();
            builder_->endCell(p.format(defaultTab_), currentFormat());
            labelSeen_ = false;
        }
        builder_->endRow(rowLayout());
        break;

    // Characters by name.
    case RtfKeyword::u:
        if (t.hasParameter) {
            const int32_t value = t.parameter < 0 ? t.parameter + 65536 : t.parameter;
            deliverChar(value < 0 || value > 0x10FFFF ? char32_t(0xFFFD) : char32_t(value));
            unicodeSkipLeft_ = g.unicodeSkip;
        }
        break;
    case RtfKeyword::uc:
        g.unicodeSkip = std::clamp(t.hasParameter ? t.parameter : 1, 0, 16);
        break;
    default:
        if (const char32_t ch = namedCharacter(k)) {
            deliverChar(ch);
        } else if (borderSide_ && t.bytes.startsWith("brdr")) {
            // A border style after a border side: that side is drawn, unless the style is none.
            const bool none = t.bytes == QByteArrayView("brdrtbl") || t.bytes == QByteArrayView("brdrnil");
            if (!none && t.bytes != QByteArrayView("brdrcf") && t.bytes != QByteArrayView("brdrsp"))
                row_.borders = true;
            borderSide_ = false;
        }
        break;
    }
    return true;
}

RtfRowLayout RtfParser::rowLayout() const
{
    RtfRowLayout row = row_;
    int32_t* sides[] = {&row.paddingLeft, &row.paddingTop, &row.paddingRight, &row.paddingBottom};
    for (size_t side = 0; side < 4; ++side) {
        for (const auto* given : {&cellPadding_, &rowPadding_, &gapPadding_}) {
            if ((*given)[side] >= 0) {
                *sides[side] = (*given)[side];
                break;
            }
        }
    }
    return row;
}

void RtfParser::endPicture()
{
    if (!picture_)
        return;
    RtfPicture picture = std::move(*picture_);
    picture_.reset();
    const Destination where = top().destination;
    if ((where != Destination::Body && where != Destination::ListLabel) || !takesText())
        return;
    QImage image = picture.image();
    const qint64 pixels = qint64(image.width()) * image.height();
    if (picturePixels_ + pixels > kMaxPicturePixels) {  // beyond the budget: its place stays empty
        image = QImage(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    } else {
        picturePixels_ += pixels;
    }
    flushText();
    builder_->addImage(image, picture.displaySize(image), currentFormat());
}

// ---------------------------------------------------------------------------------------------
// Text

bool RtfParser::takesText() const
{
    return !groups_.back().chars.hidden;
}

int RtfParser::codePage()
{
    const RtfFontTable::Font* font = fonts_.find(top().chars.fontNumber(defaultFont_));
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
        appendBytes(bytes, true);
        if (g.destination == Destination::ListLabel)
            labelSeen_ = true;
        break;
    case Destination::FontTable:
        fonts_.addNameBytes(bytes, decoder_, documentCodePage_);
        break;
    case Destination::ColorTable:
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
    Group& g = top();
    switch (g.destination) {
    case Destination::Body:
    case Destination::ListLabel:
        if (!takesText())
            return;
        appendBytes(QByteArrayView(&ch, 1), false);
        if (g.destination == Destination::ListLabel)
            labelSeen_ = true;
        break;
    case Destination::FontTable:
        fonts_.addNameBytes(QByteArrayView(&ch, 1), decoder_, documentCodePage_);
        break;
    case Destination::InfoText:
    case Destination::NumberingText:
        if (g.collected.size() < kMaxInfoText)
            g.collected += decoder_.decode(codePage(), QByteArrayView(&ch, 1));
        break;
    default:
        break;
    }
}

void RtfParser::binary(QByteArrayView data)
{
    ignorable_ = false;
    if (unicodeSkipLeft_ > 0) {
        --unicodeSkipLeft_;
        return;
    }
    if (top().destination == Destination::Picture && picture_)
        picture_->addBinary(data);
}

void RtfParser::deliverChar(char32_t ch)
{
    Group& g = top();
    switch (g.destination) {
    case Destination::Body:
    case Destination::ListLabel:
        if (!takesText())
            return;
        appendChar(ch);
        if (g.destination == Destination::ListLabel)
            labelSeen_ = true;
        break;
    case Destination::InfoText:
    case Destination::NumberingText:
        if (g.collected.size() < kMaxInfoText && ch >= 0x20 && ch <= 0xFFFF && !QChar::isSurrogate(ch))
            g.collected += QChar(char16_t(ch));
        break;
    default:
        break;
    }
}

void RtfParser::appendBytes(QByteArrayView bytes, bool raw)
{
    const int page = codePage();
    if (!pendingBytes_.isEmpty() && page != pendingCodePage_)
        decodePendingBytes();
    pendingCodePage_ = page;
    if (raw && rawTextIsUtf8_ && std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; })) {
        decodePendingBytes();
        appendString(QString::fromUtf8(bytes));
        return;
    }
    pendingBytes_.append(bytes);
}

void RtfParser::decodePendingBytes()
{
    if (pendingBytes_.isEmpty())
        return;
    appendString(decoder_.decode(pendingCodePage_, pendingBytes_));
    pendingBytes_.clear();
}

void RtfParser::appendString(QStringView text)
{
    if (text.isEmpty())
        return;
    if (pendingHighSurrogate_) {
        pendingText_ += text.front().isLowSurrogate() ? QChar(pendingHighSurrogate_) : QChar(QChar::ReplacementCharacter);
        pendingHighSurrogate_ = 0;
    }
    // Control characters other than the tab carry no text.
    const auto control = [](QChar c) { return c.unicode() < 0x20 && c != u'\t'; };
    if (std::none_of(text.begin(), text.end(), control)) {
        pendingText_ += text;
        return;
    }
    for (QChar c : text)
        if (!control(c))
            pendingText_ += c;
}

void RtfParser::appendChar(char32_t ch)
{
    decodePendingBytes();
    if (codePage() == CodePageDecoder::kSymbol && ch >= 0xF020 && ch <= 0xF0FF)
        ch = CodePageDecoder::symbolChar(uint8_t(ch - 0xF000));  // a symbol font's private characters
    if (QChar::isHighSurrogate(ch)) {
        if (pendingHighSurrogate_)
            pendingText_ += QChar(QChar::ReplacementCharacter);
        pendingHighSurrogate_ = char16_t(ch);
        return;
    }
    if (QChar::isLowSurrogate(ch)) {
        if (pendingHighSurrogate_) {
            pendingText_ += QChar(pendingHighSurrogate_);
            pendingText_ += QChar(char16_t(ch));
            pendingHighSurrogate_ = 0;
        } else {
            pendingText_ += QChar(QChar::ReplacementCharacter);
        }
        return;
    }
    if (pendingHighSurrogate_) {
        pendingText_ += QChar(QChar::ReplacementCharacter);
        pendingHighSurrogate_ = 0;
    }
    if (ch > 0xFFFF) {
        pendingText_ += QChar(QChar::highSurrogate(ch));
        pendingText_ += QChar(QChar::lowSurrogate(ch));
    } else if (ch >= 0x20 || ch == u'\t') {
        pendingText_ += QChar(char16_t(ch));
    }
}

void RtfParser::flushText()
{
    decodePendingBytes();
    if (pendingHighSurrogate_) {
        pendingText_ += QChar(QChar::ReplacementCharacter);
        pendingHighSurrogate_ = 0;
    }
    if (pendingText_.isEmpty())
        return;
    builder_->addText(pendingText_, currentFormat());
    pendingText_.clear();
}

QTextCharFormat RtfParser::currentFormat()
{
    const RtfCharacterProperties& properties = top().chars;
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
    flushText();
    addListLabel();
    const RtfParagraphProperties& p = top().para;
    QTextBlockFormat format = p.format(defaultTab_);
    if (!p.inTable) {
        if (builder_->rowOpen())
            builder_->endRow(rowLayout());
        if (pageBreakPending_) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            pageBreakPending_ = false;
        }
    }
    builder_->endParagraph(format, currentFormat(), p.inTable);
    labelSeen_ = false;
}

void RtfParser::pageBreak()
{
    flushText();
    if (top().para.inTable)
        return;  // a table row is not cut
    if (!builder_->paragraphEmpty())
        endParagraph();
    pageBreakPending_ = true;
}

void RtfParser::addListLabel()
{
    flushText();
    if (labelSeen_ || builder_->paragraphEmpty())
        return;
    const QString label = listLabel(top().para);
    if (!label.isEmpty())
        builder_->prependText(label + u'\t', currentFormat());
}

QString RtfParser::listLabel(const RtfParagraphProperties& p)
{
    using N = RtfParagraphProperties::Numbering;
    N numbering = p.numbering;
    int key = -1;
    int level = 0;
    int start = p.numberingStart;
    if (numbering == N::None && p.listOverride > 0) {
        key = p.listOverride;
        level = p.listLevel;
        numbering = N::Bullet;  // a list the table does not describe shows bullets
        const auto list = overrideLists_.find(p.listOverride);
        if (list != overrideLists_.end()) {
            const auto formats = listFormats_.find(list->second);
            if (formats != listFormats_.end() && size_t(level) < formats->second.size())
                numbering = levelNumbering(formats->second[size_t(level)]);
        }
        start = 1;
    }
    if (numbering == N::None)
        return QString();
    if (numbering == N::Bullet)
        return p.numberingBefore.isEmpty() ? QStringLiteral("\u2022") : p.numberingBefore;
    // A number counts on from the last paragraph of its list and level; deeper levels restart.
    auto counter = listCounters_.try_emplace({key, level}, start - 1).first;
    const int number = ++counter->second;
    for (auto deeper = listCounters_.upper_bound({key, level}); deeper != listCounters_.end() && deeper->first.first == key;)
        deeper = listCounters_.erase(deeper);
    QString label = p.numberingBefore + formattedNumber(number, numbering) + p.numberingAfter;
    if (key >= 0)
        label += u'.';
    return label;
}

void RtfParser::finishDocument()
{
    flushText();
    addListLabel();
    const RtfParagraphProperties& p = top().para;
    QTextBlockFormat format = p.format(defaultTab_);
    if (pageBreakPending_ && !p.inTable)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    builder_->finish(format, currentFormat(), p.inTable, rowLayout());
    QTextOption option = document_->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(defaultTab_);
    document_->setDefaultTextOption(option);
    if (!info_.title.isEmpty())
        document_->setMetaInformation(QTextDocument::DocumentTitle, info_.title);
}

} // namespace quireline
