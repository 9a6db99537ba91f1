// Headers, footers, footnotes and page-number fields of RTF documents: read, put on the pages
// they belong to, and drawn where the page says.
#include "support/TestSupport.h"

#include "RtfReading.h"
#include "files/pdfwriter/PdfPaintDevice.h"
#include "fonts/FontCatalog.h"
#include "rendering/LaidOutTextPages.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quireline;

namespace {

// Registers the fonts once for the suite; each test reads RTF with readRtf and lays it out with
// pagesOf.
class RtfPageFurnitureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

// Builds "Line1\par\nLine2\par\n..." up to the given count, so counting "Line" in a page's text
// tells how many of these lines landed on that page.
QByteArray numberedLines(int lines)
{
    QByteArray body;
    for (int n = 1; n <= lines; ++n)
        body += "Line" + QByteArray::number(n) + "\\par\n";  // the line's end ends the word
    return body;
}

// One RTF body together with the words expected on its pages; pages are separated by " | ", as
// pageWords writes them.
struct TextCase {
    const char* name;
    QByteArray body;
    const char* pages;  // each page's words
};

// Wraps each body in [begin, end) with timesDocument, reads and lays it out, and compares the
// words page by page; SCOPED_TRACE names the case that fails.
void checkPageWords(const TextCase* begin, const TextCase* end)
{
    for (const TextCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        const auto pages = pagesOf(readRtf(timesDocument(c->body)));
        EXPECT_EQ(pageWords(*pages).toStdString(), c->pages);
    }
}

/// A word pdftotext found, its box in points.
struct FurnitureWord {
    // Counted from 1, in the order pdftotext lists the pages.
    int page;
    QString text;
    double left;
    // Measured in points from the sheet's top, as is bottom.
    double top;
    double bottom;
};

} // namespace

// With \titlepg, the first page takes \headerf and \footerf, and gets nothing where those are
// missing; without \titlepg the first-page variants are ignored. With \facingp, odd pages take the
// right variants and even pages the left ones, falling back to the plain header; a side's variant
// given without \facingp serves every page.
TEST_F(RtfPageFurnitureTest, HeadersAndFootersShowOnThePagesTheyBelongTo)
{
    const QByteArray threePages = "A\\page B\\page C\\par";
    // A section keeps whatever headers and footers it does not set. Settings made in a section
    // without text carry on to the next one, and a section continuing with \sbknone changes them
    // only from the next page. A table inside a header is laid out apart from a table the body has
    // open.
    const TextCase cases[] = {
        {"header and footer on every page", "{\\header H}{\\footer F}" + threePages, "H A F | H B F | H C F"},
        {"title page with its own", "\\titlepg{\\header H}{\\headerf T}{\\footerf U}{\\footer F}" + threePages,
         "T A U | H B F | H C F"},
        {"title page without its own", "\\titlepg{\\header H}" + threePages, "A | H B | H C"},
        {"first-page variant without a title page", "{\\header H}{\\headerf T}" + threePages, "H A | H B | H C"},
        {"facing pages", "\\facingp{\\headerl L}{\\headerr R}{\\footerl FL}{\\footerr FR}" + threePages,
         "R A FR | L B FL | R C FR"},
        {"facing pages without a side's own", "\\facingp{\\header H}{\\headerl L}" + threePages, "H A | L B | H C"},
        {"a side named without facing pages", "{\\headerr R}" + threePages, "R A | R B | R C"},
        {"groups inside the header", "{\\header\\pard {\\b Bold}{\\i Italic}\\par}" + threePages,
         "BoldItalic A | BoldItalic B | BoldItalic C"},
        {"the body around the header goes on", "A{\\header H}B\\par", "H AB"},
        {"a table in the header leaves the body's table alone",
         "\\trowd\\cellx2000\\pard\\intbl x{\\header\\trowd\\cellx1000\\pard\\intbl h\\cell\\row}\\cell\\row\\pard Z\\par",
         "h x Z"},
        {"each section its own header", "{\\header H}A\\sect\\sectd{\\header X}B\\page C\\par", "H A | X B | X C"},
        {"a section takes on what it does not give itself", "{\\header H}{\\footer F}A\\sect\\sectd{\\footer G}B\\par",
         "H A F | H B G"},
        {"a section without text", "{\\header H}A\\sect\\sectd{\\header X}\\sect\\sectd{\\footer F}B\\par\\sect\\sectd{\\header Z}",
         "H A | X B F"},
        {"a title page in a later section", "{\\header H}A\\sect\\sectd\\titlepg{\\headerf T}B\\page C\\par",
         "H A | T B | H C"},
        {"a section starting with a table",
         "{\\header H}A\\sect\\sectd{\\header X}\\trowd\\cellx2000\\pard\\intbl x\\cell\\row\\pard B\\par", "H A | X x B"},
        {"a section going on without a break takes effect on the next page",
         "{\\header H}A\\sect\\sectd\\sbknone{\\header X}B\\page C\\par", "H A B | X C"},
        {"hidden text in a header", "{\\header H{\\v idden}}A\\par", "H A"},
    };
    checkPageWords(std::begin(cases), std::end(cases));
}

TEST_F(RtfPageFurnitureTest, FootnotesStayOnThePageOfTheirMarks)
{
    // The {\super\chftn} before each note is the mark in the body; the one inside the note prints
    // the number in front of the note's text.
    const QByteArray noteOne = "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} One.\\par}";
    const QByteArray noteTwo = "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Two.\\par}";
    // Notes come after the body lines of the page that holds their mark, and before the footer. A
    // note without \chftn shows its number in front of its text. Numbers start at \ftnstart; they
    // restart in each section with \ftnrestart or a section's \sftnrestart, and go on counting
    // with \ftnrstcont or \sftnrstcont. \fet1, or a note's \ftnalt, moves the note to the end of
    // the text, and these endnotes share the count with the footnotes.
    const TextCase cases[] = {
        {"numbered marks and notes", "A" + noteOne + " and B" + noteTwo + "\\par", "A1 and B2 1 One. 2 Two."},
        {"numbers from \\ftnstart", "\\ftnstart5 A" + noteOne + " B" + noteTwo + "\\par", "A5 B6 5 One. 6 Two."},
        {"a note on the second page", "A\\page B" + noteOne + "\\par", "A | B1 1 One."},
        {"notes on two pages", "A" + noteOne + "\\page B" + noteTwo + "\\par", "A1 1 One. | B2 2 Two."},
        {"a note at the start of a paragraph belongs to what follows", "A\\page {\\footnote N.}B\\par", "A | B 1N."},
        {"a note without its number shows it in front", "hello{\\footnote content}\\par", "hello 1content"},
        {"a mark before a note without its number",
         "\\trowd\\cellx4000 B{\\chftn {\\footnote Footnote}}\\cell\\row\\pard After\\par", "B1 After 1Footnote"},
        {"header, body, notes, footer", "{\\header H}{\\footer F}A" + noteOne + "\\par", "H A1 1 One. F"},
        {"a note in a table cell", "\\trowd\\cellx2000\\pard\\intbl x" + noteOne + "\\cell\\row\\pard Z\\par", "x1 Z 1 One."},
        {"the mark inside a group with the note", "aaa{\\super \\chftn {\\*\\footnote \\chftn\\pard\\plain x\\par}}\\par",
         "aaa1 1x"},
        {"endnotes end the text", "\\fet1 A" + noteOne + "\\page B\\par", "A1 | B 1 One."},
        {"numbers restart in each section", "\\ftnrestart A" + noteOne + "\\sect\\sectd B" + noteTwo + "\\par",
         "A1 1 One. | B1 1 Two."},
        {"restarting at the first number", "\\ftnstart5\\ftnrestart A" + noteOne + "\\sect\\sectd B" + noteTwo + "\\par",
         "A5 5 One. | B5 5 Two."},
        {"a section that restarts its own", "A" + noteOne + "\\sect\\sectd\\sftnrestart B" + noteTwo + "\\par",
         "A1 1 One. | B1 1 Two."},
        {"a section that goes on counting", "\\ftnrestart A" + noteOne + "\\sect\\sectd\\sftnrstcont B" + noteTwo + "\\par",
         "A1 1 One. | B2 2 Two."},
        {"counting on through the sections", "\\ftnrstcont A" + noteOne + "\\sect\\sectd B" + noteTwo + "\\par",
         "A1 1 One. | B2 2 Two."},
        {"restarting in a section without \\sectd", "A" + noteOne + " C" + noteOne + "\\sect\\sftnrestart B" + noteTwo + "\\par",
         "A1 C2 1 One. 2 One. | B1 1 Two."},
        {"an endnote among footnotes", "A" + noteOne + "{\\super\\chftn}{\\footnote\\ftnalt End.}\\page B\\par",
         "A12 1 One. | B 2End."},
    };
    checkPageWords(std::begin(cases), std::end(cases));
}

TEST_F(RtfPageFurnitureTest, PageNumberFieldsShowThePageTheyAreDrawnOn)
{
    const QByteArray threePages = "A\\page B\\page C\\par";
    // PAGE, NUMPAGES and SECTIONPAGES show the page being drawn, the page count and the section's
    // page count, whatever \fldrslt holds, and this holds in the body and in notes as well. A
    // field with no result still shows its number, a result split into runs shows one number,
    // \chpgn acts as PAGE, and any other instruction keeps its result text.
    const TextCase cases[] = {
        {"page of pages in the footer",
         "{\\footer Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 9}} of {\\field{\\*\\fldinst { NUMPAGES \\\\* MERGEFORMAT}}"
         "{\\fldrslt 9}}}" + threePages,
         "A Page 1 of 3 | B Page 2 of 3 | C Page 3 of 3"},
        {"section pages as pages", "{\\header {\\field{\\*\\fldinst SECTIONPAGES}{\\fldrslt 7}}}" + threePages,
         "3 A | 3 B | 3 C"},
        {"a result in several runs shows one number",
         "{\\header {\\field{\\*\\fldinst PAGE}{\\fldrslt {\\b 1}{\\i 2}}}}" + threePages, "1 A | 2 B | 3 C"},
        {"a field without a result", "{\\header p{\\field{\\*\\fldinst PAGE}}}" + threePages, "p1 A | p2 B | p3 C"},
        {"the page number word", "{\\header - \\chpgn  -}" + threePages, "- 1 - A | - 2 - B | - 3 - C"},
        {"other fields keep their result", "{\\header {\\field{\\*\\fldinst DATE}{\\fldrslt 1.2.2000}}}A\\par",
         "1.2.2000 A"},
        {"page numbers in the body", "A {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\page B {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}"
         " of {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 7}}\\par",
         "A 1 | B 2 of 2"},
        {"page numbers in a note", "A{\\footnote N{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}}\\page B\\par", "A 1N1 | B"},
    };
    checkPageWords(std::begin(cases), std::end(cases));
}

// A header or footer that reaches into the inside moves the body's edge; notes take room from
// the lines of their page, whatever their height.
TEST_F(RtfPageFurnitureTest, TheBodyMakesRoomForHeadersFootersAndNotes)
{
    // Letter paper, margins of an inch; Times New Roman 12 pt lines.
    const QByteArray page = "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\\headery720\\footery720 ";
    // Returns the first page's frame, in twips, for the body laid out in Times New Roman.
    const auto frame = [](const QByteArray& body) {
        return pagesOf(readRtf(timesDocument(body)))->pageFrame(0);
    };
    const LaidOutTextPages::PageFrame plain = frame(page + "A\\par");
    // With no furniture the body fills the margins exactly: top 1440 and height 15840 − 2880 =
    // 12960.
    EXPECT_EQ(plain.bodyTop, 1440);
    EXPECT_EQ(plain.bodyHeight, 15840 - 2 * 1440);

    // The header starts at \headery720, and a single line of it ends above the 1440 margin.
    const LaidOutTextPages::PageFrame shortHeader = frame(page + "{\\header H\\par}A\\par");
    EXPECT_EQ(shortHeader.bodyTop, 1440) << "a header above the inside moves nothing";

    // Three lines starting from 720 twips pass 1440, so the body's top moves down by more than 100
    // twips while its bottom stays at the bottom margin, 14400.
    const LaidOutTextPages::PageFrame tallHeader = frame(page + "{\\header H1\\par H2\\par H3\\par}A\\par");
    EXPECT_GT(tallHeader.bodyTop, 1440 + 100);
    EXPECT_NEAR(tallHeader.bodyTop + tallHeader.bodyHeight, 15840 - 1440, 0.01);

    // Rising from 720 twips above the sheet's bottom, three footer lines lift the body's bottom
    // more than 100 twips above 14400, while the top stays put.
    const LaidOutTextPages::PageFrame tallFooter = frame(page + "{\\footer F1\\par F2\\par F3\\par}A\\par");
    EXPECT_EQ(tallFooter.bodyTop, 1440);
    EXPECT_LT(tallFooter.bodyTop + tallFooter.bodyHeight, 15840 - 1440 - 100);

    // Sixty lines fill a page and more; a note of twenty lines on the first sends twenty more on
    // (and one for the line above the notes).
    const auto firstPageLines = [&](const QByteArray& note) {
        // The mark's paragraph comes first, then sixty numbered lines; the result is how many of
        // them fit on page one.
        const auto pages = pagesOf(readRtf(timesDocument(page + "Mark" + note + "\\par " + numberedLines(60))));
        return pages->pageText(0).count(QStringLiteral("Line"));
    };
    QByteArray twentyLines = "{\\footnote\\pard ";
    for (int n = 0; n < 20; ++n)
        twentyLines += "Note line\\par ";
    twentyLines += "}";
    const qsizetype without = firstPageLines("");
    const qsizetype with = firstPageLines(twentyLines);
    EXPECT_GT(without, 40);
    EXPECT_LT(without, 60);
    // Twenty note lines in the same font take the room of at least twenty body lines, and at most
    // two lines more.
    EXPECT_GE(without - with, 20);
    EXPECT_LE(without - with, 22);

    // A note taller than a page: its page keeps a line and the rest of the text goes on.
    QByteArray hugeNote = "{\\footnote\\pard ";
    for (int n = 0; n < 200; ++n)
        hugeNote += "Note line\\par ";
    hugeNote += "}";
    // A 200-line note fits on no page. The page of its mark must still begin with "Mark", and all
    // hundred numbered lines must appear on some page.
    const auto huge = pagesOf(readRtf(timesDocument(page + "Mark" + hugeNote + "\\par " + numberedLines(100))));
    ASSERT_GE(huge->pageCount(), 2);
    EXPECT_TRUE(huge->pageText(0).startsWith(QStringLiteral("Mark"))) << huge->pageText(0).left(40).toStdString();
    QString all;
    for (int32_t p = 0; p < huge->pageCount(); ++p)
        all += huge->pageText(p);
    EXPECT_TRUE(all.contains(QStringLiteral("Line100")));
}

// Draws the laid-out pages into a PDF and reads each word's box back with pdftotext; the tests are
// skipped when that tool cannot be found.
class RtfPageFurniturePdfTest : public RtfPageFurnitureTest {
protected:
    void SetUp() override
    {
        pdftotext_ = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext_.isEmpty())
            GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
        ASSERT_TRUE(dir_.isValid());
    }

    /// The words of the document's pages as written to a PDF, with their boxes in points.
    std::vector<FurnitureWord> drawnWords(const QByteArray& body)
    {
        RtfDocument d = readRtf(timesDocument(body));
        // The paper size is taken from d.page before d is moved into pagesOf.
        const QSizeF paper(d.page.paperWidthOr(), d.page.paperHeightOr());
        const auto pages = pagesOf(std::move(d));
        const QString pdf = dir_.filePath(QStringLiteral("furniture.pdf"));
        {
            QFile file(pdf);
            if (!file.open(QIODevice::WriteOnly)) {
                ADD_FAILURE() << "cannot write " << pdf.toStdString();
                return {};
            }
            PdfPaintDevice device(file);
            QPainter painter;
            for (int32_t p = 0; p < pages->pageCount(); ++p) {
                // Each page is started on the device before it is drawn. The painter begins once,
                // after the first page exists, and draws every page through the same device.
                device.newPage(paper);
                if (p == 0)
                    painter.begin(&device);
                pages->drawPage(painter, p);
            }
            painter.end();
            // finish completes the PDF, and the file closes at the end of this block, before
            // pdftotext reads it.
            EXPECT_TRUE(device.finish());
        }
        QProcess process;
        // -bbox makes pdftotext print a markup listing with one word element per word and its box;
        // "-" sends it to standard output. The wait is bounded at sixty seconds.
        process.start(pdftotext_, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        process.waitForFinished(60000);
        const QString bbox = QString::fromUtf8(process.readAllStandardOutput());
        std::vector<FurnitureWord> words;
        // The alternation matches either a page opening, which advances the page count so the
        // first page is 1, or a word: xMin, yMin and yMax are captured as groups 1 to 3 and the
        // text as group 4, while xMax is matched and dropped.
        static const QRegularExpression item(QStringLiteral(
            R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"));
        int page = 0;
        for (auto it = item.globalMatch(bbox); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(0).startsWith(QLatin1String("<page"))) {
                ++page;
                continue;
            }
            words.push_back(FurnitureWord{page, m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                          m.captured(3).toDouble()});
        }
        return words;
    }

    // Returns the first word with that text on that page; otherwise it records a failure and
    // returns null, so the caller's ASSERT stops the test.
    static const FurnitureWord* find(const std::vector<FurnitureWord>& words, const QString& text, int page)
    {
        for (const FurnitureWord& w : words)
            if (w.text == text && w.page == page)
                return &w;
        ADD_FAILURE() << "no \"" << text.toStdString() << "\" on page " << page;
        return nullptr;
    }

    QString pdftotext_;
    QTemporaryDir dir_;
};

// Headers start at the header distance from the sheet's top, footers end at the footer
// distance from its bottom, on every page; notes end at the bottom margin below the lines of
// their page; mirrored margins move even pages' text over.
TEST_F(RtfPageFurniturePdfTest, FurnitureIsDrawnWhereThePageSaysOnEveryPage)
{
    // Letter paper (612 x 792 pt), margins of 1.25 inch left and 1 inch at the top and bottom.
    const std::vector<FurnitureWord> words = drawnWords(
        "\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440\\headery360\\footery540 "
        "{\\header Head\\par}{\\footer Foot\\par}Body {\\super\\chftn}{\\footnote {\\super\\chftn} Note\\par}\\par\\page Second\\par");
    // Twips divide by 20 to give points: \margl1800 is 90 pt, \headery360 puts the head's top near
    // 18 pt (a few points are allowed for the font), and \footery540 puts the foot's bottom near
    // 792 − 27 = 765 pt.
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const FurnitureWord* head = find(words, QStringLiteral("Head"), page);
        const FurnitureWord* foot = find(words, QStringLiteral("Foot"), page);
        ASSERT_TRUE(head && foot);
        EXPECT_NEAR(head->left, 90, 1);
        EXPECT_GE(head->top, 18 - 0.5);   // 360 twips
        EXPECT_LE(head->top, 18 + 4);
        EXPECT_LE(foot->bottom, 792 - 27 + 0.5);  // 540 twips
        EXPECT_GE(foot->bottom, 792 - 27 - 5);
    }
    // A break inside a header breaks nothing: the text after it follows below.
    const std::vector<FurnitureWord> broken = drawnWords("{\\header H1\\page H2\\par\\pard\\pagebb H3\\par}A\\par");
    const FurnitureWord* h1 = find(broken, QStringLiteral("H1"), 1);
    const FurnitureWord* h3 = find(broken, QStringLiteral("H3"), 1);
    ASSERT_TRUE(h1 && h3);
    EXPECT_GT(h3->top, h1->top + 10);
    const FurnitureWord* body = find(words, QStringLiteral("Body"), 1);
    const FurnitureWord* note = find(words, QStringLiteral("Note"), 1);
    ASSERT_TRUE(body && note);
    // The body starts at the 72 pt top margin, and the note ends just above the bottom margin at
    // 720 pt.
    EXPECT_NEAR(body->top, 72, 4);
    EXPECT_LE(note->bottom, 792 - 72 + 0.5);
    EXPECT_GE(note->bottom, 792 - 72 - 6);
    for (const FurnitureWord& w : words)
        EXPECT_FALSE(w.text == QLatin1String("Note") && w.page == 2) << "the note is on the page of its mark only";

    // A4 paper with \margmirror: the odd page's left edge is \margl1800 = 90 pt, while the even
    // page takes \margr4200 = 210 pt.
    const std::vector<FurnitureWord> mirrored = drawnWords(
        "\\paperw11906\\paperh16838\\margl1800\\margr4200\\margt1440\\margb1440\\margmirror foo\\par\\page bar\\par");
    const FurnitureWord* odd = find(mirrored, QStringLiteral("foo"), 1);
    const FurnitureWord* even = find(mirrored, QStringLiteral("bar"), 2);
    ASSERT_TRUE(odd && even);
    EXPECT_NEAR(odd->left, 90, 1);
    EXPECT_NEAR(even->left, 210, 1);
}

// A header, footer or note is a text of its own: what the group around it set (size, bold,
// font) does not carry into it; what it sets itself does.
TEST_F(RtfPageFurnitureTest, HeadersFootersAndNotesStartFromTheDocumentsCharacterDefaults)
{
    // twips is compared with the font's pixelSize, which holds twips here: the 12 pt default is
    // 240 and \fs40 is 400.
    struct Case {
        const char* name;
        QByteArray body;
        const char* text;  // a word of the header, footer or note
        int twips;         // its size
        bool bold;
    };
    // In the last case, the group's \fs20 ends at its brace, so "Cell" falls back to the default
    // of 240.
    const Case cases[] = {
        {"the document's size before a header", "\\fs40{\\header Head\\par}Body\\par", "Head", 240, false},
        {"bold before a footer", "\\b{\\footer Foot\\par}Body\\par", "Foot", 240, false},
        {"a note inside bold large text", "{\\b\\fs40 Body{\\footnote Note}}\\par", "Note", 240, false},
        {"a header's own size and bold", "\\fs40{\\header\\fs20\\b Head\\par}Body\\par", "Head", 200, true},
        {"a table in a header after a group of its own",
         "\\fs20{\\header{\\fs20 Page}\\par\\trowd\\cellx2000\\intbl Cell\\cell\\row}Body\\par", "Cell", 240, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfDocument d = readRtf(timesDocument(c.body));
        const TextPageFurniture::Section& section = d.furniture.sections.front();
        // Takes the header if there is one, otherwise the footer, otherwise the first note.
        const QTextDocument* text = section.headers.all ? section.headers.all.get()
                                    : section.footers.all ? section.footers.all.get()
                                    : d.furniture.notes.empty() ? nullptr : d.furniture.notes.front().get();
        ASSERT_NE(text, nullptr);
        const QTextCharFormat format = formatOf(*text, QString::fromLatin1(c.text));
        EXPECT_EQ(format.font().pixelSize(), c.twips);
        EXPECT_EQ(format.font().bold(), c.bold);
    }
    // The body keeps what it was given.
    const RtfDocument d = readRtf(timesDocument("\\fs40\\b{\\header Head\\par}Body\\par"));
    // \fs40 and \b still apply to the body, even though the header in between started from the
    // defaults.
    EXPECT_EQ(formatOf(*d.text, QStringLiteral("Body")).font().pixelSize(), 400);
    EXPECT_TRUE(formatOf(*d.text, QStringLiteral("Body")).font().bold());
}

// Headers and notes where they do not belong, or with what does not belong in them, leave the
// rest of the document as it is and keep their own text.
TEST_F(RtfPageFurnitureTest, OddHeadersAndNotesAreReadSafely)
{
    // A header or note nested inside a note is dropped together with its text. Page and section
    // breaks inside furniture split nothing. A field instruction built from the groups "P" and
    // "AGE" reads as PAGE, and the picture inside it is skipped.
    const TextCase cases[] = {
        {"a header word in the document's own group", "\\header H\\par A\\par", "H A"},
        {"a header inside a note is left out", "A{\\footnote N{\\header X}}\\par", "A 1N"},
        {"a note inside a note is left out", "A{\\footnote N{\\footnote M}}\\par", "A 1N"},
        {"a page break inside a header breaks nothing", "{\\header H1\\page H2\\par}A\\page B\\par", "H1 H2 A | H1 H2 B"},
        {"a section break inside a header breaks nothing", "{\\header H1\\sect H2\\par}A\\par", "H1 H2 A"},
        {"a section break inside a note breaks nothing", "A{\\footnote N1\\sect N2}\\par B\\par", "A B 1N1 N2"},
        {"a field instruction with groups and a picture", "{\\header {\\field{\\*\\fldinst {P}{AGE}{\\pict\\pngblip 00}}"
         "{\\fldrslt 9}}}A\\par", "1 A"},
    };
    checkPageWords(std::begin(cases), std::end(cases));
    // The first section's page is still read after a header that names a section break.
    EXPECT_EQ(readRtf(timesDocument("{\\header H1\\sect H2\\par}\\marglsxn2880 A\\par")).page.marginLeft, 2880);
}
