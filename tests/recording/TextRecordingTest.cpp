#include "support/TestSupport.h"

#include <quireline/Preview.h>

using namespace quireline;

namespace {

class TextRecording : public ComponentTest {
protected:
    // Courier New 10: every character 120 twips wide, so widths read off the text length.
    void monospaced(Preview& p)
    {
        p.setFontName(QStringLiteral("Courier New"));
        p.setFontSize(10);
    }
    QStringList texts()
    {
        QStringList out;
        for (int32_t i = 1; i <= engine().document().Count(); ++i)
            out << record(i).sText;
        return out;
    }
};

} // namespace

TEST_F(TextRecording, LineBreaksSplitTheTextIntoRecordsOneLineApart)
{
    Preview p;
    p.setCurrentX(700);
    p.setCurrentY(1000);
    const int32_t line = p.TextHeight(QStringLiteral("A"));
    p.setText(QStringLiteral("one\r\ntwo"));
    ASSERT_EQ(texts(), (QStringList{"one", "two"}));
    EXPECT_EQ(record(1).nCurrentY, 1000);
    EXPECT_EQ(record(2).nCurrentY, 1000 + line);
    EXPECT_EQ(record(1).nCurrentX, 700);
    EXPECT_EQ(record(2).nCurrentX, 700);
    EXPECT_EQ(record(1).sSystem, QString());
    EXPECT_EQ(p.CurrentY(), 1000 + 2 * line);
    EXPECT_EQ(p.CurrentX(), 700);
    EXPECT_EQ(engine().state().sText, QString());
}

TEST_F(TextRecording, ClosingAndDoubledLineBreaks)
{
    Preview p;
    p.setText(QStringLiteral("a\rb\r"));
    EXPECT_EQ(texts(), (QStringList{"a", "b"}));  // no empty last line
    p.KillDoc();
    p.setText(QStringLiteral("a\r\rb"));
    EXPECT_EQ(texts(), (QStringList{"a", "b\r"}));  // after an empty line the rest is one record
}

TEST_F(TextRecording, AlignmentAroundTheGivenX)
{
    Preview p;
    monospaced(p);
    p.AddTextAt(QStringLiteral("abc"), 5000, 200, prRight);
    EXPECT_EQ(record(1).nCurrentX, 5000 - 360);
    EXPECT_EQ(record(1).nCurrentY, 200);
    EXPECT_EQ(p.CurrentX(), 5000);
    p.AddTextAt(QStringLiteral("abc"), 5000, -1, prCenter);
    EXPECT_EQ(record(2).nCurrentX, 5000 - 180);
    p.AddTextAt(QStringLiteral("abc"), 5000, -1, 7);  // other values align left
    EXPECT_EQ(record(3).nCurrentX, 5000);
    p.setFontSize(10.25f);  // 123.0 twips a character: half-twip centres round to even
    p.AddTextAt(QStringLiteral("a"), 1001, -1, prCenter);
    EXPECT_EQ(p.TextWidth(QStringLiteral("a")), 123);
    EXPECT_EQ(record(4).nCurrentX, 940);  // 1001 - 61.5 = 939.5
}

TEST_F(TextRecording, WordWrapCutsAtTheFirstBreakThatReachesTheWidth)
{
    Preview p;
    monospaced(p);
    p.setPageMarginRight(11906 - 1200);  // 10 characters of room
    const QString text = QStringLiteral("alpha beta gamma delta");
    p.setText(text);
    EXPECT_EQ(texts(), (QStringList{text}));  // wrapping off: one record

    p.KillDoc();  // also resets the font
    monospaced(p);
    p.setWordWrap(true);
    p.setText(text);
    // "alpha beta" reaches 10 characters at the space before "gamma"; the next line starts
    // with that space. A rest that fits stays whole.
    EXPECT_EQ(texts(), (QStringList{"alpha beta", " gamma", " delta"}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(record(i).nCurrentX, 0);
}

TEST_F(TextRecording, WordWrapKeepsEveryCharacter)
{
    Preview p;
    monospaced(p);
    p.setWordWrap(true);
    p.setText(QStringLiteral("x"));
    p.setText(QStringLiteral("short, fits"));
    p.setPageMarginRight(11906 - 480);  // 4 characters
    p.setText(QStringLiteral("aaaa."));
    EXPECT_EQ(texts(), (QStringList{"x", "short, fits", "aaaa", "."}));
}

TEST_F(TextRecording, WrappingUsesTheInsideWidthLessCurrentX)
{
    Preview p;
    monospaced(p);
    p.setPageMarginLeft(1200);
    p.setPageMarginRight(11906 - 1200 - 2400);  // inside width 20 characters
    p.setWordWrap(true);
    // The available width is the inside width less X itself, not the room left of the right
    // edge: at X = 1800 it is 2400 - 1800 = 600 twips (5 characters), though 15 would fit.
    p.AddTextAt(QStringLiteral("aaaa bbbb cccc dddd eeee"), 1800);
    EXPECT_EQ(texts(), (QStringList{"aaaa bbbb", " cccc", " dddd", " eeee"}));
}

TEST_F(TextRecording, EmptyCallsRecordEmptyLines)
{
    Preview p;
    p.setCurrentY(100);
    const int32_t line = p.TextHeight(QString());
    p.AddTextAt();
    ASSERT_EQ(p.Count(), 1);
    EXPECT_EQ(record(1).sText, QString());
    EXPECT_EQ(p.CurrentY(), 100 + line);
}

TEST_F(TextRecording, NoAutomaticPageBreak)
{
    Preview p;
    p.setPageMarginBottom(1000);
    p.AddTextAt(QStringLiteral("below"), 0, p.PageInsideBottom() + 500);
    EXPECT_EQ(record(1).nPage, 0);
    EXPECT_EQ(record(1).nCurrentY, p.PageInsideBottom() + 500);
}

TEST_F(TextRecording, ValuesAreConvertedToText)
{
    Preview p;
    p.AddTextAt(42);
    p.AddTextAt(2.5);
    p.AddTextAt(QVariant::fromValue(QVariantList{1, 2}));  // cannot be text: nothing
    EXPECT_EQ(texts(), (QStringList{"42", "2.5"}));
}

TEST_F(TextRecording, LineAdvanceIsTheHeightOfAInTheCurrentFont)
{
    Preview p;
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    EXPECT_EQ(p.TextHeight(QStringLiteral("A")), 230);
    EXPECT_EQ(p.TextHeight(QStringLiteral("gÅ")), 230);
    EXPECT_EQ(p.TextHeight(QStringLiteral("a\r\nb\nc")), 690);
    p.setText(QStringLiteral("A"));
    EXPECT_EQ(p.CurrentY(), 230);
    p.setFontSize(20);
    p.setText(QStringLiteral("B"));
    EXPECT_EQ(p.CurrentY(), 230 + 460);
}
