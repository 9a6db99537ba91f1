// Hyperlinks of RTF documents: the reader keeps their targets on their text, and a PDF file of
// the pages makes that text a link that opens the target.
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

// Every test document starts with this header (RTF 1, ANSI, font 0 as the default with one Times
// New Roman entry); callers append a body and the closing brace.
const QByteArray kHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\n";

/// A field whose result is `text`.
QByteArray field(const QByteArray& instruction, const QByteArray& text)
{
    // The instruction goes into a starred fldinst destination and the text into fldrslt, so
    // field("HYPERLINK x", "Go") gives {\field{\*\fldinst HYPERLINK x}{\fldrslt Go}}.
    return "{\\field{\\*\\fldinst " + instruction + "}{\\fldrslt " + text + "}}";
}

// One link annotation as linksOf finds it; rect stays empty when the object has no /Rect array.
struct LinkAnnotation {
    QRectF rect;  ///< in points, up from the page's bottom
    QString uri;  ///< the URI action's address; empty when the link has no URI action
};

/// The value of a PDF literal string that starts at `open` (its opening parenthesis).
QString literalAt(const QByteArray& pdf, qsizetype open)
{
    // Walks the bytes from the opening parenthesis, keeping balanced inner parentheses, so
    // "(a(b)c)" gives a(b)c.
    QByteArray value;
    int depth = 0;
    for (qsizetype i = open; i < pdf.size(); ++i) {
        const char c = pdf.at(i);
        // The byte after a backslash is taken as it stands, so "(a\)b)" gives a)b and does not
        // close the string early.
        if (c == '\\' && i + 1 < pdf.size()) {
            value += pdf.at(++i);
            continue;
        }
        // The parenthesis at `open` raises depth from 0 and is skipped; later '(' bytes only raise
        // depth and are kept.
        if (c == '(' && depth++ == 0)
            continue;
        // Only the ')' that brings depth back to 0 ends the string; inner ones are kept in the
        // value.
        if (c == ')' && --depth == 0)
            break;
        value += c;
    }
    return QString::fromLatin1(value);
}

/// The link annotations of a PDF file, read from its uncompressed objects.
std::vector<LinkAnnotation> linksOf(const QByteArray& pdf)
{
    std::vector<LinkAnnotation> links;
    // Non-greedy and with dots matching newlines, so each match spans one "N G obj … endobj"
    // object even across lines.
    static const QRegularExpression object(QStringLiteral(R"re(\d+\s+\d+\s+obj(.*?)endobj)re"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression rect(QStringLiteral(R"re(/Rect\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])re"));
    static const QRegularExpression uri(QStringLiteral(R"re(/S\s*/URI\s*/URI\s*\()re"));
    // Latin-1 gives one character per byte, so an offset in `text` is the same offset in `pdf`.
    const QString text = QString::fromLatin1(pdf);
    for (auto it = object.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString body = m.captured(1);
        // Objects that are not link annotations are skipped; only these are returned.
        if (!body.contains(QRegularExpression(QStringLiteral(R"(/Subtype\s*/Link\b)"))))
            continue;
        LinkAnnotation link;
        const QRegularExpressionMatch r = rect.match(body);
        // normalized() gives a positive width and height whatever order the two corners come in.
        if (r.hasMatch())
            link.rect = QRectF(QPointF(r.captured(1).toDouble(), r.captured(2).toDouble()),
                               QPointF(r.captured(3).toDouble(), r.captured(4).toDouble()))
                            .normalized();
        const QRegularExpressionMatch u = uri.match(body);
        if (u.hasMatch())
            link.uri = literalAt(pdf, m.capturedStart(1) + u.capturedEnd() - 1);
        // A link without /Rect or a URI action is still returned, so the count checks in the tests
        // see it.
        links.push_back(link);
    }
    return links;
}

class RtfPdfLinksTest : public ::testing::Test {
protected:
    // Fonts are registered once for the whole suite, before any page is laid out.
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }

    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    /// Writes the document's pages to a PDF file and gives back its bytes.
    QByteArray pdfOf(const QByteArray& body)
    {
        RtfDocument d = readRtf(kHead + body + "}");
        // paper_ keeps the page size after the call, for the test that turns pdftotext's boxes
        // back into PDF coordinates.
        paper_ = QSizeF(d.page.paperWidthOr(), d.page.paperHeightOr());
        // Each side's margin is taken off the paper; for example, 12240 wide with 1800 at left and
        // right gives an inside 8640 wide.
        const QRectF inside(d.page.marginLeftOr(), d.page.marginTopOr(),
                            paper_.width() - d.page.marginLeftOr() - d.page.marginRightOr(),
                            paper_.height() - d.page.marginTopOr() - d.page.marginBottomOr());
        const LaidOutTextPages pages(std::move(d.text), inside);
        path_ = dir_.filePath(QStringLiteral("links.pdf"));
        QFile file(path_);
        // ReadWrite lets the same handle read the written bytes back; Truncate drops what an
        // earlier call wrote.
        if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
            ADD_FAILURE() << "cannot write " << path_.toStdString();
            return QByteArray();
        }
        {
            // The device and painter live in this block, so they are done with the file before it
            // is read back.
            PdfPaintDevice device(file);
            QPainter painter;
            for (int32_t p = 0; p < pages.pageCount(); ++p) {
                device.newPage(paper_);
                // The painter begins only after the first newPage, so there is a page to draw on;
                // later pages just call newPage.
                if (p == 0)
                    painter.begin(&device);
                pages.drawPage(painter, p);
            }
            // The painter ends before finish() completes the file.
            painter.end();
            EXPECT_TRUE(device.finish());
        }
        // Writing left the position at the end of the file, so it is moved back before readAll.
        file.seek(0);
        return file.readAll();
    }

    QTemporaryDir dir_;
    QString path_;
    QSizeF paper_;
};

} // namespace

TEST(RtfHyperlinkFieldTest, TheResultTextIsAnAnchorWithTheFieldsTarget)
{
    struct Case {
        const char* name;
        QByteArray instruction;
        const char* href;  // nullptr: the text is no anchor
    };
    // In these C++ literals "\\\\" is an RTF-escaped backslash, so the instruction reads \o or \l;
    // \l adds its bookmark after '#', alone or after the address.
    const Case cases[] = {
        {"address and tip", "HYPERLINK \"http://example.com/page\" \\\\o \"A tip\"", "http://example.com/page"},
        {"tip before the address", "HYPERLINK \\\\o \"A tip\" \"https://example.com/\"", "https://example.com/"},
        {"bookmark of the document", "HYPERLINK \\\\l \"chapter2\"", "#chapter2"},
        {"address with a bookmark", "HYPERLINK \"http://example.com/\" \\\\l \"top\"", "http://example.com/#top"},
        {"unquoted, lower case", "hyperlink mailto:someone@example.com", "mailto:someone@example.com"},
        {"other field", "DATE \\\\@ \"d MMMM yyyy\"", nullptr},
        {"hyperlink naming nothing", "HYPERLINK", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Plain words on both sides let the last two checks show that the anchor covers only the
        // field's result.
        const RtfDocument d = readRtf(kHead + "Before " + field(c.instruction, "LINKTEXT") + " after\\par}");
        EXPECT_EQ(plainText(*d.text), QStringLiteral("Before LINKTEXT after"));
        const QTextCharFormat link = formatOf(*d.text, QStringLiteral("LINKTEXT"));
        EXPECT_EQ(link.isAnchor(), c.href != nullptr);
        EXPECT_EQ(link.anchorHref(), c.href ? QString::fromLatin1(c.href) : QString());
        // The text around the field is no link.
        EXPECT_FALSE(formatOf(*d.text, QStringLiteral("Before")).isAnchor());
        EXPECT_FALSE(formatOf(*d.text, QStringLiteral("after")).isAnchor());
    }
}

TEST_F(RtfPdfLinksTest, AHyperlinkIsALinkAnnotationOverItsText)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
    const QByteArray pdf = pdfOf("\\fs24 Plain words " + field("HYPERLINK \"http://example.com/a\" \\\\o \"tip\"",
                                                                 "Linkword") +
                                 " and more plain words\\par");
    const std::vector<LinkAnnotation> links = linksOf(pdf);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].uri, QStringLiteral("http://example.com/a"));
    EXPECT_TRUE(pdf.contains("/Annots"));

    // Where pdftotext finds the word (points, down from the top).
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-bbox"), path_, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString bbox = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // paper_ is in twips and there are 20 to a point; e.g. 15840 twips give 792 points.
    const double pageHeight = paper_.height() / 20;
    QRectF linkWord;
    QRectF plainWord;
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // pdftotext measures y down from the top; subtracting from the page height flips it, so a
        // word with yMin 100 and yMax 112 spans 680 to 692 like the annotation's rect.
        const QRectF box(QPointF(m.captured(1).toDouble(), pageHeight - m.captured(4).toDouble()),
                         QPointF(m.captured(3).toDouble(), pageHeight - m.captured(2).toDouble()));
        if (m.captured(5) == QLatin1String("Linkword"))
            linkWord = box;
        else if (m.captured(5) == QLatin1String("Plain"))
            plainWord = box;
    }
    ASSERT_FALSE(linkWord.isEmpty()) << bbox.toStdString();
    ASSERT_FALSE(plainWord.isEmpty()) << bbox.toStdString();
    const QRectF& r = links[0].rect;
    // The link covers the word (to a point) and no more than the word and its line's height.
    EXPECT_LE(r.left(), linkWord.left() + 1);
    EXPECT_GE(r.right(), linkWord.right() - 1);
    EXPECT_LE(r.top(), linkWord.top() + 1);
    EXPECT_GE(r.bottom(), linkWord.bottom() - 1);
    // Width and height are bounded so the link does not spread over neighbouring words or lines.
    EXPECT_LT(r.width(), linkWord.width() + 6);
    EXPECT_LT(r.height(), 2 * linkWord.height());
    // The plain word before the link must lie outside the link's rectangle.
    EXPECT_FALSE(r.intersects(plainWord));
}

TEST_F(RtfPdfLinksTest, OnlyAddressesOfSafeSchemesBecomeLinks)
{
    struct Case {
        const char* name;
        QByteArray instruction;
        const char* uri;  // nullptr: no link annotation
    };
    // A non-ASCII address is expected as percent-encoded UTF-8; the script and bookmark targets
    // are expected to give no annotation.
    const Case cases[] = {
        {"mail", "HYPERLINK \"mailto:someone@example.com\"", "mailto:someone@example.com"},
        {"parentheses and a backslash", "HYPERLINK \"http://example.com/a(b)\\\\\\\\c\"", "http://example.com/a(b)\\c"},
        {"non-ASCII", "HYPERLINK \"https://example.com/\\u233?\"", "https://example.com/%C3%A9"},
        {"script", "HYPERLINK \"javascript:app.alert(1)\"", nullptr},
        {"script, mixed case", "HYPERLINK \"JavaScript:app.alert(1)\"", nullptr},
        {"bookmark of the document", "HYPERLINK \\\\l \"chapter\"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray pdf = pdfOf("Text " + field(c.instruction, "Linkword") + " more\\par");
        const std::vector<LinkAnnotation> links = linksOf(pdf);
        if (!c.uri) {
            EXPECT_TRUE(links.empty());
            // For a rejected target, the file must also not contain the lowercase word anywhere.
            EXPECT_FALSE(pdf.contains("javascript")) << "the script is written into the file";
            continue;
        }
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].uri, QString::fromLatin1(c.uri));
        // A positive width shows the /Rect array was found and read.
        EXPECT_GT(links[0].rect.width(), 0);
    }
}
