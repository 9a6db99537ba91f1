/*
 * Tests the HTML output of EndDocument: a fixed skeleton of nine head lines and three tail lines
 * surrounds a body in which each recorded text becomes two CR LF lines, an indent of &nbsp;
 * entities and then a FONT line. The fixture writes through setOutputFile and EndDocument into a
 * temporary folder, reads the bytes back, checks every line ending and then cuts out the body. The
 * tests cover styles, indent columns, ordering across rows and pages, escaping into pure ASCII,
 * markup in texts and face names, clamped coordinates, which output codes keep the document and
 * how write failures reach the user messages.
 */
#include "support/TestSupport.h"

#include "files/HtmlOutput.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QTemporaryDir>

using namespace quireline;

namespace {

class HtmlOutputTest : public ComponentTest {
protected:
    // Each fixture gets its own temporary folder, removed together with everything written into
    // it.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    /// Ends the document into an HTML file and gives back its bytes.
    QByteArray save(Preview& p, int32_t code = 14, const char* name = "out.html")
    {
        p.setOutputFile(path(name));
        p.EndDocument(code);
        QFile f(path(name));
        // An unopenable file yields a marker that matches no expected content, so a missing output
        // fails the comparison instead of passing empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    /// The lines of a file whose every line ends with CR LF (an extra "<bad end>" line if not).
    static QList<QByteArray> lines(const QByteArray& file)
    {
        // A file that ends in LF splits into a final empty piece, which is dropped; text after the
        // last LF gives the marker instead.
        QList<QByteArray> out = file.split('\n');
        if (out.isEmpty() || !out.last().isEmpty())
            return {"<bad end>"};
        out.removeLast();
        // Every remaining line must end in CR, which is then chopped, so a bare LF anywhere also
        // gives the marker.
        for (QByteArray& line : out) {
            if (!line.endsWith('\r'))
                return {"<bad end>"};
            line.chop(1);
        }
        return out;
    }
    /// The lines between the head (9 lines) and the tail (3 lines).
    static QList<QByteArray> body(const QByteArray& file)
    {
        const QList<QByteArray> all = lines(file);
        return all.size() >= 12 ? all.mid(9, all.size() - 12) : QList<QByteArray>{"<no skeleton>"};
    }
};

} // namespace

TEST_F(HtmlOutputTest, DocumentWithoutTextsGivesTheSkeletonOnly)
{
    Preview p;
    // Lines, circles and points have no text, so even across two pages they add nothing between
    // the paragraph tags.
    p.DrawLine(100, 100, 2000, 2000);
    p.DrawCircle(1000, 1000, 300);
    p.NewPage();
    p.DrawPSet(50, 50);
    // The generator line uses the version string from its second character on, so the test follows
    // the version instead of fixing it.
    const QByteArray generator = "   <META NAME=\"GENERATOR\" CONTENT=\"Print Preview " + p.Version().mid(1).toLatin1() + "\">";
    const QList<QByteArray> expected = {
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">",
        "<HTML>",
        "<HEAD>",
        "   <META NAME=\"Author\" CONTENT=\"Quireline\">",
        generator,
        "   <META HTTP-EQUIV=\"Reply-to\" content=\"Quireline document output\">",
        "</HEAD>",
        "<BODY>",
        "<P>",
        "</P>",
        "</BODY>",
        "</HTML>",
    };
    EXPECT_EQ(lines(save(p)), expected);
    // No user message may appear for a successful write.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(HtmlOutputTest, TextLineCarriesFontColourAndStylesInOpeningOrder)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(12);
    p.setFontBold(true);
    p.setFontUnderline(true);
    p.setForeColor(rgb(255, 0, 0));
    p.AddTextAt(QStringLiteral("Total"), 0, 1440);
    p.setFontBold(false);
    p.setFontUnderline(false);
    p.setFontItalic(true);
    p.setFontStrikethru(true);
    p.setFontSize(10.5f);
    p.setForeColor(0);
    p.AddTextAt(QStringLiteral("net"), 0, 1800);
    p.setFontItalic(false);
    p.setFontStrikethru(false);
    p.setFontBold(true);
    p.setFontUnderline(true);
    p.setFontItalic(true);
    p.setFontStrikethru(true);
    p.setForeColor(rgb(0x12, 0x34, 0x56));
    p.AddTextAt(QStringLiteral("all"), 0, 2160);
    // Every text is at X 0, so each indent line is empty; tags open in the order b, i, u, strike
    // and close in that same order, the size prints as "10.5" without trailing zeros, and colours
    // are uppercase #RRGGBB.
    const QList<QByteArray> expected = {
        "",
        "<FONT Color = \"#FF0000\" Face = \"Arial\" Point-Size = \"12\"><b><u>Total</b></u></FONT><BR>",
        "",
        "<FONT Color = \"#000000\" Face = \"Arial\" Point-Size = \"10.5\"><i><strike>net</i></strike></FONT><BR>",
        "",
        "<FONT Color = \"#123456\" Face = \"Arial\" Point-Size = \"10.5\"><b><i><u><strike>all</b></i></u></strike></FONT><BR>",
    };
    EXPECT_EQ(body(save(p)), expected);
}

TEST_F(HtmlOutputTest, IndentCountsWidthsOfJInTheCurrentFontRoundedToEven)
{
    Preview p;
    p.setFontName(QStringLiteral("Times New Roman"));
    const struct {
        int32_t x;
        int nbsp;
    } cases[] = {{0, 0}, {360, 3}, {300, 2}, {420, 4}, {419, 3}, {59, 0}, {61, 1}};
    for (const auto& c : cases)
        p.AddTextAt(QStringLiteral("x"), c.x, 1440);
    // A negative X gives no columns; the last indent line is checked to be empty.
    p.AddTextAt(QStringLiteral("left of the page"), -5000, 1440);
    // The columns are those of the font current when the document ends: Courier New at 10
    // points, whose "J" is 120 twips wide.
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontSize(10);
    // Asserts the width the cases rely on, so a different font metric fails here and not inside
    // the loop.
    ASSERT_EQ(p.TextWidth(QStringLiteral("J")), 120);
    const QList<QByteArray> got = body(save(p));
    // Two body lines per text: the indent line at each even index, the FONT line after it.
    ASSERT_EQ(got.size(), 2 * (std::size(cases) + 1));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(got[2 * i], QByteArray("&nbsp;").repeated(cases[i].nbsp)) << "X = " << cases[i].x;
    EXPECT_EQ(got[2 * std::size(cases)], QByteArray());
}

TEST_F(HtmlOutputTest, TextsComeInRecordingOrderAcrossRowsAndPagesWithNothingBetweenPages)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    p.AddTextAt(QStringLiteral("right"), 4000, 1440);
    // "left" has the smaller X but comes after "right": output follows recording order, not
    // position on the row.
    p.AddTextAt(QStringLiteral("left"), 100, 1440);  // same row, recorded second
    p.DrawLine(0, 0, 100, 100);
    p.NewPage();
    p.AddTextAt(QStringLiteral("second page"), 0, 720);
    // A page number record is added through the engine; it must produce no FONT line of its own.
    engine().PrintPageNumber(prTop, prCenter, false);  // page numbers are not plain text
    QList<QByteArray> texts;
    for (const QByteArray& line : body(save(p)))
        if (line.startsWith("<FONT"))
            texts << line.mid(line.indexOf("\">") + 2).chopped(int(qstrlen("</FONT><BR>")));
    EXPECT_EQ(texts, (QList<QByteArray>{"right", "left", "second page"}));
}

TEST(HtmlEscaping, TextsBecomeAsciiWithEntitiesAndReferences)
{
    // Cases: < > & and double quotes become named entities while the apostrophe stays; an entity
    // already in the text is escaped again; other non-ASCII becomes decimal references, a
    // surrogate pair as one reference of its code point; CR, LF and tab become references so one
    // text stays one line; C1 controls, NUL and lone surrogate halves become 65533; empty stays
    // empty.
    const struct {
        QString text;
        QByteArray html;
    } cases[] = {
        {QStringLiteral("a < b & c > d"), "a &lt; b &amp; c &gt; d"},
        {QStringLiteral("say \"hi\" 'now'"), "say &quot;hi&quot; 'now'"},
        {QStringLiteral("&amp;"), "&amp;amp;"},
        {QStringLiteral("Caf\u00e9 \u20ac5 \u03a9"), "Caf&#233; &#8364;5 &#937;"},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), "&#128512;"},  // outside the basic plane: one reference
        {QStringLiteral("tab\there\r\nnext"), "tab&#9;here&#13;&#10;next"},  // the line stays one line
        {QString(QChar(0x85)) + QChar(0x9F) + QChar(0), "&#65533;&#65533;&#65533;"},
        {QString(QChar(0xD800)) + u'x' + QChar(0xDC00), "&#65533;x&#65533;"},  // halves of pairs
        {QStringLiteral("\u00a0\u00ff\u0100"), "&#160;&#255;&#256;"},
        {QString(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlOutput::escaped(c.text), c.html) << c.text.toStdString();
}

TEST_F(HtmlOutputTest, MarkupInTextsAndFontNamesIsWrittenAsText)
{
    Preview p;
    // The quotes in the face name are escaped inside the Face attribute, so they cannot end the
    // attribute or add another one.
    p.setFontName(QStringLiteral("Arial\" onmouseover=\"alert(1)"));
    p.setFontSize(10);
    p.AddTextAt(QStringLiteral("<script>alert('x')</script></FONT><b>&nbsp;"), 0, 1440);
    p.setFontName(QStringLiteral("Arial"));
    p.AddTextAt(QStringLiteral("</P></BODY></HTML><img src=x onerror=alert(2)>"), 0, 1800);
    const QByteArray file = save(p);
    const QList<QByteArray> got = body(file);
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got[1], "<FONT Color = \"#000000\" Face = \"Arial&quot; onmouseover=&quot;alert(1)\" Point-Size = \"10\">"
                      "&lt;script&gt;alert('x')&lt;/script&gt;&lt;/FONT&gt;&lt;b&gt;&amp;nbsp;</FONT><BR>");
    EXPECT_EQ(got[3], "<FONT Color = \"#000000\" Face = \"Arial\" Point-Size = \"10\">"
                      "&lt;/P&gt;&lt;/BODY&gt;&lt;/HTML&gt;&lt;img src=x onerror=alert(2)&gt;</FONT><BR>");
    // Checked on the whole file, not only the body lines.
    EXPECT_FALSE(file.contains("<script")) << file.toStdString();
    EXPECT_FALSE(file.contains("<img")) << file.toStdString();
}

TEST_F(HtmlOutputTest, FileIsAsciiWhateverTheTexts)
{
    Preview p;
    p.setFontName(QStringLiteral("\u6977\u4f53"));  // a face name outside ASCII
    // Both the face name and the text, including a character beyond the basic plane, must come out
    // as decimal references.
    p.setText(QStringLiteral("\u65e5\u672c\u8a9e \u00c5ngstr\u00f6m \u2014 \U0001F4C4"));
    const QByteArray file = save(p);
    for (char c : file)
        ASSERT_TRUE(uchar(c) < 0x80) << file.toStdString();
    const QList<QByteArray> got = body(file);
    ASSERT_EQ(got.size(), 2);
    EXPECT_TRUE(got[1].contains("Face = \"&#26999;&#20307;\"")) << got[1].toStdString();
    EXPECT_TRUE(got[1].contains("&#26085;&#26412;&#35486; &#197;ngstr&#246;m &#8212; &#128196;")) << got[1].toStdString();
}

TEST_F(HtmlOutputTest, UnusualRecordsStayTwoLinesEach)
{
    Preview p;
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontSize(10);
    // The empty text still produces its two lines; INT32_MAX as X is clamped to kMaxColumns
    // entities, and INT32_MIN gives an empty indent.
    p.setCurrentY(1000);
    p.setText(QString());                                               // empty text
    p.AddTextAt(QStringLiteral("far right"), INT32_MAX, INT32_MAX);     // huge coordinates
    p.AddTextAt(QStringLiteral("far left"), INT32_MIN, 0);
    const QList<QByteArray> got = body(save(p));
    ASSERT_EQ(got.size(), 6);
    EXPECT_EQ(got[0], QByteArray());
    EXPECT_EQ(got[1], "<FONT Color = \"#000000\" Face = \"Courier New\" Point-Size = \"10\"></FONT><BR>");
    EXPECT_EQ(got[2], QByteArray("&nbsp;").repeated(HtmlOutput::kMaxColumns));  // limited, not 17 million
    EXPECT_TRUE(got[3].endsWith(">far right</FONT><BR>"));
    EXPECT_EQ(got[4], QByteArray());
}

TEST_F(HtmlOutputTest, ManyPagesKeepEveryTextInOrder)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    constexpr int kPages = 400;
    for (int n = 0; n < kPages; ++n) {
        if (n > 0)
            p.NewPage();
        p.AddTextAt(QStringLiteral("page %1").arg(n + 1), 0, 1440);
        p.AddTextAt(QStringLiteral("line %1").arg(n + 1), 0, 1800);
    }
    // Output code 6 writes the same HTML: four lines per page, 1600 in all, with nothing marking
    // where a page ends.
    const QList<QByteArray> got = body(save(p, 6));
    ASSERT_EQ(got.size(), 4 * kPages);
    for (int n = 0; n < kPages; ++n) {
        EXPECT_TRUE(got[4 * n + 1].contains(">page " + QByteArray::number(n + 1) + "<")) << n;
        EXPECT_TRUE(got[4 * n + 3].contains(">line " + QByteArray::number(n + 1) + "<")) << n;
    }
    EXPECT_EQ(engine().document().Count(), 0);  // output 6 discards the document
}

TEST_F(HtmlOutputTest, InternalCodeKeepsTheDocument)
{
    Preview p;
    p.setText(QStringLiteral("kept"));
    // Code 14 writes the file and leaves the single record in the engine's document.
    save(p, 14);
    EXPECT_EQ(engine().document().Count(), 1);
}

TEST_F(HtmlOutputTest, FailuresTellTheUserAndKeepTheOldFile)
{
    Preview p;
    p.setText(QStringLiteral("new"));
    {
        QFile old(path("old.html"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    // An empty file name is refused before any write, with the "invalid" message.
    p.setOutputFile(QString());
    p.EndDocument(14);
    // A path inside a folder that does not exist cannot be created; the message gives the
    // cannot-write text, and old.html beside it is never touched.
    p.setOutputFile(dir.filePath(QStringLiteral("missing/old.html")));
    p.EndDocument(14);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("Print Preview: The output file is invalid"));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Print Preview: Cannot write "))) << messages[1].toStdString();
    QFile old(path("old.html"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old contents"));
}
