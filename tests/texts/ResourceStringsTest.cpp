// The interface-text tables, read whole: which ids each language has, the English texts, and
// the access keys of every language.
#include "support/TestSupport.h"
#include "texts/ResourceStrings.h"

#include <quireline/Enums.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <gmock/gmock.h>
#include <iterator>
#include <map>
#include <set>

using namespace quireline;

namespace {

// The English text expected for each id: 0 to 75 less 7 and 52, 74 entries.
const std::map<int32_t, const char*> kEnglish{
    {0, "Print Preview"},
    {1, "Zoom &Out"},
    {2, "&Zoom In"},
    {3, "&Print"},
    {4, "&Quit"},
    {5, "Page"},
    {6, "About"},
    {8, "Dri&ves :"},
    {9, "&Directories :"},
    {10, "List Files of &Type :"},
    {11, "File &Name :"},
    {12, "Print Setup"},
    {13, "Copies"},
    {14, "N&umber of copies"},
    {15, "Orientation"},
    {16, "&Landscape"},
    {17, "&Portrait"},
    {18, "Paper"},
    {19, "&Source"},
    {20, "Si&ze"},
    {21, "Page range"},
    {22, "&All"},
    {23, "Curr&ent page"},
    {24, "Enter page numbers and/or page ranges separated by commas.  For example: 1,3,5-12"},
    {25, "Printer"},
    {26, "Print to &file"},
    {27, "&Name"},
    {28, "Paper from the upper bin"},
    {29, "Paper from the lower bin"},
    {30, "Paper from the middle bin"},
    {31, "Manual insertion of each sheet"},
    {32, "Envelopes from the envelope feeder"},
    {33, "Paper from the current default bin"},
    {34, "Please wait"},
    {35, "Please wait : Reading file"},
    {36, "Change the current page"},
    {37, "Display the first page"},
    {38, "Display the previous page"},
    {39, "Display the next page"},
    {40, "Display the last page"},
    {41, "Zoom Out"},
    {42, "Zoom In"},
    {43, "Print the document"},
    {44, "Exit the preview display"},
    {45, "&OK"},
    {46, "&Cancel"},
    {47, "Select File"},
    {48, "Pa&ges"},
    {49, "Structured file"},
    {50, "Text file"},
    {51, "Printing..."},
    {53, "Double click to select a page"},
    {54, "Page Width"},
    {55, "Whole Page"},
    {56, "Two Pages"},
    {57, "Zoom control"},
    {58, "&Find"},
    {59, "Find"},
    {60, "&Find What :"},
    {61, "Search"},
    {62, "Current &Page"},
    {63, "&All pages"},
    {64, "Find Whole Word &Only"},
    {65, "Match Ca&se"},
    {66, "Find &Next"},
    {67, "Not found"},
    {68, "Find text in the document"},
    {69, "Please wait : Printing"},
    {70, "HTML file"},
    {71, "Bitmap file"},
    {72, "Custom button"},
    {73, "RTF file"},
    {74, "Setup"},
    {75, "Section"},
};

// Ids each language must have: 0 to 75 less the ids no language has, less its own gap.
std::set<int32_t> expectedIds(int32_t base)
{
    // For example, 76 numbers less 7 and 52 give 74 ids, and Turkish, which also lacks 72, gives
    // 73.
    std::set<int32_t> ids;
    for (int32_t id = 0; id <= 75; ++id)
        ids.insert(id);
    ids.erase(7);
    ids.erase(52);
    if (base == prTurkish)
        ids.erase(72);
    return ids;
}

// When the file cannot be opened, the reason is recorded and an empty hash is returned, so the
// caller reports every id as missing and the test keeps running. parse() adds its own problems to
// the same list.
QHash<int32_t, QString> readLanguage(const ResourceStrings::Language& language, QStringList* problems)
{
    QFile file(ResourceStrings::pathOf(language));
    if (!file.open(QIODevice::ReadOnly)) {
        problems->append(QStringLiteral("cannot open ") + file.fileName());
        return {};
    }
    return ResourceStrings::parse(file.readAll(), problems);
}

// The access key of a caption ("" for none): the character after a single "&", case and accents
// folded, so that "Ö" and "o" or "A" and "a" count as the same key.
QString accessKey(const QString& text)
{
    // Only the first "&" counts, and a "&" at the end gives no key. Form D splits "Ö" into "O"
    // plus a combining mark, and left(1) keeps "O", which case-folds to "o". So "N&umber" gives
    // "u" and "&Öffnen" gives "o".
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= text.size())
        return QString();
    const QString decomposed = text.mid(at + 1, 1).normalized(QString::NormalizationForm_D);
    return decomposed.left(1).toCaseFolded();
}

} // namespace

// Both lists are sorted by name, so the folder must hold exactly one file per language and no
// other file. The set of bases must equal the 16 enumeration values, so no two languages share a
// base.
TEST(ResourceStrings, TheResourceFolderHoldsOneFilePerLanguage)
{
    QStringList expected;
    for (const auto& language : ResourceStrings::languages())
        expected << language.fileName;
    expected.sort();
    ASSERT_EQ(expected.size(), 16);
    EXPECT_EQ(QDir(QStringLiteral(":/quireline/texts")).entryList(QDir::Files, QDir::Name), expected);

    std::set<int32_t> bases;
    for (const auto& language : ResourceStrings::languages())
        bases.insert(language.base);
    EXPECT_EQ(bases, (std::set<int32_t>{prEnglish, prFrench, prSpanish, prGerman, prMalay, prDutch, prItalian,
                                        prDanish, prPortuguese, prHungarian, prTurkish, prPolish, prSlovenian,
                                        prSwedish, prHebrew, prGreek}));
}

// Each text must be non-empty, carry no surrounding spaces and contain no replacement character,
// which marks bytes that did not decode. It must also be what load() serves at base + id; the sum
// is taken in int64_t.
TEST(ResourceStrings, EveryLanguageHasExactlyItsIdsAndNoEmptyText)
{
    for (const auto& language : ResourceStrings::languages()) {
        SCOPED_TRACE(language.fileName.toStdString());
        QStringList problems;
        const QHash<int32_t, QString> texts = readLanguage(language, &problems);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();

        std::set<int32_t> ids;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            ids.insert(it.key());
            EXPECT_FALSE(it.value().trimmed().isEmpty()) << "id " << it.key();
            EXPECT_EQ(it.value(), it.value().trimmed()) << "id " << it.key() << " has spaces around it";
            EXPECT_FALSE(it.value().contains(QChar::ReplacementCharacter)) << "id " << it.key();
            // The table is what the library serves, at base + id.
            EXPECT_EQ(ResourceStrings::load(int64_t(language.base) + it.key()), std::optional<QString>(it.value()))
                << "id " << it.key();
        }
        // Both sets are sorted, so set_difference gives the ids the file has beyond the expected
        // ones and the expected ids it lacks.
        std::vector<int32_t> extra, missing;
        const std::set<int32_t> expected = expectedIds(language.base);
        std::set_difference(ids.begin(), ids.end(), expected.begin(), expected.end(), std::back_inserter(extra));
        std::set_difference(expected.begin(), expected.end(), ids.begin(), ids.end(), std::back_inserter(missing));
        EXPECT_THAT(extra, ::testing::IsEmpty()) << "ids that must not be there";
        EXPECT_THAT(missing, ::testing::IsEmpty()) << "ids that are missing";
    }
}

// Every number from -200 to 11300 is tried, and the count of texts must equal the expected ids of
// all languages, so no text lies outside a language block. The count is 15 languages of 74 plus
// Turkish with 73, that is 1183.
TEST(ResourceStrings, NoNumberOutsideTheBlocksHasAString)
{
    int32_t found = 0;
    for (int64_t number = -200; number <= 11300; ++number)
        found += ResourceStrings::load(number).has_value() ? 1 : 0;
    int32_t expected = 0;
    for (const auto& language : ResourceStrings::languages())
        expected += static_cast<int32_t>(expectedIds(language.base).size());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(expected, 16 * 74 - 1);
    EXPECT_FALSE(ResourceStrings::load(7).has_value());
    EXPECT_FALSE(ResourceStrings::load(prGerman + 52).has_value());
    EXPECT_EQ(ResourceStrings::load(prMalay + 75), std::optional<QString>(QStringLiteral("Bahagian")));
    EXPECT_FALSE(ResourceStrings::load(prTurkish + 72).has_value());
    EXPECT_FALSE(ResourceStrings::load(76).has_value());
}

// Comparing the sizes first means an extra id in the file fails as well, not only a wrong or
// missing text.
TEST(ResourceStrings, EnglishIsExactlyTheDesignTable)
{
    QStringList problems;
    const QHash<int32_t, QString> texts = readLanguage(ResourceStrings::languages().front(), &problems);
    ASSERT_EQ(ResourceStrings::languages().front().base, prEnglish);
    ASSERT_EQ(texts.size(), static_cast<qsizetype>(kEnglish.size()));
    for (const auto& [id, text] : kEnglish)
        EXPECT_EQ(texts.value(id), QString::fromUtf8(text)) << "id " << id;
}

// French keeps "Print Preview" and "Page" as in English, so these rows check exact texts rather
// than their script.
TEST(ResourceStrings, FixedRowsOfFrenchSpanishAndGerman)
{
    struct Row {
        int32_t number;
        const char* text;
    };
    const Row rows[] = {
        {prFrench + 0, "Print Preview"},   {prFrench + 5, "Page"},
        {prFrench + 45, "&Ok"},            {prFrench + 46, "&Annuler"},
        {prFrench + 51, "Impression..."},  {prSpanish + 0, "Presentación Preliminar"},
        {prSpanish + 5, "Página"},         {prSpanish + 45, "&Aceptar"},
        {prSpanish + 46, "&Cancelar"},     {prSpanish + 51, "Imprimiendo..."},
        {prGerman + 0, "Seitenansicht"},   {prGerman + 5, "Seite"},
        {prGerman + 45, "Ok"},             {prGerman + 46, "Abbruch"},
        {prGerman + 51, "Ausdrucken..."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ResourceStrings::load(row.number), std::optional<QString>(QString::fromUtf8(row.text)))
            << row.number;
}

TEST(ResourceStrings, TurkishHebrewAndGreekAreInTheirOwnScripts)
{
    // Counts the texts of a language that hold at least one character of the script; the break
    // makes each text count once, however many such characters it has.
    auto scriptShare = [](int32_t base, QChar::Script script) {
        int32_t inScript = 0;
        for (int32_t id : expectedIds(base)) {
            const QString text = ResourceStrings::load(int64_t(base) + id).value_or(QString());
            for (QChar c : text) {
                if (c.script() == script) {
                    ++inScript;
                    break;
                }
            }
        }
        return inScript;
    };
    // Every Hebrew and Greek text but "&OK" and format names has letters of its script.
    EXPECT_EQ(scriptShare(prHebrew, QChar::Script_Hebrew), 74);
    // Hebrew has 74 ids, so every text counts. Greek has 74 ids, and one of them stays Latin.
    EXPECT_EQ(scriptShare(prGreek, QChar::Script_Greek), 73);  // "&OK" stays Latin
    const QString turkish = ResourceStrings::load(prTurkish + 2).value_or(QString());
    EXPECT_EQ(turkish, QString::fromUtf8("&Yakınlaştır"));  // dotless i and s-cedilla, not bytes of a code page
}

// In every language each text may hold at most one "&", and it must be followed by a letter.
// Within each dialog no two captions may share an access key after folding. The ASSERT inside the
// loop ends the whole test if a text ends in "&".
TEST(ResourceStrings, AccessKeysAreSingleAndDistinctWithinEachDialog)
{
    // The controls that share one dialog, by id.
    const std::vector<std::pair<const char*, std::vector<int32_t>>> dialogs{
        {"output file", {8, 9, 10, 11, 45, 46}},
        {"print setup", {14, 16, 17, 19, 20, 22, 23, 26, 27, 45, 46, 48, 74}},
        {"find", {46, 60, 62, 63, 64, 65, 66}},
        {"menu", {1, 2, 3, 4, 58}},
    };
    for (const auto& language : ResourceStrings::languages()) {
        SCOPED_TRACE(language.fileName.toStdString());
        for (int32_t id : expectedIds(language.base)) {
            const QString text = ResourceStrings::load(int64_t(language.base) + id).value_or(QString());
            const qsizetype markers = text.count(QLatin1Char('&'));
            EXPECT_LE(markers, 1) << "id " << id;
            if (markers == 1) {
                const qsizetype at = text.indexOf(QLatin1Char('&'));
                ASSERT_LT(at + 1, text.size()) << "id " << id;
                EXPECT_TRUE(text[at + 1].isLetter()) << "id " << id;
            }
        }
        for (const auto& [dialog, ids] : dialogs) {
            // Maps each key to the first id that used it, so the failure message can name both
            // ids.
            QMap<QString, int32_t> seen;
            for (int32_t id : ids) {
                const QString key = accessKey(ResourceStrings::load(int64_t(language.base) + id).value_or(QString()));
                if (key.isEmpty())
                    continue;
                EXPECT_FALSE(seen.contains(key)) << dialog << ": ids " << seen.value(key) << " and " << id
                                                 << " share the key " << key.toStdString();
                seen.insert(key, id);
            }
        }
        // The zoom list tells its entries apart by text.
        const QSet<QString> zoomEntries{ResourceStrings::load(language.base + 54).value_or(QString()),
                                        ResourceStrings::load(language.base + 55).value_or(QString()),
                                        ResourceStrings::load(language.base + 56).value_or(QString())};
        // The set holds one entry per distinct text, so three means the entries for 54, 55 and 56
        // all differ.
        EXPECT_EQ(zoomEntries.size(), 3);
    }
}

TEST(ResourceStrings, ParseSkipsMalformedLinesAndSaysWhy)
{
    const QByteArray data = "5\tPage\r\n"
                            "\n"
                            "x\tNot an id\n"
                            "6\t   \n"
                            "100\tBeyond the block\n"
                            "5\tRepeated\n"
                            "8 no tab\n"
                            "9\t\xff\xfe\n"
                            "10\t  spaced  \n";
    QStringList problems;
    const QHash<int32_t, QString> texts = ResourceStrings::parse(data, &problems);
    EXPECT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.value(5), QStringLiteral("Page"));
    EXPECT_EQ(texts.value(10), QStringLiteral("  spaced  "));  // kept: lookups trim
    EXPECT_EQ(problems.size(), 6) << problems.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(problems.first().startsWith(QStringLiteral("line 3:")));
}
