#include "support/TestSupport.h"

#include "preview/Preview_p.h"
#include "recording/TextTokenizer.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

using namespace quireline;

namespace {

class TextBoxes : public ComponentTest {
protected:
    // Courier New 10: every character is 120 twips wide, so positions read off the text.
    static void monospaced(Preview& p)
    {
        p.setFontName(QStringLiteral("Courier New"));
        p.setFontSize(10);
    }
    struct Placed {
        QString text;
        int32_t x;
        int32_t y;
        bool bold;
    };
    std::vector<Placed> placed()
    {
        std::vector<Placed> out;
        for (int32_t i = 1; i <= engine().document().Count(); ++i)
            out.push_back({record(i).sText, record(i).nCurrentX, record(i).nCurrentY, record(i).bFontBold});
        return out;
    }
    std::vector<Placed> words()  // without the empty pieces markers leave
    {
        std::vector<Placed> out;
        for (const Placed& p : placed())
            if (!p.text.isEmpty())
                out.push_back(p);
        return out;
    }
    static QStringList tokenTexts(LexToken& list)
    {
        QStringList out;
        for (int32_t i = 1; i <= list.Count(); ++i)
            out << list.Item(i).TXT + (list.Item(i).BR ? QStringLiteral("|") : QString());
        return out;
    }
};

constexpr int32_t kChar = 120;

} // namespace

TEST_F(TextBoxes, TokensWordsBreaksAndMarkers)
{
    LexToken list;
    TextTokenizer::StringToTokens(list, QStringLiteral("one  two\r\nthree<bd 1>four<x> five\tsix"), true);
    EXPECT_EQ(tokenTexts(list),
              (QStringList{"one|", "two|", "\n|", "three", "<bd 1>", "four", "<x>|", "five|", "six|"}));
    TextTokenizer::StringToTokens(list, QStringLiteral("a<b>c"), false);
    EXPECT_EQ(tokenTexts(list), (QStringList{"ab>c|"}));  // "<" is dropped without markers
    EXPECT_THROW(TextTokenizer::StringToTokens(list, QString(32768, u'x'), true), AutomationError);
    EXPECT_TRUE(raisesAutomationError([&] { TextTokenizer::StringToTokens(list, QString(40000, u'x'), true); }, 6,
                                      QStringLiteral("Preview.StringToTokens")));
    EXPECT_EQ(tokenTexts(list), (QStringList{"ab>c|"}));  // the list is left as it was
    TextTokenizer::StringToTokens(list, QString(32767, u'x'), true);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(TextBoxes, WhiteSpace)
{
    Preview p;
    for (const char* s : {" ", "\r", "\n", "\t"})
        EXPECT_TRUE(p.IsWhiteSpace(QString::fromLatin1(s))) << s;
    for (const char* s : {"  ", "", "x", "\r\n"})
        EXPECT_FALSE(p.IsWhiteSpace(QString::fromLatin1(s))) << s;
}

TEST_F(TextBoxes, LeftAlignedWordsAreOneSpaceApart)
{
    Preview p;
    monospaced(p);
    p.DrawBoxText(QStringLiteral("one two three"), 1000, 500, 9000, 5000, jtLeft);
    const auto w = words();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].x, 1000);
    EXPECT_EQ(w[1].x, 1000 + 3 * kChar + kChar);
    EXPECT_EQ(w[2].x, 1000 + 7 * kChar + kChar);
    for (const auto& word : w)
        EXPECT_EQ(word.y, 500);
}

TEST_F(TextBoxes, AlignmentsAndJustification)
{
    Preview p;
    monospaced(p);
    // A box of 20 characters: the fit test counts each word without the space owed before it.
    p.DrawBoxText(QStringLiteral("aaaa bbbb cccc dddd eeee"), 0, 0, 20 * kChar, 5000, jtJustify);
    const auto justified = words();
    ASSERT_EQ(justified.size(), 5u);
    // First line: four words, used = 4 x 4 + 3 spaces = 19 characters, 3 gaps of extra
    // (20 - 19) x 120 / 3 = 40 twips after each word; the last word ends at the right edge.
    EXPECT_EQ(justified[0].x, 0);
    EXPECT_EQ(justified[1].x, 4 * kChar + 40 + kChar);
    EXPECT_EQ(justified[3].x + 4 * kChar, 20 * kChar);
    EXPECT_EQ(justified[3].y, 0);
    // The last line of the text is not spread.
    EXPECT_EQ(justified[4].x, 0);
    EXPECT_GT(justified[4].y, 0);

    p.KillDoc();
    monospaced(p);
    p.DrawBoxText(QStringLiteral("ab cd"), 0, 0, 20 * kChar, 5000, jtRight);
    auto w = words();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1].x + 2 * kChar, 20 * kChar);  // the line ends at the box's right edge
    EXPECT_EQ(w[0].x, 20 * kChar - 5 * kChar);

    p.KillDoc();
    monospaced(p);
    p.DrawBoxText(QStringLiteral("ab cd"), 0, 0, 20 * kChar, 5000, jtCenter);
    w = words();
    EXPECT_EQ(w[0].x, (20 - 5) * kChar / 2);
}

TEST_F(TextBoxes, TwoWordsOnAJustifiedLineAreNotSpread)
{
    Preview p;
    monospaced(p);
    p.DrawBoxText(QStringLiteral("aaaaaaa bbbbbbb ccccccc"), 0, 0, 16 * kChar, 5000, jtJustify);
    const auto w = words();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[1].x, 7 * kChar + kChar);
    EXPECT_EQ(w[1].y, 0);
    EXPECT_GT(w[2].y, 0);
}

TEST_F(TextBoxes, ParagraphBreaksAndBlankLines)
{
    Preview p;
    monospaced(p);
    const int32_t line = p.TextHeight(QStringLiteral("A"));
    p.DrawBoxText(QStringLiteral("a\n\nb"), 0, 0, 10000, 10000, jtLeft);
    const auto all = placed();
    ASSERT_EQ(all.size(), 3u);  // "a", the empty line, "b"
    EXPECT_EQ(all[0].text, QStringLiteral("a"));
    EXPECT_EQ(all[1].text, QString());
    EXPECT_EQ(all[1].y, line);
    EXPECT_EQ(all[2].text, QStringLiteral("b"));
    EXPECT_EQ(all[2].y, 2 * line);
}

TEST_F(TextBoxes, MarkersSwitchStylesAndMove)
{
    Preview p;
    monospaced(p);
    p.DrawBoxText(QStringLiteral("x <bd 1>y<bd 0> z"), 0, 0, 10000, 10000, jtLeft, true);
    const auto w = words();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].text, QStringLiteral("x"));
    EXPECT_FALSE(w[0].bold);
    EXPECT_EQ(w[1].text, QStringLiteral("y"));
    EXPECT_TRUE(w[1].bold);
    EXPECT_EQ(w[2].text, QStringLiteral("z"));
    EXPECT_FALSE(w[2].bold);
    // Spacing as written: "x" and "y" one space apart (the space stands before the marker),
    // "y" and "z" likewise.
    EXPECT_EQ(w[1].x, kChar + kChar);
    EXPECT_EQ(w[2].x, w[1].x + p.TextWidth(QStringLiteral("y")) + kChar);
    EXPECT_GT(placed().size(), 3u);  // the markers leave empty pieces
    EXPECT_FALSE(p.FontBold());

    p.KillDoc();
    monospaced(p);
    p.DrawBoxText(QStringLiteral("<bd1>a <it 1>b <xp 3000>c"), 0, 0, 10000, 10000, jtRight, true);
    const auto moved = words();
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_FALSE(moved[0].bold);  // no separator: the number reads as 0
    EXPECT_TRUE(record(engine().document().Count()).bFontItalic);
    // xp moves and makes the line left-aligned (not right): the next word starts at 3000.
    EXPECT_EQ(moved[2].x, 3000);
    EXPECT_TRUE(p.FontItalic());  // a style left on carries over to the next line

    p.KillDoc();
    monospaced(p);
    p.DrawBoxText(QStringLiteral("x <bd 1>y"), 0, 0, 10000, 10000, jtLeft, false);
    QStringList texts;
    for (const auto& word : words())
        texts << word.text;
    EXPECT_EQ(texts, (QStringList{"x", "<bd 1>", "y"}));  // without Chevron the markers show
}

TEST_F(TextBoxes, WhatDoesNotFitStaysForJustifyLine)
{
    Preview p;
    monospaced(p);
    p.DrawBoxText(QStringLiteral("toolongword fits"), 0, 0, 5 * kChar, 5000, jtLeft);
    EXPECT_EQ(p.Count(), 0);  // the first word is wider than the box
    p.DrawBoxText(QStringLiteral("one two"), 0, 0, 10000, 100, jtLeft);
    EXPECT_EQ(p.Count(), 0);  // not one line high
    p.setCurrentX(2000);
    p.setCurrentY(3000);
    p.JustifyLine(10000, false, jtLeft);  // continues with what the box left
    const auto w = words();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].text, QStringLiteral("one"));
    EXPECT_EQ(w[0].x, 2000);
    EXPECT_EQ(w[0].y, 3000);
    p.DrawBoxText(QStringLiteral("x"), 500, 0, 400, 5000, jtLeft);  // right before left: nothing
    EXPECT_EQ(p.Count(), 2);
}

TEST_F(TextBoxes, BoxFromAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("box.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\n\r\nfirst <bd 1>bold<bd 0>\r\nsecond\n");
    }
    Preview p;
    monospaced(p);
    p.DrawBoxFile(path, 0, 0, 10000, 10000, jtLeft);
    const auto w = words();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].text, QStringLiteral("first"));
    EXPECT_EQ(w[0].y, 0);  // the empty lines at the start are dropped
    EXPECT_TRUE(w[1].bold);  // markers of a file are read as markers
    EXPECT_EQ(w[2].text, QStringLiteral("second"));
    EXPECT_EQ(w[2].y, p.TextHeight(QStringLiteral("A")));

    p.KillDoc();
    monospaced(p);
    p.DrawBoxFile(dir.filePath(QStringLiteral("missing.txt")), 0, 0, 10000, 10000, jtLeft);
    QStringList texts;
    for (const auto& word : words())
        texts << word.text;
    EXPECT_EQ(texts, (QStringList{"file", "error"}));
}

TEST_F(TextBoxes, TabulateAlignsFieldsInColumns)
{
    Preview p;
    monospaced(p);
    p.setPageMarginLeft(1000);
    p.setCurrentX(7777);
    p.setCurrentY(2000);
    ASSERT_TRUE(p.Tabulate(QStringList{"Name", "12", "3.25"}, QStringList{"l2000;100", "r1500", "d2000;500"}));
    ASSERT_EQ(p.Count(), 3);
    EXPECT_EQ(record(1).nCurrentX, 1000);
    EXPECT_EQ(record(2).nCurrentX + 2 * kChar, 1000 + 3600);          // 12 ends at +3600
    EXPECT_EQ(record(3).nCurrentX + kChar + kChar / 2, 1000 + 5100);  // the middle of its "."
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(record(i).nCurrentY, 2000);
    EXPECT_EQ(p.CurrentX(), 7777);
    EXPECT_EQ(p.CurrentY(), 2000 + p.TextHeight(QStringLiteral("A")));

    p.KillDoc();
    monospaced(p);
    p.setPageMarginLeft(0);
    ASSERT_TRUE(p.Tabulate(QVariantList{QStringLiteral("abc"), 7, QStringLiteral("skip"), 42},
                           QStringList{"c1000;300", "l1000", "x500", "d1000"}));
    EXPECT_EQ(record(1).nCurrentX, (1000 - 3 * kChar) / 2);
    EXPECT_EQ(record(2).nCurrentX, 1300);  // after the gap of the first column
    EXPECT_EQ(record(3).nCurrentX + 2 * kChar, 2300 + 500 + 1000);  // the unknown kind left its column empty
    EXPECT_FALSE(p.Tabulate(QStringList{"a", "b"}, QStringList{"l100"}));
    EXPECT_EQ(p.Count(), 3);
}

TEST_F(TextBoxes, SubstitutionFillsInParameters)
{
    Preview p;
    const QVariantMap params{{QStringLiteral("Name"), QStringLiteral("Smith")}, {QStringLiteral("n"), 3}};
    const std::pair<const char*, const char*> cases[] = {
        {"Dear %name%,", "Dear Smith,"},
        {"Dear % NAME %,", "Dear Smith,"},
        {"100%% sure", "100% sure"},
        {"50% off", "50%unbalanced% off"},
        {"%who%", "?missing param?"},
        {"%n% items", "3 items"},
        {"no parameters", "no parameters"},
        {"%", "%unbalanced%"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(p.Substitution(QString::fromLatin1(in), params), QString::fromLatin1(out)) << in;
    QVariantHash hash{{QStringLiteral("list"), QVariantList{1, 2}}};
    EXPECT_EQ(p.Substitution(QStringLiteral("[%list%]"), hash), QStringLiteral("[?missing param?]"));
}
