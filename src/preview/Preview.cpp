// The Preview façade: creation, drawing state, page geometry and the end of a document.
// Text, shapes, files and the other members live in the Preview*.cpp files of their areas.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"
#include "preview/DocumentOutput.h"
#include "preview/VariantArgument.h"
#include "common/ProgressReporter.h"
#include "common/UserMessages.h"
#include "dialogs/MessageBoxPresenter.h"
#include "fonts/FontCatalog.h"
#include "reports/ReportDefinition.h"
#include "texts/Translation.h"

#include <cmath>

#ifndef QUIRELINE_VERSION_MAJOR
#define QUIRELINE_VERSION_MAJOR 0
#define QUIRELINE_VERSION_MINOR 0
#define QUIRELINE_VERSION_PATCH 0
#endif

namespace quireline {

// The listeners are registered first. Then the property values in d and the engine's drawing state
// are set to the same defaults. The inside area, page size, interface texts and default styles
// follow, and the engine's Constructor runs last.
Preview::Preview(QObject* parent) : QObject(parent), d(std::make_unique<PreviewPrivate>())
{
    FontCatalog::ensureRegistered();
    // Messages are shown in message boxes where a GUI runs; every object hears every message.
    UserMessages::setDefaultPresenter(&MessageBoxPresenter::present);
    // Each Preview adds its own listener, and the listener captures this, so the destructor
    // removes it. Warnings map to prMKWarning and every other kind to prMKError; any progress kind
    // other than Began or Advanced becomes prPGEnded.
    d->messageListener = UserMessages::addListener([this](const UserMessage& m) {
        emit MessageReported(m.kind == UserMessage::Kind::Warning ? prMKWarning : prMKError, m.title, m.text,
                             m.errorNumber);
    });
    // Every object hears the progress of the thread's long operations too.
    d->progressListener = ProgressReporter::addListener([this](const ProgressEvent& event) {
        const ProgressStageType stage = event.kind == ProgressEvent::Kind::Began      ? prPGBegan
                                        : event.kind == ProgressEvent::Kind::Advanced ? prPGAdvanced
                                                                                      : prPGEnded;
        emit Progress(stage, TranslateText(event.title), event.page, event.total);
    });
    ComponentState& c = d->component;
    DocumentEngine& engine = d->engine();

    // Colours are kept twice: d holds what the getters return and the engine state holds what
    // drawing uses. Both start as black (0) on white (0xFFFFFF).
    d->foreColor = 0;
    d->backColor = 0xFFFFFF;
    engine.state().nForeColor = 0;
    engine.state().nBackColor = 0xFFFFFF;
    engine.wordWrap = false;
    d->orientation = 1;
    PageGeometry& geometry = engine.geometry();
    geometry.pageSize = 9;
    geometry.marginLeft = geometry.marginRight = geometry.marginTop = geometry.marginBottom = 0;
    geometry.headerDepth = geometry.footerDepth = 0;
    c.charset = 0;
    c.resetWindowOptions();
    ComponentState::startWindowServices();

    // Places the current position at the inside corner for the zero margins just set, before the
    // page size is applied.
    SetInside();
    geometry.applyPageSize(d->orientation);
    LoadInterfaceTexts();
    // A fresh style list receives each default style in the order StyleList::defaults() gives
    // them.
    engine.styles = std::make_unique<StyleList>();
    for (const TextStyle& style : StyleList::defaults())
        engine.styles->AddStyle(style);
    c.report().resetProperties();
    engine.Constructor();
}

// Both listeners capture this, so they are removed before anything else, or they could be called
// on a destroyed object.
Preview::~Preview()
{
    UserMessages::removeListener(d->messageListener);
    ProgressReporter::removeListener(d->progressListener);
    ComponentState& c = d->component;
    c.engine().styles.reset();
    c.engine().Destructor();
    // The window raises its events through eventHost, so the pointer is cleared when it is this
    // object; another object holding it keeps it.
    if (c.eventHost == this)
        c.eventHost = nullptr;
}

// ---- Drawing state ----------------------------------------------------------------------

int32_t Preview::CurrentX() const { return d->state().nCurrentX; }
void Preview::setCurrentX(int32_t value) { d->state().nCurrentX = value; }
int32_t Preview::CurrentY() const { return d->state().nCurrentY; }
void Preview::setCurrentY(int32_t value) { d->state().nCurrentY = value; }

QString Preview::FontName() const { return d->state().sFontName; }
void Preview::setFontName(const QString& value)
{
    // Only the font name is held back while the window is visible; the size, bold, italic,
    // underline and strikethrough setters always apply.
    if (!d->visible())
        d->state().sFontName = value;
}
float Preview::FontSize() const { return d->state().dFontSize; }
void Preview::setFontSize(float value) { d->state().dFontSize = value; }
bool Preview::FontBold() const { return d->state().bFontBold; }
void Preview::setFontBold(bool value) { d->state().bFontBold = value; }
bool Preview::FontItalic() const { return d->state().bFontItalic; }
void Preview::setFontItalic(bool value) { d->state().bFontItalic = value; }
bool Preview::FontUnderline() const { return d->state().bFontUnderline; }
void Preview::setFontUnderline(bool value) { d->state().bFontUnderline = value; }
bool Preview::FontStrikethru() const { return d->state().bFontStrikeThru; }
void Preview::setFontStrikethru(bool value) { d->state().bFontStrikeThru = value; }

namespace {
// Prefers the point size; otherwise converts a pixel size at 96 pixels per inch, so 16 px gives 12
// pt. Gives 0 when the font has neither.
float pointSizeOf(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return static_cast<float>(font.pointSizeF());
    return font.pixelSize() > 0 ? font.pixelSize() * 72.0f / 96.0f : 0.0f;
}
} // namespace

// Reading the font also copies its family, size and style flags into the drawing state through the
// setters. While the window is visible the name is skipped but the rest is still copied. Null when
// no font was ever set.
QFont* Preview::Font()
{
    if (!d->font)
        return nullptr;
    const QFont& f = *d->font;
    setFontName(f.family());
    setFontSize(pointSizeOf(f));
    setFontBold(f.bold());
    setFontUnderline(f.underline());
    setFontItalic(f.italic());
    setFontStrikethru(f.strikeOut());
    return &*d->font;
}

// Held back while the window is visible; otherwise stores the font and copies it into the drawing
// state by reading it back.
void Preview::setFont(const QFont& value)
{
    if (d->visible())
        return;
    d->font = value;
    Font();
}

int32_t Preview::DrawWidth() const { return d->state().nDrawWidth; }
void Preview::setDrawWidth(int32_t value) { d->state().nDrawWidth = value; }
int32_t Preview::DrawStyle() const { return d->drawStyle; }
// The draw style, fill style and fill colour setters write both d and the drawing state, with no
// visibility check.
void Preview::setDrawStyle(int32_t value)
{
    d->drawStyle = value;
    d->state().nDrawStyle = value;
}
int32_t Preview::FillStyle() const { return d->fillStyle; }
void Preview::setFillStyle(int32_t value)
{
    d->fillStyle = value;
    d->state().nFillStyle = value;
}
int32_t Preview::FillColor() const { return d->fillColor; }
void Preview::setFillColor(int32_t value)
{
    d->fillColor = value;
    d->state().nFillColor = value;
}
void Preview::setFillColor(const QColor& value) { setFillColor(VariantArgument::rgbNumber(value)); }
void Preview::setForeColor(const QColor& value) { setForeColor(VariantArgument::rgbNumber(value)); }
void Preview::setBackColor(const QColor& value) { setBackColor(VariantArgument::rgbNumber(value)); }
void Preview::setShowPrintableColor(const QColor& value) { setShowPrintableColor(VariantArgument::rgbNumber(value)); }

int32_t Preview::ForeColor() const { return d->foreColor; }
void Preview::setForeColor(int32_t value)
{
    if (d->visible())
        return;
    d->foreColor = value;
    d->state().nForeColor = value;
}
int32_t Preview::BackColor() const { return d->backColor; }
void Preview::setBackColor(int32_t value)
{
    if (d->visible())
        return;
    d->backColor = value;
    d->state().nBackColor = value;
}
int32_t Preview::TextRotation() const { return d->textRotation; }
// d keeps the value as given, while drawing uses 0 for any value outside 0..360. Setting 450 reads
// back as 450 but draws with rotation 0.
void Preview::setTextRotation(int32_t value)
{
    if (d->visible())
        return;
    d->textRotation = value;
    d->state().nTextRotation = (value < 0 || value > 360) ? 0 : value;
}
int32_t Preview::Orientation() const { return d->orientation; }
// Not held back while the window is visible; the page size is applied again with the new
// orientation.
void Preview::setOrientation(int32_t value)
{
    d->orientation = value;
    d->engine().geometry().applyPageSize(value);
    d->state().nOrientation = value;
}
int32_t Preview::PaperBin() const { return d->paperBin; }
void Preview::setPaperBin(int32_t value)
{
    if (d->visible())
        return;
    d->paperBin = value;
    d->state().nPaperBin = value;
}
int32_t Preview::PageSize() const { return d->engine().geometry().pageSize; }
// Held back while the window is visible; the new size is applied with the current orientation.
void Preview::setPageSize(int32_t value)
{
    if (d->visible())
        return;
    d->engine().geometry().pageSize = value;
    d->engine().geometry().applyPageSize(d->orientation);
}
// Page is 1-based for the host and 0-based in the state.
int32_t Preview::Page() const { return d->state().nPage + 1; }
// The subtraction is done in 64 bits and passed through saturated, so INT32_MIN cannot overflow
// it.
void Preview::setPage(int32_t value) { d->state().nPage = saturated(int64_t(value) - 1); }
int32_t Preview::Output() const { return d->output; }
// Output and OutputFile are only stored here; they take effect when EndDocument builds the
// request.
void Preview::setOutput(int32_t value)
{
    d->output = value;
}
QString Preview::OutputFile() const { return d->outputFile; }
void Preview::setOutputFile(const QString& value)
{
    d->outputFile = value;
}
void Preview::setText(const QString& value)
{
    if (!d->visible())
        AddTextAt(value, -1, -1, prLeft);
}
bool Preview::WordWrap() const { return d->engine().wordWrap; }
void Preview::setWordWrap(bool value)
{
    if (!d->visible())
        d->engine().wordWrap = value;
}
int32_t Preview::Charset() const { return d->component.charset; }
void Preview::setCharset(int32_t value)
{
    if (!d->visible())
        d->component.charset = value;
}

// ---- Page geometry ----------------------------------------------------------------------

namespace {
// Shared by the margin and depth setters through a pointer to member. The change is held back
// while the window is visible; otherwise SetInside follows it.
void setGeometryValue(PreviewPrivate& d, Preview& p, int32_t PageGeometry::*field, int32_t value)
{
    if (d.visible())
        return;
    d.engine().geometry().*field = value;
    p.SetInside();
}
} // namespace

int32_t Preview::PageMarginLeft() const { return d->engine().geometry().marginLeft; }
void Preview::setPageMarginLeft(int32_t value) { setGeometryValue(*d, *this, &PageGeometry::marginLeft, value); }
int32_t Preview::PageMarginRight() const { return d->engine().geometry().marginRight; }
void Preview::setPageMarginRight(int32_t value) { setGeometryValue(*d, *this, &PageGeometry::marginRight, value); }
int32_t Preview::PageMarginTop() const { return d->engine().geometry().marginTop; }
void Preview::setPageMarginTop(int32_t value) { setGeometryValue(*d, *this, &PageGeometry::marginTop, value); }
int32_t Preview::PageMarginBottom() const { return d->engine().geometry().marginBottom; }
void Preview::setPageMarginBottom(int32_t value) { setGeometryValue(*d, *this, &PageGeometry::marginBottom, value); }
int32_t Preview::PageHeaderDepth() const { return d->engine().geometry().headerDepth; }
void Preview::setPageHeaderDepth(int32_t value) { setGeometryValue(*d, *this, &PageGeometry::headerDepth, value); }
int32_t Preview::PageFooterDepth() const { return d->engine().geometry().footerDepth; }
void Preview::setPageFooterDepth(int32_t value) { setGeometryValue(*d, *this, &PageGeometry::footerDepth, value); }
int32_t Preview::PageInsideLeft() const { return d->engine().geometry().insideLeft; }
int32_t Preview::PageInsideRight() const { return d->engine().geometry().insideRight; }
int32_t Preview::PageInsideTop() const { return d->engine().geometry().insideTop; }
int32_t Preview::PageInsideBottom() const { return d->engine().geometry().insideBottom; }
int32_t Preview::PageWidth() const { return d->engine().geometry().pageWidth; }
int32_t Preview::PageHeight() const { return d->engine().geometry().pageHeight; }

// Recomputes the inside area in the engine, then moves the current position to its top-left
// corner, so drawing after a margin change starts inside the new margins.
void Preview::SetInside()
{
    d->engine().SetInside();
    d->state().nCurrentX = d->engine().geometry().insideLeft;
    d->state().nCurrentY = d->engine().geometry().insideTop;
}

// ---- Document ---------------------------------------------------------------------------

int32_t Preview::Count() const { return d->engine().document().Count(); }
// Refreshes the host's text document first, since an edit there can change the page count.
// lastPage is 0-based, so it is raised by one in 64 bits.
int32_t Preview::TotalPages() const
{
    d->component.refreshTextControl();  // the host may have edited its document
    return saturated(int64_t(d->engine().document().lastPage) + 1);
}
void Preview::setTotalPages(int32_t) {}

// Rounded to the nearest whole twip; 0 when the printer gives no ratio. TwipsPerPixelY reads the
// second value of the same pair.
float Preview::TwipsPerPixelX() const
{
    const auto tpp = d->component.printer().twipsPerPixel();
    return tpp ? static_cast<float>(std::nearbyint(tpp->first)) : 0.0f;
}

float Preview::TwipsPerPixelY() const
{
    const auto tpp = d->component.printer().twipsPerPixel();
    return tpp ? static_cast<float>(std::nearbyint(tpp->second)) : 0.0f;
}

QString Preview::Version() const
{
    return QStringLiteral("v%1.%2.%3").arg(QUIRELINE_VERSION_MAJOR).arg(QUIRELINE_VERSION_MINOR).arg(QUIRELINE_VERSION_PATCH);
}

namespace {
// Twips in one unit of each scale: an inch is 1440, a centimetre 567 and a millimetre 56.7, so 10
// mm give 567 twips. Any other scale gives 0.
double twipsPerUnit(int32_t scale)
{
    switch (scale) {
    case prTwip: return 1;
    case prInch: return 1440;
    case prMillimeter: return 56.7;
    case prCentimeter: return 567;
    default: return 0;
    }
}
} // namespace

float Preview::ConvertToTwip(int32_t prScale, float Value) const
{
    return static_cast<float>(double(Value) * twipsPerUnit(prScale));
}

float Preview::ConvertFromTwip(int32_t prScale, float Value) const
{
    const double factor = twipsPerUnit(prScale);
    // An unknown scale gives 0 rather than a division by zero; 1440 twips with prInch give 1.
    return factor == 0 ? 0.0f : static_cast<float>(double(Value) / factor);
}

void Preview::KillDoc()
{
    if (!d->visibleOrMinimized())
        d->engine().KillDoc();
}

// The quiet flag belongs to UserMessages, so setting it on one object silences messages for every
// object.
bool Preview::ShowMessages() const { return !UserMessages::quiet(); }
void Preview::setShowMessages(bool value) { UserMessages::setQuiet(!value); }

// Returns false and changes nothing while the window is visible or minimised.
bool Preview::EndDocument(int32_t Output, int32_t PaperBin)
{
    ComponentState& c = d->component;
    if (c.windowVisibleOrMinimized())
        return false;
    // Output 0 keeps the last output, and the screen is used when none was ever set; prBNDefault
    // keeps the last paper bin. Both chosen values are stored, so the next call reuses them.
    if (Output != 0)
        d->output = Output;
    if (d->output == 0)
        d->output = prOTScreen;
    if (PaperBin != prBNDefault)
        d->paperBin = PaperBin;
    return d->endDocument(*this, d->outputRequest(d->output, d->paperBin));
}

// Copies the object's print settings and OutputFile into one request, so the whole output sees the
// same values.
OutputRequest PreviewPrivate::outputRequest(int32_t output, int32_t paperBin) const
{
    OutputRequest request;
    request.code = output;
    request.file = outputFile;
    request.paperBin = paperBin;
    request.copies = printCopies;
    request.quality = printQuality;
    request.colorMode = colorMode;
    request.windowState = windowState;
    return request;
}

// Sets the event host only when none is set yet, so the first object to end a document keeps
// receiving the window's events.
bool PreviewPrivate::endDocument(Preview& host, const OutputRequest& request)
{
    // The window raises its events through the object that first ended a document into it.
    if (!component.eventHost)
        component.eventHost = &host;
    component.window.windowState = request.windowState;
    const bool done = DocumentOutput::end(component, request);
    // A print the server accepted is complete for the host; after the print setup dialog, the
    // window's event host hears whether it printed.
    if (done && (request.code == prOTPrinter || request.code == 10))
        emit host.PrintComplete();
    // The end-of-print event goes to the event host, which may be a different Preview from the one
    // that ended this document.
    if (done && request.code == prOTPrinterDialog && component.eventHost)
        component.eventHost->GenerateEndPrint();
    return done;
}

void Preview::CancelWork()
{
    ProgressReporter::requestCancel();
}

// Reports the state of ProgressReporter, which every Preview shares, not this object's own work
// alone.
bool Preview::WorkRunning() const
{
    return ProgressReporter::running();
}

} // namespace quireline
