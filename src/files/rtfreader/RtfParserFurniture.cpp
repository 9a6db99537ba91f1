// The parts of RtfParser that make the documents it writes into (the body's, and those of
// headers, footers and notes), switch between them, and mark page-number fields and the places
// of notes in the text.
#include "files/rtfreader/RtfParser.h"

#include "fonts/FontCatalog.h"
#include "rendering/PageNumberFields.h"

#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <algorithm>

namespace quireline {

std::unique_ptr<QTextDocument> RtfParser::newTextDocument()
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    document->setUseDesignMetrics(true);
    document->setDefaultFont(FontCatalog::twipsFont(FontSpec{QStringLiteral("Times New Roman"), 12}));
    return document;
}

bool RtfParser::insideNote() const
{
    return std::any_of(groups_.begin(), groups_.end(),
                       [](const Group& g) { return g.furniture == RtfPageFurnitureReader::Kind::Note; });
}

bool RtfParser::beginFurniture(RtfKeyword keyword)
{
    const RtfPageFurnitureReader::Kind kind = RtfPageFurnitureReader::kindOf(keyword);
    if (groups_.size() <= 1)
        return true;  // not in a group of its own: nothing to read it into
    if (!furniture_.accepts(kind, !outerTexts_.empty()))
        return skipGroup();
    flushText();
    if (kind == RtfPageFurnitureReader::Kind::Note)
        noteNumbered_ = false;
    // The text goes into a document of its own until the group ends; the open paragraph and
    // row of the text around it wait in their builder.
    outerTexts_.push_back(OuterText{std::move(document_), std::move(builder_), row_, innerRow_, labelSeen_, pageBreakPending_});
    document_ = newTextDocument();
    builder_ = std::make_unique<RtfDocumentBuilder>(*document_);
    builder_->setKeepGoing([this] { return keepGoing(); });
    row_ = RtfRowDefinition();
    innerRow_ = RtfRowDefinition();
    labelSeen_ = false;
    pageBreakPending_ = false;
    Group& g = top();
    g.furniture = kind;
    // A header, footer or note is a text of its own: it starts from the document's defaults,
    // not from the formatting of the group it stands in.
    g.para = RtfParagraphProperties();
    g.para.widowControl = documentWidowControl_;
    const bool hidden = g.chars.hidden;
    g.chars = RtfCharacterProperties();
    g.chars.hidden = hidden;
    g.pageField = 0;
    g.fieldId = 0;
    furniture_.begin(kind);
    return true;
}

void RtfParser::endFurniture(const Group& closed)
{
    builder_->finish(closed.para.format(defaultTab_), closed.chars.format(fonts_, colors_, defaultFont_),
                     closed.para.depth(), row_.layout(colors_));
    finishText(*document_);
    const bool note = closed.furniture == RtfPageFurnitureReader::Kind::Note;
    const int number = furniture_.markNumber(true);
    if (note && !noteNumbered_) {
        // A note without the number of its own shows it in front, as a word processor numbers
        // its notes.
        QTextCursor start(document_.get());
        start.insertText(QString::number(number));
    }
    furnitureCharacters_ += builder_->characters();
    std::unique_ptr<QTextDocument> text = std::move(document_);
    OuterText outer = std::move(outerTexts_.back());
    outerTexts_.pop_back();
    document_ = std::move(outer.document);
    builder_ = std::move(outer.builder);
    row_ = outer.row;
    innerRow_ = outer.innerRow;
    labelSeen_ = outer.labelSeen;
    pageBreakPending_ = outer.pageBreakPending;
    cachedProperties_.reset();
    // A footnote belongs to the character before it (its mark); at the start of a paragraph,
    // to the character after it.
    const int notes = furniture_.end(closed.furniture, std::move(text));
    if (notes > 0 && !builder_->markLastCharacter(TextPageFurniture::NoteAnchorProperty, notes))
        pendingNoteAnchor_ = notes;
}

void RtfParser::endField(const Group& closed)
{
    // A page-number field without a result still shows its number, an equation its text.
    if (lastResultField_ == closed.fieldId || closed.destination != Destination::Body || closed.chars.hidden)
        return;
    QTextCharFormat format = closed.chars.format(fonts_, colors_, defaultFont_);
    if (!closed.equation.isEmpty()) {
        for (const RtfEquationField::Run& run : RtfEquationField::text(closed.equation)) {
            QTextCharFormat shifted = format;
            const bool raised = run.position == RtfEquationField::Position::Raised;
            if (run.points > 0) {
                // Moved by a distance in points, at the text's own size.
                const int twips = format.font().pixelSize();  // the text's fonts are twips fonts
                const qreal size = twips > 0 ? twips / 20.0 : 12;
                const qreal share = 100 * run.points / (size * 1.15);  // of the font's height
                shifted.setBaselineOffset(raised ? share : -share);
            } else if (run.position != RtfEquationField::Position::Normal) {
                shifted.setVerticalAlignment(raised ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
            }
            builder_->addText(run.text, shifted);
        }
        lastResultField_ = closed.fieldId;
        return;
    }
    format.setProperty(PageNumberFields::KindProperty, closed.pageField);
    format.setProperty(PageNumberFields::FieldProperty, closed.fieldId);
    builder_->addText(QStringLiteral("1"), format);
    lastResultField_ = closed.fieldId;
}

void RtfParser::finishText(QTextDocument& document)
{
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(defaultTab_);
    document.setDefaultTextOption(option);
}

void RtfParser::appendEndnotes()
{
    // Endnotes follow the text, each from a paragraph of its own.
    std::vector<std::unique_ptr<QTextDocument>> notes = furniture_.takeEndnotes();
    if (notes.empty())
        return;
    QTextCursor cursor(document_.get());
    cursor.movePosition(QTextCursor::End);
    for (const std::unique_ptr<QTextDocument>& note : notes) {
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertFragment(QTextDocumentFragment(note.get()));
    }
}

} // namespace quireline
