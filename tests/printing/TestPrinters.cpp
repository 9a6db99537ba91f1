/*
 * Supports the printing tests. A global environment, set up before any test, gives the process its
 * own HOME and clears the default-printer variables. The other helpers write PDFs of chosen page
 * sizes with Qt and read a PDF's page count, sizes and text by running pdfinfo and pdftotext. They
 * also find what a queue's device wrote for a job in its spool folder, and ask the CUPS server for
 * a queue's newest job, waiting for it to end. Lookups that find no file give an empty result
 * rather than an error.
 */
#include "printing/TestPrinters.h"

#include "printing/PrintJobs.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cups/cups.h>
#include <memory>
#include <gtest/gtest.h>

namespace quireline::testprinters {

namespace {

// The tests keep the user's own printer settings out of the way: libcups reads and writes
// ~/.cups/lpoptions, and LPDEST and PRINTER choose the default, so the program runs with a home
// folder of its own and without those variables. libcups reads HOME once per thread, on its
// first call, so this must happen before any test runs.
class PrinterSettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The directory is held by the environment, so it lasts for as long as the environment
        // does.
        home_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(home_->isValid());
        setenv("HOME", home_->path().toLocal8Bit().constData(), 1);
        unsetenv("PRINTER");
        unsetenv("LPDEST");
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
};

// Registering during static initialisation is what makes SetUp run before the first test. The
// pointer itself is never read.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PrinterSettingsEnvironment);

// Waits up to 30 s. A failed start, a timeout, a crash or a nonzero exit writes the program name
// and its stderr into *error and returns an empty string. On success it returns stdout as UTF-8
// and leaves *error untouched, so error must not be null.
QString run(const QString& program, const QStringList& arguments, QString* error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString trayPpd() { return QStringLiteral(QUIRELINE_TEST_PRINTING_DATA "/QuirelineTrays.ppd"); }

// A later page's size is set before newPage so that the new page takes it. At 300 dpi, the point
// (150, 300) is half an inch across and one inch down.
void writePdf(const QString& path, const QList<QPageSize>& pages)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(pages.value(0), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(24);
    painter.setFont(font);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pages[i]);
            writer.newPage();
        }
        painter.drawText(QPointF(150, 300), QStringLiteral("Page %1").arg(i + 1));
    }
    // Ending the painter finishes the PDF file while the writer still exists.
    painter.end();
}

PdfFacts readPdf(const QString& path)
{
    PdfFacts facts;
    // "-f 1 -l 9999" makes pdfinfo print one size line per page, up to 9999 pages, which the size
    // pattern then collects in page order.
    const QString info = run(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), path},
                             &facts.error);
    if (!facts.error.isEmpty())
        return facts;
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    // With no "Pages:" line the capture is empty and toInt gives 0.
    facts.pages = pages.match(info).captured(1).toInt();
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto match = it.next();
        facts.pageSizes << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    // A pdftotext failure overwrites facts.error, even though the page facts are already filled.
    facts.text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, &facts.error);
    return facts;
}

QString pdfOfJob(int jobId)
{
    // Exactly one file must end in "-job_<id>.pdf"; no match or several matches both give an empty
    // path.
    const QStringList found = QDir(kPdfOutput).entryList({QStringLiteral("*-job_%1.pdf").arg(jobId)}, QDir::Files);
    return found.size() == 1 ? QDir(kPdfOutput).filePath(found.first()) : QString();
}

QMap<QString, QString> trayJobMetadata(int jobId)
{
    QMap<QString, QString> values;
    QFile file(QDir(kTrayOutput).filePath(QStringLiteral("job-%1.meta").arg(jobId)));
    if (!file.open(QIODevice::ReadOnly))
        return values;
    // Each line is split at its first '=', so values may contain '='. Lines without '=', or
    // starting with it, are skipped, and a repeated key keeps the later value.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    return values;
}

QByteArray trayJobData(int jobId)
{
    QFile file(QDir(kTrayOutput).filePath(QStringLiteral("job-%1.ps").arg(jobId)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int newestEndedJob(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    // Asks for jobs of every user in any state, then takes the highest id as the newest.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    // A wait that ends without completion is a non-fatal failure, and the id is still returned.
    if (newest > 0)
        EXPECT_TRUE(PrintJobs::waitForJob(newest, kJobTimeout).completed()) << "job " << newest;
    return newest;
}

// Repeated spaces give no empty words.
QStringList optionWords(const QString& options) { return options.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

} // namespace quireline::testprinters
