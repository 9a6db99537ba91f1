/*
 * Assembles an RTF document from text runs, paragraphs and bullets written into a temporary body
 * file. When the document is read or saved, a header, the font table and the colour table are put
 * before the body. BeginDocument or Clear must open the body first: the constructor opens none,
 * and every addition is ignored while bodyOpen_ is false. written_ tells NewParagraph whether to
 * close a paragraph first, and the last left indent places later bullets.
 */
#include "files/rtfwriter/RtfWriter.h"

#include "files/FileErrors.h"
#include "files/SafeFileWriter.h"

#include <quireline/AutomationError.h>

#include <QDir>
#include <QTemporaryFile>
#include <algorithm>

namespace quireline {

namespace {
const QString kBlack = QStringLiteral("black");

std::shared_ptr<SystemFontList> installedSystemFonts()
{
    auto fonts = std::make_shared<SystemFontList>();
    fonts->GetSystemFonts();
    return fonts;
}

QByteArray number(int64_t value)
{
    return QByteArray::number(qlonglong(value));
}

// Indents in units of 180 twips, as twips, limited to what a document can hold.
int64_t indentTwips(int32_t units, int32_t extra = 0)
{
    // Example: 2 units and an extra 720 give 2 * 180 + 720 = 1080 twips; the 64-bit sum cannot
    // overflow before the limit.
    return std::min<int64_t>(int64_t(units) * 180 + extra, INT32_MAX);
}
} // namespace

RtfWriter::RtfWriter()
    : RtfWriter(installedSystemFonts())
{
}

// A null font list is replaced by an empty one, so the tables always get a list.
RtfWriter::RtfWriter(std::shared_ptr<SystemFontList> systemFonts)
    : systemFonts_(systemFonts ? std::move(systemFonts) : std::make_shared<SystemFontList>()),
      installedFonts_(*systemFonts_),
      fonts_(std::make_unique<RtfFontTable>(systemFonts_)),
      colors_(std::make_unique<RtfColorTable>())
{
    if (fonts_->Count() > 0) {
        // Item(1) is the table's own shared entry, so setting 10 points changes the table's first
        // font too.
        currentFont_ = fonts_->Item(1);
        currentFont_->setSize(10);
    }
    // The colour table's constructor has just added black, so this lookup cannot raise.
    currentColor_ = colors_->Item(kBlack);
}

RtfWriter::~RtfWriter() = default;  // the body file goes with it

void RtfWriter::setCurrentAlignment(int16_t alignment)
{
    currentAlignment_ = alignment >= 0 && alignment <= 2 ? alignment : 0;
}

void RtfWriter::BeginDocument()
{
    // Checked first because black may have been removed, and Item by name would raise error 5.
    if (colors_->DoesExist(kBlack))
        currentColor_ = colors_->Item(kBlack);
    // With an empty font table the current font is null, and runs then carry only their colour.
    currentFont_ = fonts_->Count() > 0 ? fonts_->Item(1) : FontEntry();
    openBody(QStringLiteral("winRTFWriter.BeginDocument"));
    // Cleared so that the document's first NewParagraph writes no \par before its \pard.
    written_ = false;
}

void RtfWriter::Clear()
{
    openBody(QStringLiteral("winRTFWriter.Clear"));
}

void RtfWriter::EndDocument()
{
    if (bodyOpen_ && !body_->flush())
        FileErrors::raise(*body_, QStringLiteral("winRTFWriter.EndDocument"));
    bodyOpen_ = false;
}

namespace {
// The body written straight through: a failed write (a full temporary folder) is noticed at
// once, with the system's reason rather than the "Unknown error" of a failed buffer flush.
class BodyFile : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    bool openUnbuffered() { return open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
};
} // namespace

void RtfWriter::openBody(const QString& source)
{
    // Marked closed first, so if the new file cannot be made, additions stay ignored and no old
    // body remains.
    bodyOpen_ = false;
    body_.reset();  // removes the earlier body
    const QString pattern = QDir::tempPath() + QStringLiteral("/~tmpXXXXXX");
    auto file = std::make_unique<BodyFile>(pattern);
    if (!file->openUnbuffered())  // a file that was never made has no name: the pattern names it
        FileErrors::raise(FileProblem{pattern, file->errorString(), 0}, source);
    body_ = std::move(file);
    bodyOpen_ = true;
}

void RtfWriter::write(const QByteArray& rtf, const QString& source)
{
    // A write cut short (the disk filled up half-way) says nothing; writing the rest fails
    // with the system's reason.
    for (qsizetype done = 0; done < rtf.size();) {
        // Example: for 100 bytes, a write of 60 leaves 40 for the next pass; a write of 0 or -1
        // raises.
        const qint64 n = body_->write(rtf.constData() + done, rtf.size() - done);
        if (n <= 0)
            FileErrors::raise(*body_, source);
        done += qsizetype(n);
    }
    written_ = true;
}

// Example: font f1 at 12 points, bold, colour index 2 and the text "Hi" give \cf2\f1\fs24\b Hi\b0.
// The styles switch off in reverse order after the text, so they do not reach the next run.
QByteArray RtfWriter::textRun(const QString& text, RtfText::Breaks breaks, const RtfFont* font,
                                 const RtfColor* color) const
{
    // Without a colour, the automatic one: the run always starts with a control word, so that
    // its text cannot run into the control word written before it.
    QByteArray run = "\\cf" + number(color ? color->RTFIndex() : 0);
    if (font) {
        if (!font->RTFId().isEmpty())  // a font of no table has no id to name
            run += '\\' + font->RTFId().toLatin1();
        run += "\\fs" + number(RtfText::fontSizeCode(font->Size()));
        if (font->Bold())
            run += "\\b";
        if (font->Underline())
            run += "\\ul";
        if (font->Italic())
            run += "\\i";
    }
    run += ' ';  // ends the last control word
    run += RtfText::encode(text, breaks, !font || font->Charset() == 0);
    if (font) {
        if (font->Italic())
            run += "\\i0";
        if (font->Underline())
            run += "\\ulnone";
        if (font->Bold())
            run += "\\b0";
    }
    return run;
}

void RtfWriter::AddText(const QString& Text, std::shared_ptr<const RtfFont> Font,
                           std::shared_ptr<const RtfColor> ForeColor)
{
    if (!bodyOpen_)
        return;
    const RtfFont* font = Font ? Font.get() : currentFont_.get();
    const RtfColor* color = ForeColor ? ForeColor.get() : currentColor_.get();
    write(textRun(Text, RtfText::ParagraphBreaks, font, color), QStringLiteral("winRTFWriter.AddText"));
}

void RtfWriter::AddBullet(const QString& Text, std::shared_ptr<const RtfFont> Font,
                             std::shared_ptr<const RtfColor> ForeColor)
{
    if (!bodyOpen_)
        return;
    // Without a symbol font the bullet is the middle dot of the document's default font.
    FontEntry symbol = fonts_->Add(QStringLiteral("Symbol"), 10);
    if (!symbol && fonts_->Count() > 0)
        symbol = fonts_->Item(1);
    const QByteArray symbolId = symbol ? symbol->RTFId().toLatin1() : QByteArray();
    QByteArray rtf = "{\\pntext";
    if (symbol)
        rtf += '\\' + symbolId;
    rtf += "\\'B7\\tab}{\\*\\pn\\pnlvlblt";
    if (symbol)
        rtf += "\\pn" + symbolId;
    // Example: a last left indent of 2 gives \fi-720\li1080, so the first line, with the bullet,
    // starts at 360 twips and the rest at 1080.
    rtf += "\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li" + number(indentTwips(lastLeftIndent_, 720)) + ' ';
    const RtfFont* font = Font ? Font.get() : currentFont_.get();
    const RtfColor* color = ForeColor ? ForeColor.get() : currentColor_.get();
    rtf += textRun(Text, RtfText::LineBreaks, font, color);
    write(rtf, QStringLiteral("winRTFWriter.AddBullet"));
}

void RtfWriter::AddLineBreak()
{
    if (bodyOpen_)
        write("\\par\r\n", QStringLiteral("winRTFWriter.AddLineBreak"));
}

void RtfWriter::NewParagraph(int16_t Alignment, int32_t LeftIndent, int32_t RightIndent)
{
    lastLeftIndent_ = std::max(LeftIndent, 0);
    lastRightIndent_ = std::max(RightIndent, 0);
    if (!bodyOpen_)
        return;
    // A paragraph already written is closed first; \pard then drops the previous paragraph's
    // indents and alignment.
    QByteArray rtf = written_ ? "\\par\r\n\\pard" : "\\pard";
    if (lastLeftIndent_ != 0)
        rtf += "\\li" + number(indentTwips(lastLeftIndent_));
    if (lastRightIndent_ != 0)
        rtf += "\\ri" + number(indentTwips(lastRightIndent_));
    static constexpr const char* kAlignments[] = {"\\nowidctlpar\\ql", "\\nowidctlpar\\qc", "\\nowidctlpar\\qr"};
    // Outside 0..2 neither the alignment nor \nowidctlpar is written.
    if (Alignment >= 0 && Alignment <= 2)
        rtf += kAlignments[Alignment];
    write(rtf, QStringLiteral("winRTFWriter.NewParagraph"));
}

QByteArray RtfWriter::fontTable() const
{
    if (fonts_->Count() == 0)
        return {};
    QByteArray table = "{\\fonttbl";
    for (const FontEntry& font : *fonts_) {
        const QByteArray id = font->RTFId().toLatin1();
        table += "{\\" + id;
        // The f0 font is written with \fnil and no pitch, whatever its family.
        if (id == "f0") {
            table += "\\fnil";
        } else {
            const QString keyword = font->familyKeyword();
            if (!keyword.isEmpty())
                table += '\\' + keyword.toLatin1();
            table += "\\fprq" + number(font->Pitch());
        }
        table += "\\fcharset" + number(font->Charset()) + ' ';
        // The name is escaped like text, so a brace or backslash in it cannot break the group; ";"
        // ends the entry.
        table += RtfText::encode(font->FontName(), RtfText::NoBreaks, font->Charset() == 0) + ";}";
    }
    return table + '}';
}

QByteArray RtfWriter::colorTable() const
{
    if (colors_->Count() == 0)
        return {};
    QByteArray table = "{\\colortbl ";
    // Entries stand at their index; a removed colour leaves an empty (automatic) entry.
    int32_t next = 1;
    // The entry before the first ";" is the automatic colour, so index 1 follows it. Example: with
    // indexes 1 and 3 left, the group is "{\colortbl ;" then colour 1, ";" for the missing 2, ";"
    // and colour 3, then ";}".
    for (const ColorEntry& color : *colors_) {
        for (; next < color->RTFIndex(); ++next)
            table += ';';
        table += ";\\red" + number(color->Red()) + "\\green" + number(color->Green()) + "\\blue" +
                 number(color->Blue());
        ++next;
    }
    return table + ";}";
}

QByteArray RtfWriter::documentBytes()
{
    QByteArray body;
    if (body_) {
        const QString source = QStringLiteral("winRTFWriter.RTFCode");
        if (!body_->flush() || !body_->seek(0))
            FileErrors::raise(*body_, source);
        body = body_->readAll();
        // A short read raises rather than returning a cut-off document; seeking back to the end
        // lets later additions append after the body.
        if (body.size() != body_->size() || !body_->seek(body_->size()))  // appends continue at the end
            FileErrors::raise(*body_, source);
    }
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\uc1" + fontTable() + "\r\n" + colorTable() + body +
           "\\par\r\n}";
}

QString RtfWriter::RTFCode()
{
    // Every byte is ASCII, so Latin-1 decoding maps each one to the same character.
    return QString::fromLatin1(documentBytes());
}

QString RtfWriter::buildFailure(const AutomationError& error)
{
    return QStringLiteral("The RTF document cannot be built (error %1): %2").arg(error.number()).arg(error.description());
}

bool RtfWriter::SaveRTF(const QString& Filename, QString* errorMessage)
{
    QByteArray rtf;
    FileProblem problem;
    try {
        rtf = documentBytes();
    } catch (const AutomationError& e) {
        if (errorMessage)
            *errorMessage = buildFailure(e);
        return false;
    }
    if (!saveBytes(rtf, Filename, &problem)) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Cannot write the RTF file \"%1\": %2").arg(Filename, problem.reason);
        return false;
    }
    if (errorMessage)
        errorMessage->clear();
    return true;
}

bool RtfWriter::SaveRTF(const QString& Filename, FileProblem* problem)
{
    QByteArray rtf;
    try {
        rtf = documentBytes();
    } catch (const AutomationError& e) {
        // A build failure is reported against the target file, with error number 0.
        if (problem)
            *problem = FileProblem{Filename, buildFailure(e), 0};
        return false;
    }
    return saveBytes(rtf, Filename, problem);
}

bool RtfWriter::saveBytes(const QByteArray& rtf, const QString& Filename, FileProblem* problem)
{
    SafeFileWriter file(Filename);
    // The first step that fails stops the rest, and the writer's own problem is passed on.
    if (!file.open() || !file.write(rtf) || !file.commit()) {
        if (problem)
            *problem = file.problem();
        return false;
    }
    return true;
}

} // namespace quireline
