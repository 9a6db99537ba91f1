// Looking tagged texts up, and the replaceable interface texts of the Preview object.
#include "support/TestSupport.h"
#include "texts/InterfaceTexts.h"
#include "texts/ResourceStrings.h"
#include "texts/Translation.h"

#include <quireline/Preview.h>

#include <limits>
#include <thread>

using namespace quireline;

namespace {

/// The thread's texts in English with every replacement undone, before and after each test.
class InterfaceTextsTest : public ComponentTest {
protected:
    // Restoring after the base setup gives every test English and the resource texts of ids 0 to
    // 72, whatever a test that ran earlier on this thread replaced.
    void SetUp() override
    {
        ComponentTest::SetUp();
        restore();
    }
    // Restoring before the base teardown keeps a replacement or a language set here from reaching
    // the next test.
    void TearDown() override
    {
        restore();
        ComponentTest::TearDown();
    }
    // The object whose language and table the tests set directly and that TranslateText and
    // Preview read; a second thread sees a different one (see
    // EachThreadHasItsOwnLanguageAndTable).
    static InterfaceTexts& texts() { return component().interfaceTexts(); }
    // Loading alone is not enough, because a table that is already filled is not reloaded
    // (ReplacementsOutliveTheObjectAndAreNotReloaded), so each id 0 to 72 is written back to its
    // English resource string; 7 and 52, which have none, get an empty QString.
    static void restore()
    {
        texts().language = prEnglish;
        LoadInterfaceTexts();
        for (int32_t id = 0; id <= 72; ++id)
            texts().set(id, ResourceStrings::load(id).value_or(QString()));
    }
};

// One row of the lookup table: the language set before the call, the text handed to TranslateText
// and the text expected back.
struct Lookup {
    int32_t language;
    const char* text;
    const char* shown;
};

} // namespace

TEST_F(InterfaceTextsTest, TaggedTextsShowTheCurrentLanguage)
{
    // A tagged text is "design part@id", and the id is added to the language to find the resource
    // number. For example, German "Page@-1" looks at 2999, finds nothing and shows "Page". A
    // second "@", a fraction or trailing letters make the text untagged, so it comes back
    // unchanged.
    const Lookup cases[] = {
        {prEnglish, "Page@5", "Page"},
        {prGerman, "Page@5", "Seite"},
        {prSpanish, "Page@5", "Página"},
        {prFrench, "Find &Next@66", "&Suivant"},
        {prHebrew, "Page@5", "עמוד"},
        {prGreek, "Page@5", "Σελίδα"},
        {prTurkish, "Page@5", "Sayfa"},
        // The resource text wins over the design part wherever it exists.
        {prEnglish, "&Ok@45", "&OK"},
        {prEnglish, "Ok@45", "&OK"},
        {prEnglish, "Number of &copies@14", "N&umber of copies"},
        {prEnglish, "Make a zoom of the document@42", "Zoom In"},
        {prEnglish, "Bitmap@71", "Bitmap file"},
        // Resource texts are trimmed, design parts are not.
        {prEnglish, "&Find What : @60", "&Find What :"},
        {prEnglish, "Anything @7", "Anything "},
        {prEnglish, "@52", ""},
        // A language block without the id falls back to the design part.
        {prTurkish, "Custom button@72", "Custom button"},
        {prMalay, "Custom button@72", "Butang tersuai"},
        // Every language has the section word of report page numbers.
        {prMalay, "Section@75", "Bahagian"},
        {prGerman, "Section@75", "Abschnitt"},
        // A language outside the enumeration finds nothing.
        {123, "Page@5", "Page"},
        {123, "Find &Next@66", "Find &Next"},
        // Not tagged: shown as it is, "@" included.
        {prGerman, "Page", "Page"},
        {prGerman, "Page@", "Page@"},
        {prGerman, "Page@five", "Page@five"},
        {prGerman, "Page@5x", "Page@5x"},
        {prGerman, "Page@5.0", "Page@5.0"},
        {prGerman, "mail@host@5", "mail@host@5"},
        {prGerman, "", ""},
        // The id is a whole number; spaces around it and a sign are allowed.
        {prGerman, "Page@ 5 ", "Seite"},
        {prGerman, "Page@+5", "Seite"},
        {prGerman, "Page@-1", "Page"},                // 2999: no text there
        {prGerman, "Page@99999999999999999999", "Page"},  // a number, but no text can have it
        {prEnglish, "Page@2147483647", "Page"},
    };
    // The language is overwritten for each row, so no row depends on the one before it.
    for (const Lookup& c : cases) {
        texts().language = c.language;
        EXPECT_EQ(TranslateText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown))
            << "language " << c.language << ", " << c.text;
    }
}

// The language and the id are summed, and the sums tried here lie beyond int32_t. Each lookup must
// find no text and show the design part.
TEST_F(InterfaceTextsTest, LanguageSumsDoNotOverflow)
{
    texts().language = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(TranslateText(QStringLiteral("Page@2147483647")), QStringLiteral("Page"));
    texts().language = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(TranslateText(QStringLiteral("Page@-2147483648")), QStringLiteral("Page"));
    // Language and id add up: 1003 + 2 is the French text 5.
    texts().language = 1003;
    EXPECT_EQ(TranslateText(QStringLiteral("x@2")), QStringLiteral("Page"));
}

// Constructing Preview fills the thread's table with English ids 0 to 72 under keys "<id>ID".
// Key() counts from 1, so Key(1) is "0ID". Because id 7 has no text, Key(7) is "6ID" and Key(8) is
// "8ID", and 73 numbers less 2 leave 71 entries.
TEST_F(InterfaceTextsTest, ThePreviewObjectLoadsTheEnglishTextsOfIds0To72)
{
    Preview p;
    const VariantCollection& table = texts().table();
    ASSERT_EQ(table.Count(), 71);  // 0 to 72 less 7 and 52
    EXPECT_EQ(table.Key(1), QStringLiteral("0ID"));
    EXPECT_EQ(table.Key(7), QStringLiteral("6ID"));
    EXPECT_EQ(table.Key(8), QStringLiteral("8ID"));
    EXPECT_EQ(table.Key(71), QStringLiteral("72ID"));
    EXPECT_EQ(p.GetInterfaceText(0), QStringLiteral("Print Preview"));
    EXPECT_EQ(p.GetInterfaceText(24),
              QStringLiteral("Enter page numbers and/or page ranges separated by commas.  For example: 1,3,5-12"));
    EXPECT_EQ(p.GetInterfaceText(72), QStringLiteral("Custom button"));
    // 7 and 52 have no text, 73 and 75 lie above the loaded range, and -1 and 1005 are not English
    // keys, so each returns an empty QString.
    for (int32_t missing : {7, 52, 73, 75, -1, 1005})
        EXPECT_EQ(p.GetInterfaceText(missing), QString()) << missing;
}

// GetInterfaceText reads the key of the bare id, so a French, German or unknown language still
// gives the English "Page" for id 5.
TEST_F(InterfaceTextsTest, GetInterfaceTextDoesNotAddTheLanguage)
{
    Preview p;
    for (int32_t language : {int32_t(prEnglish), int32_t(prFrench), int32_t(prGerman), 123}) {
        p.SetLanguage(language);
        EXPECT_EQ(p.GetInterfaceText(5), QStringLiteral("Page")) << language;
    }
}

// A replacement is stored under the English key "5ID", so TranslateText uses it only while the
// language is English. In French the sum 1005 has no table entry and the French resource text is
// shown.
TEST_F(InterfaceTextsTest, AReplacementShowsInEnglishOnly)
{
    Preview p;
    p.SetInterfaceText(5, QStringLiteral("Sheet"));
    EXPECT_EQ(p.GetInterfaceText(5), QStringLiteral("Sheet"));
    EXPECT_EQ(TranslateText(QStringLiteral("Page@5")), QStringLiteral("Sheet"));
    p.SetLanguage(prFrench);  // French keys (1005ID) are never in the table
    EXPECT_EQ(TranslateText(QStringLiteral("Page@5")), QStringLiteral("Page"));
    p.SetLanguage(prGerman);
    EXPECT_EQ(TranslateText(QStringLiteral("Page@5")), QStringLiteral("Seite"));
    p.SetLanguage(prEnglish);
    EXPECT_EQ(TranslateText(QStringLiteral("Page@5")), QStringLiteral("Sheet"));
}

// The table belongs to the thread, not to the Preview. The second object is created while German
// is set, but it does not reload the filled table, so "Export" survives and no German key such as
// 3005 appears.
TEST_F(InterfaceTextsTest, ReplacementsOutliveTheObjectAndAreNotReloaded)
{
    {
        Preview p;
        p.SetInterfaceText(72, QStringLiteral("Export"));
        p.SetLanguage(prGerman);
    }
    Preview later;  // created in German: the table stays as it was
    EXPECT_EQ(later.GetInterfaceText(72), QStringLiteral("Export"));
    EXPECT_EQ(later.GetInterfaceText(3005), QString());
    EXPECT_EQ(texts().table().Count(), 71);
    later.SetLanguage(prEnglish);
    EXPECT_EQ(TranslateText(QStringLiteral("Custom button@72")), QStringLiteral("Export"));
}

// GetInterfaceText returns the replacement as stored, while TranslateText trims it. An empty or
// all-space replacement leaves nothing after trimming, so the lookup falls back to "Page".
TEST_F(InterfaceTextsTest, ReplacementsAreTrimmedWhenShownAndCannotBlankAText)
{
    Preview p;
    p.SetInterfaceText(5, QStringLiteral("  Sheet  "));
    EXPECT_EQ(p.GetInterfaceText(5), QStringLiteral("  Sheet  "));
    EXPECT_EQ(TranslateText(QStringLiteral("Page@5")), QStringLiteral("Sheet"));
    p.SetInterfaceText(5, QString());
    EXPECT_EQ(p.GetInterfaceText(5), QString());
    EXPECT_EQ(TranslateText(QStringLiteral("Page@5")), QStringLiteral("Page"));
    p.SetInterfaceText(5, QStringLiteral("   "));
    EXPECT_EQ(TranslateText(QStringLiteral("Page@5")), QStringLiteral("Page"));
}

// Ids above 72 and ids without an English text are ignored, so the table keeps its 71 entries.
// Lookups of those ids fall through to the design part; "Anything@7" comes back as written because
// the design part has no trailing space.
TEST_F(InterfaceTextsTest, SetInterfaceTextIgnoresIdsAbove72AndIdsWithoutText)
{
    Preview p;
    for (int32_t id : {73, 74, 75, 7, 52, -1, 1005}) {
        p.SetInterfaceText(id, QStringLiteral("x"));
        EXPECT_EQ(p.GetInterfaceText(id), QString()) << id;
    }
    EXPECT_EQ(texts().table().Count(), 71);
    EXPECT_EQ(TranslateText(QStringLiteral("RTF file@73")), QStringLiteral("RTF file"));
    EXPECT_EQ(TranslateText(QStringLiteral("Anything@7")), QStringLiteral("Anything"));
    p.SetInterfaceText(72, QStringLiteral("Mine"));  // the last id that can be replaced
    EXPECT_EQ(p.GetInterfaceText(72), QStringLiteral("Mine"));
    // Turkish 72 is 9072, which has neither a resource string nor a table entry, so the design
    // part is shown and "Mine" is not.
    p.SetLanguage(prTurkish);  // no Turkish 72, and no entry under 9072ID either
    EXPECT_EQ(TranslateText(QStringLiteral("Custom button@72")), QStringLiteral("Custom button"));
}

// SetLanguage stores any int32_t unchanged, including values outside the enumeration and negative
// ones.
TEST_F(InterfaceTextsTest, SetLanguageRefusesNoValue)
{
    Preview p;
    for (int32_t language : {int32_t(prGreek), 123, -5, std::numeric_limits<int32_t>::max()}) {
        p.SetLanguage(language);
        EXPECT_EQ(texts().language, language);
    }
}

// load() reads the current language, keys each text by base plus id and does nothing if the table
// already has entries. French therefore keys 46 as 1046, and switching to English does not refill
// the table. A language with no texts leaves the table empty, so a later load() can still fill it.
TEST(InterfaceTextsLoad, LoadsTheCurrentLanguageOnceAndOnlyIntoAnEmptyTable)
{
    InterfaceTexts french;
    french.language = prFrench;
    french.load();
    ASSERT_EQ(french.table().Count(), 71);
    EXPECT_EQ(french.table().Key(1), QStringLiteral("1000ID"));
    EXPECT_EQ(french.get(1046), QStringLiteral("&Annuler"));
    EXPECT_EQ(french.get(46), QString());
    french.language = prEnglish;
    french.load();  // already filled
    EXPECT_EQ(french.table().Count(), 71);
    EXPECT_EQ(french.get(46), QString());

    InterfaceTexts turkish;
    turkish.language = prTurkish;
    turkish.load();
    EXPECT_EQ(turkish.table().Count(), 70);  // no 72
    EXPECT_FALSE(turkish.table().KeyExists(QStringLiteral("9072ID")));

    InterfaceTexts nowhere;
    nowhere.language = 123;
    nowhere.load();
    EXPECT_EQ(nowhere.table().Count(), 0);
    nowhere.language = prEnglish;
    nowhere.load();  // still empty, so it fills now
    EXPECT_EQ(nowhere.table().Count(), 71);
}

// A new thread starts in English with an empty table, and the German set on this thread does not
// reach it. join() comes before the captured values are read so that the other thread has written
// them.
TEST_F(InterfaceTextsTest, EachThreadHasItsOwnLanguageAndTable)
{
    texts().language = prGerman;
    int32_t otherLanguage = -1;
    int32_t otherCount = -1;
    QString otherPage;
    std::thread other([&] {
        otherLanguage = ComponentState::current().interfaceTexts().language;
        otherCount = ComponentState::current().interfaceTexts().table().Count();
        otherPage = TranslateText(QStringLiteral("Page@5"));
    });
    other.join();
    EXPECT_EQ(otherLanguage, prEnglish);
    EXPECT_EQ(otherCount, 0);
    EXPECT_EQ(otherPage, QStringLiteral("Page"));
    EXPECT_EQ(TranslateText(QStringLiteral("Page@5")), QStringLiteral("Seite"));
}
