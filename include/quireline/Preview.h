#pragma once
#include <quireline/AutomationError.h>
#include <quireline/Enums.h>

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QObject>
#include <QString>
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
class Preview : public QObject {
    Q_OBJECT
public:
    explicit Preview(QObject* parent = nullptr);
    ~Preview() override;

    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    // ---- Drawing state --------------------------------------------------------------------
    int32_t CurrentX() const;              ///< X of the next record, twips.
    void setCurrentX(int32_t value);
    int32_t CurrentY() const;              ///< Y of the next record, twips.
    void setCurrentY(int32_t value);
    QString FontName() const;              ///< Font face of following texts.
    void setFontName(const QString& value);
    float FontSize() const;                ///< Font size in points.
    void setFontSize(float value);
    bool FontBold() const;
    void setFontBold(bool value);
    bool FontItalic() const;
    void setFontItalic(bool value);
    bool FontUnderline() const;
    void setFontUnderline(bool value);
    bool FontStrikethru() const;
    void setFontStrikethru(bool value);
    /// The last font set, after writing it into the drawing state; nullptr when none was set.
    /// Changes made through the pointer reach the drawing state at the next Font() or setFont().
    QFont* Font();
    void setFont(const QFont& value);      ///< Stores the font and applies it to the state.
    int32_t DrawWidth() const;             ///< Line width in twips.
    void setDrawWidth(int32_t value);
    int32_t DrawStyle() const;             ///< DrawStyleType of following lines.
    void setDrawStyle(int32_t value);
    int32_t FillStyle() const;             ///< 0 solid, 1 transparent, 2 to 7 hatches.
    void setFillStyle(int32_t value);
    int32_t FillColor() const;
    void setFillColor(int32_t value);
    int32_t ForeColor() const;             ///< Colour of text, lines and points.
    void setForeColor(int32_t value);
    int32_t BackColor() const;             ///< Text background; &HFFFFFF paints none.
    void setBackColor(int32_t value);
    int32_t TextRotation() const;          ///< Degrees, 0 to 360; other values record 0.
    void setTextRotation(int32_t value);
    int32_t Orientation() const;           ///< OrientationType of following pages.
    void setOrientation(int32_t value);
    int32_t PaperBin() const;              ///< PaperBinType of following records.
    void setPaperBin(int32_t value);
    int32_t PageSize() const;              ///< PageSizeType; sets PageWidth and PageHeight.
    void setPageSize(int32_t value);
    int32_t Page() const;                  ///< Page of following records, from 1.
    void setPage(int32_t value);
    int32_t Output() const;                ///< OutputType used by EndDocument without argument.
    void setOutput(int32_t value);
    QString OutputFile() const;            ///< File name for the file outputs.
    void setOutputFile(const QString& value);
    void setText(const QString& value);    ///< Records a text at the current position.
    bool WordWrap() const;                 ///< Wrap single-line texts at the inside right edge.
    void setWordWrap(bool value);
    int32_t Charset() const;               ///< Character set given to the printer's font.
    void setCharset(int32_t value);

    // ---- Page geometry --------------------------------------------------------------------
    int32_t PageMarginLeft() const;
    void setPageMarginLeft(int32_t value);
    int32_t PageMarginRight() const;
    void setPageMarginRight(int32_t value);
    int32_t PageMarginTop() const;
    void setPageMarginTop(int32_t value);
    int32_t PageMarginBottom() const;
    void setPageMarginBottom(int32_t value);
    int32_t PageHeaderDepth() const;
    void setPageHeaderDepth(int32_t value);
    int32_t PageFooterDepth() const;
    void setPageFooterDepth(int32_t value);
    int32_t PageInsideLeft() const;
    int32_t PageInsideRight() const;
    int32_t PageInsideTop() const;
    int32_t PageInsideBottom() const;
    int32_t PageWidth() const;
    int32_t PageHeight() const;
    /// Recomputes the inside rectangle and moves the position to its top-left corner.
    void SetInside();

    // ---- Document -------------------------------------------------------------------------
    int32_t Count() const;                 ///< Number of records in the document.
    int32_t TotalPages() const;            ///< Pages created so far.
    void setTotalPages(int32_t value);     ///< Accepted and without effect.
    float TwipsPerPixelX() const;          ///< Of the current printer; 0 without one.
    float TwipsPerPixelY() const;
    QString Version() const;               ///< "v" major "." minor "." revision.
    float ConvertToTwip(int32_t prScale, float Value) const;
    float ConvertFromTwip(int32_t prScale, float Value) const;
    void KillDoc();                        ///< Discards the document.
    /// Ends the document and sends it to an output (OutputType, or 0 for the object's Output).
    /// False when the output failed (no OutputFile, a file that cannot be written: the document
    /// then stays) or while the preview window shows a document.
    bool EndDocument(int32_t Output = prOTDefault, int32_t PaperBin = prBNDefault);

    // ---- Messages -------------------------------------------------------------------------
    /// Whether messages for the user are shown (message box or standard error); true at the
    /// start. MessageReported is emitted either way. Shared by the thread's Preview objects.
    bool ShowMessages() const;
    void setShowMessages(bool value);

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
    void DrawPictureMemory(const QImage& picture, int32_t X, int32_t Y, float width = -1, float Height = -1);
    void DrawPictureMemory(const QPixmap& picture, int32_t X, int32_t Y, float width = -1, float Height = -1);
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
    /// The page number ("3", or "3 / 10" with ShowMaxPages) at the top or bottom, left, right or
    /// centre of the inside rectangle. A style named "PageNumber", when defined, sets its font.
    void AddPageNumber(int32_t AlignVert, int32_t AlignHoriz, bool ShowMaxPages = false);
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
    QString GetStyle(const QString& StyleName) const;
    QString GetAllStyles() const;  ///< "Normal / Heading1 / ..."

    // ---- Text boxes, tabulation and substitution ------------------------------------------
    /// Flows a text into a rectangle, left, right, centred or justified (JustifyType), one
    /// record per word. With Chevron, the inline markers <bd 1>, <bd 0>, <it 1>, <it 0> and
    /// <xp twips> switch bold and italic and move to a position; without, they show as words.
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
    bool Tabulate(const QStringList& FieldValues, const QStringList& FieldDefs);
    bool Tabulate(const QVariantList& FieldValues, const QStringList& FieldDefs);
    /// The template with each %name% replaced by the parameter of that name (any case), "%%" by
    /// "%"; "?missing param?" for an unknown name, "%unbalanced%" for a lone "%".
    QString Substitution(const QString& InputStr, const QVariantMap& Params) const;
    QString Substitution(const QString& InputStr, const QVariantHash& Params) const;

    // ---- Files ----------------------------------------------------------------------------
    /// Writes a readable listing of every record; failures raise AutomationError.
    void DumpStucture(const QString& sFilname);
    /// Makes a structured file the document; false (and an empty document) when it cannot be read.
    bool LoadStructured(const QString& InputFile);
    /// Adds a structured file's pages, its first page at Page; Page returns the last page used.
    /// False (and the document unchanged) when the file cannot be read.
    bool LoadStructuredAppend(const QString& InputFile, int32_t& Page);
    /// Adds a text file's lines to the document, one record per line from (720, 720), with
    /// the margins set to 720 twips. A new page starts after MaxLinesPerPage lines (-1: no
    /// limit; other values below 1 become 1, written back) or when the next line would pass
    /// the inside bottom as it was before the call. Files that are not valid UTF-8 are read
    /// as Windows-1252. The loaders return false (and emit MessageReported) when the file
    /// cannot be read, when memory runs out (the lines loaded so far stay) or while the preview
    /// window shows a document.
    bool LoadTextFile(const QString& InputFile, int16_t& MaxLinesPerPage);
    bool LoadTextFile(const QString& InputFile, int16_t&& MaxLinesPerPage = -1);
    /// As LoadTextFile, with the lines of a text (LF or CR LF); a line fits by its own height.
    bool LoadString(const QString& Text, int16_t& MaxLinesPerPage);
    bool LoadString(const QString& Text, int16_t&& MaxLinesPerPage = -1);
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

    // ---- Interface texts and languages ----------------------------------------------------
    /// Sets the language of the interface texts (a LanguageType; no value is refused).
    void SetLanguage(int32_t Language);
    /// The replaceable text stored under ID, untrimmed, or "" when there is none. ID is the
    /// number of the text (language base + id); the current language is not added to it.
    QString GetInterfaceText(int32_t ID) const;
    /// Replaces a replaceable text; ignored for ids above 72 and for ids that have no text.
    void SetInterfaceText(int32_t ID, const QString& Text);

    // ---- Preview window -------------------------------------------------------------------
    bool ShowPrintable() const;            ///< Outline the printer's printable area on pages.
    void setShowPrintable(bool value);
    int32_t ShowPrintableColor() const;    ///< Colour of that outline (RGB).
    void setShowPrintableColor(int32_t value);
    bool RightToLeft() const;              ///< Mirror X coordinates when pages are drawn.
    void setRightToLeft(bool value);
    // The window reads these when it opens and each time it is activated. The setters of the
    // controls shown (ShowToolbar ... ShowCustomButton), ShowTrayIcon and WindowState are
    // ignored while the window is visible; the others are stored at any time.
    bool ShowToolbar() const;
    void setShowToolbar(bool value);
    bool ShowStatusBar() const;
    void setShowStatusBar(bool value);
    bool ShowPrintButton() const;          ///< The Print button (and Ctrl+P).
    void setShowPrintButton(bool value);
    bool ShowFindButton() const;           ///< The Find button (and Ctrl+F, F3).
    void setShowFindButton(bool value);
    bool ShowZoomButton() const;           ///< Zoom buttons, zoom list, and zooming by mouse click.
    void setShowZoomButton(bool value);
    bool ShowArrows() const;               ///< First, Previous, Next, Last.
    void setShowArrows(bool value);
    bool ShowCustomButton() const;         ///< A button that raises CustomButtonClick.
    void setShowCustomButton(bool value);
    bool ShowStatusBarIcon() const;        ///< The status bar's icon panel.
    void setShowStatusBarIcon(bool value);
    void SetStatusBarIcon(const QImage& Icon);  ///< Picture of the status bar's icon panel.
    QImage Icon() const;                   ///< Icon of the window and its tray icon (the component's own until set).
    void setIcon(const QImage& value);
    QString Caption() const;               ///< First part of the window's title ("Print Preview").
    void setCaption(const QString& value);
    bool ToolbarIE4() const;               ///< Flat toolbar buttons.
    void setToolbarIE4(bool value);
    bool QuitAfterPrint() const;           ///< Close the window after printing from it; false for each new document.
    void setQuitAfterPrint(bool value);
    int32_t Zoom() const;                  ///< ZoomType imposed at each activation: 0 to 200 %, or prZM...
    void setZoom(int32_t value);           ///< Above 200 stores 200; below -4 stores -1.
    bool AllowMouseToZoom() const;         ///< Magnifier pointer, zoom by click, wheel scrolling.
    void setAllowMouseToZoom(bool value);
    bool ShowTrayIcon() const;             ///< An icon in the notification area, when the desktop has one.
    void setShowTrayIcon(bool value);
    bool Modal() const;                    ///< EndDocument on screen returns when the window closes.
    void setModal(bool value);
    int32_t WindowState() const;           ///< WindowStateType the window is shown in.
    void setWindowState(int32_t value);
    int32_t TopPositionPreviewWindow() const;   ///< Top edge of the next window, twips; -1 centred.
    void setTopPositionPreviewWindow(int32_t value);
    int32_t LeftPositionPreviewWindow() const;  ///< Left edge of the next window, twips; -1 centred.
    void setLeftPositionPreviewWindow(int32_t value);
    void GenerateCustomButton();           ///< Raises CustomButtonClick (the window's custom button).
    void GenerateEndPrint();               ///< Raises PrintComplete when the last print from the window printed.

    // ---- Printers -------------------------------------------------------------------------
    QString DeviceName() const;            ///< The default printer: its print queue's name.
    QString DriverName() const;            ///< The default printer's driver (make and model).
    QString Port() const;                  ///< The default printer's device (its URI).
    /// Makes a print queue the user's default printer and the one documents print on; the name
    /// of a queue that does not exist changes nothing.
    void SetPrinter(const QString& PrinterName);
    int32_t PrintCopies() const;           ///< Copies of every print job.
    void setPrintCopies(int32_t value);
    int32_t PrintQuality() const;          ///< PrintQualityType, or dots per inch.
    void setPrintQuality(int32_t value);
    int32_t ColorMode() const;             ///< ColorModeType.
    void setColorMode(int32_t value);
    /// The print setup dialog offers printing to a file; not changed while the window is visible.
    bool ShowPrintToFile() const;
    void setShowPrintToFile(bool value);
    bool AllowPrinterDialog() const;       ///< The print setup dialog lets the user choose the printer.
    void setAllowPrinterDialog(bool value);

    // ---- Reports --------------------------------------------------------------------------
    // A report is defined column by column, filled row by row, then sorted, grouped and laid
    // out as ordinary text and line records when it is shown. The definition is shared by every
    // Preview object of the thread and emptied once a report was shown.

    /// Appends a column (ColumnType, HorzAlignType); its width in characters grows with its values.
    void ReportAddColumn(const QString& Header, const QString& Format = QString(), int32_t ColType = prString,
                         bool Visible = true, int32_t Align = prLeft);
    void Report_AddColumns(const QString& Header, const QString& Format = QString(), int32_t ColType = prString,
                           bool Visible = true, int32_t Align = prLeft)
    {
        ReportAddColumn(Header, Format, ColType, Visible, Align);
    }
    /// Appends a row: numbers, dates or texts, one per column; elements beyond the columns are
    /// ignored. A null value raises AutomationError 94 and adds nothing.
    void ReportAddData(const QVariantList& vData);
    void Report_AddData(const QVariantList& vData) { ReportAddData(vData); }
    /// Makes a column the next sort key (1-based); a Sort other than prNone sets the direction.
    /// An undefined column raises AutomationError 5.
    void ReportAddSort(int32_t Column, int32_t Sort = prNone);
    void Report_AddSort(int32_t Column, int32_t Sort = prNone) { ReportAddSort(Column, Sort); }
    /// Sets the direction of the report's sort (SortType) on the columns defined so far.
    void ReportOrderSort(int32_t Sort);
    void Report_OrderSort(int32_t Sort) { ReportOrderSort(Sort); }
    /// A calculation (CalcType) of Column printed where the value of ColumnSort changes. Only
    /// prCount applies to a column that is not prNumeric; a column takes one calculation.
    void ReportAddCalculation(int32_t Column, int32_t ColumnSort, int32_t CalculationType);
    void Report_AddCalculation(int32_t Column, int32_t ColumnSort, int32_t CalculationType)
    {
        ReportAddCalculation(Column, ColumnSort, CalculationType);
    }
    /// Sorts, groups and lays the report out on the document, then ends the document like
    /// EndDocument (the paper bin is always prBNAuto). Errors raise AutomationError from
    /// "ReportPreviewReport".
    void EndReport(int32_t Output = prOTDefault, int32_t PaperBin = prBNDefault);
    void ReportShow(int32_t Output = prOTDefault, int32_t PaperBin = prBNDefault) { EndReport(Output, PaperBin); }
    void Report_PreviewReport() { ReportShow(); }

    // Reports filled from a data source and shown in one call. Each column is a field (or a grid
    // column) in text form, left-aligned; a null value is an empty cell. Failures raise
    // AutomationError as the members say; the definition is then left as it was.

    /// The rows of a query run on an open database, after the columns already defined.
    /// Failures come from "Report_Query" with "Print Preview error " and the database's reason.
    void ReportQuery(const QSqlDatabase& DB, const QString& Query);
    void Report_Query(const QSqlDatabase& DB, const QString& Query) { ReportQuery(DB, Query); }
    /// The same over a connection opened for the query and closed again, given as text:
    /// "Driver=QSQLITE;Database=sales.db" or "Driver=QPSQL;Host=h;Port=5432;Database=d;User=u;
    /// Password=p;Options=o" (keys in any case; values may be quoted with double quotes, "" for a
    /// quote). The password never appears in an error.
    void ReportADOQuery(const QString& ConnectionString, const QString& Query);
    void Report_ADOQuery(const QString& ConnectionString, const QString& Query) { ReportADOQuery(ConnectionString, Query); }
    /// The rest of an active query, from its current row (its first when it was not moved).
    void ReportADORecordset(QSqlQuery& Record);
    /// The cells of a grid: the model's own horizontal header labels are its fixed row and give
    /// the column names ("Col 0", "Col 1", ... without them). An empty grid shows nothing.
    void GridPreview(QAbstractItemModel& Grid);
    void GridPreview(QTableWidget& Grid);
    /// The rows of a query model (all fetched); column names from its header data.
    void DBGridPreview(QSqlQueryModel& Grid);
    /// The same for a table view on a query model; another model raises AutomationError 13.
    void DBGridPreview(QTableView& Grid);
    /// The cells of a grid from its first row on: the first row gives the column names and is
    /// the first row of data too.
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

    QString ReportHeader() const;          ///< Text at the top left of every report page.
    void setReportHeader(const QString& value);
    QString ReportTitle() const;           ///< Title under the header, 14 points, bold.
    void setReportTitle(const QString& value);
    bool ShowDate() const;                 ///< Print ReportDate at the top right.
    void setShowDate(bool value);
    bool ShowPage() const;                 ///< Print the page (and section) number.
    void setShowPage(bool value);
    QDateTime ReportDate() const;          ///< Today at midnight unless set; midnight prints the date alone.
    void setReportDate(const QDateTime& value);
    bool ReportVerticalLines() const;      ///< Lines between the columns.
    void setReportVerticalLines(bool value);
    bool ReportHorizontalLines() const;    ///< A rule at the top of every printed line.
    void setReportHorizontalLines(bool value);
    int32_t ReportColumnSpace() const;     ///< Spacing unit between columns, in characters.
    void setReportColumnSpace(int32_t value);
    bool ShowBoxHeader() const;            ///< A box around the header block (this object's own).
    void setShowBoxHeader(bool value);
    bool ShowColumnNameUnderLine() const;  ///< Column names under the box's lower edge (this object's own).
    void setShowColumnNameUnderLine(bool value);


    // ---- Barcodes -------------------------------------------------------------------------
    /// A barcode of Data, TypeOfBarCode a BarCodeType, in the room X, Y, Width, Height (twips):
    /// one filled box per module (POSTNET: full and half bars) and the data in "Courier New" 10
    /// centred under it. Invalid data or an unknown type records nothing and gives false, with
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

signals:
    /// The custom button of the preview window was pressed.
    void CustomButtonClick();
    /// A print from the preview window produced output.
    void PrintComplete();
    /// A failure or warning of the component on this thread: its kind, title, text and error
    /// number (0 when it has none). Emitted whether or not the message is shown to the user.
    void MessageReported(quireline::MessageKindType Kind, const QString& Title, const QString& Text,
                         int32_t ErrorNumber);

private:
    std::unique_ptr<PreviewPrivate> d;
};

} // namespace quireline
