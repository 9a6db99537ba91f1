// The quireline tool run as a user runs it: a separate process, its exit code and its output.
#include "support/PdfReadBack.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <vector>

#include <cerrno>
#include <cmath>
#include <limits>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Outcome of one tool run. The exit code is -1 when the process did not end normally, so a crash
// never matches an expected code. The two text fields are the streams decoded as UTF-8, and
// outBytes keeps standard output undecoded for binary results such as a PDF piped out.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray outBytes;  // standard output as written
};

// Fixture for every test below. Each test gets its own temporary folder, and the helpers read and
// write files there. The tool is always started as a child process, never called in-process.
class ToolTest : public ::testing::Test {
protected:
    // A new folder for each test, removed with the fixture, so no test sees another's files or
    // leftovers.
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    // Starts the tool's executable (path from the QUIRELINE_TOOL build macro), feeds the optional
    // bytes to its standard input and waits up to two minutes. Standard output is read once and
    // kept both decoded and raw.
    static ToolRun run(const QStringList& arguments, const QString& workingFolder = QString(),
                       const std::optional<QByteArray>& input = std::nullopt)
    {
        QProcess process;
        // With no folder given, the child keeps this test program's working directory, so relative
        // outputs would land outside dir.
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        process.start(QStringLiteral(QUIRELINE_TOOL), arguments);
        if (input) {
            process.write(*input);
        }
        // Closing the write channel even when there is no input gives the tool an ended, empty
        // standard input. A command reading "-" therefore sees end of file instead of waiting.
        process.closeWriteChannel();
        process.waitForFinished(120000);
        const QByteArray out = process.readAllStandardOutput();
        // A crash or signal maps to -1, which none of the expected exit codes (0 to 4) can match.
        return ToolRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(out),
                       QString::fromUtf8(process.readAllStandardError()), out};
    }
    // The showcase document as a structured file (three pages).
    QString demo()
    {
        // The demo file is made at most once per test and reused by later calls in the same test.
        const QString file = path(QStringLiteral("demo.str"));
        if (!QFile::exists(file)) {
            // EXPECT rather than ASSERT: a failing demo is reported, and the caller still gets the
            // path and goes on to fail on its own checks.
            EXPECT_EQ(run({QStringLiteral("demo"), file}).exitCode, 0);
        }
        return file;
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        // An unreadable file yields a visible marker instead of empty bytes, so a comparison with
        // expected content fails with a readable value.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static void put(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // ASSERT inside a void helper ends only this helper. The calling test goes on, with the
        // failure recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

} // namespace

// Every output kind must fail with exit code 3 and a message naming the exact file that could not
// be written and the system's reason. Nothing that looks like success may be reported, and no page
// of a multi-file set may be left behind.
TEST_F(ToolTest, FailedOutputsNameTheFileAndTheSystemsReason)
{
    const QString input = demo();
    // A folder with the name of a later file of a set blocks the write of that one file. The case
    // for pages.png expects the error on pages-2.png, after page one could already have been
    // written.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pages-2.png")));
    // The second set is numbered without a dash: shots.bmp is expected to fail on shots1.bmp.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("shots1.bmp")));
    struct Case {
        QString output;
        QString error;  // the tool's message on standard error
    };
    // Base name for the single-file outputs. Each of them becomes a symbolic link to /dev/full,
    // where every write fails with "No space left on device".
    const QString full = path(QStringLiteral("full"));
    const QList<Case> cases = {
        {full + ".str", full + ".str: No space left on device"},
        {full + ".txt", full + ".txt: No space left on device"},
        {full + ".html", full + ".html: No space left on device"},
        {full + ".rtf", full + ".rtf: No space left on device"},
        {full + ".pdf", full + ".pdf: No space left on device"},
        {path("pages.png"), path("pages-2.png") + ": Is a directory"},  // the page's own file
        {path("shots.bmp"), path("shots1.bmp") + ": Is a directory"},
        {path("missing/out.txt"), path("missing/out.txt") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output.toStdString());
        // The link is made just before its own run, so each full.* name exists only for the case
        // that uses it.
        if (c.output.startsWith(full)) {
            ASSERT_EQ(::symlink("/dev/full", QFile::encodeName(c.output).constData()), 0);
        }
        const ToolRun r = run({QStringLiteral("convert"), input, c.output});
        EXPECT_EQ(r.exitCode, 3);
        // The whole line is matched, trailing newline included: "quireline: cannot write ", the
        // file, ": " and the reason taken from the system.
        EXPECT_TRUE(r.err.contains(QStringLiteral("quireline: cannot write ") + c.error + u'\n')) << r.err.toStdString();
        // "wrote" is the tool's report of a finished output, so it must not appear for any failed
        // case.
        EXPECT_FALSE(r.out.contains(QStringLiteral("wrote"))) << r.out.toStdString();
    }
    // No page of a failed set was written.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("pages*"), QStringLiteral("shots*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

// A missing input is reported with exit code 1 and exactly one line naming the path and the
// system's reason. This holds for dump and for convert, whatever the extension says about the
// input's kind.
TEST_F(ToolTest, AnInputThatCannotBeReadIsNamedWithTheReason)
{
    const ToolRun missing = run({QStringLiteral("dump"), path(QStringLiteral("missing.str"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, QStringLiteral("quireline: cannot read %1: No such file or directory\n").arg(path("missing.str")));
    // The output is never made: reading the input fails first, so out.pdf need not be writable.
    const ToolRun text = run({QStringLiteral("convert"), path(QStringLiteral("missing.txt")), path(QStringLiteral("out.pdf"))});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, QStringLiteral("quireline: cannot read %1: No such file or directory\n").arg(path("missing.txt")));
}

namespace {
// Words of a PDF with their boxes in points, from pdftotext -bbox; empty without the tool.
struct Word {
    // One word as pdftotext -bbox reports it, with the text exactly as it stands between the word
    // tags (entities are not decoded).
    QString text;
    // Box edges in points, compared in the tests with the page size and with margins of about 36
    // points.
    double xMin, yMin, xMax, yMax;
    // Zero-based index of the page the word is on, counted from the page tags that come before it.
    int page;
};
// Finds pdftotext on the search path and returns nullopt when it is absent, which callers turn
// into a skipped test. The XHTML it prints is scanned with one expression whose two alternatives
// match page tags and word tags in document order.
std::optional<std::vector<Word>> pdfWords(const QString& pdf, QSizeF* pageSize)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    std::vector<Word> words;
    // Starts at -1 so the first page tag makes it 0 before any of that page's words are read.
    int page = -1;
    // Static, so it is compiled once for all calls. Only digits and dots are accepted as numbers,
    // which matches the fixed-point values pdftotext prints.
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Group 1 is filled only by the page alternative. Word matches leave it empty and carry
        // their values in groups 3 to 7.
        if (!m.captured(1).isEmpty()) {
            ++page;
            *pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        words.push_back(Word{m.captured(7), m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(),
                             m.captured(6).toDouble(), page});
    }
    return words;
}
} // namespace

TEST_F(ToolTest, ConvertedTextKeepsItsMarginsFoldsLongLinesAndBreaksPagesAtFormFeeds)
{
    // 180 lines, a form feed before every hundredth, one line of 300 characters and one with a tab.
    QByteArray text;
    for (int i = 0; i < 180; ++i) {
        text += (i > 0 && i % 100 == 0 ? "\f" : "") + QByteArray("line ") + QByteArray::number(i);
        text += i == 5 ? " " + QByteArray(300, 'x') : i == 6 ? QByteArray("\tafter a tab") : QByteArray();
        text += '\n';
    }
    put(path("long.txt"), text);
    // The two option sets must give the same pages, so the form feed breaks a page in both runs.
    for (const QStringList& options : {QStringList(), QStringList{QStringLiteral("--marker"), QStringLiteral("\f")}}) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        const QString pdf = path(QStringLiteral("long.pdf"));
        const ToolRun r = run(QStringList{QStringLiteral("convert"), path("long.txt"), pdf} + options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QSizeF page;
        const auto words = pdfWords(pdf, &page);
        if (!words)
            GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
        QList<int> numbers;
        int xs = 0;
        int firstPageOf100 = -1;
        for (const Word& w : *words) {
            // Half an inch (36 points) on every side; glyph boxes may reach a little beyond
            // the text's own line.
            EXPECT_GE(w.xMin, 35.5) << w.text.toStdString();
            EXPECT_LE(w.xMax, page.width() - 35.5) << w.text.toStdString();
            EXPECT_GE(w.yMin, 35.5) << w.text.toStdString();
            EXPECT_LE(w.yMax, page.height() - 35.5) << w.text.toStdString();
            xs += w.text.count(u'x');
            bool isNumber = false;
            // Only the line numbers parse as integers: "line" and the runs of x's fail toInt. The
            // list is therefore the line numbers in reading order.
            const int n = w.text.toInt(&isNumber);
            if (isNumber)
                numbers << n;
            if (isNumber && n == 100)
                firstPageOf100 = w.page;
        }
        QList<int> all;
        for (int i = 0; i < 180; ++i)
            all << i;
        EXPECT_EQ(numbers, all);  // every line, in order
        EXPECT_EQ(xs, 300);       // the long line whole
        // Line 100 starts a page: the first word of its page.
        const auto first = std::find_if(words->begin(), words->end(), [&](const Word& w) { return w.page == firstPageOf100; });
        ASSERT_NE(first, words->end());
        EXPECT_EQ(first->text, QStringLiteral("line"));
        EXPECT_EQ(std::next(first)->text, QStringLiteral("100"));
    }
}

// A listing reads back line for line from its PDF, whether a line's glyphs come straight from
// the face (plain Latin, Greek, Cyrillic) or from the full layout (tabs, marks, fallback faces).
TEST_F(ToolTest, AConvertedListingReadsBackLineForLine)
{
    // Converts 200 numbered lines of six kinds of script and layout to PDF, reads the PDF back
    // with pdftotext in plain mode and compares line for line, once whitespace is normalised on
    // both sides.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
    const QStringList kinds = {
        QStringLiteral("the quick brown fox {}[]~|\\ 0123456789"),
        QStringLiteral("Fa\u00E7ade na\u00EFve \u00C5ngstr\u00F6m \u00BD \u00A9 \u00DF"),
        QStringLiteral("\u03B1\u03B2\u03B3 \u0416\u0443\u043A"),
        QStringLiteral("tab\tstop"),  // "000 tab" and one space to the stop: a reader keeps the line whole
        QStringLiteral("price \u4E00 each"),
        QStringLiteral("cafe\u0301 cr\u00E8me"),
    };
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("%1 ").arg(i, 3, 10, QLatin1Char('0')) + kinds[i % kinds.size()];
    put(path("in.txt"), lines.join(u'\n').toUtf8() + '\n');
    const ToolRun r = run({QStringLiteral("convert"), path("in.txt"), path("in.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A reader finds each line where it stands; a run of spaces reads as one.
    QProcess reader;
    reader.start(pdftotext, {path("in.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    QStringList read;
    // pdftotext marks page ends with form feeds. Removing them and dropping blank lines leaves one
    // entry per printed line.
    for (QString line : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n'))
        if (!line.remove(u'\f').isEmpty())
            read << line.simplified();
    QStringList expected;
    for (const QString& line : lines)
        expected << line.simplified();
    EXPECT_EQ(read, expected);
}

// An output that names the input through the same path, a symbolic link, a hard link or a path
// through ".." is refused with exit code 3 before anything is written. Converting to a different
// name still works afterwards.
TEST_F(ToolTest, AnOutputThatIsTheInputIsRefused)
{
    const QString input = path(QStringLiteral("in.txt"));
    put(input, "keep me\n");
    // The relative link target resolves inside the test folder, next to the link.
    ASSERT_EQ(::symlink("in.txt", QFile::encodeName(path("link.txt")).constData()), 0);
    // A second directory entry for the same file, so the refusal cannot rest on comparing names or
    // resolved paths alone.
    ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(path("hard.txt")).constData()), 0);
    // The folder must exist for sub/../in.txt to resolve to the input.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    for (const QString& output : {input, path("link.txt"), path("hard.txt"), path("sub/../in.txt")}) {
        SCOPED_TRACE(output.toStdString());
        const ToolRun r = run({QStringLiteral("convert"), input, output});
        EXPECT_EQ(r.exitCode, 3);
        // The message repeats the output exactly as it was given, not its resolved form.
        EXPECT_EQ(r.err, QStringLiteral("quireline: %1 is the input itself: give the output another name\n").arg(output));
        // The input's bytes must be unchanged after each refused run, so no write to it was even
        // begun.
        EXPECT_EQ(read(input), QByteArray("keep me\n"));
    }
    const ToolRun other = run({QStringLiteral("convert"), input, path(QStringLiteral("out.txt"))});
    EXPECT_EQ(other.exitCode, 0) << other.err.toStdString();
}

// The tool's listing is piped into head, which leaves after three lines and closes the pipe under
// the tool. The tool's later writes must fail without leaving anything in its temporary folder,
// which is pointed at a new empty one through TMPDIR.
TEST_F(ToolTest, AListingCutShortLeavesNothingBehind)
{
    const QString input = demo();
    QTemporaryDir temporary;  // the tool's own temporary folder, empty before
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    shell.setProcessEnvironment(environment);
    // The tool's path and the input are passed to the shell as $0 and $1 and quoted there, so
    // paths with spaces stay whole.
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("\"$0\" dump \"$1\" | head -n 3"), QStringLiteral(QUIRELINE_TOOL), input});
    ASSERT_TRUE(shell.waitForFinished(60000));
    // Exactly three lines reach the end of the pipe, so head, not the tool, decided where the
    // output stopped.
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).count(u'\n'), 3);
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// The demo drawn straight to PDF and the demo loaded back from its structured file must give the
// same words in the same order. The text output must also show each style name as a row of its
// own.
TEST_F(ToolTest, TheDemoComesBackWholeFromItsStructuredFile)
{
    // Page numbers and circular text are drawn again, and the text output has a row for each
    // line of the styles (their 12-point lines overlapped on the grid of the last record's font).
    const QString input = demo();
    // direct.pdf comes from the demo command itself, with no structured file in between.
    ASSERT_EQ(run({QStringLiteral("demo"), path("direct.pdf")}).exitCode, 0);
    ASSERT_EQ(run({QStringLiteral("convert"), input, path("loaded.pdf")}).exitCode, 0);
    ASSERT_EQ(run({QStringLiteral("convert"), input, path("loaded.txt")}).exitCode, 0);
    QStringList rows;
    // Rows of the text output end in CRLF. Trimming removes the indentation so each style name can
    // be matched as a whole row.
    for (const QString& row : QString::fromUtf8(read(path("loaded.txt"))).split(QStringLiteral("\r\n")))
        rows << row.trimmed();
    for (const char* style : {"Bold", "Italic", "Underlined", "Struck through"})
        EXPECT_TRUE(rows.contains(QString::fromLatin1(style))) << style;
    QSizeF page;
    const auto direct = pdfWords(path("direct.pdf"), &page);
    const auto loaded = pdfWords(path("loaded.pdf"), &page);
    if (!direct || !loaded)
        GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
    QStringList a;
    QStringList b;
    for (const Word& w : *direct)
        a << w.text;
    for (const Word& w : *loaded)
        b << w.text;
    // Three slashes means all three page numbers were drawn again from the structured file.
    EXPECT_EQ(b.count(QStringLiteral("/")), 3);  // the page numbers "1 / 3", "2 / 3", "3 / 3"
    EXPECT_TRUE(b.contains(QStringLiteral("G"))) << "the circular text";
    // The strongest check: the loaded document's word list equals the directly drawn one.
    EXPECT_EQ(b, a);
}

// An RTF file converts to PDF pages inside half-inch margins, each line once and in order;
// a broken one is refused with the reader's reason, and formats that hold records are refused.
TEST_F(ToolTest, RtfConvertsToPagesAndBrokenRtfIsRefused)
{
    // A minimal RTF header with one font at \fs24, which is 12 points since RTF gives font sizes
    // in half-points. It is followed by 120 paragraphs "line N".
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    for (int i = 1; i <= 120; ++i)
        rtf += "line " + QByteArray::number(i) + "\\par\n";
    put(path("in.rtf"), rtf + "}");
    const ToolRun converted = run({QStringLiteral("convert"), path("in.rtf"), path("in.pdf")});
    ASSERT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    QSizeF page;
    const auto words = pdfWords(path("in.pdf"), &page);
    if (!words)
        GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
    QList<int> numbers;
    int lastPage = 0;
    // Only the top, left and bottom margins are checked for this input.
    for (const Word& w : *words) {
        EXPECT_GE(w.xMin, 35.5) << w.text.toStdString();
        EXPECT_GE(w.yMin, 35.5) << w.text.toStdString();
        EXPECT_LE(w.yMax, page.height() - 35.5) << w.text.toStdString();
        bool isNumber = false;
        const int n = w.text.toInt(&isNumber);
        if (isNumber)
            numbers << n;
        // Page indexes start at 0, so the maximum is 2 when the text fills three pages.
        lastPage = std::max(lastPage, w.page);
    }
    QList<int> all;
    for (int i = 1; i <= 120; ++i)
        all << i;
    EXPECT_EQ(numbers, all);
    EXPECT_EQ(lastPage, 2);  // 3 pages of about 55 lines

    // The group is never closed, so the reader must fail. This gives exit code 1, its own "RTF
    // error" reason and no PDF on disk.
    put(path("broken.rtf"), "{\\rtf1 {never closed");
    const ToolRun broken = run({QStringLiteral("convert"), path("broken.rtf"), path("broken.pdf")});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("RTF error"))) << broken.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("broken.pdf")));
    // A rich RTF input cannot be written as HTML: the run fails with exit code 1 and the output
    // file is never created.
    const ToolRun html = run({QStringLiteral("convert"), path("in.rtf"), path("in.htm")});
    EXPECT_EQ(html.exitCode, 1);
    EXPECT_FALSE(QFile::exists(path("in.htm")));
}

// Pictures the reader leaves out are named as a warning, and picture data that is not what its
// tag says gives no message of an image library.
TEST_F(ToolTest, RtfPicturesLeftOutAreNamedAndMislabelledDataMakesNoNoise)
{
    // 4097 × 4096 = 16,781,312 pixels, 4096 more than 4096 × 4096 = 16,777,216. A one-bit format
    // keeps the PNG small enough to embed as hex.
    QImage huge(4097, 4096, QImage::Format_Mono);  // one pixel row more than a picture may have
    huge.fill(1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(huge.save(&buffer, "PNG"));
    struct Case {
        const char* name;
        QByteArray picture;
        bool warned;
    };
    // The first case embeds the oversized PNG as hex. The other two carry ten bytes that, going by
    // their case names, are not data of the picture kind their tag names.
    const Case cases[] = {
        {"too many pixels", "{\\pict\\pngblip " + png.toHex() + "}", true},
        {"text tagged PNG", "{\\pict\\pngblip 41424344454647484950}", false},
        {"text tagged JPEG", "{\\pict\\jpegblip 41424344454647484950}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Text surrounds the picture, so the document is converted even when the picture is
        // dropped.
        put(path("pictures.rtf"), "{\\rtf1\\ansi before " + c.picture + " after\\par}");
        const ToolRun r = run({QStringLiteral("convert"), path("pictures.rtf"), path("pictures.pdf")});
        // Dropping a picture never fails the conversion: exit code 0 in every case.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Messages that image decoders print themselves must not reach standard error.
        EXPECT_FALSE(r.err.contains(QStringLiteral("libpng")) || r.err.contains(QStringLiteral("JPEG")))
            << r.err.toStdString();
        // Only the oversized picture is named, with the pixel limit as the reason. Mislabelled
        // data is left out without any message.
        EXPECT_EQ(r.err.contains(QStringLiteral("quireline: warning: ")
                                 + path(QStringLiteral("pictures.rtf"))
                                 + QStringLiteral(": 1 picture left out: a picture may have 16 million pixels")),
                  c.warned)
            << r.err.toStdString();
    }
}

// An RTF input comes out on the paper and inside the margins it was written for, unless
// --paper and --margins say otherwise.
TEST_F(ToolTest, RtfInputsKeepTheirOwnPageUnlessTheOptionsNameAnother)
{
    // Page size and margins in RTF are in twips, 1/20 point: 16838 × 11906 twips is 841.9 × 595.3
    // points, and \margl2880 is 144 points of left margin.
    put(path("wide.rtf"), "{\\rtf1\\ansi\\paperw16838\\paperh11906\\landscape\\margl2880\\margt2880 Wide words\\par}");
    struct Case {
        QStringList options;
        QSizeF page;   // points
        double left;   // the first word's left edge, in points
    };
    // With no options the file's own paper and 144-point margin are kept. Naming a paper also
    // drops the file's margins for the half-inch default of 36 points. --margins is in twips (1440
    // gives 72, 720 gives 36), and on its own it keeps the file's paper.
    const QList<Case> cases = {
        {{}, {841.9, 595.3}, 144},
        {{"--paper", "letter"}, {612, 792}, 36},
        {{"--paper", "A4", "--landscape", "--margins", "1440"}, {841.9, 595.3}, 72},
        {{"--margins", "720"}, {841.9, 595.3}, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const ToolRun r = run(QStringList{QStringLiteral("convert"), path("wide.rtf"), path("wide.pdf")} + c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QSizeF page;
        const auto words = pdfWords(path("wide.pdf"), &page);
        if (!words)
            GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
        EXPECT_NEAR(page.width(), c.page.width(), 1);
        EXPECT_NEAR(page.height(), c.page.height(), 1);
        ASSERT_FALSE(words->empty());
        // The first word's left edge shows the left margin actually used, with 1.5 points allowed
        // for the glyph's own side bearing.
        EXPECT_NEAR(words->front().xMin, c.left, 1.5);
    }
    // An unknown paper name, --landscape with no --paper and a negative margin are usage errors:
    // exit code 2, a message naming the option and no output file.
    for (const QStringList& bad : {QStringList{"--paper", "Napkin"}, QStringList{"--landscape"},
                                   QStringList{"--margins", "-5"}}) {
        SCOPED_TRACE(bad.join(u' ').toStdString());
        const ToolRun r = run(QStringList{QStringLiteral("convert"), path("wide.rtf"), path("bad.pdf")} + bad);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        // bad.first() is the option itself, which the message must name.
        EXPECT_TRUE(r.err.contains(bad.first())) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("bad.pdf")));
    }
}

// Every command reads its options the same way: unknown options are named, each command has
// its help, and the exit code says what kind of failure happened.
TEST_F(ToolTest, OptionsAreParsedAndFailuresGiveTheirExitCode)
{
    put(path("in.txt"), "a line\n");
    // A plain-text file given the structured extension, so it is read as a structured file and
    // found to hold no record.
    put(path("letter.str"), QByteArray("Dear reader, this text file was renamed.\n").repeated(20));
    const QString demoFile = demo();
    QByteArray cut = read(demoFile);
    // Dropping the last 100 bytes of a valid file leaves its final record incomplete.
    cut.chop(100);
    put(path("cut.str"), cut);
    put(path("empty.str"), QByteArray());
    struct Case {
        QStringList arguments;
        int exitCode;
        QString message;  // on standard error, or on standard output when the exit code is 0
    };
    // Every case runs with the test folder as working directory, so any file named after an option
    // or left by help would appear there.
    const QString in = path("in.txt");
    // Exit codes used: 0 success, 1 input that cannot be read or is not understood, 2 wrong usage,
    // 3 output that cannot be written. Help also lists 4 for a print that did not finish.
    const QList<Case> cases = {
        {{"convert", in, "--output=" + path("eq.pdf")}, 0, "wrote " + path("eq.pdf")},
        {{"convert", in, "-o", path("o.pdf")}, 0, "wrote " + path("o.pdf")},
        {{"convert", "--help"}, 0, "Usage: quireline convert [options] IN [OUT]"},
        {{"demo", "--help"}, 0, "Usage: quireline demo [options] [OUT...]"},
        {{"help", "print"}, 0, "Usage: quireline print [options] IN"},
        {{"print", "--help"}, 0, "--sides <S>"},
        {{"print", "--help"}, 0, "-o, --option <NAME=VALUE>"},
        {{"--help"}, 0, "  3  output or printing error"},
        {{"--help"}, 0, "  4  print not finished"},
        {{"convert", "--bogus", in, path("x.pdf")}, 2, "quireline convert: Unknown option 'bogus'."},
        {{"demo", "-z"}, 2, "quireline demo: Unknown option 'z'."},
        {{"convert", in}, 2, "no output given"},
        {{"convert"}, 2, "no input given"},
        {{"convert", in, path("a.pdf"), path("b.pdf")}, 2, "one output only"},
        {{"convert", in, path("x.pdf"), "--dpi", "lots"}, 2, "--dpi needs a number from 1 to 2400"},
        {{"convert", in, path("x.pdf"), "--lines", "2", "--pcl"}, 2, "cannot be combined"},
        {{"convert", in, path("x.pdf"), "--outline", "chapters"}, 2, "--outline needs pages or headings"},
        {{"convert", in, path("x.doc")}, 2, "unknown output kind"},
        {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
        {{"convert", path("missing.txt"), path("x.pdf")}, 1, "No such file or directory"},
        {{"convert", path("in.doc"), path("x.pdf")}, 1, "unknown input kind"},
        {{"convert", path("letter.str"), path("x.pdf")}, 1, "holds no record of a structured file"},
        {{"convert", path("cut.str"), path("x.pdf")}, 1, "its last record is incomplete"},
        {{"convert", path("empty.str"), path("x.pdf")}, 1, "holds no record"},
        {{"convert", in, path("missing/x.pdf")}, 3, "cannot write " + path("missing/x.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun r = run(c.arguments, dir.path());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        // Success messages and help are looked for on standard output, all failures on standard
        // error.
        EXPECT_TRUE((c.exitCode == 0 ? r.out : r.err).contains(c.message)) << r.out.toStdString() << r.err.toStdString();
    }
    // Help records nothing and writes nothing; no file is named after an option.
    EXPECT_FALSE(QFile::exists(path("demo.pdf")));
    // No file name starting with a dash exists, so no option was taken as an output name.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("-*")}, QDir::Files), QStringList());
    // x.pdf is the output of every failing case above, and none of them may have created it.
    EXPECT_FALSE(QFile::exists(path("x.pdf")));
}

// convert writes the information, outline and archival form asked for; an RTF file's own
// \info fills what the options leave out.
TEST_F(ToolTest, ConvertWritesTheDocumentInformationOutlineAndArchivalForm)
{
    // Reads the written PDF back through PdfReadBack, which needs qpdf. It checks that options
    // fill the document information, the RTF's own \info fills only what they leave out, two
    // outline kinds nest, and --pdfa writes PDF/A part 2 metadata.
    if (!PdfReadBack::available())
        GTEST_SKIP() << "qpdf is not installed";
    put(path("in.rtf"), "{\\rtf1\\ansi{\\info{\\title Own title}{\\subject Own subject}}"
                        "\\pard\\outlinelevel0 First heading\\par\\pard Text\\par}");
    // The title holds parentheses, the delimiters of PDF literal strings, so it must come back
    // intact. The title option overrides the file's own title; the subject comes only from the
    // file.
    const ToolRun r = run({"convert", path("in.rtf"), path("out.pdf"), "--title", "Given (title)", "--author",
                           "Given author", "--keywords", "k1 k2", "--outline", "headings", "--outline", "pages",
                           "--pdfa"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const PdfReadBack pdf(path("out.pdf"));
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_EQ(PdfReadBack::text(pdf.info().value("/Title")), QStringLiteral("Given (title)"));
    EXPECT_EQ(PdfReadBack::text(pdf.info().value("/Subject")), QStringLiteral("Own subject"));
    EXPECT_EQ(PdfReadBack::text(pdf.info().value("/Author")), QStringLiteral("Given author"));
    EXPECT_EQ(PdfReadBack::text(pdf.info().value("/Keywords")), QStringLiteral("k1 k2"));
    // With both outline kinds, one top entry per page holds that page's headings as children. This
    // one-page file gives "Page 1" with "First heading" under it.
    ASSERT_EQ(pdf.outlines().size(), 1);
    const QJsonObject page = pdf.outlines()[0].toObject();
    EXPECT_EQ(page.value("title").toString(), QStringLiteral("Page 1"));
    ASSERT_EQ(page.value("kids").toArray().size(), 1);
    EXPECT_EQ(page.value("kids").toArray()[0].toObject().value("title").toString(), QStringLiteral("First heading"));
    // The catalog's /Metadata names the stream whose XML must declare PDF/A part 2.
    EXPECT_TRUE(pdf.streamData(pdf.catalog().value("/Metadata").toString()).contains("<pdfaid:part>2</pdfaid:part>"));

    // Without the options the file is the plain one.
    ASSERT_EQ(run({"convert", path("in.rtf"), path("plain.pdf")}).exitCode, 0);
    const PdfReadBack plain(path("plain.pdf"));
    ASSERT_TRUE(plain.ok()) << plain.error().toStdString();
    // A conversion without those options writes neither an outline nor output intents.
    EXPECT_FALSE(plain.catalog().contains("/Outlines"));
    EXPECT_FALSE(plain.catalog().contains("/OutputIntents"));
}

// "-" as input reads standard input and "-" as output writes the document to standard output, with
// nothing else mixed into it. The same holds for text output chosen with --to. With -q the report
// of a written file is left out.
TEST_F(ToolTest, TextComesFromStandardInputAndThePdfGoesToStandardOutput)
{
    const ToolRun piped = run({QStringLiteral("convert"), QStringLiteral("-"), QStringLiteral("-")}, dir.path(),
                              QByteArray("from a pipe\nsecond line\n"));
    ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    // A PDF that starts with its header and ends with its end-of-file marker proves no message was
    // printed before or after it.
    EXPECT_TRUE(piped.outBytes.startsWith("%PDF-")) << "nothing but the document on standard output";
    EXPECT_TRUE(piped.outBytes.trimmed().endsWith("%%EOF"));
    put(path("piped.pdf"), piped.outBytes);
    QSizeF page;
    // The word check runs only when pdftotext exists, and its absence does not skip the rest of
    // the test.
    if (const auto words = pdfWords(path("piped.pdf"), &page)) {
        QStringList texts;
        for (const Word& w : *words)
            texts << w.text;
        EXPECT_EQ(texts, (QStringList{"from", "a", "pipe", "second", "line"}));
    }
    const ToolRun text = run({QStringLiteral("convert"), QStringLiteral("-"), QStringLiteral("--to"),
                              QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("-")},
                             dir.path(), QByteArray("plain\n"));
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // The text output lays the line out with six leading spaces and ends it with CRLF.
    EXPECT_TRUE(text.out.contains(QStringLiteral("      plain\r\n"))) << text.out.toStdString();
    // Quiet: nothing on standard output but what was asked for.
    const ToolRun quiet = run({QStringLiteral("convert"), QStringLiteral("-q"), QStringLiteral("-"), path("q.pdf")},
                              dir.path(), QByteArray("x\n"));
    EXPECT_EQ(quiet.exitCode, 0);
    // Without -q the run would report the written file on standard output; quiet leaves it empty.
    EXPECT_EQ(quiet.out, QString());
    EXPECT_TRUE(QFile::exists(path("q.pdf")));
}

// Progress is shown only when standard error is a terminal. Piped, the tool must print nothing
// there. Under script, which gives it a pseudo-terminal, the progress lines appear unless --quiet
// is given.
TEST_F(ToolTest, ProgressShowsOnATerminalOnlyAndNotWhenQuiet)
{
    QByteArray text;
    // 3000 lines give enough pages for progress to have something to report.
    for (int i = 0; i < 3000; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    put(path("long.txt"), text);
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    // Not a terminal: standard error stays empty.
    const ToolRun piped = run({QStringLiteral("convert"), path("long.txt"), path("long.pdf")});
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.err, QString());
    if (script.isEmpty())
        GTEST_SKIP() << "script not found (Debian package bsdutils)";
    // On a terminal (script gives the tool one), at once instead of after a second.
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A delay of 0 shows progress at once, so this short conversion still prints it.
        environment.insert(QStringLiteral("QUIRELINE_PROGRESS_DELAY_MS"), QStringLiteral("0"));
        process.setProcessEnvironment(environment);
        // Paths are single-quoted for the shell that script starts. Without --quiet, %2 leaves
        // only an extra space.
        const QString command = QStringLiteral("'%1' convert %2 '%3' '%4'")
                                    .arg(QStringLiteral(QUIRELINE_TOOL), quiet ? QStringLiteral("--quiet") : QString(),
                                         path("long.txt"), path("tty.pdf"));
        // -q silences script's own messages, -e makes its exit code the tool's, -f flushes as
        // output comes, and -c runs the command. The typescript goes to /dev/null, while the
        // terminal's output is read from script's standard output.
        process.start(script, {QStringLiteral("-qefc"), command, QStringLiteral("/dev/null")});
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(120000));
        const QString terminal = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_EQ(process.exitCode(), 0) << terminal.toStdString();
        EXPECT_EQ(terminal.contains(QStringLiteral("Please wait : Reading file: page ")), !quiet) << terminal.toStdString();
        EXPECT_EQ(terminal.contains(QStringLiteral("Please wait: page 1 of ")), !quiet) << terminal.toStdString();
    }
}

namespace {
// The entries of a folder, hidden ones too.
QStringList everything(const QString& folder)
{
    // Sorted by name and including hidden files, so a listing can be compared with an expected
    // list in alphabetical order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Waits until `ready` holds (polled), at most 60 s.
template <typename Ready>
bool waitFor(Ready ready)
{
    // 12000 polls 5 ms apart make the 60-second limit. The condition is tested before each sleep,
    // so one that already holds returns at once.
    for (int i = 0; i < 12000; ++i) {
        if (ready())
            return true;
        ::usleep(5000);
    }
    return false;
}
} // namespace

// Interrupting, terminating or hanging up the tool, whether it is storing standard input or
// writing page images, must remove its temporary folder and partial files. The page image already
// on disk must be left as it was, and the tool must then die by the same signal.
TEST_F(ToolTest, ASignalLeavesNoPartialFileNorTemporaryFolderAndEndsTheToolByTheSignal)
{
    // Enough pages at a high resolution that writing the page images takes seconds.
    QByteArray text;
    for (int i = 0; i < 4000; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    put(path("long.txt"), text);
    // An existing page one that an interrupted run must not replace or damage.
    put(path("pages-1.png"), "old page");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tmp")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tool's temporary folders go under dir/tmp, where the test can watch and count them.
    environment.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));

    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        for (const bool fromStandardInput : {false, true}) {
            SCOPED_TRACE(testing::Message() << "signal " << signalNumber << (fromStandardInput ? ", standard input" : ", page images"));
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setWorkingDirectory(dir.path());
            // As from a shell, whatever this test program inherited (nohup ignores SIGHUP).
            process.setChildProcessModifier([signalNumber] { ::signal(signalNumber, SIG_DFL); });
            if (fromStandardInput) {
                // The tool keeps standard input in its temporary folder while it arrives.
                process.start(QStringLiteral(QUIRELINE_TOOL), {QStringLiteral("convert"), QStringLiteral("-"), path("in.pdf")});
                ASSERT_TRUE(process.waitForStarted());
                process.write("some text\n");
                ASSERT_TRUE(process.waitForBytesWritten());
                // The signal is sent only once the tool has made its one temporary folder and
                // begun storing standard input in it. Standard input stays open, so the tool is
                // still waiting for more.
                ASSERT_TRUE(waitFor([&] {
                    const QStringList folders = everything(path("tmp"));
                    return folders.size() == 1 && QFile::exists(path("tmp/" + folders[0] + "/stdin.txt"));
                })) << "no temporary folder";
            } else {
                // 4000 lines at 40 lines a page give 100 page images at 300 dpi, which keeps the
                // tool busy writing for seconds.
                process.start(QStringLiteral(QUIRELINE_TOOL), {QStringLiteral("convert"), path("long.txt"), path("pages.png"),
                                                               QStringLiteral("--dpi"), QStringLiteral("300"),
                                                               QStringLiteral("--lines"), QStringLiteral("40")});
                ASSERT_TRUE(process.waitForStarted());
                // A hidden .pages-*.part file shows a page image is being written, so the signal
                // lands in the middle of the set.
                ASSERT_TRUE(waitFor([&] { return !QDir(dir.path()).entryList({QStringLiteral(".pages-*.part")}, QDir::Files | QDir::Hidden).isEmpty(); }))
                    << "no partial page file";
            }
            ASSERT_EQ(::kill(pid_t(process.processId()), signalNumber), 0);
            ASSERT_TRUE(process.waitForFinished(60000));
            EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
            // A tool that cleans up and then re-raises the signal is reported by QProcess as a
            // crash exit whose exit code is the signal number.
            EXPECT_EQ(process.exitCode(), signalNumber) << "ended by the signal itself";
            // Only the three entries present before the run remain: no partial page, no new page
            // and no in.pdf.
            EXPECT_EQ(everything(dir.path()), (QStringList{"long.txt", "pages-1.png", "tmp"}));
            EXPECT_EQ(everything(path("tmp")), QStringList());
            EXPECT_EQ(read(path("pages-1.png")), "old page");
        }
    }
}

// SIGKILL cannot be caught, so partial files stay behind. The next run that writes into the same
// folder, even to another file, must remove them.
TEST_F(ToolTest, PartialFilesOfAKilledToolGoWithTheNextWriteToTheirFolder)
{
    QByteArray text;
    for (int i = 0; i < 4000; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    put(path("long.txt"), text);
    QProcess process;
    process.start(QStringLiteral(QUIRELINE_TOOL), {QStringLiteral("convert"), path("long.txt"), path("pages.png"),
                                                   QStringLiteral("--dpi"), QStringLiteral("300"), QStringLiteral("--lines"),
                                                   QStringLiteral("40")});
    ASSERT_TRUE(process.waitForStarted());
    // Matches the hidden partial files of every output, not only those of pages.png.
    const auto parts = [this] { return QDir(dir.path()).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden); };
    // At least three partial files must exist before the kill, so several are left for the next
    // run to remove.
    ASSERT_TRUE(waitFor([&] { return parts().size() >= 3; })) << "no partial page files";
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGKILL), 0);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_FALSE(parts().isEmpty()) << "nothing can clean up after SIGKILL";

    const ToolRun next = run({QStringLiteral("convert"), path("long.txt"), path("short.pdf"), QStringLiteral("-q")});
    ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_EQ(parts(), QStringList());
    // After the next run the folder holds only the input and the new output: nothing of the killed
    // run is left.
    EXPECT_EQ(everything(dir.path()), (QStringList{"long.txt", "short.pdf"}));
}

// Messages raised inside the library, here missing pictures, must reach standard error as the
// tool's own warnings, and every line there must begin with "quireline: ".
TEST_F(ToolTest, TheLibrarysMessagesSpeakAsTheTool)
{
    const QString input = demo();
    // The demo's pictures are files beside it: gone, they are left out with a warning.
    const QStringList pictures = QDir(dir.path()).entryList({QStringLiteral("demo-picture*")}, QDir::Files);
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString& picture : pictures)
        ASSERT_TRUE(QFile::remove(path(picture)));
    const ToolRun r = run({QStringLiteral("convert"), input, path("out.pdf")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The warning names the picture as the structured file refers to it, the bare file name listed
    // in the folder.
    EXPECT_TRUE(r.err.contains(QStringLiteral("quireline: warning: The picture %1 cannot be found").arg(pictures[0])))
        << r.err.toStdString();
    for (const QString& line : r.err.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith(QStringLiteral("quireline: "))) << line.toStdString();
}

namespace {
// A print server that takes connections and never answers (as a stopped or hung one does):
// a socket that listens and is never read.
class SilentServer {
public:
    // Binds a Unix socket at the path and listens with a backlog of 64 without ever accepting. A
    // client's connection completes in the backlog, but no reply ever comes. If the socket cannot
    // be made, or the path does not fit sun_path with its terminating NUL, listening() stays
    // false.
    explicit SilentServer(const QString& socketPath) : path_(QFile::encodeName(socketPath))
    {
        // Close-on-exec keeps the listening socket out of the tool processes this test starts.
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zero-initialised, so the path copied in below is NUL-terminated.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || size_t(path_.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, path_.constData(), size_t(path_.size()));
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 64) == 0;
    }
    // Removes the socket file as well, since closing the descriptor leaves it on disk.
    ~SilentServer()
    {
        if (fd_ >= 0)
            ::close(fd_);
        ::unlink(path_.constData());
    }
    bool listening() const { return listening_; }

private:
    QByteArray path_;
    int fd_ = -1;
    bool listening_ = false;
};
} // namespace

// A print server that accepts and never answers must make the tool give up within the timeout
// given by --timeout or by QUIRELINE_PRINT_TIMEOUT, with --timeout winning. It exits with 3 and
// one exact line. A zero or non-numeric timeout, or a negative --wait, is a usage error with exit
// code 2.
TEST_F(ToolTest, APrintServerThatDoesNotAnswerIsNamedAsSuchWithinTheTimeout)
{
    const QString socket = path("cups.sock");
    SilentServer server(socket);
    ASSERT_TRUE(server.listening());
    put(path("page.txt"), "a page\n");
    struct Case {
        QStringList arguments;
        QString environmentTimeout;  // QUIRELINE_PRINT_TIMEOUT
        int exitCode;
        QString error;
    };
    const QString silent = QStringLiteral("quireline: the print server %1 did not answer within %2 s\n");
    const QList<Case> cases = {
        {{"printers", "--timeout", "2"}, {}, 3, silent.arg(socket, "2")},
        {{"print", path("page.txt"), "--printer", "Quireline_Trays", "--timeout", "2"}, {}, 3, silent.arg(socket, "2")},
        {{"print", path("page.txt")}, "1.5", 3, silent.arg(socket, "1.5")},
        {{"print", path("page.txt"), "--timeout", "1"}, "20", 3, silent.arg(socket, "1")},  // the option wins
        {{"print", path("page.txt"), "--timeout", "0"}, {}, 2, {}},
        {{"printers", "--timeout", "soon"}, {}, 2, {}},
        {{"print", path("page.txt"), "--wait", "-1"}, {}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // CUPS_SERVER points the print library at the silent socket instead of any real server.
        environment.insert(QStringLiteral("CUPS_SERVER"), socket);
        // A timeout inherited from the environment that runs the tests is removed, so only the
        // case's own value counts.
        environment.remove(QStringLiteral("QUIRELINE_PRINT_TIMEOUT"));
        if (!c.environmentTimeout.isEmpty())
            environment.insert(QStringLiteral("QUIRELINE_PRINT_TIMEOUT"), c.environmentTimeout);
        process.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        process.start(QStringLiteral(QUIRELINE_TOOL), c.arguments);
        ASSERT_TRUE(process.waitForFinished(120000));
        const qint64 took = clock.elapsed();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), c.exitCode) << err.toStdString();
        // Ten seconds covers the 2-second timeouts asked for plus the print library's own waits,
        // far below the 120-second process limit.
        EXPECT_LT(took, 10000) << "the time asked for, and a few seconds of the print server library's own waits";
        if (c.exitCode == 3) {
            EXPECT_EQ(err, c.error);
        } else {
            // Usage errors begin "quireline " followed by the command name, as in "quireline
            // print: ...".
            EXPECT_TRUE(err.startsWith(QStringLiteral("quireline "))) << err.toStdString();
        }
    }
}

// Empty, closed or damaged inputs and a closed standard output each give one exact line on
// standard error and their own exit code. The damaged records are still drawn.
TEST_F(ToolTest, SmallFaultsOfInputAndOutputGetAClearMessageAndTheirExitCode)
{
    put(path("empty.txt"), QByteArray());
    put(path("line.txt"), "a line\n");
    // A structured file whose font sizes are not numbers (NaN, infinite).
    ASSERT_EQ(run({QStringLiteral("convert"), path("line.txt"), path("line.str"), QStringLiteral("-q")}).exitCode, 0);
    const QByteArray record = read(path("line.str"));
    // The structured output comes in 254-byte steps, which the damage loop below relies on.
    ASSERT_EQ(record.size() % 254, 0);
    for (const float size : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        QByteArray damaged = record;
        // Writes the float over four bytes at offset 28 of each 254-byte step. The tool is
        // expected to report this as a damaged font size.
        for (qsizetype at = 28; at < damaged.size(); at += 254)
            std::memcpy(damaged.data() + at, &size, 4);
        put(path(std::isnan(size) ? "nan.str" : "inf.str"), damaged);
    }
    const QString tool = QStringLiteral(QUIRELINE_TOOL);
    struct Case {
        // Arguments starting with < or > are shell redirections: left unquoted, they give the tool
        // a missing, empty or closed standard stream.
        QStringList arguments;  // run by sh -c
        int exitCode;
        // Compared with all of standard error, so any extra line fails the case.
        QString error;          // all of standard error
    };
    const QString damagedSize = QStringLiteral(
        "quireline: warning: %1: 1 record(s) have a font size that is not a number (the file is damaged); they are "
        "drawn at the size of the record before them\n");
    const QList<Case> cases = {
        {{"convert", path("empty.txt"), path("x.pdf")}, 1, "quireline: cannot read " + path("empty.txt") + ": it holds no text\n"},
        {{"convert", "-", path("x.pdf"), "</dev/null"}, 1, "quireline: cannot read standard input: it holds no text\n"},
        {{"convert", "-", path("x.pdf"), "<&-"}, 1, "quireline: cannot read standard input: it is closed\n"},
        {{"convert", path("line.txt"), "-", ">&-"}, 3, "quireline: cannot write standard output: it is closed\n"},
        {{"convert", path("nan.str"), path("nan.pdf"), "-q"}, 0, damagedSize.arg(path("nan.str"))},
        {{"convert", path("inf.str"), path("inf.pdf"), "-q"}, 0, damagedSize.arg(path("inf.str"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QStringList quoted;
        for (const QString& argument : c.arguments)
            quoted << (argument.startsWith(u'<') || argument.startsWith(u'>') ? argument : u'\'' + argument + u'\'');
        QProcess process;
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), u'\'' + tool + u'\'' + u' ' + quoted.join(u' ')});
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), c.exitCode);
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), c.error);
    }
    // The mended sizes are the record's neighbour's, so the text is on the page.
    QSizeF page;
    // One record "a line" drawn at its neighbour's size gives exactly the two words "a" and
    // "line".
    if (const auto words = pdfWords(path("nan.pdf"), &page)) {
        ASSERT_EQ(words->size(), 2u);
        EXPECT_EQ((*words)[0].text, QStringLiteral("a"));
    }
}
