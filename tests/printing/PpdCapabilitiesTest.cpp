// The tray printer's PPD file read on its own, and PPD files that are broken.
#include "printing/PpdCapabilities.h"
#include "printing/TestPrinters.h"
#include "support/TestSupport.h"

#include <cups/cups.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quireline {
namespace {

struct ExpectedSize {
    const char* queueName;
    int32_t code;
    const char* name;
    PrintableArea area; // at 600 dpi
};

// The sizes in the file's order with their numbers, and their printable areas worked out by
// hand from ImageableArea (left, bottom, right, top in points from the bottom-left corner).
const ExpectedSize kTraySizes[] = {
    {"A4", 9, "A4", {360, 480, 11281, 15647}},               // 18 36 583 818 of 595 x 842
    {"Letter", 1, "US Letter", {360, 480, 11622, 14626}},    // 18 36 600 768 of 612 x 792
    {"Legal", 5, "US Legal", {360, 480, 11622, 18935}},      // 18 36 600 984 of 612 x 1008
    {"A5", 11, "A5", {360, 480, 7823, 10714}},               // 18 36 408 571 of 420 x 595
    {"Executive", 7, "Executive", {360, 480, 9864, 13946}},  // 18 36 510 732 of 522 x 756
    {"Env10", 20, "Envelope #10", {360, 360, 5215, 12982}},  // 18 18 279 666 of 297 x 684
    {"EnvDL", 27, "Envelope DL", {360, 360, 5499, 11735}},   // 18 18 294 606 of 312 x 624
    {"Postcard", 256, "Postcard", {360, 480, 5045, 7200}},   // 18 36 271 396 of 283 x 420
    {"Photo4x6", 257, "Photo 4x6 in", {360, 480, 5159, 7426}}, // 18 36 276 408 of 288 x 432
};

TEST(PpdCapabilities, TrayPrinterSizesSourcesAndDefaults)
{
    const PpdCapabilities::Result read = PpdCapabilities::read(testprinters::trayPpd());
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    const PaperCapabilities& paper = read.paper;
    ASSERT_EQ(paper.sizes.size(), qsizetype(std::size(kTraySizes)));  // no entry for the custom size
    for (qsizetype i = 0; i < paper.sizes.size(); ++i) {
        const ExpectedSize& e = kTraySizes[i];
        const PaperSize& s = paper.sizes[i];
        EXPECT_EQ(s.queueName, QString::fromLatin1(e.queueName));
        EXPECT_EQ(s.code, e.code) << e.queueName;
        EXPECT_EQ(s.name, QString::fromLatin1(e.name));
        EXPECT_EQ(s.printableArea(600, 600), e.area) << e.queueName;
    }
    EXPECT_EQ(paper.sizes[0].widthTwips(), 11900);
    EXPECT_EQ(paper.sizes[0].heightTwips(), 16840);
    EXPECT_EQ(paper.defaultSize, QStringLiteral("A4"));
    EXPECT_EQ(paper.defaultSource, QStringLiteral("Auto"));
    EXPECT_EQ(paper.dpiX, 600);
    EXPECT_EQ(paper.dpiY, 600);

    QStringList sources;
    for (const PaperSource& s : paper.sources)
        sources << QStringLiteral("%1 %2 %3").arg(s.code).arg(s.queueName, s.name);
    EXPECT_EQ(sources, (QStringList{
                           QStringLiteral("7 Auto Automatic Selection"),
                           QStringLiteral("1 Upper Upper Tray"),
                           QStringLiteral("3 Middle Middle Tray"),
                           QStringLiteral("2 Lower Lower Tray"),
                           QStringLiteral("4 Manual Manual Feed"),
                           QStringLiteral("5 Envelope Envelope Feeder"),
                           // Source names are cut to 24 characters; the queue's name stays whole.
                           QStringLiteral("256 LargeCapacity High Capacity Feeder wit"),
                       }));
}

TEST(PpdCapabilities, SavedOptionsChooseTheDefaults)
{
    cups_option_t* options = nullptr;
    int count = cupsAddOption("media", "Letter", 0, &options);
    count = cupsAddOption("InputSlot", "Lower", count, &options);
    count = cupsAddOption("Resolution", "1200dpi", count, &options);
    const PpdCapabilities::Result read = PpdCapabilities::read(testprinters::trayPpd(), count, options);
    cupsFreeOptions(count, options);
    EXPECT_EQ(read.paper.defaultSize, QStringLiteral("Letter"));
    EXPECT_EQ(read.paper.defaultSource, QStringLiteral("Lower"));
    EXPECT_EQ(read.paper.dpiX, 1200);
}

// Each option as "keyword (text): *default choice/text other/text ...".
QStringList optionSummary(const QList<QueueOption>& options)
{
    QStringList lines;
    for (const QueueOption& o : options) {
        QString line = QStringLiteral("%1 (%2):").arg(o.keyword, o.text);
        for (const OptionChoice& c : o.choices)
            line += QStringLiteral(" %1%2/%3").arg(c.keyword == o.defaultChoice ? QStringLiteral("*") : QString(), c.keyword, c.text);
        lines << line;
    }
    return lines;
}

// The options a job can choose besides its paper: the paper's own (PageSize, PageRegion,
// InputSlot) have lists of their own in the print setup dialog.
TEST(PpdCapabilities, TrayPrinterOptionsBesidesThePaper)
{
    const QStringList expected{
        QStringLiteral("Duplex (2-Sided Printing): *None/Off DuplexNoTumble/Long Edge DuplexTumble/Short Edge"),
        QStringLiteral("Resolution (Resolution): 300dpi/300 DPI *600dpi/600 DPI 1200dpi/1200 DPI"),
    };
    EXPECT_EQ(optionSummary(PpdCapabilities::read(testprinters::trayPpd()).options), expected);

    // The user's saved options choose the defaults, as for the paper.
    cups_option_t* saved = nullptr;
    int count = cupsAddOption("Duplex", "DuplexTumble", 0, &saved);
    count = cupsAddOption("Resolution", "1200dpi", count, &saved);
    const PpdCapabilities::Result read = PpdCapabilities::read(testprinters::trayPpd(), count, saved);
    cupsFreeOptions(count, saved);
    EXPECT_EQ(optionSummary(read.options),
              (QStringList{
                  QStringLiteral("Duplex (2-Sided Printing): None/Off DuplexNoTumble/Long Edge *DuplexTumble/Short Edge"),
                  QStringLiteral("Resolution (Resolution): 300dpi/300 DPI 600dpi/600 DPI *1200dpi/1200 DPI"),
              }));
}

class BrokenPpd : public ::testing::Test {
protected:
    QString write(const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("broken.ppd"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(BrokenPpd, UnreadableFilesGiveAReason)
{
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not a PPD file\n"),
        QByteArray(1 << 20, '\xff'),
    };
    for (const QByteArray& content : cases) {
        const PpdCapabilities::Result read = PpdCapabilities::read(write(content));
        EXPECT_FALSE(read.error.isEmpty()) << content.left(40).toStdString();
        EXPECT_TRUE(read.paper.sizes.isEmpty());
    }
    EXPECT_FALSE(PpdCapabilities::read(dir.filePath(QStringLiteral("missing.ppd"))).error.isEmpty());
}

TEST_F(BrokenPpd, ImpossibleSizesAndMarginsAreNotTakenAsTheyAre)
{
    const QByteArray ppd = "*PPD-Adobe: \"4.3\"\n"
                           "*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
                           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"X.PPD\"\n*Manufacturer: \"X\"\n"
                           "*Product: \"(X)\"\n*ModelName: \"X\"\n*ShortNickName: \"X\"\n*NickName: \"X\"\n"
                           "*PSVersion: \"(3010.000) 0\"\n"
                           "*OpenUI *PageSize: PickOne\n*DefaultPageSize: Wide\n"
                           "*PageSize Wide: \"\"\n*PageSize Negative: \"\"\n*PageSize Enormous: \"\"\n"
                           "*CloseUI: *PageSize\n"
                           "*ImageableArea Wide: \"-50 -20 900 700\"\n"
                           "*ImageableArea Negative: \"0 0 10 10\"\n"
                           "*ImageableArea Enormous: \"0 0 10 10\"\n"
                           "*PaperDimension Wide: \"600 600\"\n"
                           "*PaperDimension Negative: \"-600 800\"\n"
                           "*PaperDimension Enormous: \"1e12 800\"\n";
    const PpdCapabilities::Result read = PpdCapabilities::read(write(ppd));
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.paper.sizes.size(), 1);
    const PaperSize& wide = read.paper.sizes[0];
    EXPECT_EQ(wide.queueName, QStringLiteral("Wide"));
    // An imageable area reaching past the paper means no margin on those sides.
    EXPECT_EQ(wide.leftPoints, 0);
    EXPECT_EQ(wide.bottomPoints, 0);
    EXPECT_EQ(wide.rightPoints, 0);
    EXPECT_EQ(wide.topPoints, 0);
    EXPECT_EQ(read.paper.defaultSize, QStringLiteral("Wide"));
    // No resolution in the file: the queue says none.
    EXPECT_EQ(read.paper.dpiX, 0);
}

// Options a choice list cannot offer are left out; a default that is no choice is no default.
TEST_F(BrokenPpd, OptionsWithoutAChoiceToMakeAreLeftOut)
{
    const QByteArray ppd = "*PPD-Adobe: \"4.3\"\n"
                           "*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
                           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"X.PPD\"\n*Manufacturer: \"X\"\n"
                           "*Product: \"(X)\"\n*ModelName: \"X\"\n*ShortNickName: \"X\"\n*NickName: \"X\"\n"
                           "*PSVersion: \"(3010.000) 0\"\n"
                           "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4: \"\"\n*CloseUI: *PageSize\n"
                           "*PaperDimension A4: \"595 842\"\n*ImageableArea A4: \"0 0 595 842\"\n"
                           "*OpenUI *ManualFeed: Boolean\n*DefaultManualFeed: False\n"
                           "*ManualFeed True: \"\"\n*ManualFeed False: \"\"\n*CloseUI: *ManualFeed\n"
                           "*OpenUI *Stapling: PickMany\n*DefaultStapling: None\n"
                           "*Stapling None: \"\"\n*Stapling Left: \"\"\n*Stapling Right: \"\"\n*CloseUI: *Stapling\n"
                           "*OpenUI *Toner: PickOne\n*DefaultToner: Black\n*Toner Black: \"\"\n*CloseUI: *Toner\n"
                           "*OpenUI *Gloss: PickOne\n*DefaultGloss: Custom.50\n*Gloss Matt: \"\"\n"
                           "*Gloss Shiny: \"\"\n*CloseUI: *Gloss\n"
                           "*CustomGloss True: \"pop\"\n*ParamCustomGloss Level: 1 int 0 100\n"
                           "*OpenUI *Smooth: Boolean\n*DefaultSmooth: Sometimes\n"
                           "*Smooth True: \"\"\n*Smooth False: \"\"\n*CloseUI: *Smooth\n";
    const PpdCapabilities::Result read = PpdCapabilities::read(write(ppd));
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    // Not ManualFeed (a paper source), Stapling (several at once) or Toner (one choice); Gloss
    // without its custom value, so without a default; Smooth's default is none of its values.
    EXPECT_EQ(optionSummary(read.options),
              (QStringList{QStringLiteral("Gloss (Gloss): Matt/Matt Shiny/Shiny"),
                           QStringLiteral("Smooth (Smooth): True/Yes False/No")}));
}

} // namespace
} // namespace quireline
