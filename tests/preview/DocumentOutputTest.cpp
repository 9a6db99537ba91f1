#include "support/TestSupport.h"

#include "preview/DocumentOutput.h"

#include <quireline/Preview.h>

#include <QTemporaryDir>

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
