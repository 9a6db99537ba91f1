#pragma once
// Public enumerations of the Preview object. Values are part of the interface: hosts store them.
#include <QtCore/qobjectdefs.h>
#include <cstdint>

/// Quireline's public interface: the Preview object, its enumerations and its error type.
namespace quireline {
Q_NAMESPACE

/// Where EndDocument sends the document.
enum OutputType : int32_t {
    prOTDefault = 0,        ///< the object's Output, or the screen when that is 0
    prOTPrinter = 1,        ///< print every page
    prOTScreen = 2,         ///< the preview window
    prOTStructured = 3,     ///< the structured file OutputFile
    prOTTextFile = 4,       ///< a plain text file
    prOTRTFFile = 5,        ///< an RTF file
    prOTHTMLFile = 6,       ///< an HTML file
    prOTPrinterDialog = 7,  ///< the print setup dialog
    prOTPDFFile = 8,        ///< a PDF file: each page at its own size, text selectable
};
Q_ENUM_NS(OutputType)

/// What a message of Preview::MessageReported is.
enum MessageKindType : int32_t {
    prMKError = 0,    ///< something failed and was not done
    prMKWarning = 1,  ///< something was done only in part
};
Q_ENUM_NS(MessageKindType)

/// Paper bins; a printer may offer further ids of its own.
enum PaperBinType : int32_t {
    prBNUpper = 1,
    prBNLower = 2,
    prBNMiddle = 3,
    prBNManual = 4,
    prBNAuto = 7,
    prBNDefault = 8,
};
Q_ENUM_NS(PaperBinType)

/// Paper sizes (the page size table gives their dimensions).
enum PageSizeType : int32_t {
    prPSLetter = 1,
    prPSLetterSmall = 2,
    prPSTabloid = 3,
    prPSLedger = 4,
    prPSLegal = 5,
    prPSStatement = 6,
    prPSExecutive = 7,
    prPSA3 = 8,
    prPSA4 = 9,
    prPSA4Small = 10,
    prPSA5 = 11,
    prPSB4 = 12,
    prPSB5 = 13,
    prPSFolio = 14,
    prPSQuarto = 15,
    prPS10x14 = 16,
    prPS11x17 = 17,
    prPSNote = 18,
    prPSEnv9 = 19,
    prPSEnv10 = 20,
    prPSEnv11 = 21,
    prPSEnv12 = 22,
    prPSEnv14 = 23,
    prPSCSheet = 24,
    prPSDSheet = 25,
    prPSESheet = 26,
    prPSEnvDL = 27,
    prPSEnvC5 = 28,
    prPSEnvC3 = 29,
    prPSEnvC4 = 30,
    prPSEnvC6 = 31,
    prPSEnvC65 = 32,
    prPSEnvB4 = 33,
    prPSEnvB5 = 34,
    prPSEnvB6 = 35,
    prPSEnvItaly = 36,
    prPSEnvMonarch = 37,
    prPSEnvPersonal = 38,
    prPSFanfoldUS = 39,
    prPSFanfoldStdGerman = 40,
    prPSFanfoldLglGerman = 41,
};
Q_ENUM_NS(PageSizeType)

/// Orientation of the pages.
enum OrientationType : int32_t {
    prORPortrait = 1,
    prORLandscape = 2,
};
Q_ENUM_NS(OrientationType)

/// Whose page an RTF document is laid out on (Preview::RTFPageSetup).
enum RTFPageSetupType : int32_t {
    prRPComponent = 0,      ///< the object's paper and orientation; LoadRTFFile sets margins of 720 twips
    prRPDocument = 1,       ///< the paper, orientation and margins the document was written for
    prRPDocumentPaper = 2,  ///< the document's paper and orientation inside the object's own margins
    prRPObject = 3,         ///< the object's paper, orientation and margins, as the host set them
};
Q_ENUM_NS(RTFPageSetupType)

/// Line styles.
enum DrawStyleType : int32_t {
    prDSSolid = 0,
    prDSDash = 1,
    prDSDot = 2,
    prDSDashDot = 3,
    prDSDashDotDot = 4,
    prDSInvisible = 5,
    prDSInsideSolid = 6,
};
Q_ENUM_NS(DrawStyleType)

/// Horizontal alignment of texts and report columns.
enum HorzAlignType : int32_t {
    prLeft = 0,
    prRight = 1,
    prCenter = 2,
};
Q_ENUM_NS(HorzAlignType)

/// Vertical place of page numbers.
enum VertAlignType : int32_t {
    prTop = 0,
    prBottom = 1,
};
Q_ENUM_NS(VertAlignType)

/// Alignment of the lines of a text box.
enum JustifyType : int32_t {
    jtLeft = 0,
    jtRight = 1,
    jtCenter = 2,
    jtJustify = 3,
};
Q_ENUM_NS(JustifyType)

/// Units for ConvertToTwip and ConvertFromTwip.
enum PrinterScaleType : int32_t {
    prTwip = 1,
    prInch = 5,
    prMillimeter = 6,
    prCentimeter = 7,
};
Q_ENUM_NS(PrinterScaleType)

/// Print quality of PrintQuality; a positive number is a resolution in dots per inch instead.
enum PrintQualityType : int32_t {
    prPQDraft = -1,
    prPQLow = -2,
    prPQMedium = -3,
    prPQHigh = -4,
};
Q_ENUM_NS(PrintQualityType)

/// Colour mode of ColorMode.
enum ColorModeType : int32_t {
    prCMMonochrome = 1,
    prCMColor = 2,
};
Q_ENUM_NS(ColorModeType)

/// The value of a code that is not set.
enum CodeType : int32_t {
    ppUndefined = -1,
};
Q_ENUM_NS(CodeType)

// ---- Interface texts ----------------------------------------------------------------------

/// Languages of the interface texts; each value is the base number of the language's texts.
enum LanguageType : int32_t {
    prEnglish = 0,
    prFrench = 1000,
    prSpanish = 2000,
    prGerman = 3000,
    prMalay = 3500,
    prDutch = 4000,
    prItalian = 5000,
    prDanish = 6000,
    prPortuguese = 7000,
    prHungarian = 8000,
    prTurkish = 9000,
    prPolish = 10000,
    prSlovenian = 10100,
    prSwedish = 10300,
    prHebrew = 10500,
    prGreek = 11000,
};
Q_ENUM_NS(LanguageType)

// ---- Preview window -----------------------------------------------------------------------

/// Zoom of the preview window: a percentage from 0 to 200, or one of these.
enum ZoomType : int32_t {
    prZMDefault = -1,    ///< no zoom imposed: the window starts at 100 %
    prZMPageWidth = -2,  ///< the page as wide as the page area
    prZMWholePage = -3,  ///< the whole page in the page area
    prZMTwoPages = -4,   ///< two pages side by side
};
Q_ENUM_NS(ZoomType)

/// Stage of a long operation in Preview::Progress.
enum ProgressStageType : int32_t {
    prPGBegan = 0,     ///< the operation started
    prPGAdvanced = 1,  ///< it reached another page
    prPGEnded = 2,     ///< it ended: done, failed or cancelled
};
Q_ENUM_NS(ProgressStageType)

/// How the preview window is shown.
enum WindowStateType : int32_t {
    prNormal = 0,
    prMinimized = 1,
    prMaximized = 2,
};
Q_ENUM_NS(WindowStateType)

// ---- Reports ------------------------------------------------------------------------------

/// Kinds of report columns: how values are sorted and which calculations they take.
enum ColumnType : int32_t {
    prString = 0,
    prNumeric = 1,
    prDate = 2,
};
Q_ENUM_NS(ColumnType)

/// Sort direction of a report (one for all its sort columns).
enum SortType : int32_t {
    prNone = 0,
    prAscending = 1,
    prDescending = 2,
};
Q_ENUM_NS(SortType)

/// Calculations of report groups.
enum CalcType : int32_t {
    prCount = 0,    ///< rows with a number in the column (with a value, when it is not prNumeric)
    prSum = 1,
    prMin = 2,
    prMax = 3,
    prAverage = 4,
};
Q_ENUM_NS(CalcType)

// ---- Barcodes -----------------------------------------------------------------------------

/// Symbologies of AddBarCode.
enum BarCodeType : int32_t {
    prCodaBar = 0,  ///< Codabar
    prCode39 = 1,   ///< Code 39 with the modulo 43 check character
    prEAN8 = 2,     ///< EAN-8
    prEAN13 = 3,    ///< EAN-13
    prITF = 4,      ///< Interleaved 2 of 5
    prPostNet = 5,  ///< POSTNET
    prUPCA = 6,     ///< UPC-A
    prUPCE = 7,     ///< UPC-E
};
Q_ENUM_NS(BarCodeType)

} // namespace quireline
