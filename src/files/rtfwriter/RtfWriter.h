#pragma once
#include "files/FileProblem.h"
#include "files/rtfwriter/RtfText.h"
#include "files/rtfwriter/RtfColorTable.h"
#include "files/rtfwriter/RtfFontTable.h"
#include "files/rtfwriter/InstalledFontList.h"
#include "files/rtfwriter/SystemFontList.h"

#include <quireline/AutomationError.h>

#include <QString>
#include <memory>

class QTemporaryFile;

namespace quireline {

/// Builds an RTF document piece by piece: runs of formatted text, line breaks, paragraphs and
/// bullet items, with a font table and a colour table written at the head of the document.
///
/// The body grows in a private temporary file (created unique and readable by the owner only
/// in the system's temporary folder, removed with the writer or when a new body starts). The
/// document is plain ASCII: it declares Windows-1252 and writes other characters as \uN.
/// Failures of the body file raise AutomationError with the member as source; SaveRTF reports
/// its failures by its result instead.
class RtfWriter {
public:
    using FontEntry = std::shared_ptr<RtfFont>;
    using ColorEntry = std::shared_ptr<RtfColor>;

    /// A writer with the fonts installed on the system (Qt's font database).
    RtfWriter();
    /// A writer that knows only these fonts.
    explicit RtfWriter(std::shared_ptr<SystemFontList> systemFonts);
    ~RtfWriter();
    RtfWriter(const RtfWriter&) = delete;
    RtfWriter& operator=(const RtfWriter&) = delete;

    RtfFontTable& Fonts() { return *fonts_; }
    const RtfFontTable& Fonts() const { return *fonts_; }
    RtfColorTable& Colors() { return *colors_; }
    const RtfColorTable& Colors() const { return *colors_; }
    const InstalledFontList& InstalledFonts() const { return installedFonts_; }
    /// The font of text added without one; starts as the font table's first entry at 10 points.
    FontEntry CurrentFont() const { return currentFont_; }
    void setCurrentFont(FontEntry font) { currentFont_ = std::move(font); }
    /// The colour of text added without one; starts as "black".
    ColorEntry CurrentColor() const { return currentColor_; }
    void setCurrentColor(ColorEntry color) { currentColor_ = std::move(color); }
    /// 0 left, 1 centred, 2 right; any other value is stored as 0.
    int16_t CurrentAlignment() const { return currentAlignment_; }
    void setCurrentAlignment(int16_t alignment);

    /// Starts an empty document: the current colour becomes "black" (when the table has it),
    /// the current font the font table's first entry, and a new empty body is opened.
    void BeginDocument();
    /// Replaces the body with a new empty one, open for writing.
    void Clear();
    /// Closes the body: later additions are ignored; RTFCode and SaveRTF still see it.
    void EndDocument();
    /// Adds a run of text in a font and colour (the current ones when not given). Line breaks
    /// in the text become paragraph ends, tabs become tabs. Ignored while the body is closed.
    void AddText(const QString& Text, std::shared_ptr<const RtfFont> Font = {},
                 std::shared_ptr<const RtfColor> ForeColor = {});
    /// Adds a bullet item (a "Symbol" bullet, hanging indent) with its text; line breaks in the
    /// text become line breaks within the item. Ignored while the body is closed.
    void AddBullet(const QString& Text, std::shared_ptr<const RtfFont> Font = {},
                   std::shared_ptr<const RtfColor> ForeColor = {});
    /// Ends the paragraph. Ignored while the body is closed.
    void AddLineBreak();
    /// Starts a paragraph: Alignment 0 left, 1 centred, 2 right (other values leave it
    /// unstated); indents in units of 180 twips, negative ones counting as 0. Ignored while the
    /// body is closed, but the indents are remembered for the bullets that follow.
    void NewParagraph(int16_t Alignment, int32_t LeftIndent = 0, int32_t RightIndent = 0);
    /// The whole document. The body stays as it was: what is added afterwards follows it.
    QString RTFCode();
    /// Writes the document to a file: to a temporary file beside it, which then replaces it, so
    /// a failure leaves an existing file as it was. Returns false when the document cannot be
    /// built or the file cannot be written; errorMessage then says why.
    bool SaveRTF(const QString& Filename, QString* errorMessage = nullptr);
    /// The same with the problem: the file and the reason, and the system's error number.
    bool SaveRTF(const QString& Filename, FileProblem* problem);
    /// The reason given when the document cannot be built (its body file failed).
    static QString buildFailure(const AutomationError& error);

private:
    QByteArray documentBytes();
    static bool saveBytes(const QByteArray& rtf, const QString& Filename, FileProblem* problem);
    QByteArray fontTable() const;
    QByteArray colorTable() const;
    QByteArray textRun(const QString& text, RtfText::Breaks breaks, const RtfFont* font,
                       const RtfColor* color) const;
    void openBody(const QString& source);
    void write(const QByteArray& rtf, const QString& source);

    std::shared_ptr<SystemFontList> systemFonts_;
    InstalledFontList installedFonts_;
    std::unique_ptr<RtfFontTable> fonts_;
    std::unique_ptr<RtfColorTable> colors_;
    FontEntry currentFont_;
    ColorEntry currentColor_;
    int16_t currentAlignment_ = 0;

    std::unique_ptr<QTemporaryFile> body_;
    bool bodyOpen_ = false;
    bool written_ = false;  // since the document began
    int32_t lastLeftIndent_ = 0;
    int32_t lastRightIndent_ = 0;
};

} // namespace quireline
