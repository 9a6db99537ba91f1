// The please-wait window of long operations: shown while a text file loads with the page
// reached, gone afterwards, and Escape stops the load, keeping what was loaded.
#include "WindowTestSupport.h"
#include "common/ProgressReporter.h"
#include "files/LoadProgress.h"
#include "window/WaitWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace quireline;

namespace {

// Fixture for the wait-window tests: each test gets its own temporary folder, and the load
// progress sends an event at every check while the test runs.
class WaitWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        LoadProgress::setEventInterval(0);  // events at every check, so the test sees the window
    }
    void TearDown() override
    {
        // Sets the interval back to 100, so that the zero set in SetUp does not carry over into
        // the tests that run after this one.
        LoadProgress::setEventInterval(100);
        WindowTest::TearDown();
    }
    QString lines(int count)
    {
        const QString path = dir.filePath(QStringLiteral("lines.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < count; ++i)
            file.write(QStringLiteral("line %1\n").arg(i).toLatin1());
        return path;
    }
    // The folder and its files are removed along with the fixture.
    QTemporaryDir dir;
};

} // namespace

TEST_F(WaitWindowTest, LoadingATextFileShowsTheWaitWindowWithThePage)
{
    Preview p;
    const QString path = lines(20000);
    QString message, page;
    bool shown = false;
    // A zero-delay timer fires only when events are processed, which the test expects to happen
    // during LoadTextFile while the wait window is up; the lambda records what the window shows at
    // that moment.
    QTimer::singleShot(0, [&] {
        if (WaitWindow* wait = WaitWindow::current()) {
            shown = wait->isVisible();
            message = wait->message();
            page = wait->pageText();
        }
    });
    p.LoadTextFile(path);
    EXPECT_TRUE(shown);
    EXPECT_EQ(message, QStringLiteral("Please wait : Reading file"));
    EXPECT_TRUE(page.startsWith(QStringLiteral("Page "))) << page.toStdString();
    // mid(5) skips the five characters of "Page " and reads the number that follows; for example,
    // "Page 3" gives 3.
    EXPECT_GE(page.mid(5).toInt(), 1);
    EXPECT_EQ(WaitWindow::current(), nullptr);
    EXPECT_EQ(p.Count(), 20000);
}

TEST_F(WaitWindowTest, EscapeStopsTheLoadAndKeepsWhatWasRead)
{
    Preview p;
    const QString path = lines(20000);
    QTimer::singleShot(0, [&] {
        // Escape goes to the wait window in the middle of the load, not before it starts.
        if (WaitWindow* wait = WaitWindow::current())
            QTest::keyClick(wait, Qt::Key_Escape);
    });
    p.LoadTextFileCharNewPage(path, QString());
    // A stopped load keeps a part of the file: more than none of the 20000 lines, and fewer than
    // all of them.
    EXPECT_GT(p.Count(), 0);
    EXPECT_LT(p.Count(), 20000);
    EXPECT_FALSE(ProgressReporter::running());
    p.LoadTextFileCharNewPage(path, QString());  // the next load is not stopped
    EXPECT_EQ(p.Count(), 20000);
}

TEST_F(WaitWindowTest, ReportLayoutTellsThePagesItReached)
{
    Preview p;
    int64_t lastPage = 0;
    QString title;
    // Keeps the last title and the highest page seen across all events; the returned id is needed
    // to remove the listener.
    const int id = ProgressReporter::addListener([&](const ProgressEvent& e) {
        title = e.title;
        lastPage = std::max(lastPage, e.page);
    });
    p.ReportAddColumn(QStringLiteral("Number"), QString(), prNumeric);
    for (int i = 0; i < 500; ++i)
        p.ReportAddData({i});
    p.setOutputFile(dir.filePath(QStringLiteral("report.txt")));
    p.EndReport(prOTTextFile);
    // The listener is removed before the checks, so its lambda never runs after `title` and
    // `lastPage` have gone out of scope.
    ProgressReporter::removeListener(id);
    EXPECT_EQ(title, QStringLiteral("Please wait@34"));
    // 500 numeric rows are expected to make the layout report at least page 5.
    EXPECT_GE(lastPage, 5);
}
