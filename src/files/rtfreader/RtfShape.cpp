/*
 * Gathers a drawn shape's position words and {\sp} properties as they are parsed, then answers
 * layout questions from them. apply stores control words in fields, while addPropertyName and
 * addPropertyValue build up text until endProperty stores the pair in properties_, which number
 * reads back with a fallback. A shape inside a group copies the group's box, unit range and
 * behind-text flag when it is constructed, so the group must be fully read before its children are
 * made. size, textBox and placement are computed from these fields and properties each time they
 * are called, all in twips.
 */
#include "files/rtfreader/RtfShape.h"

#include <algorithm>
#include <cmath>

namespace quireline {

namespace {

// Pieces are appended until the collected text reaches this many characters, and each piece is cut
// to this length first; later pieces are then dropped.
constexpr qsizetype kMaxPropertyText = 256;  // longer values (vertex lists ...) are not read
// Once this many properties are held, none is stored, not even a new value for a name already
// present.
constexpr size_t kMaxProperties = 256;
// Converts property values given in EMU: e.g. 9525 EMU / 635 = 15 twips.
constexpr double kEmuPerTwip = 635;          // 12700 per point
constexpr double kMinSide = 1;
constexpr int kNoWrap = 3;  // \shpwr3: the text runs under or over the shape

// Red is in the low byte, then green, then blue: e.g. 0x0000FF gives pure red. A value outside 24
// bits gives an invalid colour, which a text box reads as black for a border or as no fill.
QColor fromBgr(qint64 value)
{
    if (value < 0 || value > 0xFFFFFF)
        return QColor();  // a system or scheme colour: not one we can name
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// A missing number counts as 0, and values are forced into 0..255, so \dplinecor300 gives 255.
int colorPart(const RtfToken& t)
{
    return std::clamp(t.hasParameter ? t.parameter : 0, 0, 255);
}

// Keeps NaN or infinity out of the later clamps and int conversions.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

// Only a Group parent passes its box on; a parent of any other kind, or none, leaves the shape
// standalone. The group's unit range is 0..20000 when it has no groupLeft or groupRight.
RtfShape::RtfShape(Kind kind, const RtfShape* group)
    : kind_(kind)
{
    if (group && group->kind_ == Kind::Group) {
        inGroup_ = true;
        groupLeft_ = group->left_;
        groupRight_ = group->right_;
        groupAcross_ = group->across_;
        groupUnitsLeft_ = double(group->number("groupLeft", 0));
        groupUnitsRight_ = double(group->number("groupRight", 20000));
        // A child inherits the group's \shpfblwtxt, so the group's shapes lie behind the text
        // together; the child's own word can still change it.
        behindText_ = group->behindText_;
    }
}

// Returns false for unknown words so the caller can handle them itself. Old drawing-object words
// (dp...) and shape words (shp...) share a field where they mean the same: e.g. \dpx and \shpleft
// both set left_.
bool RtfShape::apply(const RtfToken& t)
{
    const QByteArrayView w = t.bytes;
    const auto length = [&t] { return t.length(); };
    if (w == "shpleft" || w == "dpx")
        left_ = length();
    else if (w == "shptop" || w == "dpy")
        top_ = length();
    else if (w == "shpright")
        right_ = length();
    else if (w == "shpbottom")
        bottom_ = length();
    else if (w == "dpxsize")
        sizeX_ = std::max(length(), 0);
    else if (w == "dpysize")
        sizeY_ = std::max(length(), 0);
    else if (w == "shpbxpage" || w == "dobxpage")
        across_ = Across::Page;
    else if (w == "shpbxmargin" || w == "dobxmargin")
        across_ = Across::Margin;
    else if (w == "shpbxcolumn" || w == "dobxcolumn")
        across_ = Across::Column;
    else if (w == "shpbypage" || w == "dobypage")
        down_ = Down::Page;
    else if (w == "shpbymargin" || w == "dobymargin")
        down_ = Down::Margin;
    else if (w == "shpbypara" || w == "dobypara")
        down_ = Down::Paragraph;
    else if (w == "shpz")
        order_ = t.hasParameter ? t.parameter : 0;
    else if (w == "shpwr")
        wrap_ = t.hasParameter ? t.parameter : 0;
    else if (w == "shpfblwtxt")
        behindText_ = t.toggle();
    else if (w == "dprect")
        rectangle_ = true;
    else if (w == "dplinehollow")
        lineHollow_ = t.toggle();
    else if (w == "dplinew")
        lineWidth_ = std::clamp(t.hasParameter ? t.parameter : 0, 0, 1440);
    else if (w == "dplinecor")
        lineRgb_[0] = colorPart(t);
    else if (w == "dplinecog")
        lineRgb_[1] = colorPart(t);
    else if (w == "dplinecob")
        lineRgb_[2] = colorPart(t);
    else if (w == "dpfillpat")
        fillPattern_ = t.hasParameter ? t.parameter : 0;
    else if (w == "dpfillbgcr")
        fillBackground_[0] = colorPart(t);
    else if (w == "dpfillbgcg")
        fillBackground_[1] = colorPart(t);
    else if (w == "dpfillbgcb")
        fillBackground_[2] = colorPart(t);
    else if (w == "dpfillfgcr")
        fillForeground_[0] = colorPart(t);
    else if (w == "dpfillfgcg")
        fillForeground_[1] = colorPart(t);
    else if (w == "dpfillfgcb")
        fillForeground_[2] = colorPart(t);
    else if (w == "dptxbxmar")
        textMargin_ = std::clamp(t.hasParameter ? t.parameter : 0, 0, 1440);
    else
        return false;
    return true;
}

void RtfShape::addPropertyName(const QString& text)
{
    if (name_.size() < kMaxPropertyText)
        name_ += text.left(kMaxPropertyText);
}

void RtfShape::addPropertyValue(const QString& text)
{
    if (value_.size() < kMaxPropertyText)
        value_ += text.left(kMaxPropertyText);
}

// Clears both buffers so the next property starts empty. A property with an empty name is dropped,
// and a repeated name replaces the earlier value.
void RtfShape::endProperty()
{
    const QString name = name_.trimmed();
    if (!name.isEmpty() && properties_.size() < kMaxProperties)
        properties_[name] = value_.trimmed();
    name_.clear();
    value_.clear();
}

// toLongLong rejects text that is not a whole number, so a value like 12.5 or an empty one gives
// the fallback.
qint64 RtfShape::number(const char* name, qint64 fallback) const
{
    const auto it = properties_.find(QString::fromLatin1(name));
    if (it == properties_.end())
        return fallback;
    bool ok = false;
    const qint64 value = it->second.toLongLong(&ok);
    return ok ? value : fallback;
}

// True when either \shpfblwtxt (the shape's own or its group's) or a non-zero fBehindDocument says
// so.
bool RtfShape::behindText() const
{
    return behindText_ || number("fBehindDocument", 0) != 0;
}

// A drawing object counts when it is \dprect and either draws its line or has a fill pattern. A
// shape counts only for shapeType 1 or 202, and not when fLine and fFilled are both 0; each
// defaults to on.
bool RtfShape::visibleRectangle() const
{
    if (kind_ == Kind::DrawingObject)
        return rectangle_ && (!lineHollow_ || fillPattern_ != 0);
    const qint64 type = number("shapeType", -1);
    if (type != 1 && type != 202)
        return false;
    return number("fLine", 1) != 0 || number("fFilled", 1) != 0;
}

// The height is \dpysize when given, else bottom minus top. A shape outside a group with no
// positive height grows; otherwise only a Shape with a non-zero fFitShapeToText does, so a grouped
// shape never grows just for lacking a height.
bool RtfShape::growsWithText() const
{
    // A shape without a height of its own takes its text's.
    const double height = sizeY_ >= 0 ? double(sizeY_) : double(bottom_) - double(top_);
    if (!inGroup_ && height <= 0)
        return true;
    return kind_ == Kind::Shape && number("fFitShapeToText", 0) != 0;
}

// Twips per group unit: e.g. a group box from 1000 to 3000 twips over units 0..20000 gives 0.1. An
// empty unit range gives 1.
double RtfShape::scaleToGroup() const
{
    const double units = groupUnitsRight_ - groupUnitsLeft_;
    return units != 0 ? (groupRight_ - groupLeft_) / units : 1;
}

std::pair<double, double> RtfShape::horizontalEdges() const
{
    if (inGroup_) {
        // A shape of a group gives its edges in the group's units (relLeft, relRight).
        const double scale = scaleToGroup();
        // With that 0.1 scale, relLeft 5000 lands at 1000 + (5000 - 0) * 0.1 = 1500 twips. A
        // missing relLeft or relRight falls back to the group's own unit edge, which puts it on
        // the group's left or right.
        const double left = groupLeft_ + (double(number("relLeft", qint64(groupUnitsLeft_))) - groupUnitsLeft_) * scale;
        const double right = groupLeft_ + (double(number("relRight", qint64(groupUnitsRight_))) - groupUnitsLeft_) * scale;
        return {finiteOr(left, 0), finiteOr(right, 0)};
    }
    // An old drawing object with \dpxsize takes left plus that width instead of \shpright.
    return {double(left_), sizeX_ >= 0 ? double(left_) + sizeX_ : double(right_)};
}

// Width is right minus left; height is the grouped relTop..relBottom span scaled by the group's
// factor, or the shape's own height. Each side is clamped between kMinSide and the paper's side,
// so a reversed or empty box comes out 1 twip.
QSizeF RtfShape::size(const RtfPageGeometry& page) const
{
    const auto [left, right] = horizontalEdges();
    double height = sizeY_ >= 0 ? double(sizeY_) : double(bottom_) - double(top_);
    if (inGroup_) {
        const double units = double(number("relBottom", 0)) - double(number("relTop", 0));
        // The absolute scale keeps a group with reversed units from giving a negative height.
        height = units * std::abs(scaleToGroup());
    }
    const double width = std::clamp(right - left, kMinSide, double(std::max(page.paperWidthOr(), 1)));
    height = std::clamp(finiteOr(height, kMinSide), kMinSide, double(std::max(page.paperHeightOr(), 1)));
    return QSizeF(width, height);
}

RtfTextBox RtfShape::textBox(const RtfPageGeometry& page) const
{
    RtfTextBox box;
    // The column is the paper width less both margins, at least 1 twip; the box is never wider
    // than it.
    const double columnWidth = std::max<double>(double(page.paperWidthOr()) - page.marginLeftOr() - page.marginRightOr(), 1);
    const QSizeF shapeSize = size(page);
    box.width = int32_t(std::min(shapeSize.width(), columnWidth));

    // Where the box starts across the column: pages and margins are measured from the paper's
    // left edge or the left margin.
    const Across across = inGroup_ ? groupAcross_ : across_;
    // An x measured across the page starts at the paper's edge, so taking off the left margin puts
    // it in column terms; Margin and Column x are used as they are.
    double x = horizontalEdges().first;
    if (across == Across::Page)
        x -= page.marginLeftOr();
    // room is the largest distance from the column's left edge at which the box still fits.
    const double room = std::max(columnWidth - box.width, 0.0);
    box.left = int32_t(std::clamp(finiteOr(x, 0), 0.0, room));
    // Column 9000 and width 3000 give room 6000: x 6500 or 5999 makes the box right-aligned at
    // left 6000, as posh 3 does, while x 0 stays left-aligned because x must be positive. posh 2
    // centres it at room / 2.
    if (number("posh", 0) == 3 || (x >= room - 1 && x > 0)) {
        box.alignment = Qt::AlignRight;  // against the right side
        box.left = int32_t(room);
    } else if (number("posh", 0) == 2) {
        box.alignment = Qt::AlignHCenter;
        box.left = int32_t(room / 2);
    }

    // Old drawing objects take border and fill from their \dp words: fill pattern 1 uses the
    // background colour, any higher pattern the foreground colour, and 0 leaves no fill.
    if (kind_ == Kind::DrawingObject) {
        if (!lineHollow_) {
            box.borderWidth = lineWidth_;
            box.borderColor = QColor(lineRgb_[0], lineRgb_[1], lineRgb_[2]);
        }
        if (fillPattern_ == 1)
            box.fill = QColor(fillBackground_[0], fillBackground_[1], fillBackground_[2]);
        else if (fillPattern_ > 1)
            box.fill = QColor(fillForeground_[0], fillForeground_[1], fillForeground_[2]);
        // textMargin_ is -1 when \dptxbxmar was not given, which means no padding.
        const int32_t margin = textMargin_ >= 0 ? textMargin_ : 0;
        box.paddingLeft = box.paddingRight = box.paddingTop = box.paddingBottom = margin;
    } else {
        // lineWidth is in EMU: the default 9525 becomes 15 twips, and a drawn line is at least 1
        // twip wide. lineColor defaults to 0, which fromBgr reads as black.
        if (number("fLine", 1) != 0) {
            const qint64 emu = std::clamp<qint64>(number("lineWidth", 9525), 0, 1440 * qint64(kEmuPerTwip));
            box.borderWidth = std::max<int32_t>(int32_t(std::lround(double(emu) / kEmuPerTwip)), 1);
            box.borderColor = fromBgr(number("lineColor", 0));
        }
        if (number("fFilled", 1) != 0) {
            const QColor fill = fromBgr(number("fillColor", 0xFFFFFF));
            if (fill.isValid() && fill != QColor(Qt::white))
                box.fill = fill;  // white on white paper shows nothing
        }
        // Insets are clamped to 0..1440*635 EMU and then truncated to twips; the defaults 91440
        // and 45720 EMU give 144 and 72 twips.
        const auto inset = [this](const char* name, qint64 fallback) {
            return int32_t(std::clamp<qint64>(number(name, fallback), 0, 1440 * qint64(kEmuPerTwip)) / qint64(kEmuPerTwip));
        };
        box.paddingLeft = inset("dxTextLeft", 91440);
        box.paddingRight = inset("dxTextRight", 91440);
        box.paddingTop = inset("dyTextTop", 45720);
        box.paddingBottom = inset("dyTextBottom", 45720);
    }
    // A box that shows its edges is as high as the shape (no higher than a page's inside),
    // unless the text runs under the shape: then the text around it would stand where the box
    // reaches, and the box takes the height of its text. An invisible box takes that height too.
    if ((box.borderWidth > 0 || box.fill.isValid()) && wrap_ != kNoWrap) {
        const double inside = std::max(page.paperHeightOr() - page.marginTopOr() - page.marginBottomOr(), 1);
        box.height = int32_t(std::min(shapeSize.height(), inside));
    }
    return box;
}

// Grouped shapes and groups themselves are never placed. posrelv and posrelh override the \shpby
// and \shpbx words: 0 is the margin, 1 the page, and 2 or 3 the paragraph or column.
std::optional<TextPageFurniture::BoxPlacement> RtfShape::placement() const
{
    if (inGroup_ || kind_ == Kind::Group)
        return std::nullopt;
    using Reference = TextPageFurniture::BoxPlacement::Reference;
    // The named properties, when given, say more than the words.
    Down down = down_;
    switch (number("posrelv", -1)) {
    case 0: down = Down::Margin; break;
    case 1: down = Down::Page; break;
    case 2:
    case 3: down = Down::Paragraph; break;
    default: break;
    }
    Across across = across_;
    switch (number("posrelh", -1)) {
    case 0: across = Across::Margin; break;
    case 1: across = Across::Page; break;
    case 2:
    case 3: across = Across::Column; break;
    default: break;
    }
    // Only a paragraph-anchored shape that does not have \shpwr3 and is not behind text stays in
    // the text; any other shape is placed out of the text's flow.
    if (down == Down::Paragraph && wrap_ != kNoWrap && !behindText())
        return std::nullopt;  // the text keeps clear of it: it stays in the text
    TextPageFurniture::BoxPlacement placed;
    placed.across = across == Across::Page ? Reference::Page : across == Across::Margin ? Reference::Margin : Reference::Anchor;
    placed.down = down == Down::Page ? Reference::Page : down == Down::Margin ? Reference::Margin : Reference::Anchor;
    // x and y are the \shpleft and \shptop (or \dpx and \dpy) values as read; the references say
    // what they are measured from.
    placed.x = left_;
    placed.y = top_;
    switch (number("posh", 0)) {
    case 1: case 4: placed.horizontal = Qt::AlignLeft; break;
    case 2: placed.horizontal = Qt::AlignHCenter; break;
    case 3: case 5: placed.horizontal = Qt::AlignRight; break;
    default: break;
    }
    // A shape placed down from its paragraph takes no vertical alignment and keeps its y offset.
    if (down != Down::Paragraph) {
        switch (number("posv", 0)) {
        case 1: case 4: placed.vertical = Qt::AlignTop; break;
        case 2: placed.vertical = Qt::AlignVCenter; break;
        case 3: case 5: placed.vertical = Qt::AlignBottom; break;
        default: break;
        }
    }
    placed.behindText = behindText();
    placed.order = order_;
    return placed;
}

} // namespace quireline
