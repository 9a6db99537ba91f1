// The tool's print command with the printer's own settings (--sides, -o NAME=VALUE), run as a
// user runs it, checked by what the tray printer's device received.
#include "printing/TestPrinters.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace quireline {
namespace {

using namespace testprinters;

// exitCode stays -1 when the tool did not exit normally, for example after a crash or when it was
// still running at the timeout.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class ToolPrintTest : public ::testing::Test {
protected:
    // The form feed splits the input into two pages, which is why the success message is expected
    // to say "printed 2 page(s)".
    void SetUp() override
    {
        QFile file(input());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("front\n\fback\n");
    }
    QString input() const { return dir.filePath(QStringLiteral("two-pages.txt")); }
    // Runs the built tool as "print <input>" followed by the options. Stdin is closed so the tool
    // cannot wait on it, and the wait is twice the job timeout, 120 s.
    ToolRun print(const QStringList& options) const
    {
        QProcess process;
        process.start(QStringLiteral(QUIRELINE_TOOL), QStringList{QStringLiteral("print"), input()} + options);
        process.closeWriteChannel();
        process.waitForFinished(kJobTimeout.count() * 2);
        return ToolRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                       QString::fromUtf8(process.readAllStandardOutput()),
                       QString::fromUtf8(process.readAllStandardError())};
    }
    QTemporaryDir dir;
};

// Each case lists the options given, the words the device must and must not receive, and the
// PostScript feature lines expected. In the first case, two-sided-long-edge becomes
// Duplex=DuplexNoTumble. In the second, "1200DPI" and "duplextumble" are respelled as the printer
// spells them, and the later --sides one-sided does not add Duplex=None.
TEST_F(ToolPrintTest, SidesAndPrinterSettingsGoWithTheJob)
{
    struct Case {
        QStringList options;
        QStringList received;    ///< among the options the device received
        QStringList notReceived;
        QList<QByteArray> postScript;
    };
    const QList<Case> cases{
        {{"--printer", kTrayQueue, "--sides", "two-sided-long-edge", "-o", "Resolution=300dpi"},
         {"Duplex=DuplexNoTumble", "Resolution=300dpi"},
         {},
         {"%%BeginFeature: *Duplex DuplexNoTumble", "%%BeginFeature: *Resolution 300dpi"}},
        // Names and values in any case, as the printer spells them; -o wins over --sides.
        {{"--printer", kTrayQueue, "-oresolution=1200DPI", "--option", "duplex=duplextumble", "--sides", "one-sided"},
         {"Duplex=DuplexTumble", "Resolution=1200dpi"},
         {"Duplex=None"},
         {"%%BeginFeature: *Duplex DuplexTumble", "%%BeginFeature: *Resolution 1200dpi"}},
    };
    // The job id from the success message is how the device's files for that job are found.
    static const QRegularExpression printed(QStringLiteral("printed 2 page\\(s\\) on Quireline_Trays \\(job (\\d+)\\)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const ToolRun run = print(c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QRegularExpressionMatch match = printed.match(run.out);
        ASSERT_TRUE(match.hasMatch()) << run.out.toStdString();
        const int job = match.captured(1).toInt();
        const QStringList options = optionWords(trayJobMetadata(job).value(QStringLiteral("options")));
        for (const QString& option : c.received)
            EXPECT_TRUE(options.contains(option)) << option.toStdString() << " not in " << options.join(u' ').toStdString();
        for (const QString& option : c.notReceived)
            EXPECT_FALSE(options.contains(option)) << option.toStdString();
        const QByteArray ps = trayJobData(job);
        for (const QByteArray& part : c.postScript)
            EXPECT_TRUE(ps.contains(part)) << part.toStdString();
    }
    // They were the jobs' settings, not the user's.
    EXPECT_FALSE(QFile::exists(QDir::home().filePath(QStringLiteral(".cups/lpoptions"))));
}

// What the printer does not offer is refused before anything is printed, with the reason.
TEST_F(ToolPrintTest, SettingsThePrinterDoesNotOfferAreUsageErrors)
{
    struct Case {
        QStringList options;
        QString message;
    };
    // Each refusal exits with 2 and gives one message plus the help hint on stderr. For example,
    // Resolution only accepts 300dpi, 600dpi or 1200dpi, and media, InputSlot and copies are
    // turned away because the tool sets them another way.
    const QList<Case> cases{
        {{"--sides", "both"}, "sides must be one of one-sided, two-sided-long-edge, two-sided-short-edge, not \"both\""},
        {{"-o", "MediaType=Glossy"}, "Quireline_Trays has no option \"MediaType\" (it offers Duplex, Resolution)"},
        {{"-o", "Resolution=2400dpi"},
         "Quireline_Trays offers no Resolution \"2400dpi\" (it offers 300dpi, 600dpi, 1200dpi)"},
        {{"-o", "Duplex"}, "-o needs NAME=VALUE, not \"Duplex\""},
        {{"-o", "=None"}, "-o needs NAME=VALUE, not \"=None\""},
        {{"-o", "media=Letter"}, "-o media: the paper size is the document's"},
        {{"-o", "InputSlot=Lower"}, "-o InputSlot: use --bin"},
        {{"-o", "copies=2"}, "-o copies: use --copies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const ToolRun run = print(QStringList{"--printer", kTrayQueue} + c.options);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, QStringLiteral("quireline print: %1\nTry 'quireline print --help'.\n").arg(c.message));
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // A printer without a choice of sides prints one-sided only.
    const ToolRun pdf = print({"--printer", kPdfQueue, "--sides", "two-sided-long-edge"});
    EXPECT_EQ(pdf.exitCode, 2);
    EXPECT_TRUE(pdf.err.contains(QStringLiteral("Quireline_PDF cannot print two-sided-long-edge"))) << pdf.err.toStdString();
}

// With --wait 0 the tool stops waiting at once and exits with 4. The pattern accepts any one-word
// job state, since the job may be pending or processing.
TEST_F(ToolPrintTest, AJobStillWaitingWhenTheToolStopsWaitingIsNotSuccess)
{
    const ToolRun run = print({"--printer", kTrayQueue, "--wait", "0"});
    EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
    static const QRegularExpression waiting(
        QStringLiteral("^quireline: job (\\d+) on Quireline_Trays is still \\w+ after 0 s.*; it stays on the queue\n$"));
    const QRegularExpressionMatch match = waiting.match(run.err);
    EXPECT_TRUE(match.hasMatch()) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("printed"))) << run.out.toStdString();
    // Waiting here keeps this job from still running when a later test reads the tray queue's
    // newest job.
    newestEndedJob(kTrayQueue);  // the job prints before the next test looks at the queue
}

TEST_F(ToolPrintTest, EveryMessageOfAFailedPrintStartsWithTheToolsName)
{
    // Stopped, rejecting and failing queues must each exit with 3 and prefix each line on stderr
    // with "quireline: ".
    for (const QString& queue : {kStoppedQueue, kRejectingQueue, kFailingQueue}) {
        SCOPED_TRACE(queue.toStdString());
        const ToolRun run = print({"--printer", queue});
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_FALSE(run.err.isEmpty());
        for (const QString& line : run.err.split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith(QStringLiteral("quireline: "))) << line.toStdString();
    }
}

} // namespace
} // namespace quireline
