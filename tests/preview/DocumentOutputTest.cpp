#include "support/TestSupport.h"

#include "preview/DocumentOutput.h"

#include <quireline/Preview.h>

#include <QTemporaryDir>
#include <functional>

using namespace quireline;

namespace {
class DocumentOutputs : public ComponentTest {
protected:
    QTemporaryDir dir;
};
} // namespace

// A file output that cannot be made tells the user and keeps the document, so that nothing
// is lost and the host can send it elsewhere; one that is written discards the document for
// the public codes and keeps it for the internal ones.
TEST_F(DocumentOutputs, AFailedFileOutputKeepsTheDocument)
{
    const int32_t codes[] = {prOTStructured, prOTTextFile, prOTRTFFile, prOTHTMLFile, prOTPDFFile, 12, 13, 14, 17, 18};
    for (int32_t code : codes) {
        SCOPED_TRACE(code);
        Preview p;
        p.setText(QStringLiteral("first"));
        p.setText(QStringLiteral("second"));
        ASSERT_EQ(p.Count(), 2);

        messages.clear();
        p.setOutputFile(QString());
        EXPECT_FALSE(p.EndDocument(code));
        EXPECT_EQ(messages, QStringList{QStringLiteral("Print Preview: The output file is invalid")});
        EXPECT_EQ(p.Count(), 2);

        messages.clear();
        p.setOutputFile(dir.filePath(QStringLiteral("no/such/folder/out")));
        EXPECT_FALSE(p.EndDocument(code));
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Print Preview: Cannot write"))) << messages[0].toStdString();
        EXPECT_EQ(p.Count(), 2);

        messages.clear();
        p.setOutputFile(dir.filePath(QStringLiteral("out%1").arg(code)));
        EXPECT_TRUE(p.EndDocument(code));
        EXPECT_EQ(messages, QStringList());
        EXPECT_EQ(p.Count(), DocumentOutput::discardsDocument(code) ? 0 : 2);
    }
}

TEST_F(DocumentOutputs, NothingIsEndedWhileTheWindowShowsADocument)
{
    Preview p;
    p.setText(QStringLiteral("x"));
    p.setOutputFile(dir.filePath(QStringLiteral("out.txt")));
    component().window.visible = true;
    EXPECT_FALSE(p.EndDocument(prOTTextFile));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.txt"))));
    component().window.visible = false;
    EXPECT_TRUE(p.EndDocument(prOTTextFile));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out.txt"))));
}

// EndDocument and EndReport send the document out with one request built from the object: its
// file, copies, quality, colour and window state, not what an earlier object left behind.
TEST_F(DocumentOutputs, EndDocumentAndEndReportSendTheObjectsWholeRequest)
{
    const int32_t kTextKeepingDocument = 13;  // a text file that keeps the document, so the request stays
    struct Ending {
        const char* name;
        std::function<void(Preview&)> end;
        int32_t paperBin;
    };
    const Ending endings[] = {
        {"EndDocument", [](Preview& p) { EXPECT_TRUE(p.EndDocument(kTextKeepingDocument, prBNLower)); }, prBNLower},
        {"EndReport", [](Preview& p) { p.EndReport(kTextKeepingDocument, prBNLower); }, prBNAuto},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        {
            Preview earlier;  // settings of an earlier object must not carry over
            earlier.setText(QStringLiteral("earlier"));
            earlier.setOutputFile(dir.filePath(QStringLiteral("earlier.txt")));
            EXPECT_TRUE(earlier.EndDocument(prOTTextFile));
        }
        const QString file = dir.filePath(QStringLiteral("%1.txt").arg(QLatin1String(ending.name)));
        Preview p;
        p.setPrintCopies(3);
        p.setPrintQuality(prPQDraft);
        p.setColorMode(prCMMonochrome);
        p.setWindowState(prMaximized);
        p.setOutputFile(file);
        p.ReportAddColumn(QStringLiteral("Name"));
        p.ReportAddData({QStringLiteral("Ada")});
        p.setText(QStringLiteral("a document"));
        ending.end(p);

        EXPECT_TRUE(QFile::exists(file));
        const OutputRequest& sent = component().lastOutput;
        EXPECT_EQ(sent.code, kTextKeepingDocument);
        EXPECT_EQ(sent.file, file);
        EXPECT_EQ(sent.paperBin, ending.paperBin);
        EXPECT_EQ(sent.copies, 3);
        EXPECT_EQ(sent.quality, prPQDraft);
        EXPECT_EQ(sent.colorMode, prCMMonochrome);
        EXPECT_EQ(sent.windowState, prMaximized);
        EXPECT_EQ(component().window.windowState, prMaximized);
        const PrintSettings settings = component().printSettings();
        EXPECT_EQ(settings.printCopies, 3);
        EXPECT_EQ(settings.printQuality, prPQDraft);
        EXPECT_EQ(settings.colorMode, prCMMonochrome);
    }
}
