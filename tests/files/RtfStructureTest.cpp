// The structure of RTF documents as read and laid out on pages: page and section breaks
// around tables, tables inside table cells, cell borders side by side.
#include "support/TestSupport.h"

#include "RtfReading.h"
#include "fonts/FontCatalog.h"
#include "rendering/LaidOutTextPages.h"

#include <QFile>
#include <QTextTable>

using namespace quireline;

namespace {

class RtfStructureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

QByteArray document(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\n" + body + "}";
}

/// The document laid out on the pages it was written for.
std::unique_ptr<LaidOutTextPages> pagesOf(RtfDocument d)
{
    const RtfPageGeometry& g = d.page;
    const QRectF inside(g.marginLeftOr(), g.marginTopOr(), g.paperWidthOr() - g.marginLeftOr() - g.marginRightOr(),
                        g.paperHeightOr() - g.marginTopOr() - g.marginBottomOr());
    return std::make_unique<LaidOutTextPages>(std::move(d.text), inside);
}

/// Each page's words, pages joined by " | ".
QString pageWords(const LaidOutTextPages& pages)
{
    QStringList texts;
    for (int32_t p = 0; p < pages.pageCount(); ++p)
        texts << pages.pageText(p).simplified();
    return texts.join(QStringLiteral(" | "));
}

QByteArray corpusFile(const char* name)
{
    QFile file(QStringLiteral(QUIRELINE_TEST_DATA_DIR "/rtf-corpus/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << name;
    return file.readAll();
}

const QByteArray kRowX = "\\trowd\\cellx2000\\pard\\intbl x\\cell\\row";
const QByteArray kRowY = "\\trowd\\cellx2000\\pard\\intbl y\\cell\\row";

} // namespace

TEST_F(RtfStructureTest, PageAndSectionBreaksAroundTablesAndAtTheStart)
{
    struct Case {
        const char* name;
        QByteArray body;
        const char* pages;  // each page's words
    };
    const Case cases[] = {
        {"page before a table", "A\\par\\page " + kRowX + "\\pard B\\par", "A | x B"},
        {"section before a table", "A\\par\\sect " + kRowX + "\\pard B\\par", "A | x B"},
        {"section going on without a break", "A\\par\\sect\\sectd\\sbknone " + kRowX, "A x"},
        {"column break section", "A\\par\\sect\\sectd\\sbkcol " + kRowX, "A | x"},
        {"page after a table", kRowX + "\\pard\\page B\\par", "x | B"},
        {"page between two tables", kRowX + "\\pard\\page " + kRowY, "x | y"},
        {"page at the start", "\\page A\\par", " | A"},
        {"section at the start", "\\sect A\\par", " | A"},
        {"page at the start before a table", "\\page " + kRowX, " | x"},
        {"page between paragraphs", "A\\par\\page B\\par", "A | B"},
        {"page inside a row cuts nothing", "\\trowd\\cellx2000\\pard\\intbl x\\page y\\cell\\row", "xy"},
    };
    for (const Case& c : cases) {
        const auto pages = pagesOf(readRtf(document(c.body)));
        EXPECT_EQ(pageWords(*pages), QLatin1String(c.pages)) << c.name;
    }
}

TEST_F(RtfStructureTest, CorpusFilesWithABreakBeforeATable)
{
    for (const char* name : {"lo-breakpage-table.rtf", "lo-breakpage-landscape-table.rtf"}) {
        const auto pages = pagesOf(readRtf(corpusFile(name)));
        EXPECT_EQ(pages->pageCount(), 2) << name;
        EXPECT_EQ(pages->pageText(1).simplified(), QStringLiteral("TEST")) << name;
    }
}
