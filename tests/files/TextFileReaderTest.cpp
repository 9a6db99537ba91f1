/*
 * Tests for the reader that turns a file or pipe into decoded lines, and for the UTF-8 checker it
 * relies on. The fixture writes raw bytes into a temporary folder, and `lines` runs a
 * `TextFileReader` over the file until `readLine` returns false. The cases cover the three line
 * ends, the 1 MiB read boundaries, the choice between UTF-8, Windows-1252 and UTF-16, and the two
 * ways of handling over-long lines. They also cover `readWhole` and pipes, which are read only
 * once.
 */
#include "support/TestSupport.h"

#include "files/TextFileReader.h"
#include "files/Utf8Validator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <thread>

using namespace quireline;

namespace {

class TextFileReaderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Every call with the default name rewrites the same file, because WriteOnly truncates it. A
    // failed open is only recorded as a failure, and the path is still returned.
    QString write(const QByteArray& bytes, const char* name = "in.txt")
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A failed open returns a one-element marker list instead of an empty one, so it can never
    // pass as the empty file's expected `{}`.
    static QStringList lines(const QString& path, qsizetype limit = TextFileReader::kDefaultLineLimit,
                             TextFileReader::LongLines mode = TextFileReader::LongLines::Continue)
    {
        TextFileReader reader(path, limit, mode);
        if (!reader.open())
            return {QStringLiteral("<cannot open>")};
        QStringList out;
        QString line;
        while (reader.readLine(line))
            out << line;
        return out;
    }
};

} // namespace

// Each case is written to the file, read back, and compared line by line. The failing bytes are
// printed next to the failure.
TEST_F(TextFileReaderTest, LineEnds)
{
    const struct {
        QByteArray bytes;
        QStringList expected;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},                            // a closing line end adds no line
        {"\n", {""}},
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},    // LF, CR LF and CR alike
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},                // LF CR is two line ends
        {QByteArray("x\0y\n", 4), {QString::fromUtf8("x\0y", 3)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(write(c.bytes)), c.expected) << c.bytes.toStdString();
}

// The CR is the last byte of the first piece and the LF the first byte of the second. Exactly two
// lines prove the pair still counts as one line end.
TEST_F(TextFileReaderTest, CarriageReturnAndLineFeedInDifferentReads)
{
    // The reader takes the file in pieces of 1 MiB: the pair straddles the first boundary.
    QByteArray bytes((1 << 20) - 1, 'x');
    bytes += "\r\ny";
    const QStringList got = lines(write(bytes));
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].size(), (1 << 20) - 1);
    EXPECT_EQ(got[1], "y");
}

TEST_F(TextFileReaderTest, Utf8WithOrWithoutMarkAndWindows1252Otherwise)
{
    EXPECT_EQ(lines(write("Caf\xC3\xA9 \xE2\x82\xAC\n\xF0\x9D\x84\x9E")), (QStringList{"Café €", "𝄞"}));
    EXPECT_EQ(lines(write("\xEF\xBB\xBFmark\nx")), (QStringList{"mark", "x"}));
    EXPECT_EQ(lines(write("Caf\xE9 \x80 \x96")), (QStringList{"Café € –"}));
    // One invalid byte anywhere makes the whole file Windows-1252, also its valid UTF-8 lines.
    QByteArray mixed = "Caf\xC3\xA9\n";
    mixed += QByteArray(3 << 20, 'a') + "\n\xE9";
    const QStringList got = lines(write(mixed));
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], "CafÃ©");
    EXPECT_EQ(got[2], "é");
}

namespace {
// Writes a byte order mark and then each UTF-16 code unit in the chosen order. Characters above
// U+FFFF are already two surrogate units in a QString, so they come out as two pairs of bytes.
QByteArray utf16(const QString& text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF);
        const char high = char(c.unicode() >> 8);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}
} // namespace

TEST_F(TextFileReaderTest, Utf16WithAByteOrderMarkInEitherOrder)
{
    const QString text = QStringLiteral("Caf\u00E9 \u20AC\r\n\u039A\u03B1\u03BB\u03B7\rline \U0001D11E\n\nend");
    const QStringList expected = {"Café €", "Καλη", "line 𝄞", "", "end"};
    for (const bool littleEndian : {true, false}) {
        SCOPED_TRACE(littleEndian ? "little-endian" : "big-endian");
        const QString file = write(utf16(text, littleEndian));
        TextFileReader reader(file);
        ASSERT_TRUE(reader.open());
        QStringList got;
        for (QString line; reader.readLine(line);)
            got << line;
        EXPECT_EQ(got, expected);
        EXPECT_EQ(reader.encoding(), TextFileReader::Encoding::Utf16);
        // `readWhole` gives the same lines joined by single LFs, with no line end after the last
        // one.
        EXPECT_EQ(TextFileReader::readWhole(file), expected.join(u'\n'));
    }
    // A surrogate pair and a line end cut by the reader's pieces of 1 MiB.
    const QString longLine = QString((1 << 19) - 2, u'a') + QStringLiteral("\U0001D11E\r\nnext");
    // The mark takes two bytes, so the 2^19 − 2 'a's fill bytes 2 to 2^20 − 3. The high surrogate
    // then takes the last two bytes of the first MiB, and the low one opens the second. The first
    // line is 2^19 − 2 + 2 = 2^19 code units.
    const QStringList got = lines(write(utf16(longLine, true)));
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].size(), (1 << 19));
    EXPECT_EQ(got[0].right(3), QStringLiteral("a\U0001D11E"));
    EXPECT_EQ(got[1], "next");

    // From a pipe, which is read once.
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO blocks until both ends are open, so the writer must run on its own thread
    // while the reader opens the read end.
    std::thread writer([&] {
        QFile f(fifo);
        if (f.open(QIODevice::WriteOnly))
            f.write(utf16(QStringLiteral("pipe \u00E9\nsecond"), false));
    });
    const QStringList fromPipe = lines(fifo);
    writer.join();
    EXPECT_EQ(fromPipe, (QStringList{"pipe é", "second"}));
}

TEST_F(TextFileReaderTest, Utf8Validation)
{
    const struct {
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"plain ASCII text, longer than eight bytes", true},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", true},  // é € 😀 U+10FFFF
        {"\xC0\xAF", false},          // overlong "/"
        {"\xE0\x80\xAF", false},      // overlong, three bytes
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\x80", false},              // a continuation byte on its own
        {"abc\xE2\x82", false},       // unfinished at the end
        {"\xFF", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8Validator::isValid(c.bytes), c.valid) << c.bytes.toHex().toStdString();

    // A character split between two pieces.
    Utf8Validator v;
    EXPECT_TRUE(v.feed("ab\xE2"));
    EXPECT_FALSE(v.complete());
    EXPECT_TRUE(v.feed("\x82\xAC"));
    EXPECT_TRUE(v.complete());
}

TEST_F(TextFileReaderTest, LongLinesGoOnAsNextLinesWithoutSplittingCharacters)
{
    // With a limit of 8, the 10-byte line continues as a second line "ij".
    EXPECT_EQ(lines(write("abcdefghij\nk"), 8), (QStringList{"abcdefgh", "ij", "k"}));
    // The euro sign's three bytes would straddle the limit: it starts the next piece.
    EXPECT_EQ(lines(write("aaaaaaa\xE2\x82\xAC" "b"), 8), (QStringList{"aaaaaaa", "€b"}));
    // A line of exactly the limit followed by its line end yields no extra empty line.
    EXPECT_EQ(lines(write("aaaaaaaa\nb"), 8), (QStringList{"aaaaaaaa", "b"}));
}

TEST_F(TextFileReaderTest, LongLinesCutForReadersOfTheirStart)
{
    const auto cut = TextFileReader::LongLines::Cut;
    // In Cut mode, the rest of the line up to its line end is dropped, and reading resumes after
    // it.
    EXPECT_EQ(lines(write("abcdefghijk\nxy"), 8, cut), (QStringList{"abcdefgh", "xy"}));
    EXPECT_EQ(lines(write("aaaaaaa\xE2\x82\xAC\nb"), 8, cut), (QStringList{"aaaaaaa", "b"}));
    // A line cut in one read and ended in a later one.
    QByteArray big(3 << 20, 'z');
    // The 3 MiB line runs across several reads, and its rest is still skipped until the LF.
    EXPECT_EQ(lines(write(big + "\ntail"), 8, cut), (QStringList{"zzzzzzzz", "tail"}));
}

TEST_F(TextFileReaderTest, PipeDecidesLineByLine)
{
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::thread writer([&] {
        QFile f(fifo);
        if (f.open(QIODevice::WriteOnly))
            f.write("\xEF\xBB\xBFutf-8 \xC3\xA9\nlatin \xE9\n");
    });
    TextFileReader reader(fifo);
    const bool opened = reader.open();
    QStringList got;
    QString line;
    // The read loop runs only when the open succeeded. The assertion waits until after `join`,
    // because leaving the test with a joinable std::thread calls std::terminate.
    while (opened && reader.readLine(line))
        got << line;
    writer.join();
    ASSERT_TRUE(opened);
    EXPECT_EQ(reader.encoding(), TextFileReader::Encoding::EachLine);
    // Unlike a regular file, where one invalid byte turns every line into Windows-1252, here the
    // UTF-8 line stays UTF-8 even though the next line is not.
    EXPECT_EQ(got, (QStringList{"utf-8 é", "latin é"}));
}

TEST_F(TextFileReaderTest, WholeFileJoinedByLineFeeds)
{
    // CR LF, CR and LF all become a single LF, and the closing line end is dropped.
    EXPECT_EQ(TextFileReader::readWhole(write("one\r\ntwo\rthree\n\nfive\n")), "one\ntwo\nthree\n\nfive");
    // An empty file still has a value, the empty string. A missing file or a folder has none.
    EXPECT_EQ(TextFileReader::readWhole(write("")), QString());
    EXPECT_FALSE(TextFileReader::readWhole(dir.filePath(QStringLiteral("missing.txt"))).has_value());
    EXPECT_FALSE(TextFileReader::readWhole(dir.path()).has_value());  // a folder
}
