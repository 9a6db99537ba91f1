#pragma once
#include <quireline/AutomationError.h>
#include <quireline/Enums.h>

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>

class QAbstractItemModel;
class QSqlDatabase;
class QSqlQuery;
class QSqlQueryModel;
class QTableView;
class QTableWidget;
class QTextDocument;
class QTextEdit;
class QWidget;

namespace quireline {

class PreviewPrivate;

/// A document being recorded, and the door to its outputs.
///
/// Every drawing call becomes a record of the one document that all Preview objects of a thread
/// share; EndDocument sends it to the screen, a printer or a file. Coordinates are twips (1/1440
/// inch) from the top-left corner of the sheet, font sizes points, colours RGB with red in the
/// low byte. A QGuiApplication (or QApplication) must exist before the first Preview is created.
///
/// Failures reach the host as the MessageReported signal of every Preview object of the thread,
/// and as the false result of the members that can fail. The messages meant for the user are
/// also shown: in a message box when a QApplication runs on a display, on standard error
/// otherwise, or not at all with ShowMessages false.
///
/// The drawing state is also a set of Qt properties (QObject::property, setProperty, QML), and
/// the enumerations of Enums.h are registered with the meta-object system (QMetaEnum).
class Preview : public QObject {
    Q_OBJECT
    Q_PROPERTY(int CurrentX READ CurrentX WRITE setCurrentX)
    Q_PROPERTY(int CurrentY READ CurrentY WRITE setCurrentY)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE setFontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE setFontUnderline)
    Q_PROPERTY(bool FontStrikethru READ FontStrikethru WRITE setFontStrikethru)
    Q_PROPERTY(int DrawWidth READ DrawWidth WRITE setDrawWidth)
    Q_PROPERTY(int DrawStyle READ DrawStyle WRITE setDrawStyle)
    Q_PROPERTY(int FillStyle READ FillStyle WRITE setFillStyle)
    Q_PROPERTY(int FillColor READ FillColor WRITE setFillColor)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int TextRotation READ TextRotation WRITE setTextRotation)
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(int PaperBin READ PaperBin WRITE setPaperBin)
    Q_PROPERTY(int PageSize READ PageSize WRITE setPageSize)
    Q_PROPERTY(int Page READ Page WRITE setPage)
    Q_PROPERTY(int Output READ Output WRITE setOutput)
    Q_PROPERTY(QString OutputFile READ OutputFile WRITE setOutputFile)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(int Charset READ Charset WRITE setCharset)
    Q_PROPERTY(int PageMarginLeft READ PageMarginLeft WRITE setPageMarginLeft)
    Q_PROPERTY(int PageMarginRight READ PageMarginRight WRITE setPageMarginRight)
    Q_PROPERTY(int PageMarginTop READ PageMarginTop WRITE setPageMarginTop)
    Q_PROPERTY(int PageMarginBottom READ PageMarginBottom WRITE setPageMarginBottom)
    Q_PROPERTY(int PageWidth READ PageWidth)
    Q_PROPERTY(int PageHeight READ PageHeight)
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(int TotalPages READ TotalPages)
    Q_PROPERTY(QString DocumentTitle READ DocumentTitle WRITE setDocumentTitle)
    Q_PROPERTY(QString DocumentAuthor READ DocumentAuthor WRITE setDocumentAuthor)
    Q_PROPERTY(QString DocumentSubject READ DocumentSubject WRITE setDocumentSubject)
    Q_PROPERTY(QString DocumentKeywords READ DocumentKeywords WRITE setDocumentKeywords)
    Q_PROPERTY(QString DocumentCreator READ DocumentCreator WRITE setDocumentCreator)
    Q_PROPERTY(QDateTime DocumentCreationDate READ DocumentCreationDate WRITE setDocumentCreationDate)
    Q_PROPERTY(QDateTime DocumentModificationDate READ DocumentModificationDate WRITE setDocumentModificationDate)
    Q_PROPERTY(bool BookmarkPages READ BookmarkPages WRITE setBookmarkPages)
    Q_PROPERTY(bool BookmarkHeadings READ BookmarkHeadings WRITE setBookmarkHeadings)
    Q_PROPERTY(bool ReportBookmarks READ ReportBookmarks WRITE setReportBookmarks)
    Q_PROPERTY(bool PdfArchival READ PdfArchival WRITE setPdfArchival)
public:
    /// A recorder of the thread's document; starts a new document with the default state.
    explicit Preview(QObject* parent = nullptr);
    /// Discards the document and leaves the thread's shared settings as they are.
    ~Preview() override;

    Preview(const Preview&) = delete;             ///< Not copyable: the object is the host's handle.
    Preview& operator=(const Preview&) = delete;  ///< Not copyable.

    // ---- Drawing state --------------------------------------------------------------------
    /// X of the next record, twips.
    ///@{
    int32_t CurrentX() const;
    void setCurrentX(int32_t value);
    ///@}
    /// Y of the next record, twips.
    ///@{
    int32_t CurrentY() const;
    void setCurrentY(int32_t value);
    ///@}
    /// Font face of following texts ("Arial", "Times New Roman", "Courier New" ...).
    ///@{
    QString FontName() const;
    void setFontName(const QString& value);
    ///@}
    /// Font size of following texts, in points.
    ///@{
    float FontSize() const;
    void setFontSize(float value);
    ///@}
    /// Bold following texts.
    ///@{
    bool FontBold() const;
    void setFontBold(bool value);
    ///@}
    /// Italic following texts.
    ///@{
    bool FontItalic() const;
    void setFontItalic(bool value);
    ///@}
    /// Underlined following texts.
    ///@{
    bool FontUnderline() const;
    void setFontUnderline(bool value);
    ///@}
    /// Struck-through following texts.
    ///@{
    bool FontStrikethru() const;
    void setFontStrikethru(bool value);
    ///@}
    /// The last font set, after writing it into the drawing state; nullptr when none was set.
    /// Changes made through the pointer reach the drawing state at the next Font() or setFont().
    QFont* Font();
    void setFont(const QFont& value);      ///< Stores the font and applies it to the state.
    /// Line width of following lines and outlines, twips.
    ///@{
    int32_t DrawWidth() const;
    void setDrawWidth(int32_t value);
    ///@}
    /// DrawStyleType of following lines.
    ///@{
    int32_t DrawStyle() const;
    void setDrawStyle(int32_t value);
    ///@}
    /// Fill of following closed shapes: 0 solid, 1 transparent, 2 to 7 hatches.
    ///@{
    int32_t FillStyle() const;
    void setFillStyle(int32_t value);
    ///@}
    /// Colour that fills following closed shapes (RGB, red in the low byte; or a QColor).
    ///@{
    int32_t FillColor() const;
    void setFillColor(int32_t value);
    void setFillColor(const QColor& value);
    void setFillColor(Qt::GlobalColor value) { setFillColor(QColor(value)); }
    ///@}
    /// Colour of text, lines and points (RGB, red in the low byte; or a QColor).
    ///@{
    int32_t ForeColor() const;
    void setForeColor(int32_t value);
    void setForeColor(const QColor& value);
    void setForeColor(Qt::GlobalColor value) { setForeColor(QColor(value)); }
    ///@}
    /// Text background (RGB, red in the low byte; or a QColor); &HFFFFFF (white) paints none.
    ///@{
    int32_t BackColor() const;
    void setBackColor(int32_t value);
    void setBackColor(const QColor& value);
    void setBackColor(Qt::GlobalColor value) { setBackColor(QColor(value)); }
    ///@}
    /// Angle of following texts in degrees, 0 to 360; other values record 0.
    ///@{
    int32_t TextRotation() const;
    void setTextRotation(int32_t value);
    ///@}
    /// OrientationType of following pages.
    ///@{
    int32_t Orientation() const;
    void setOrientation(int32_t value);
    ///@}
    /// PaperBinType of following records.
    ///@{
    int32_t PaperBin() const;
    void setPaperBin(int32_t value);
    ///@}
    /// PageSizeType of the document; setting it sets PageWidth and PageHeight.
    ///@{
    int32_t PageSize() const;
    void setPageSize(int32_t value);
    ///@}
    /// Page of following records, from 1.
    ///@{
    int32_t Page() const;
    void setPage(int32_t value);
    ///@}
    /// OutputType used by EndDocument without argument.
    ///@{
    int32_t Output() const;
    void setOutput(int32_t value);
    ///@}
    /// File name for the file outputs.
    ///@{
    QString OutputFile() const;
    void setOutputFile(const QString& value);
    ///@}
    void setText(const QString& value);    ///< Records a text at the current position.
    /// Wrap single-line texts at the inside right edge.
    ///@{
    bool WordWrap() const;
    void setWordWrap(bool value);
    ///@}
    /// Character set given to the printer's font.
    ///@{
    int32_t Charset() const;
    void setCharset(int32_t value);
    ///@}

    // ---- Page geometry --------------------------------------------------------------------
    /// Margin between the left edge of the sheet and the inside rectangle, twips.
    ///@{
    int32_t PageMarginLeft() const;
    void setPageMarginLeft(int32_t value);
    ///@}
    /// Margin between the right edge of the sheet and the inside rectangle, twips.
    ///@{
    int32_t PageMarginRight() const;
    void setPageMarginRight(int32_t value);
    ///@}
    /// Margin between the top edge of the sheet and the inside rectangle, twips.
    ///@{
    int32_t PageMarginTop() const;
    void setPageMarginTop(int32_t value);
    ///@}
    /// Margin between the bottom edge of the sheet and the inside rectangle, twips.
    ///@{
    int32_t PageMarginBottom() const;
    void setPageMarginBottom(int32_t value);
    ///@}
    /// Room kept for a page header below the top margin, twips.
    ///@{
    int32_t PageHeaderDepth() const;
    void setPageHeaderDepth(int32_t value);
    ///@}
    /// Room kept for a page footer above the bottom margin, twips.
    ///@{
    int32_t PageFooterDepth() const;
    void setPageFooterDepth(int32_t value);
    ///@}
    /// The inside rectangle (the sheet less margins, header and footer) as of the last
    /// SetInside, twips from the top-left corner of the sheet.
    ///@{
    int32_t PageInsideLeft() const;
    int32_t PageInsideRight() const;
    int32_t PageInsideTop() const;
    int32_t PageInsideBottom() const;
    ///@}
    /// The sheet's size in the current orientation, twips.
    ///@{
    int32_t PageWidth() const;
    int32_t PageHeight() const;
    ///@}
    /// Recomputes the inside rectangle and moves the position to its top-left corner.
    void SetInside();

    // ---- Document -------------------------------------------------------------------------
    int32_t Count() const;                 ///< Number of records in the document.
    int32_t TotalPages() const;            ///< Pages created so far.
    void setTotalPages(int32_t value);     ///< Accepted and without effect.
    /// Twips per device pixel of the current printer, across and down; 0 without one.
    ///@{
    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;
    ///@}
    QString Version() const;               ///< "v" major "." minor "." revision.
    /// Value in a PrinterScaleType unit converted to twips, and back; other units count as twips.
    ///@{
    float ConvertToTwip(int32_t prScale, float Value) const;
    float ConvertFromTwip(int32_t prScale, float Value) const;
    ///@}
    void KillDoc();                        ///< Discards the document.
    /// Ends the document and sends it to an output (OutputType, or 0 for the object's Output).
    /// False when the output failed (no OutputFile, a file that cannot be written: the document
    /// then stays) or while the preview window shows a document.
    bool EndDocument(int32_t Output = prOTDefault, int32_t PaperBin = prBNDefault);

    // ---- Document information and outline (PDF files) ------------------------------------
    /// The document's title, written in PDF files' document information and XMP metadata;
    /// empty at first (nothing written). These values are the thread's document's and stay
    /// until changed.
    ///@{
    QString DocumentTitle() const;
    void setDocumentTitle(const QString& value);
    ///@}
    /// The document's author (PDF: /Author and dc:creator).
    ///@{
    QString DocumentAuthor() const;
    void setDocumentAuthor(const QString& value);
    ///@}
    /// What the document is about (PDF: /Subject and dc:description).
    ///@{
    QString DocumentSubject() const;
    void setDocumentSubject(const QString& value);
    ///@}
    /// Keywords of the document (PDF: /Keywords and pdf:Keywords).
    ///@{
    QString DocumentKeywords() const;
    void setDocumentKeywords(const QString& value);
    ///@}
    /// The program that made the document (PDF: /Creator and xmp:CreatorTool); empty for
    /// "Quireline".
    ///@{
    QString DocumentCreator() const;
    void setDocumentCreator(const QString& value);
    ///@}
    /// When the document was made; an invalid QDateTime (the default) is the time the file is
    /// written.
    ///@{
    QDateTime DocumentCreationDate() const;
    void setDocumentCreationDate(const QDateTime& value);
    ///@}
    /// When the document was last changed; an invalid QDateTime (the default) is the time the
    /// file is written.
    ///@{
    QDateTime DocumentModificationDate() const;
    void setDocumentModificationDate(const QDateTime& value);
    ///@}
    /// Adds an entry to the outline (bookmarks) of PDF files: Title opens the current page
    /// (Page) at CurrentY. Level 1 is the top; a deeper entry nests under the entry before it.
    /// The entries go with the document (EndDocument, KillDoc, StartDoc remove them).
    void AddBookmark(const QString& Title, int32_t Level = 1);
    /// An outline entry "Page N" for every page of PDF files, the document's other entries
    /// under it; false at first.
    ///@{
    bool BookmarkPages() const;
    void setBookmarkPages(bool value);
    ///@}
    /// An outline entry for every heading of a loaded RTF document (paragraphs with an outline
    /// level) or of the host's text document (headings); false at first.
    ///@{
    bool BookmarkHeadings() const;
    void setBookmarkHeadings(bool value);
    ///@}
    /// Reports add an outline entry for every group value (the group's header line), nested
    /// by group; false at first.
    ///@{
    bool ReportBookmarks() const;
    void setReportBookmarks(bool value);
    ///@}
    /// PDF files in the archival form PDF/A-2b: XMP identification, an sRGB output intent with
    /// its ICC profile, a file identifier, printable annotations; false at first.
    ///@{
    bool PdfArchival() const;
    void setPdfArchival(bool value);
    ///@}

    // ---- Messages -------------------------------------------------------------------------
    /// Whether messages for the user are shown (message box or standard error); true at the
    /// start. MessageReported is emitted either way. Shared by the thread's Preview objects.
    ///@{
    bool ShowMessages() const;
    void setShowMessages(bool value);
    ///@}

    // ---- Progress of long work ------------------------------------------------------------
    /// Asks the running long operation (loading text, laying out a report, writing a PDF or
    /// page images, printing) to stop at its next page; ignored when none runs. A load keeps
    /// what it loaded so far, a file output leaves no file, a print sends nothing more.
    void CancelWork();
    /// Whether a long operation runs on this thread now (Progress was emitted with prPGBegan
    /// and not yet with prPGEnded).
    bool WorkRunning() const;

    // ---- Text -----------------------------------------------------------------------------
    /// Records a text (optional: the state's text); X and Y of -1 keep the current position.
    void AddTextAt(const QVariant& Text = QVariant(), int32_t X = -1, int32_t Y = -1,
                   int32_t Align = prLeft);
    int32_t TextWidth(const QString& Text) const;   ///< In twips, in the current font.
    int32_t TextHeight(const QString& Text) const;  ///< In twips, in the current font.

    // ---- Shapes and pictures --------------------------------------------------------------
    /// A line, or with style 1 a rectangle outline and with 2 a rectangle filled with the line
    /// colour. Optional arguments that do not convert to numbers are ignored.
    void DrawLine(int32_t x1, int32_t y1, int32_t X2, int32_t Y2, const QVariant& Color = QVariant(),
                  const QVariant& style = QVariant());
    /// A point at (X, Y) in Color (RGB number or QColor) or the ForeColor.
    void DrawPSet(int32_t X, int32_t Y, const QVariant& Color = QVariant());
    /// A circle, ellipse (Aspect = height / width) or arc (Start and vEnd in radians, both needed).
    void DrawCircle(int32_t X, int32_t Y, float Radius, const QVariant& Color = QVariant(),
                    const QVariant& Start = QVariant(), const QVariant& vEnd = QVariant(),
                    const QVariant& Aspect = QVariant());
    /// A picture file at (X, Y), after an empty text line; -1 sizes keep the picture's own size.
    /// The file is read when a page is drawn.
    void DrawPicture(const QString& PictureFile, int32_t X = 0, int32_t Y = 0, float width = -1, float Height = -1);
    /// A picture from memory, saved to a private temporary file that the record names; raises
    /// AutomationError when it cannot be saved.
    ///@{
    void DrawPictureMemory(const QImage& picture, int32_t X, int32_t Y, float width = -1, float Height = -1);
    void DrawPictureMemory(const QPixmap& picture, int32_t X, int32_t Y, float width = -1, float Height = -1);
    ///@}
    /// A check box in the rectangle, ticked when Value; Draw3D gives it a sunken frame.
    void DrawCheckBox(int32_t X, int32_t Y, int32_t width, int32_t Height, bool Value = false, bool Draw3D = true);
    /// A radio button of radius width around (X, Y).
    void DrawRadio(int32_t X, int32_t Y, double width, bool Value = false);
    /// A bullet at (X, Y) with the text after it; width 0 sizes the bullet from the window font.
    void DrawBulletText(int32_t X, int32_t Y, const QString& Text, double width = 0);
    void DrawPageBorder();  ///< Records nothing.
    /// Text laid letter by letter clockwise on a circle of Radius around (X, Y), from
    /// TextStartAngle over AngularSector degrees, in the current font; ViewLines adds guide lines.
    void DrawCircularText(const QString& Text, float TextStartAngle, float Radius, int32_t X, int32_t Y,
                          float AngularSector, bool ViewLines = false);

    // ---- Pages and page furniture ---------------------------------------------------------
    /// Starts the next page; its records get the paper bin given (0 for none).
    void NewPage(int32_t PaperBin = 0);
    /// The page number of the current page ("3", or "3 / 10" with ShowMaxPages) at the top or
    /// bottom, left, right or centre of the inside rectangle; once every page exists, a host
    /// numbers each with setPage and AddPageNumber. A style named "PageNumber", when defined, sets its font.
    void AddPageNumber(int32_t AlignVert, int32_t AlignHoriz, bool ShowMaxPages = false);
    /// The page number of the current page at (X, Y).
    void AddPageNumberPos(int32_t X, int32_t Y, bool ShowMaxPages = false);
    /// A large diagonal text on this page and on every page started after it.
    void Watermark(const QString& Text, const QVariant& Color = QVariant());

    // ---- Styles ---------------------------------------------------------------------------
    /// Adds a named style, or redefines the style of that name (any case) in its place.
    void AddStyle(const QString& StyleName, const QString& FontName, float FontSize, bool FontBold = false,
                  bool FontUnderline = false, bool FontItalic = false, int32_t ForeColor = 0,
                  int32_t BackColor = 16777215);
    /// Sets the font and colours of a style in the drawing state; unknown names change nothing.
    void ApplyStyle(const QString& StyleName);
    /// A style's definition as text (font, size, bold, underline, italic, colours), or "" for
    /// an unknown name.
    QString GetStyle(const QString& StyleName) const;
    QString GetAllStyles() const;  ///< The names of the styles: "Normal / Heading1 / ..."

    // ---- Text boxes, tabulation and substitution ------------------------------------------
    /// Flows a text into a rectangle, left, right, centred or justified (JustifyType), one
    /// record per word. With Chevron, the inline markers `<bd 1>`, `<bd 0>`, `<it 1>`, `<it 0>`
    /// and `<xp twips>` switch bold and italic and move to a position; without, they show as words.
    /// Words that do not fit stay for JustifyLine.
    void DrawBoxText(const QString& Text, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t jtType,
                     bool Chevron = false);
    /// DrawBoxText of a text file's lines, with markers; "file error" when it cannot be read.
    void DrawBoxFile(const QString& Filname, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t jtType);
    /// Lays out one line of the words left by DrawBoxText at the current position.
    void JustifyLine(int32_t width, bool bChevron, int32_t jtType);
    /// A space, a carriage return, a line feed or a tab.
    bool IsWhiteSpace(const QString& ch) const;
    /// One row of fields across the page from the left margin; definitions "l2000", "r1500;100",
    /// "c1000", "d2000;500" (kind, width, offset for "d", gap to the next column). False, with
    /// nothing recorded, when there are fewer definitions than values.
    ///@{
    bool Tabulate(const QStringList& FieldValues, const QStringList& FieldDefs);
    bool Tabulate(const QVariantList& FieldValues, const QStringList& FieldDefs);
    ///@}
    /// The template with each %name% replaced by the parameter of that name (any case), "%%" by
    /// "%"; "?missing param?" for an unknown name, "%unbalanced%" for a lone "%".
    ///@{
    QString Substitution(const QString& InputStr, const QVariantMap& Params) const;
    QString Substitution(const QString& InputStr, const QVariantHash& Params) const;
    ///@}

    // ---- Files ----------------------------------------------------------------------------
    /// Writes a readable listing of every record; failures raise AutomationError.
    void DumpStucture(const QString& sFilname);
    /// Makes a structured file the document; false (and an empty document) when it cannot be read
    /// or holds bytes of which no record can be read (a text file renamed, a damaged file). A
    /// partial last record is left out.
    bool LoadStructured(const QString& InputFile);
    /// Adds a structured file's pages, its first page at Page; Page returns the last page used.
    /// False (and the document unchanged) when the file cannot be read or holds no record.
    bool LoadStructuredAppend(const QString& InputFile, int32_t& Page);
    /// Adds a text file's lines to the document, one record per line from (720, 720), with
    /// the margins set to 720 twips. A new page starts after MaxLinesPerPage lines (-1: no
    /// limit; other values below 1 become 1, written back) or when the next line would pass
    /// the inside bottom as it was before the call. Files that are not valid UTF-8 are read
    /// as Windows-1252. The loaders return false (and emit MessageReported) when the file
    /// cannot be read, when memory runs out (the lines loaded so far stay) or while the preview
    /// window shows a document.
    /// Progress reports the page reached; CancelWork stops the load.
    ///@{
    bool LoadTextFile(const QString& InputFile, int16_t& MaxLinesPerPage);
    bool LoadTextFile(const QString& InputFile, int16_t&& MaxLinesPerPage = -1);
    ///@}
    /// As LoadTextFile, with the lines of a text (LF or CR LF); a line fits by its own height.
    ///@{
    bool LoadString(const QString& Text, int16_t& MaxLinesPerPage);
    bool LoadString(const QString& Text, int16_t&& MaxLinesPerPage = -1);
    ///@}
    /// Makes a text file the document in "Courier New", starting a page at each line that
    /// begins with CharNewPage (cut from it) or, when it is empty, when a page is full.
    bool LoadTextFileCharNewPage(const QString& InputFile, const QString& CharNewPage);
    /// Makes a text file written for a PCL printer the document: form feeds begin pages and
    /// the bold, italic and underline escape sequences set the style of the text after them.
    bool LoadTextFileSpecialHandler(const QString& InputFile);
    /// The file's lines joined by line feeds, or "file error" when it cannot be read.
    QString ReadWholeTextFile(const QString& FilePath) const;
    /// Makes an RTF file the document's pages (the RTF document mode): the margins become 720
    /// twips, the text is laid out at the inside width and cut into pages of the inside height,
    /// in the library's fonts and metrics. The preview, the printer and the page outputs (PDF,
    /// pictures) show these pages instead of the records; find is not offered. False (with
    /// MessageReported saying why) when the file cannot be read or is not RTF: the records and
    /// the margins are then untouched and the RTF document mode is off. Nothing happens while
    /// the preview window shows a document.
    bool LoadRTFFile(const QString& InputFile);
    /// As LoadRTFFile, with RTF text, laid out in the current inside rectangle (the margins stay).
    bool LoadRTFString(const QString& RTFString);
    /// RTFPageSetupType: whose paper, orientation and margins the next LoadRTFFile and
    /// LoadRTFString lay the document out on; prRPComponent at first. With the document's paper,
    /// PageSize reads 0 when that paper is none of PageSizeType (its size is PageWidth and
    /// PageHeight). A document's values that no paper can have (under half an inch, over 200
    /// inches, margins that leave less than half an inch) give way to the object's.
    ///@{
    int32_t RTFPageSetup() const;
    void setRTFPageSetup(int32_t value);
    ///@}

    // ---- Page images ----------------------------------------------------------------------
    /// Page `Page` (from 1) as a picture at Dpi dots per inch (1 to 2400), at its own sheet size,
    /// as the PDF output draws it; a null image for a page outside the document, a resolution
    /// outside the range, or a page too large to hold in memory.
    QImage PageImage(int32_t Page, double Dpi = 96) const;
    /// Writes every page as a PNG file at Dpi dots per inch (1 to 2400): File itself for a
    /// document of one page, else File's name followed by "-1", "-2", ... before its extension.
    /// Either every file is written or none changes. The document stays. False (with
    /// MessageReported) when the files cannot be written; *Written lists the files written.
    /// Progress reports each page; CancelWork stops before the next one and writes nothing.
    bool WritePageImages(const QString& File, double Dpi = 96, QStringList* Written = nullptr);

    // ---- Interface texts and languages ----------------------------------------------------
    /// Sets the language of the interface texts (a LanguageType; no value is refused).
    void SetLanguage(int32_t Language);
    /// The replaceable text stored under ID, untrimmed, or "" when there is none. ID is the
    /// number of the text (language base + id); the current language is not added to it.
    QString GetInterfaceText(int32_t ID) const;
    /// Replaces a replaceable text; ignored for ids above 72 and for ids that have no text.
    void SetInterfaceText(int32_t ID, const QString& Text);

    // ---- Preview window -------------------------------------------------------------------
    /// Outline the printer's printable area on pages.
    ///@{
    bool ShowPrintable() const;
    void setShowPrintable(bool value);
    ///@}
    /// Colour of that outline (RGB).
    ///@{
    int32_t ShowPrintableColor() const;
    void setShowPrintableColor(int32_t value);
    void setShowPrintableColor(const QColor& value);
    ///@}
    /// Mirror X coordinates when pages are drawn.
    ///@{
    bool RightToLeft() const;
    void setRightToLeft(bool value);
    ///@}
    // The window reads these when it opens and each time it is activated. The setters of the
    // controls shown (ShowToolbar ... ShowCustomButton), ShowTrayIcon and WindowState are
    // ignored while the window is visible; the others are stored at any time.
    /// The toolbar.
    ///@{
    bool ShowToolbar() const;
    void setShowToolbar(bool value);
    ///@}
    /// The status bar.
    ///@{
    bool ShowStatusBar() const;
    void setShowStatusBar(bool value);
    ///@}
    /// The Print button (and Ctrl+P).
    ///@{
    bool ShowPrintButton() const;
    void setShowPrintButton(bool value);
    ///@}
    /// The Find button (and Ctrl+F, F3).
    ///@{
    bool ShowFindButton() const;
    void setShowFindButton(bool value);
    ///@}
    /// Zoom buttons, zoom list, and zooming by mouse click.
    ///@{
    bool ShowZoomButton() const;
    void setShowZoomButton(bool value);
    ///@}
    /// First, Previous, Next, Last.
    ///@{
    bool ShowArrows() const;
    void setShowArrows(bool value);
    ///@}
    /// A button that raises CustomButtonClick.
    ///@{
    bool ShowCustomButton() const;
    void setShowCustomButton(bool value);
    ///@}
    /// The status bar's icon panel.
    ///@{
    bool ShowStatusBarIcon() const;
    void setShowStatusBarIcon(bool value);
    ///@}
    void SetStatusBarIcon(const QImage& Icon);  ///< Picture of the status bar's icon panel.
    /// Icon of the window and its tray icon (the component's own until set).
    ///@{
    QImage Icon() const;
    void setIcon(const QImage& value);
    ///@}
    /// First part of the window's title ("Print Preview").
    ///@{
    QString Caption() const;
    void setCaption(const QString& value);
    ///@}
    /// Flat toolbar buttons.
    ///@{
    bool ToolbarIE4() const;
    void setToolbarIE4(bool value);
    ///@}
    /// Close the window after printing from it; false for each new document.
    ///@{
    bool QuitAfterPrint() const;
    void setQuitAfterPrint(bool value);
    ///@}
    /// ZoomType imposed at each activation: 0 to 200 %, or prZM. Above 200 stores 200; below -4 stores -1.
    ///@{
    int32_t Zoom() const;
    void setZoom(int32_t value);
    ///@}
    /// Magnifier pointer, zoom by click, wheel scrolling.
    ///@{
    bool AllowMouseToZoom() const;
    void setAllowMouseToZoom(bool value);
    ///@}
    /// An icon in the notification area, when the desktop has one.
    ///@{
    bool ShowTrayIcon() const;
    void setShowTrayIcon(bool value);
    ///@}
    /// EndDocument on screen returns when the window closes.
    ///@{
    bool Modal() const;
    void setModal(bool value);
    ///@}
    /// WindowStateType the window is shown in.
    ///@{
    int32_t WindowState() const;
    void setWindowState(int32_t value);
    ///@}
    /// Top edge of the next window, twips; -1 centred.
    ///@{
    int32_t TopPositionPreviewWindow() const;
    void setTopPositionPreviewWindow(int32_t value);
    ///@}
    /// Left edge of the next window, twips; -1 centred.
    ///@{
    int32_t LeftPositionPreviewWindow() const;
    void setLeftPositionPreviewWindow(int32_t value);
    ///@}
    void GenerateCustomButton();           ///< Raises CustomButtonClick (the window's custom button).
    void GenerateEndPrint();               ///< Raises PrintComplete when the last print from the window printed.

    // ---- Printers -------------------------------------------------------------------------
    QString DeviceName() const;            ///< The default printer: its print queue's name.
    QString DriverName() const;            ///< The default printer's driver (make and model).
    QString Port() const;                  ///< The default printer's device (its URI).
    /// Makes a print queue the user's default printer and the one documents print on; the name
    /// of a queue that does not exist changes nothing.
    void SetPrinter(const QString& PrinterName);
    /// Copies of every print job.
    ///@{
    int32_t PrintCopies() const;
    void setPrintCopies(int32_t value);
    ///@}
    /// PrintQualityType (prPQHigh at first), or a resolution in dots per inch.
    ///@{
    int32_t PrintQuality() const;
    void setPrintQuality(int32_t value);
    ///@}
    /// ColorModeType (prCMColor at first); other numbers are not passed to the printer.
    ///@{
    int32_t ColorMode() const;
    void setColorMode(int32_t value);
    /// The print setup dialog offers printing to a file; not changed while the window is visible.
    bool ShowPrintToFile() const;
    void setShowPrintToFile(bool value);
    bool AllowPrinterDialog() const;       ///< The print setup dialog lets the user choose the printer.
    void setAllowPrinterDialog(bool value);
    ///@}

    // ---- Reports --------------------------------------------------------------------------
    // A report is defined column by column, filled row by row, then sorted, grouped and laid
    // out as ordinary text and line records when it is shown. The definition is shared by every
    // Preview object of the thread and emptied once a report was shown.

    /// Appends a column (ColumnType, HorzAlignType); its width in characters grows with its values.
    ///@{
    void ReportAddColumn(const QString& Header, const QString& Format = QString(), int32_t ColType = prString,
                         bool Visible = true, int32_t Align = prLeft);
    void Report_AddColumns(const QString& Header, const QString& Format = QString(), int32_t ColType = prString,
                           bool Visible = true, int32_t Align = prLeft)
    {
        ReportAddColumn(Header, Format, ColType, Visible, Align);
    }
    ///@}
    /// Appends a row: numbers, dates or texts, one per column; elements beyond the columns are
    /// ignored. A null value raises AutomationError 94 and adds nothing.
    ///@{
    void ReportAddData(const QVariantList& vData);
    void Report_AddData(const QVariantList& vData) { ReportAddData(vData); }
    ///@}
    /// Makes a column the next sort key (1-based); a Sort other than prNone sets the direction.
    /// An undefined column raises AutomationError 5.
    ///@{
    void ReportAddSort(int32_t Column, int32_t Sort = prNone);
    void Report_AddSort(int32_t Column, int32_t Sort = prNone) { ReportAddSort(Column, Sort); }
    ///@}
    /// Sets the direction of the report's sort (SortType) on the columns defined so far.
    ///@{
    void ReportOrderSort(int32_t Sort);
    void Report_OrderSort(int32_t Sort) { ReportOrderSort(Sort); }
    ///@}
    /// A calculation (CalcType) of Column printed where the value of ColumnSort changes. Only
    /// prCount applies to a column that is not prNumeric; a column takes one calculation.
    ///@{
    void ReportAddCalculation(int32_t Column, int32_t ColumnSort, int32_t CalculationType);
    void Report_AddCalculation(int32_t Column, int32_t ColumnSort, int32_t CalculationType)
    {
        ReportAddCalculation(Column, ColumnSort, CalculationType);
    }
    ///@}
    /// Sorts, groups and lays the report out on the document, then ends the document like
    /// EndDocument (the paper bin is always prBNAuto). Errors raise AutomationError from
    /// "ReportPreviewReport". Progress reports the page the layout reached; CancelWork stops
    /// the layout and leaves the pages laid out so far.
    ///@{
    void EndReport(int32_t Output = prOTDefault, int32_t PaperBin = prBNDefault);
    void ReportShow(int32_t Output = prOTDefault, int32_t PaperBin = prBNDefault) { EndReport(Output, PaperBin); }
    void Report_PreviewReport() { ReportShow(); }
    ///@}

    // Reports filled from a data source and shown in one call. Each column is a field (or a grid
    // column) in text form, left-aligned; a null value is an empty cell. Failures raise
    // AutomationError as the members say; the definition is then left as it was.

    /// The rows of a query run on an open database, after the columns already defined.
    /// Failures come from "Report_Query" with "Print Preview error " and the database's reason.
    ///@{
    void ReportQuery(const QSqlDatabase& DB, const QString& Query);
    void Report_Query(const QSqlDatabase& DB, const QString& Query) { ReportQuery(DB, Query); }
    ///@}
    /// The same over a connection opened for the query and closed again, given as text:
    /// "Driver=QSQLITE;Database=sales.db" or "Driver=QPSQL;Host=h;Port=5432;Database=d;User=u;
    /// Password=p;Options=o" (keys in any case; values may be quoted with double quotes, "" for a
    /// quote). The password never appears in an error.
    ///@{
    void ReportADOQuery(const QString& ConnectionString, const QString& Query);
    void Report_ADOQuery(const QString& ConnectionString, const QString& Query) { ReportADOQuery(ConnectionString, Query); }
    ///@}
    /// The rest of an active query, from its current row (its first when it was not moved).
    void ReportADORecordset(QSqlQuery& Record);
    /// The cells of a grid: the model's own horizontal header labels are its fixed row and give
    /// the column names ("Col 0", "Col 1", ... without them). An empty grid shows nothing.
    ///@{
    void GridPreview(QAbstractItemModel& Grid);
    void GridPreview(QTableWidget& Grid);
    ///@}
    /// The rows of a query model (all fetched); column names from its header data.
    void DBGridPreview(QSqlQueryModel& Grid);
    /// The same for a table view on a query model; another model raises AutomationError 13.
    void DBGridPreview(QTableView& Grid);
    /// The cells of a grid from its first row on: the first row gives the column names and is
    /// the first row of data too.
    ///@{
    void MSFlexGridPreview(QAbstractItemModel& Grid);
    void MSFlexGridPreview(QTableWidget& Grid);
    /// Takes the pages from a host's text document from now on (the text-control mode, for
    /// the rest of the thread's life; a later call names another document): the preview, the
    /// printer and the page outputs show it laid out in the inside rectangle as LoadRTFString
    /// lays out RTF; the text, HTML and RTF outputs write the document itself. Edits the host
    /// makes are followed. A document the host deletes counts as an empty one. Works while the
    /// window is shown too.
    void PreviewTextControl(QTextDocument& TextControl);
    /// The same with the document of a text editor.
    void PreviewTextControl(QTextEdit& TextControl);
    ///@}

    /// Text at the top left of every report page.
    ///@{
    QString ReportHeader() const;
    void setReportHeader(const QString& value);
    ///@}
    /// Title under the header, 14 points, bold.
    ///@{
    QString ReportTitle() const;
    void setReportTitle(const QString& value);
    ///@}
    /// Print ReportDate at the top right.
    ///@{
    bool ShowDate() const;
    void setShowDate(bool value);
    ///@}
    /// Print the page (and section) number.
    ///@{
    bool ShowPage() const;
    void setShowPage(bool value);
    ///@}
    /// Today at midnight unless set; midnight prints the date alone.
    ///@{
    QDateTime ReportDate() const;
    void setReportDate(const QDateTime& value);
    ///@}
    /// Lines between the columns.
    ///@{
    bool ReportVerticalLines() const;
    void setReportVerticalLines(bool value);
    ///@}
    /// A rule at the top of every printed line.
    ///@{
    bool ReportHorizontalLines() const;
    void setReportHorizontalLines(bool value);
    ///@}
    /// Spacing unit between columns, in characters.
    ///@{
    int32_t ReportColumnSpace() const;
    void setReportColumnSpace(int32_t value);
    ///@}
    /// A box around the header block (this object's own).
    ///@{
    bool ShowBoxHeader() const;
    void setShowBoxHeader(bool value);
    ///@}
    /// Column names under the box's lower edge (this object's own).
    ///@{
    bool ShowColumnNameUnderLine() const;
    void setShowColumnNameUnderLine(bool value);
    ///@}


    // ---- Barcodes -------------------------------------------------------------------------
    /// A barcode of Data, TypeOfBarCode a BarCodeType, in the room X, Y, Width, Height (twips):
    /// one filled box per module (POSTNET: full and half bars) and the data in "Courier New" 10
    /// centred under it (EAN and UPC: every digit of the symbol, its check digit included).
    /// Invalid data or an unknown type records nothing and gives false, with
    /// the encoder's failure (number, source) in MessageReported. Recorded even while the
    /// window is shown.
    bool AddBarCode(const QString& Data, int32_t TypeOfBarCode, int32_t X, int32_t Y, int32_t Width,
                    int32_t Height);

    // ---- Form capture ---------------------------------------------------------------------
    /// A picture of one of the host's windows, as the screen shows it (frame included) where the
    /// screen can be read, else as the window draws itself, at (X, Y); -1 sizes keep its own
    /// size. Not held back while the preview window is shown. Failures raise AutomationError
    /// from "Preview.DrawForm" and record nothing.
    void DrawForm(QWidget* frm, int32_t X, int32_t Y, float Width = -1, float Height = -1);

Q_SIGNALS:
    /// The custom button of the preview window was pressed.
    void CustomButtonClick();
    /// A print from the preview window produced output.
    void PrintComplete();
    /// A failure or warning of the component on this thread: its kind, title, text and error
    /// number (0 when it has none). Emitted whether or not the message is shown to the user.
    void MessageReported(quireline::MessageKindType Kind, const QString& Title, const QString& Text,
                         int32_t ErrorNumber);
    /// Progress of a long operation on this thread (loading text, laying out a report, writing
    /// a PDF or page images, printing): its stage, what runs in the current interface language
    /// ("Please wait : Reading file", "Please wait : Printing"), the pages done and the pages
    /// in all (0 when the operation cannot know). Emitted at the start, at most once per page,
    /// and at the end; a slot may call CancelWork.
    void Progress(quireline::ProgressStageType Stage, const QString& Operation, qint64 Done, qint64 Total);

private:
    std::unique_ptr<PreviewPrivate> d;
};

} // namespace quireline
