#include "support/TestSupport.h"

#include <quireline/Preview.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace quireline;

// A server renders documents on several threads at once, each thread with its
// own Preview. Every output is checked after the threads end: a race between
// the hosts shows as a wrong or missing file (and, in the ThreadSanitizer
// build, as a report that fails the run).
namespace {

constexpr int kThreads = 4;
constexpr int kLines = 60; // two pages of text

int rounds()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QUIRELINE_CONCURRENCY_ROUNDS", &ok);
    return ok && n > 0 ? n : 10;
}

QString lineText(int thread, int round, int line)
{
    return QStringLiteral("thread%1 round%2 line%3").arg(thread).arg(round).arg(line);
}

QString base(const QTemporaryDir& dir, int thread, int round)
{
    return dir.filePath(QStringLiteral("t%1-r%2").arg(thread).arg(round));
}

void recordLines(Preview& p, int thread, int round)
{
    for (int line = 0; line < kLines; ++line) {
        if (line == kLines / 2)
            p.NewPage();
        p.setText(lineText(thread, round, line));
    }
}

// One thread's work: the same lines as a structured file and as a PDF, and an
// RTF text as a PDF and as page images. Returns what went wrong, empty when
// every output was written.
QString hostWork(const QTemporaryDir& dir, int thread, int round)
{
    const QString name = base(dir, thread, round);
    Preview p;
    recordLines(p, thread, round);
    p.setOutputFile(name + QStringLiteral(".str"));
    if (!p.EndDocument(prOTStructured))
        return QStringLiteral("structured file of ") + name;
    recordLines(p, thread, round);
    p.setOutputFile(name + QStringLiteral(".pdf"));
    if (!p.EndDocument(prOTPDFFile))
        return QStringLiteral("PDF of ") + name;

    Preview rtf;
    const QString rtfText = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 {\\b rtf%1} words "
                                           "of %2\\par "
                                           "{\\trowd\\cellx2000\\cellx4000 a%1\\cell b%2\\cell\\row}}")
                                .arg(thread)
                                .arg(round);
    if (!rtf.LoadRTFString(rtfText))
        return QStringLiteral("RTF of ") + name;
    rtf.setOutputFile(name + QStringLiteral("-rtf.pdf"));
    if (!rtf.EndDocument(prOTPDFFile))
        return QStringLiteral("RTF PDF of ") + name;
    if (!rtf.LoadRTFString(rtfText)) // the PDF took the document
        return QStringLiteral("RTF again of ") + name;
    if (!rtf.WritePageImages(name + QStringLiteral("-page.png"), 100))
        return QStringLiteral("page images of ") + name;
    return QString();
}

// ThreadSanitizer's runtime stops at the clone() with which Qt starts a
// process: that build checks the PDFs' size only, the ordinary build reads
// their text too.
#if defined(__SANITIZE_THREAD__)
constexpr bool kCanStartProcesses = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kCanStartProcesses = false;
#else
constexpr bool kCanStartProcesses = true;
#endif
#else
constexpr bool kCanStartProcesses = true;
#endif

QString pdfText(const QString& file)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), { file, QStringLiteral("-") });
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

TEST(ConcurrentHosts, FourHostsOnTheirOwnThreadsEachWriteTheirOwnDocumentsRight)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int n = rounds();
    std::vector<QString> failures(kThreads);
    std::atomic<int> ready { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Start together, so that the hosts' constructors run at the same time too.
            ++ready;
            while (ready.load() < kThreads)
                std::this_thread::yield();
            for (int r = 0; r < n && failures[size_t(t)].isEmpty(); ++r)
                failures[size_t(t)] = hostWork(dir, t, r);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[size_t(t)], QString()) << "thread " << t;

    for (int t = 0; t < kThreads; ++t) {
        for (int r = 0; r < n; ++r) {
            SCOPED_TRACE(QStringLiteral("thread %1 round %2").arg(t).arg(r).toStdString());
            const QString name = base(dir, t, r);

            Preview stored;
            ASSERT_TRUE(stored.LoadStructured(name + QStringLiteral(".str")));
            EXPECT_EQ(stored.Count(), kLines);

            EXPECT_GT(QFileInfo(name + QStringLiteral(".pdf")).size(), 1000);
            EXPECT_GT(QFileInfo(name + QStringLiteral("-rtf.pdf")).size(), 1000);
            if (kCanStartProcesses) {
                const QString text = pdfText(name + QStringLiteral(".pdf"));
                for (int line = 0; line < kLines; ++line)
                    ASSERT_TRUE(text.contains(lineText(t, r, line))) << "line " << line << " missing from\n"
                                                                     << text.toStdString();
                EXPECT_EQ(text.count(QStringLiteral("thread")), kLines);  // nothing of another thread's

                const QString rtfText = pdfText(name + QStringLiteral("-rtf.pdf")).simplified();
                EXPECT_EQ(rtfText, QStringLiteral("rtf%1 words of %2 a%1 b%2").arg(t).arg(r));
            }

            const QStringList pages = QDir(dir.path()).entryList({ QStringLiteral("t%1-r%2-page.png").arg(t).arg(r) });
            ASSERT_EQ(pages.size(), 1) << pages.join(u' ').toStdString();
            const QImage page = QImage(dir.filePath(pages[0])).convertToFormat(QImage::Format_Grayscale8);
            ASSERT_FALSE(page.isNull());
            int dark = 0;
            for (int y = 0; y < page.height(); ++y) {
                const uchar* row = page.constScanLine(y);
                dark += int(std::count_if(row, row + page.width(), [](uchar grey) { return grey < 128; }));
            }
            EXPECT_GT(dark, 100);  // the words and the table are drawn
        }
    }
}
