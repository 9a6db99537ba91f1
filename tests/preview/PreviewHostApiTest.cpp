// What a Qt host reaches besides the recording members: colours as QColor, the drawing state as
// properties, the enumerations through QMetaEnum, page images, and the progress of long work.
#include "support/TestSupport.h"

#include "files/LoadProgress.h"

#include <quireline/Preview.h>

#include <QDir>
#include <QImage>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

using namespace quireline;

namespace {

class HostApi : public ComponentTest {
protected:
    QTemporaryDir dir;
};

// One Progress emission as a host's slot sees it.
struct HeardProgress {
    ProgressStageType stage;
    QString operation;
    qint64 done;
    qint64 total;
};

class ProgressLog {
public:
    explicit ProgressLog(Preview& p, std::function<void(const HeardProgress&)> react = {}) : react_(std::move(react))
    {
        // Connected through a member, so the connection ends with the log.
        QObject::connect(&p, &Preview::Progress, &context_,
                         [this](ProgressStageType stage, const QString& operation, qint64 done, qint64 total) {
                             heard.push_back({stage, operation, done, total});
                             if (react_)
                                 react_(heard.back());
                         });
    }
    std::vector<HeardProgress> heard;

private:
    std::function<void(const HeardProgress&)> react_;
    QObject context_;
};

// Two pages with a line of text on each.
void recordTwoPages(Preview& p)
{
    p.setFontSize(24);
    p.AddTextAt(QStringLiteral("first page"), 1440, 1440);
    p.NewPage();
    p.AddTextAt(QStringLiteral("second page"), 1440, 1440);
}

bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

TEST_F(HostApi, ColoursGivenAsQColorAreTheRgbNumbersOfTheState)
{
    struct Case {
        QColor colour;
        int32_t number;  // red in the low byte
    };
    const Case cases[] = {
        {QColor(255, 0, 0), 0x0000FF},
        {QColor(0, 128, 0), 0x008000},
        {QColor(0x12, 0x34, 0x56), 0x563412},
        {QColor::fromHsv(240, 255, 255), 0xFF0000},  // converted to RGB
    };
    Preview p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour.name().toStdString());
        p.setForeColor(c.colour);
        p.setBackColor(c.colour);
        p.setFillColor(c.colour);
        p.setShowPrintableColor(c.colour);
        EXPECT_EQ(p.ForeColor(), c.number);
        EXPECT_EQ(p.BackColor(), c.number);
        EXPECT_EQ(p.FillColor(), c.number);
        EXPECT_EQ(p.ShowPrintableColor(), c.number);
    }
    // A Qt::GlobalColor is a colour, not the small number of its enumerator.
    p.setForeColor(Qt::blue);
    EXPECT_EQ(p.ForeColor(), 0xFF0000);
    // Colour arguments of the shapes take a QColor too.
    p.DrawLine(0, 0, 1440, 1440, QColor(Qt::red));
    EXPECT_EQ(record(p.Count()).nForeColor, 0x0000FF);
}

TEST_F(HostApi, TheDrawingStateIsReachableAsProperties)
{
    Preview p;
    const std::pair<const char*, QVariant> cases[] = {
        {"CurrentX", 2880},
        {"CurrentY", 720},
        {"FontName", QStringLiteral("Courier New")},
        {"FontSize", 18.5f},
        {"FontBold", true},
        {"FontItalic", true},
        {"DrawWidth", 30},
        {"ForeColor", 0x00FF00},
        {"Orientation", int(prORLandscape)},
        {"OutputFile", QStringLiteral("out.pdf")},
        {"PageMarginLeft", 1000},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        ASSERT_GE(p.metaObject()->indexOfProperty(name), 0);
        EXPECT_TRUE(p.setProperty(name, value));
        EXPECT_EQ(p.property(name), value);
    }
    EXPECT_EQ(p.FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(p.Orientation(), prORLandscape);
    // The sheet's size follows the orientation and cannot be written.
    EXPECT_EQ(p.property("PageWidth").toInt(), p.PageWidth());
    EXPECT_GT(p.PageWidth(), p.PageHeight());
    EXPECT_FALSE(p.setProperty("PageWidth", 100));
}

TEST_F(HostApi, TheEnumerationsAreKnownToTheMetaObjectSystem)
{
    EXPECT_STREQ(QMetaEnum::fromType<OutputType>().valueToKey(prOTPDFFile), "prOTPDFFile");
    EXPECT_EQ(QMetaEnum::fromType<PageSizeType>().keyToValue("prPSA4"), prPSA4);
    EXPECT_STREQ(QMetaEnum::fromType<BarCodeType>().valueToKey(prEAN13), "prEAN13");
    EXPECT_STREQ(QMetaEnum::fromType<ProgressStageType>().valueToKey(prPGEnded), "prPGEnded");
    EXPECT_EQ(QMetaEnum::fromType<LanguageType>().keyCount(), 16);
    EXPECT_EQ(QMetaEnum::fromType<PrintQualityType>().keyToValue("prPQMedium"), -3);
    EXPECT_STREQ(QMetaEnum::fromType<ColorModeType>().valueToKey(1), "prCMMonochrome");
    // The signal's enumeration travels in a QVariant by name.
    EXPECT_EQ(QVariant::fromValue(prMKWarning).toString(), QStringLiteral("prMKWarning"));
}

TEST_F(HostApi, PrintQualityAndColorModeTakeTheirEnumerationsAndOtherNumbers)
{
    Preview p;
    EXPECT_EQ(p.PrintQuality(), prPQHigh);
    EXPECT_EQ(p.ColorMode(), prCMColor);
    p.setPrintQuality(prPQDraft);
    p.setColorMode(prCMMonochrome);
    EXPECT_EQ(p.PrintQuality(), -1);
    EXPECT_EQ(p.ColorMode(), 1);
    p.setPrintQuality(600);  // dots per inch
    EXPECT_EQ(p.PrintQuality(), 600);
}

TEST_F(HostApi, PageImagesAreDrawnAtTheResolutionAsked)
{
    Preview p;
    recordTwoPages(p);
    const QImage page = p.PageImage(1, 72);
    ASSERT_FALSE(page.isNull());
    // A4 at 72 dots per inch: 595 by 842 (the sheet is 11906 by 16838 twips).
    EXPECT_NEAR(page.width(), 595, 1);
    EXPECT_NEAR(page.height(), 842, 1);
    EXPECT_TRUE(hasInk(page));
    EXPECT_NEAR(p.PageImage(2, 144).width(), 1191, 1);
    for (const auto& [n, dpi] : {std::pair{0, 72.0}, {3, 72.0}, {1, 0.0}, {1, 5000.0}}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(p.PageImage(n, dpi).isNull());
    }

    QStringList written;
    ASSERT_TRUE(p.WritePageImages(dir.filePath(QStringLiteral("sheet.png")), 50, &written));
    EXPECT_EQ(written, (QStringList{dir.filePath(QStringLiteral("sheet-1.png")), dir.filePath(QStringLiteral("sheet-2.png"))}));
    const QImage second(written.value(1));
    EXPECT_NEAR(second.width(), 413, 1);
    EXPECT_TRUE(hasInk(second));
    EXPECT_EQ(p.Count(), 2) << "the document stays";

    messages.clear();
    EXPECT_FALSE(p.WritePageImages(dir.filePath(QStringLiteral("missing/sheet.png")), 50, &written));
    EXPECT_EQ(written, QStringList());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("missing/sheet-1.png"))) << messages[0].toStdString();
}

TEST_F(HostApi, LongWorkReportsItsProgressAndStopsWhenCancelled)
{
    LoadProgress::setEventInterval(0);
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("line %1\n").arg(i);

    Preview whole;
    {
        ProgressLog log(whole);
        ASSERT_TRUE(whole.LoadString(text));
        ASSERT_GE(log.heard.size(), 3u);
        EXPECT_EQ(log.heard.front().stage, prPGBegan);
        EXPECT_EQ(log.heard.front().operation, QStringLiteral("Please wait : Reading file"));
        EXPECT_EQ(log.heard.back().stage, prPGEnded);
        EXPECT_GT(log.heard.back().done, 1);
        EXPECT_FALSE(whole.WorkRunning());
    }
    const int32_t allPages = whole.TotalPages();
    whole.KillDoc();

    // A slot that cancels at the first page reached: the load stops, what was loaded stays.
    Preview cut;
    {
        ProgressLog log(cut, [&cut](const HeardProgress& h) {
            EXPECT_TRUE(cut.WorkRunning());
            if (h.stage == prPGAdvanced)
                cut.CancelWork();
        });
        cut.LoadString(text);
        EXPECT_EQ(log.heard.back().stage, prPGEnded);
    }
    EXPECT_GT(cut.Count(), 0);
    EXPECT_LT(cut.TotalPages(), allPages);
    cut.KillDoc();

    // Writing a PDF: every page counted against the total; cancelled, it leaves no file.
    Preview pdf;
    recordTwoPages(pdf);
    pdf.setOutputFile(dir.filePath(QStringLiteral("out.pdf")));
    {
        ProgressLog log(pdf);
        ASSERT_TRUE(pdf.EndDocument(prOTPDFFile));
        std::vector<std::pair<qint64, qint64>> pages;
        for (const HeardProgress& h : log.heard)
            if (h.stage == prPGAdvanced)
                pages.emplace_back(h.done, h.total);
        EXPECT_EQ(pages, (std::vector<std::pair<qint64, qint64>>{{1, 2}, {2, 2}}));
    }
    recordTwoPages(pdf);
    pdf.setOutputFile(dir.filePath(QStringLiteral("cancelled.pdf")));
    {
        ProgressLog log(pdf, [&pdf](const HeardProgress& h) {
            if (h.stage == prPGAdvanced)
                pdf.CancelWork();
        });
        EXPECT_FALSE(pdf.EndDocument(prOTPDFFile));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cancelled.pdf"))));
    EXPECT_EQ(pdf.Count(), 2) << "the document stays for another try";
    // A cancel ends with its operation: the next one runs to its end.
    EXPECT_TRUE(pdf.WritePageImages(dir.filePath(QStringLiteral("after.png")), 20));
    LoadProgress::setEventInterval(100);
}

TEST_F(HostApi, ACancelStopsAnRtfLoadInTheReaderAndInTheLayout)
{
    LoadProgress::setEventInterval(0);  // events at each check-in of the load
    const auto rtfOf = [](int paragraphs) {
        QString rtf = QStringLiteral("{\\rtf1\\ansi ");
        for (int i = 0; i < paragraphs; ++i)
            rtf += QStringLiteral("paragraph %1\\par ").arg(i);
        return rtf + u'}';
    };
    // The reader asks at its first byte and every 256 KB; the layout every few thousand lines.
    // A cancel at the first check-in stops the read; one at the second, with fewer than
    // 256 KB to read, stops the layout.
    const QString small = rtfOf(8000);
    ASSERT_LT(small.size(), 256 * 1024);
    struct Case {
        const char* name;
        QString rtf;
        int cancelAtCheckIn;
    };
    const Case cases[] = {{"in the reader", rtfOf(40000), 1}, {"in the layout", small, 2}};
    for (const Case& c : cases) {
        Preview p;
        QObject context;
        // Each check-in runs the events posted before it: the cancel goes out after as many
        // check-ins as the case asks.
        std::function<void(int)> postCancel = [&](int checkIns) {
            QTimer::singleShot(0, &context, [&, checkIns] {
                if (checkIns <= 1)
                    p.CancelWork();
                else
                    postCancel(checkIns - 1);
            });
        };
        {
            ProgressLog log(p, [&](const HeardProgress& h) {
                if (h.stage == prPGBegan)
                    postCancel(c.cancelAtCheckIn);
            });
            EXPECT_FALSE(p.LoadRTFString(c.rtf)) << c.name;
        }
        EXPECT_FALSE(p.WorkRunning()) << c.name;
        EXPECT_EQ(messages, QStringList()) << c.name << ": a stopped load is no failure to tell";
        // The next load runs to its end.
        EXPECT_TRUE(p.LoadRTFString(c.rtf)) << c.name;
        EXPECT_GT(p.TotalPages(), 100) << c.name;
    }
    LoadProgress::setEventInterval(100);
}
