/*
 * Checks the RTF writer's font and colour tables against a system font list, either enumerated
 * from the installed fonts or built by systemFontsOf from given entries. The system list keeps
 * each face once and numbers ids from f0. Font and colour tables look names up without regard to
 * case. Lookups by position count from 1, and bad lookups raise an automation error.
 * SystemFontFacts works out family, pitch and character set from the fixed-pitch flag, OS/2 table
 * bytes and writing systems.
 */
#include "support/TestSupport.h"

#include "RtfTestFonts.h"
#include "files/rtfwriter/SystemFontFacts.h"
#include "files/rtfwriter/RtfColorTable.h"
#include "files/rtfwriter/RtfFontTable.h"
#include "files/rtfwriter/InstalledFontList.h"

#include <QSet>

using namespace quireline;

namespace {

using WS = QFontDatabase::WritingSystem;

// An "OS/2" table with this family class and these first four PANOSE numbers.
QByteArray os2Table(int familyClass, std::initializer_list<int> panose)
{
    // The table is 78 zero bytes, so every field not set reads as zero. Only byte 30 (the family
    // class) and the bytes from 32 onward (one per PANOSE number, in order) are written.
    QByteArray table(78, '\0');
    table[30] = char(familyClass);
    int at = 32;
    for (int p : panose)
        table[at++] = char(p);
    return table;
}

class RtfSystemFontsTest : public RtfFontsTest {};

} // namespace

TEST_F(RtfSystemFontsTest, KnowsTheInstalledFacesByTheirUsualNames)
{
    SystemFontList fonts;
    // Enumerates the installed faces; each name checked must be present, with the default size of
    // 10.
    fonts.GetSystemFonts();
    struct Expected {
        const char* name;
        const char* family;
        int16_t pitch;
        int32_t charset;
    };
    const Expected expected[] = {
        {"Times New Roman", "Roman", 2, 0}, {"Arial", "Swiss", 2, 0},         {"Courier New", "Modern", 1, 0},
        {"Liberation Sans", "Swiss", 2, 0}, {"symbol", "Decorative", 2, 2},
    };
    for (const Expected& e : expected) {
        ASSERT_TRUE(fonts.DoesExist(QLatin1String(e.name))) << e.name;
        const auto font = fonts.Item(QLatin1String(e.name));
        EXPECT_EQ(font->FontFamily(), QLatin1String(e.family)) << e.name;
        EXPECT_EQ(font->Pitch(), e.pitch) << e.name;
        EXPECT_EQ(font->Charset(), e.charset) << e.name;
        EXPECT_EQ(font->Size(), 10);
    }
    EXPECT_FALSE(fonts.DoesExist(QStringLiteral("No Such Font")));

    // Each face once, without the foundries Qt tells equal names apart with.
    QSet<QString> seen;
    // Counts from 1, so Item(position) must return the same entry the iteration yields at that
    // step.
    int32_t position = 0;
    for (const auto& font : fonts) {
        ++position;
        EXPECT_FALSE(font->FontName().contains(u'[')) << font->FontName().toStdString();
        // Case-folded so that two names differing only in case count as one face.
        const QString folded = font->FontName().toCaseFolded();
        EXPECT_FALSE(seen.contains(folded)) << font->FontName().toStdString();
        seen.insert(folded);
        EXPECT_EQ(fonts.Item(position), font);
    }
    EXPECT_EQ(seen.size(), fonts.Count());

    // Enumerating again finds nothing new.
    const int32_t count = fonts.Count();
    // A second enumeration must merge into the list, not append duplicates.
    fonts.GetSystemFonts();
    EXPECT_EQ(fonts.Count(), count);
}

TEST(RtfSystemFontsListTest, KeepsAFaceOnceWithIdsInOrder)
{
    // Of four entries only two stay: "ALPHA" repeats "Alpha" in another case and "  " is blank.
    // Ids follow the order kept: Alpha is f0, Beta is f1.
    const auto fonts = systemFontsOf({{"Alpha"}, {"Beta", "Roman"}, {"ALPHA", "Modern", 1, 161}, {"  "}});
    ASSERT_EQ(fonts->Count(), 2);
    EXPECT_EQ(fonts->Item(1)->RTFId(), QStringLiteral("f0"));
    EXPECT_EQ(fonts->Item(2)->RTFId(), QStringLiteral("f1"));
    EXPECT_EQ(fonts->Item(QStringLiteral("alpha"))->FontFamily(), QStringLiteral("Swiss"));  // the first report stays
    EXPECT_TRUE(fonts->HasFont(QStringLiteral("BETA")));
    // With two entries, position 3 raises code 9; an unknown name raises code 5.
    EXPECT_TRUE(raisesAutomationError([&] { fonts->Item(3); }, 9, QStringLiteral("winRTFSystemFonts.Item")));
    EXPECT_TRUE(raisesAutomationError([&] { fonts->Item(QStringLiteral("Gamma")); }, 5,
                                      QStringLiteral("winRTFSystemFonts.Item")));

    // Built over the same list, so Item returns the very entries the system list holds, found by
    // name in any case.
    const InstalledFontList installed(*fonts);
    EXPECT_EQ(installed.Count(), 2);
    EXPECT_TRUE(installed.IsInstalled(QStringLiteral("beta")));
    EXPECT_FALSE(installed.IsInstalled(QStringLiteral("Gamma")));
    EXPECT_EQ(installed.Item(QStringLiteral("Alpha")), fonts->Item(1));
}

TEST(SystemFontFactsTest, FamilyPitchAndCharacterSetFromTheFontTables)
{
    struct Case {
        bool fixed;
        QByteArray os2;
        QList<WS> systems;
        const char* family;
        int16_t pitch;
        int32_t charset;
    };
    const Case cases[] = {
        {true, os2Table(8, {2, 11, 6, 4}), {WS::Latin}, "Modern", 1, 0},
        {false, os2Table(0, {2, 11, 6, 9}), {WS::Latin}, "Modern", 1, 0},  // monospaced by its PANOSE numbers
        {false, os2Table(8, {2, 11, 6, 4}), {WS::Latin, WS::Greek}, "Swiss", 2, 0},
        {false, os2Table(1, {2, 2, 6, 3}), {WS::Latin}, "Roman", 2, 0},
        {false, os2Table(0, {3, 0, 0, 0}), {WS::Latin}, "Script", 2, 0},
        {false, os2Table(0, {4, 0, 0, 0}), {WS::Latin}, "Decorative", 2, 0},
        {false, os2Table(12, {5, 5, 1, 2}), {WS::Latin}, "Decorative", 2, 2},  // a symbol font
        {false, os2Table(0, {0, 0, 5, 0}), {WS::Symbol}, "Dont Care", 2, 2},
        {false, os2Table(8, {0, 0, 0, 0}), {WS::Latin}, "Swiss", 2, 0},  // no PANOSE: the family class
        {false, os2Table(3, {0, 0, 0, 0}), {WS::Latin}, "Roman", 2, 0},
        {false, os2Table(10, {0, 0, 0, 0}), {WS::Latin}, "Script", 2, 0},
        {false, QByteArray(), {WS::Greek, WS::Cyrillic}, "Dont Care", 2, 161},
        {false, QByteArray(), {WS::SimplifiedChinese}, "Dont Care", 2, 134},
        {false, QByteArray(), {}, "Dont Care", 2, 1},
    };
    // Counts the case index so a failing row can be named in the message.
    int row = 0;
    for (const Case& c : cases) {
        // When the table is empty and no PANOSE numbers are set, the family falls to "Dont Care"
        // and the character set comes from the writing systems. For example, Greek with Cyrillic
        // gives 161, and no systems give 1.
        const SystemFontFacts facts = SystemFontFacts::fromTables(c.fixed, c.os2, c.systems);
        EXPECT_EQ(facts.familyName, QLatin1String(c.family)) << "row " << row;
        EXPECT_EQ(facts.pitch, c.pitch) << "row " << row;
        EXPECT_EQ(facts.charset, c.charset) << "row " << row;
        ++row;
    }
    // faceName drops a bracketed foundry suffix and the surrounding spaces.
    EXPECT_EQ(SystemFontFacts::faceName(QStringLiteral("C059 [urw]")), QStringLiteral("C059"));
    EXPECT_EQ(SystemFontFacts::faceName(QStringLiteral(" Liberation Sans ")), QStringLiteral("Liberation Sans"));
}

TEST(RtfFontTableTest, StartsWithTheDefaultFontAndAddsOnlyKnownFonts)
{
    const auto system = systemFontsOf({{"Arial"}, {"Times New Roman", "Roman"}, {"Courier New", "Modern", 1}});
    // A new table already holds one default entry, f0 at size 10 with no styles set.
    RtfFontTable table(system);
    ASSERT_EQ(table.Count(), 1);
    const auto first = table.Item(1);
    EXPECT_EQ(first->FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(first->RTFId(), QStringLiteral("f0"));
    EXPECT_EQ(first->Size(), 10);
    EXPECT_FALSE(first->Bold() || first->Italic() || first->Underline() || first->Strikethrough());

    // The entry takes its family and pitch from the system list and its size and style flags from
    // the arguments. Ids continue from f0, so this is f1.
    const auto courier = table.Add(QStringLiteral("Courier New"), 12.5f, true, true, false);
    ASSERT_TRUE(courier);
    EXPECT_EQ(courier->RTFId(), QStringLiteral("f1"));
    EXPECT_EQ(courier->Size(), 12.5f);
    EXPECT_TRUE(courier->Bold());
    EXPECT_TRUE(courier->Underline());
    EXPECT_FALSE(courier->Italic());
    EXPECT_EQ(courier->FontFamily(), QStringLiteral("Modern"));
    EXPECT_EQ(courier->Pitch(), 1);

    // The entry of a name is returned unchanged, whatever the case and the sizes asked.
    EXPECT_EQ(table.Add(QStringLiteral("COURIER new"), 8), courier);
    EXPECT_EQ(courier->Size(), 12.5f);
    // A name absent from the system list gives a null entry, and the table does not grow.
    EXPECT_FALSE(table.Add(QStringLiteral("Unknown Face")));
    EXPECT_FALSE(table.DoesExist(QStringLiteral("Unknown Face")));
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Item(QStringLiteral("courier new")), courier);
    EXPECT_TRUE(raisesAutomationError([&] { table.Item(0); }, 9, QStringLiteral("winRTFFonts.Item")));
    // Arial is a system font but was never added to this table, so looking it up by name raises
    // code 5.
    EXPECT_TRUE(raisesAutomationError([&] { table.Item(QStringLiteral("Arial")); }, 5, QStringLiteral("winRTFFonts.Item")));

    // Clear leaves only the default entry, and the id counter restarts, so the next font added is
    // f1 again.
    table.Clear();
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Item(1)->RTFId(), QStringLiteral("f0"));
    EXPECT_EQ(table.Add(QStringLiteral("Arial"))->RTFId(), QStringLiteral("f1"));
}

TEST(RtfFontTableTest, RemovingKeepsIdsAndNeverReusesOne)
{
    // Entries: f0 default, f1 Arial, f2 Courier New.
    RtfFontTable table(systemFontsOf({{"Times New Roman"}, {"Arial"}, {"Courier New"}, {"Symbol"}}));
    table.Add(QStringLiteral("Arial"));
    table.Add(QStringLiteral("Courier New"));
    EXPECT_TRUE(table.Remove(QStringLiteral("arial")));
    EXPECT_FALSE(table.Remove(QStringLiteral("arial")));
    // Removing Arial shifts Courier New to position 2 but keeps its id f2; the next font added
    // takes f3, not a freed id.
    EXPECT_EQ(table.Item(2)->RTFId(), QStringLiteral("f2"));
    EXPECT_EQ(table.Add(QStringLiteral("Symbol"))->RTFId(), QStringLiteral("f3"));
    // Even the default entry can be removed by position, which moves Courier New to position 1.
    EXPECT_TRUE(table.Remove(1));
    EXPECT_EQ(table.Item(1)->FontName(), QStringLiteral("Courier New"));
}

TEST(RtfFontTableTest, DefaultFontWithoutTimesNewRoman)
{
    // Without that default face, the system list's first font becomes the default. An empty system
    // list gives an empty table that cannot add anything.
    RtfFontTable table(systemFontsOf({{"Zeta"}, {"Alpha"}}));
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Item(1)->FontName(), QStringLiteral("Zeta"));  // the system's first font

    RtfFontTable none(systemFontsOf({}));
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(none.Add(QStringLiteral("Zeta")));
}

TEST(RtfFontTest, WeightFollowsBoldAndResetKeepsStrikethrough)
{
    // The weight starts at 400 and bold sets it to 700. Setting the weight back to 400 clears
    // bold, while 600 counts as bold.
    RtfFont font;
    EXPECT_EQ(font.Weight(), 400);
    font.setBold(true);
    EXPECT_EQ(font.Weight(), 700);
    font.setWeight(400);
    EXPECT_FALSE(font.Bold());
    font.setWeight(600);
    EXPECT_TRUE(font.Bold());
    font.setItalic(true);
    font.setUnderline(true);
    font.setStrikethrough(true);
    // Reset clears bold, italic and underline but leaves strikethrough as it was.
    font.Reset();
    EXPECT_FALSE(font.Bold() || font.Italic() || font.Underline());
    EXPECT_TRUE(font.Strikethrough());

    const std::pair<const char*, const char*> keywords[] = {
        {"Decorative", "fdecor"}, {"dont care", "fnil"}, {"MODERN", "fmodern"}, {"Roman", "froman"},
        {"Script", "fscript"},   {"Swiss", "fswiss"},   {"Gothic", ""},       {"", ""},
    };
    // Family names match in any case; an unknown or empty family gives an empty keyword.
    for (const auto& [family, keyword] : keywords) {
        font.setFontFamily(QLatin1String(family));
        EXPECT_EQ(font.familyKeyword(), QLatin1String(keyword)) << family;
    }
}

TEST(RtfColorTableTest, StartsWithBlackAndKeysNamedColours)
{
    // A new colour table holds only black, at index 1 with value 0.
    RtfColorTable colors;
    ASSERT_EQ(colors.Count(), 1);
    const auto black = colors.Item(1);
    EXPECT_EQ(black->ColorName(), QStringLiteral("black"));
    EXPECT_EQ(black->Value(), 0);
    EXPECT_EQ(black->RTFIndex(), 1);

    // A name already present returns the existing entry and keeps its value. An unnamed colour is
    // added anew each time, even with the same value.
    EXPECT_EQ(colors.Add(0x123456, QStringLiteral("BLACK")), black);
    EXPECT_EQ(black->Value(), 0);
    const auto unnamed1 = colors.Add(0x123456);
    const auto unnamed2 = colors.Add(0x123456);
    EXPECT_NE(unnamed1, unnamed2);
    EXPECT_EQ(unnamed1->RTFIndex(), 2);
    EXPECT_EQ(unnamed2->RTFIndex(), 3);
    // The low byte of the value is red: 0x123456 gives red 0x56, green 0x34, blue 0x12.
    EXPECT_EQ(unnamed1->Red(), 0x56);
    EXPECT_EQ(unnamed1->Green(), 0x34);
    EXPECT_EQ(unnamed1->Blue(), 0x12);
    const auto red = colors.Add(255, QStringLiteral("Color255"));
    EXPECT_EQ(colors.Item(QStringLiteral("color255")), red);
    EXPECT_EQ(colors.Count(), 4);
    EXPECT_TRUE(raisesAutomationError([&] { colors.Item(5); }, 9, QStringLiteral("winRTFColors.Item")));
    EXPECT_TRUE(raisesAutomationError([&] { colors.Item(QStringLiteral("blue")); }, 5, QStringLiteral("winRTFColors.Item")));

    colors.Clear();
    EXPECT_EQ(colors.Count(), 1);
    EXPECT_EQ(colors.Item(1)->ColorName(), QStringLiteral("black"));
}

TEST(RtfColorTableTest, RemovingKeepsIndexesAndSparesAutomatic)
{
    RtfColorTable colors;
    colors.Add(0xFF, QStringLiteral("red"));
    // "red" sits at index 2 and "Automatic" at index 3.
    const auto automatic = colors.Add(0, QStringLiteral("Automatic"));
    // The "Automatic" entry refuses removal, both by name and by its index.
    EXPECT_FALSE(colors.Remove(QStringLiteral("automatic")));
    EXPECT_FALSE(colors.Remove(3));
    EXPECT_EQ(colors.Item(3), automatic);
    EXPECT_TRUE(colors.Remove(QStringLiteral("red")));
    EXPECT_FALSE(colors.DoesExist(QStringLiteral("red")));
    // Removing "red" does not renumber later entries, and the next colour takes index 4. Removing
    // an index past the end gives false.
    EXPECT_EQ(automatic->RTFIndex(), 3);
    EXPECT_EQ(colors.Add(0xFF00, QStringLiteral("green"))->RTFIndex(), 4);
    EXPECT_FALSE(colors.Remove(9));
}
