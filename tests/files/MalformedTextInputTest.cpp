// The text loaders with input that is not text, or not the text they expect.
#include "support/AddressSpaceLimit.h"
#include "support/TestSupport.h"

#include "files/TextFileReader.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

// Under AddressSanitizer, an allocation beyond the address-space limit that the memory test
// sets must fail the way it does without it (std::bad_alloc) instead of ending the program.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

using namespace quireline;

namespace {

class MalformedTextInputTest : public ComponentTest {
protected:
    QTemporaryDir dir;
    std::unique_ptr<Preview> p;

    void SetUp() override
    {
        ComponentTest::SetUp();
        p = std::make_unique<Preview>();
    }
    void TearDown() override
    {
        p.reset();
        ComponentTest::TearDown();
    }
    QString file(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("in.bin"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    qsizetype longestText()
    {
        qsizetype longest = 0;
        for (int32_t i = 1; i <= engine().document().Count(); ++i)
            longest = std::max(longest, record(i).sText.size());
        return longest;
    }
};

} // namespace

TEST_F(MalformedTextInputTest, BinaryFile)
{
    // Random bytes, with more line ends, form feeds and escape characters than chance gives.
    std::mt19937 random(7);
    QByteArray bytes(1 << 18, Qt::Uninitialized);
    const char special[] = {'\n', '\r', '\f', '\x1b', '\0', '(', 's', 'B'};
    for (char& b : bytes)
        b = (random() % 4 == 0) ? special[random() % sizeof special] : char(random());
    const QString path = file(bytes);

    p->LoadTextFile(path);
    const int32_t lines = engine().document().Count();
    EXPECT_GT(lines, 1000);
    p->LoadTextFileCharNewPage(path, QStringLiteral("\f"));
    EXPECT_GT(p->TotalPages(), 100);
    EXPECT_LE(longestText(), 132);
    p->LoadTextFileSpecialHandler(path);
    EXPECT_GT(engine().document().Count(), 1000);
    EXPECT_LE(longestText(), 132);
    EXPECT_NE(p->ReadWholeTextFile(path), "file error");
}

TEST_F(MalformedTextInputTest, TenMegabyteLine)
{
    QByteArray line(10'000'000, 'w');
    for (qsizetype i = 0; i < line.size(); i += 7)
        line[i] = ' ';
    const QString path = file(line + "\nnext");

    p->LoadTextFile(path);  // kept whole: text recording does not cut
    ASSERT_EQ(engine().document().Count(), 2);
    EXPECT_EQ(record(1).sText.size(), line.size());
    EXPECT_EQ(record(2).sText, "next");

    p->LoadTextFileCharNewPage(path, QString());
    ASSERT_EQ(engine().document().Count(), 2);
    EXPECT_EQ(record(1).sText.size(), 132);
    p->LoadTextFileSpecialHandler(path);
    ASSERT_EQ(engine().document().Count(), 2);
    EXPECT_EQ(record(1).sText.size(), 132);
}

TEST_F(MalformedTextInputTest, LineBeyondTheReadersLimitGoesOnAsTheNextLine)
{
    QByteArray line(TextFileReader::kDefaultLineLimit + 1000, 'a');
    line[TextFileReader::kDefaultLineLimit] = 'b';
    p->LoadTextFile(file(line));
    ASSERT_EQ(engine().document().Count(), 2);
    EXPECT_EQ(record(1).sText.size(), TextFileReader::kDefaultLineLimit);
    EXPECT_EQ(record(2).sText.size(), 1000);
    EXPECT_TRUE(record(2).sText.startsWith(u'b'));
}

TEST_F(MalformedTextInputTest, EndlessEscapeSequences)
{
    // One line of 10 MB of sequences, then many lines of nothing but sequences.
    QByteArray bytes;
    for (int i = 0; i < 1'000'000; ++i)
        bytes += (i % 2) ? "\x1b(s0B\x1b" : "\x1b(s3B";
    bytes += '\n';
    for (int i = 0; i < 20000; ++i)
        bytes += QByteArray("\x1b(s3B\x1b&d0D\x1b(s1S\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b").repeated(6) + '\n';
    const QString path = file(bytes);
    p->LoadTextFileSpecialHandler(path);
    // Each sequence recognised inside a row cuts it: at most one record per five characters.
    EXPECT_GT(engine().document().Count(), 20001);
    EXPECT_LE(engine().document().Count(), 20001 * (132 / 5 + 1));
    EXPECT_EQ(p->TotalPages(), 1);
}

TEST_F(MalformedTextInputTest, FormFeedsOnly)
{
    const QString path = file("\f\f\f\n\f\n\f");
    p->LoadTextFileSpecialHandler(path);
    EXPECT_EQ(p->TotalPages(), 4);
    ASSERT_EQ(engine().document().Count(), 3);
    EXPECT_EQ(record(1).sText, "\f\f");
    p->LoadTextFileCharNewPage(path, QStringLiteral("\f"));
    EXPECT_EQ(p->TotalPages(), 4);
}

TEST_F(MalformedTextInputTest, MemoryRunningOutEndsTheLoadKeepingWhatWasRecorded)
{
    // The store refuses records once memory runs out; or a single line is too long to decode.
    QByteArray many;
    QStringList manyLines;
    for (int i = 0; i < 400000; ++i) {
        manyLines << "a line of text that takes its share of memory, line " + QString::number(i);
        many += manyLines.last().toLatin1() + '\n';
    }
    const qsizetype piece = TextFileReader::kDefaultLineLimit;
    const QByteArray huge(40 << 20, 'x');
    const struct {
        QByteArray bytes;
        QStringList records;  // what a load with enough memory records
        rlim_t budget;
    } cases[] = {
        {many, manyLines, 24 << 20},
        {"one\ntwo\n" + huge + "\nnot reached",
         {"one", "two", QString(piece, u'x'), QString(piece, u'x'), QString(huge.size() - 2 * piece, u'x'), "not reached"},
         24 << 20},
    };
    for (const auto& c : cases) {
        const QString path = file(c.bytes);
        p->KillDoc();
        p->setFontName(QStringLiteral("Courier New"));
        p->setFontSize(10);
        {
            AddressSpaceLimit limit(c.budget);
            ASSERT_TRUE(limit.active());
            p->LoadTextFile(path);
        }
        // The load ended early; what it recorded are the first lines, whole.
        const int32_t count = engine().document().Count();
        ASSERT_GT(count, 0);
        ASSERT_LT(count, c.records.size());
        for (int32_t i = 1; i <= count; ++i)
            ASSERT_EQ(record(i).sText, c.records[i - 1]) << i;
        // The drawing state is whole: recording goes on after the failed load.
        EXPECT_EQ(p->FontName(), "Courier New");
        p->AddTextAt(QStringLiteral("after"));
        ASSERT_EQ(engine().document().Count(), count + 1);
        EXPECT_EQ(record(count + 1).sFontName, "Courier New");
    }
}
