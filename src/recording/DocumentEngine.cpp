/*
 * Runs the document life cycle and text recording of the document engine. Constructor starts an
 * empty document with the printer's font and paper size, ResetState returns the drawing state to
 * fixed defaults, KillDoc discards the records, and Destructor does KillDoc followed by
 * Constructor. recordText splits a text into lines with NextLine, using prefix advances measured
 * once in the state's font. Each line goes through recordTextLine, which commits the state as a
 * record and moves CurrentY down one line. The environment supplies the paper size and font and is
 * told when a document starts or the state is reset.
 */
#include "recording/DocumentEngine.h"

#include "common/BusyCursor.h"
#include "fonts/TextMetrics.h"

#include <quireline/AutomationError.h>

#include <cmath>

namespace quireline {

namespace {
bool isBreakCharacter(QChar c)
{
    // '\r' is a break character too, so NextLine also checks the width at the end of each hard
    // line.
    return c == u' ' || c == u'-' || c == u'\r' || c == u'.' || c == u',';
}

// Styles, pen, fill, colours, page and the shape fields of the state, as a new document and a
// reset both leave them; the position, font and page setup are for the caller.
void resetPenAndShape(DrawingRecord& s)
{
    s.bFontBold = s.bFontUnderline = s.bFontItalic = s.bFontStrikeThru = false;
    s.nDrawWidth = 1;
    s.nDrawStyle = 0;
    s.nFillStyle = 1;
    s.nFillColor = 0;
    s.nForeColor = 0;
    s.nBackColor = 0xFFFFFF;
    s.nPage = 0;
    s.nCount = 0;
    s.sText.clear();
    s.sSystem.clear();
    s.nX1 = s.nY1 = s.nX2 = s.nY2 = 0;
    s.sOptionLine = s.sRadius = 0;
    s.nTextRotation = 0;
}

} // namespace

DocumentEngine::DocumentEngine(DocumentEnvironment* environment)
    : environment_(environment ? *environment : defaultEnvironment_)
{
}

DocumentEngine::~DocumentEngine() = default;

void DocumentEngine::discardRecords()
{
    document_.clearRecords();
    memoryPictures_.documentDiscarded();
}

void DocumentEngine::ResetState()
{
    DrawingRecord& s = state();
    s.nCurrentX = 0;
    s.nCurrentY = 0;
    s.sFontName = QStringLiteral("Times New Roman");
    s.dFontSize = 13;
    resetPenAndShape(s);
    // Uses the same fallback paper size as Constructor when the printer cannot give one.
    s.nPageSize = environment_.printerPaperSize().value_or(9);
    environment_.stateReset();
    SetInside();
}

void DocumentEngine::Constructor()
{
    if (document_.existingStore())  // a new, empty document
        discardRecords();
    document_.lastPage = 0;
    document_.watermarkText.clear();
    document_.watermarkColor = rgb(229, 229, 229);
    document_.properties.bookmarks.clear();  // they name pages of the document gone
    document_.properties.stated = {};
    wordWrap = false;

    DrawingRecord& s = state();
    s.nCurrentX = 0;
    s.nCurrentY = 0;
    // Without a printer font, the font name and size keep their previous values.
    if (const auto font = environment_.printerFont()) {
        s.sFontName = font->name;
        s.dFontSize = font->size;
    }
    resetPenAndShape(s);
    s.nPageSize = environment_.printerPaperSize().value_or(9);
    // Unlike ResetState, a new document also sets the paper bin and orientation.
    s.nPaperBin = 7;
    s.nOrientation = 1;

    // -1 marks that no record or page has been found yet.
    document_.foundRecord = -1;
    document_.foundPage = -1;
    environment_.documentStarted();
}

void DocumentEngine::KillDoc()
{
    document_.leaveRtfDocumentMode();  // its pages go with the document
    ResetState();
    document_.lastPage = 0;
    // The state is reset before the records go, and lastPage returns to 0 for the next document.
    discardRecords();
}

void DocumentEngine::Destructor()
{
    // The busy cursor stays for the whole discard-and-restart; the document ends empty with the
    // printer's defaults.
    BusyCursor busy;
    KillDoc();
    Constructor();
}

void DocumentEngine::SetInside()
{
    geometry_.recomputeInside();
}

FontSpec DocumentEngine::stateFont() const
{
    const DrawingRecord& s = state();
    return FontSpec{trimSpaces(s.sFontName), s.dFontSize, s.bFontBold, s.bFontItalic, s.bFontUnderline, false};
}

int32_t DocumentEngine::textWidth(const QString& text) const
{
    return TextMetrics::instance().width(stateFont(), text);
}

int32_t DocumentEngine::textHeight(const QString& text) const
{
    return TextMetrics::instance().height(stateFont(), text);
}

void DocumentEngine::recordTextLine(const QString& line)
{
    state().sText = line;
    state().sSystem.clear();
    // The second callback clears the text and moves CurrentY down by the height of "A" in the
    // state's font; the saturated sum stays within int32.
    document_.CommitRecord([](DrawingRecord&) {},
                 [this](DrawingRecord& s) {
                     s.sText.clear();
                     s.nCurrentY = saturated(int64_t(s.nCurrentY) + textHeight(QStringLiteral("A")));
                 });
}

QString DocumentEngine::NextLine(const QString& s, qsizetype& p, qsizetype end, const std::vector<double>& prefix) const
{
    const PageGeometry& g = geometry_;
    // This is the width left from CurrentX to the inside right edge, e.g. insideLeft 1440,
    // insideRight 10800 and CurrentX 0 give 9360.
    const int64_t available = int64_t(g.insideRight) - g.insideLeft - state().nCurrentX;
    // prefix[i] is the advance of the first i characters, so prefix needs at least end + 1
    // entries.
    const auto widthOf = [&](qsizetype from, qsizetype to) { return std::nearbyint(prefix[to] - prefix[from]); };

    const qsizetype start = p;
    QString line;
    bool stopped = false;
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = s[i];
        // At a break character whose preceding text reaches the available width, the line is cut
        // there and still includes the word that reached it. Because p then lands on that break
        // character, the break character begins the next line.
        if (isBreakCharacter(c)) {
            line = s.mid(start, i - start);
            if (widthOf(start, i) >= double(available)) {
                stopped = true;
                break;
            }
        }
        // On '\r', p becomes start + 1 and line.size() is added below, which leaves p at i + 1,
        // just past the line break.
        if (c == u'\r') {
            line = s.mid(start, i - start);
            p = start + 1;
            stopped = true;
            break;
        }
    }
    // A rest that fits stays one line instead of losing its last word to a new line.
    if (!stopped && widthOf(start, end) <= double(available))
        line = s.mid(start, end - start);
    if (line.isEmpty())
        line = s.mid(p);
    p += line.size();
    return line;
}

void DocumentEngine::recordText(const QVariant& value)
{
    QString text;
    if (value.isValid()) {
        // A value that cannot become text records nothing and leaves CurrentX unchanged.
        if (!value.canConvert<QString>())
            return;
        text = value.toString();
    } else {
        // An empty QVariant records the state's own text.
        text = state().sText;
    }

    if (text.contains(u'\r') || wordWrap) {
        const PageGeometry& g = geometry_;
        const int64_t available = int64_t(g.insideRight) - g.insideLeft - state().nCurrentX;
        // The need to wrap is measured on the whole text before the line breaks are normalised.
        const bool needsWrap = textWidth(text) > available;
        // Turning CRLF into CR makes each line break one character. The appended '\r' makes the
        // last line end in a break, so NextLine cuts it at that '\r'.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        if (text.contains(u'\r') && !text.endsWith(u'\r'))
            text.append(u'\r');
        // This caps the line count; e.g. "a\rb" becomes "a\rb\r" with two '\r', allowing 3 lines
        // without wrapping or 10001 with it.
        const int64_t maxLines = text.count(u'\r') + (needsWrap ? 9999 : 1);
        const std::vector<double> prefix = TextMetrics::instance().prefixAdvances(stateFont(), text);
        const qsizetype end = text.size();
        qsizetype p = 0;
        // Stops when only the final line break is left (a closing line break adds no line).
        for (int64_t recorded = 0; p < end && !(p == end - 1 && text[p] == u'\r') && recorded < maxLines; ++recorded)
            recordTextLine(NextLine(text, p, end, prefix));
    } else {
        recordTextLine(text);
    }
    // CurrentX returns to 0 after any recorded text.
    state().nCurrentX = 0;
}

} // namespace quireline
