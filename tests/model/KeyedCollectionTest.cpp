/*
 * Checks VariantCollection, a list of QVariant values with 1-based positions and optional unique
 * text keys. Its failures surface as AutomationError numbers with sources of the form
 * "FastCollection.<member>". values() reads the items back in position order, and fill() stores
 * each key's upper-cased letter under that key, so key "a" holds "A". The tests walk Add's
 * before/after anchors and their errors, compare modes, lookups by position, number or key,
 * guarded updates and removal. They also cover an enumerator that outlives removals, the capacity
 * steps of the position table, and a set of 200000 keys.
 */
#include "support/TestSupport.h"

#include "model/KeyedCollection.h"

#include <QDate>
#include <QObject>
#include <memory>

using namespace quireline;

namespace {

// Values in position order, as text.
QStringList values(const VariantCollection& c)
{
    QStringList out;
    // Positions run from 1 to Count, so index 0 is never read.
    for (int32_t i = 1; i <= c.Count(); ++i)
        out << c.ItemByIndex(i).toString();
    return out;
}

void fill(VariantCollection& c, std::initializer_list<const char*> keys)
{
    for (const char* k : keys)
        c.Add(QString::fromLatin1(k).toUpper(), QString::fromLatin1(k));
}

} // namespace

TEST(VariantCollection, AddPlacesItemsBeforeAndAfterPositionsAndKeys)
{
    struct Case {
        const char* name;
        QVariant before;
        QVariant after;
        QStringList expected;
    };
    // An anchor may be an int, a double or numeric text with spaces, so " 2 " means position 2;
    // any other text is a key. A before anchor puts N in that slot and an after anchor puts it in
    // the slot following, so after 0 means first and after Count means last.
    const QList<Case> cases = {
        {"end", {}, {}, {"A", "B", "C", "N"}},
        {"before position 1", 1, {}, {"N", "A", "B", "C"}},
        {"before position 3", 3.0, {}, {"A", "B", "N", "C"}},
        {"before numeric text", QStringLiteral(" 2 "), {}, {"A", "N", "B", "C"}},
        {"before key", QStringLiteral("c"), {}, {"A", "B", "N", "C"}},
        {"after position 0", {}, 0, {"N", "A", "B", "C"}},
        {"after position 2", {}, 2, {"A", "B", "N", "C"}},
        {"after position Count", {}, 3, {"A", "B", "C", "N"}},
        {"after key", {}, QStringLiteral("a"), {"A", "N", "B", "C"}},
        {"after the last key", {}, QStringLiteral("c"), {"A", "B", "C", "N"}},
        {"before wins over after", 1, QStringLiteral("c"), {"N", "A", "B", "C"}},
    };
    for (const Case& k : cases) {
        VariantCollection c;
        fill(c, {"a", "b", "c"});
        c.Add(QStringLiteral("N"), QStringLiteral("n"), k.before, k.after);
        EXPECT_EQ(values(c), k.expected) << k.name;
        EXPECT_EQ(c.ItemByKey(QStringLiteral("n")).toString(), QStringLiteral("N")) << k.name;
    }
}

TEST(VariantCollection, AddWithBadAnchorRaisesFiveAndChangesNothing)
{
    // Each anchor is out of reach: before 0 or 4 lies outside 1 to 3, and after -1 or 4 lies
    // outside 0 to 3. "zz" names no key, and true is neither a number nor text.
    const QList<std::pair<QVariant, QVariant>> anchors = {
        {0, {}}, {4, {}}, {QStringLiteral("zz"), {}}, {{}, -1}, {{}, 4}, {{}, QStringLiteral("zz")}, {{}, true},
    };
    for (const auto& [before, after] : anchors) {
        VariantCollection c;
        fill(c, {"a", "b", "c"});
        EXPECT_TRUE(raisesAutomationError([&] { c.Add(QStringLiteral("N"), QStringLiteral("n"), before, after); }, 5,
                                          QStringLiteral("FastCollection.Add")))
            << before.toString().toStdString() << "/" << after.toString().toStdString();
        EXPECT_EQ(values(c), (QStringList{"A", "B", "C"}));
        EXPECT_FALSE(c.KeyExists(QStringLiteral("n")));
        // Adding the same key again succeeds at position 4, which shows the failed Add left
        // neither the key nor the item behind.
        c.Add(QStringLiteral("N"), QStringLiteral("n"));  // the key is still free
        EXPECT_EQ(c.IndexFromKey(QStringLiteral("n")), 4);
    }
}

TEST(VariantCollection, DuplicateKeyWithBeforeRaises457AndLeavesPositions)
{
    VariantCollection c;
    fill(c, {"a", "b", "c"});
    // The duplicate key raises 457 even though the before anchor is valid, and no item moves.
    EXPECT_TRUE(raisesAutomationError([&] { c.Add(QStringLiteral("X"), QStringLiteral("b"), 1); }, 457,
                                      QStringLiteral("FastCollection.Add")));
    EXPECT_EQ(values(c), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(c.IndexFromKey(QStringLiteral("a")), 1);
    EXPECT_EQ(c.IndexFromKey(QStringLiteral("c")), 3);
}

TEST(VariantCollection, BeforeOneMovesTheOldFirstItemToTwo)
{
    VariantCollection c;
    fill(c, {"a", "b", "c"});
    c.Add(QStringLiteral("N"), QString(), 1);
    EXPECT_EQ(c.ItemByIndex(1).toString(), QStringLiteral("N"));
    EXPECT_EQ(c.IndexFromKey(QStringLiteral("a")), 2);
    // An Add with an empty key leaves the item unkeyed, so its Key reads back empty.
    EXPECT_EQ(c.Key(1), QString());
}

TEST(VariantCollection, TextModeFoldsCaseAndBinaryModeKeepsIt)
{
    VariantCollection text;
    text.setCompareMode(1);
    text.Add(1, QStringLiteral("A"));
    EXPECT_TRUE(raisesAutomationError([&] { text.Add(2, QStringLiteral("a")); }, 457, QStringLiteral("FastCollection.Add")));
    // Text mode keeps the key in lower case: "A" reads back as "a", and both spellings find it.
    EXPECT_EQ(text.Key(1), QStringLiteral("a"));
    EXPECT_TRUE(text.KeyExists(QStringLiteral("A")));
    EXPECT_EQ(text.ItemByKey(QStringLiteral("a")).toInt(), 1);

    VariantCollection binary;
    binary.Add(1, QStringLiteral("A"));
    binary.Add(2, QStringLiteral("a"));
    EXPECT_EQ(binary.Count(), 2);
    EXPECT_EQ(binary.Key(1), QStringLiteral("A"));
    EXPECT_EQ(binary.ItemByKey(QStringLiteral("a")).toInt(), 2);

    VariantCollection other;  // modes other than 1 compare binary
    other.setCompareMode(7);
    other.Add(1, QStringLiteral("A"));
    other.Add(2, QStringLiteral("a"));
    EXPECT_EQ(other.Count(), 2);
}

TEST(VariantCollection, CompareModeChangesOnlyWhileEmptyAndSurvivesClear)
{
    VariantCollection c;
    c.Add(1, QStringLiteral("k"));
    try {
        // Changing the mode while items exist raises 387, and the mode stays at its default of 0.
        c.setCompareMode(1);
        FAIL() << "no error";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), 387);
        EXPECT_EQ(e.source(), QStringLiteral("FastCollection.CompareMode (Let)"));
        EXPECT_EQ(e.description(), QStringLiteral("Cannot change CompareMode. The collection contains items."));
    }
    EXPECT_EQ(c.CompareMode(), 0);
    c.Clear();
    c.setCompareMode(1);
    c.setAllowUpdates(true);
    c.setIncrement(800);
    c.Add(1, QStringLiteral("K"));
    // Clear drops items and keys but keeps the mode, AllowUpdates and the increment; an increment
    // set to 800 reads back as 4000.
    c.Clear();
    EXPECT_EQ(c.CompareMode(), 1);
    EXPECT_TRUE(c.AllowUpdates());
    EXPECT_EQ(c.Increment(), 4000);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(c.KeyExists(QStringLiteral("k")));
}

TEST(VariantCollection, MissingKeysAndPositions)
{
    VariantCollection c;
    fill(c, {"a", "b"});
    EXPECT_EQ(c.IndexFromKey(QStringLiteral("zz")), -1);
    // IndexFromKey answers -1 for an unknown or empty key instead of raising, unlike ItemByKey.
    EXPECT_EQ(c.IndexFromKey(QString()), -1);
    EXPECT_FALSE(c.KeyExists(QStringLiteral("zz")));
    const QString src = QStringLiteral("FastCollection.");
    EXPECT_TRUE(raisesAutomationError([&] { c.ItemByKey(QStringLiteral("zz")); }, 381, src + "ItemByKey"));
    EXPECT_TRUE(raisesAutomationError([&] { c.ItemByIndex(0); }, 381, src + "ItemByIndex"));
    EXPECT_TRUE(raisesAutomationError([&] { c.ItemByIndex(3); }, 381, src + "ItemByIndex"));
    EXPECT_TRUE(raisesAutomationError([&] { c.Item(3); }, 381, src + "Item (Get)"));
    EXPECT_TRUE(raisesAutomationError([&] { c.Item(QStringLiteral("zz")); }, 381, src + "Item (Get)"));
    // A key that is neither a number nor text raises 5, not 381.
    EXPECT_TRUE(raisesAutomationError([&] { c.Item(QDate(2026, 1, 1)); }, 5, src + "Item (Get)"));
    EXPECT_TRUE(raisesAutomationError([&] { c.Item(QVariant()); }, 5, src + "Item (Get)"));
    EXPECT_TRUE(raisesAutomationError([&] { c.Key(9); }, 381, src + "Key (Get)"));
    EXPECT_TRUE(raisesAutomationError([&] { c.RemoveByIndex(3); }, 381, src + "RemoveByIndex"));
    EXPECT_EQ(c.Count(), 2);
}

TEST(VariantCollection, ItemIndexByNumberTypeOrKey)
{
    VariantCollection c;
    fill(c, {"a", "b", "c"});
    EXPECT_EQ(c.Item(2).toString(), QStringLiteral("B"));
    EXPECT_EQ(c.Item(short(3)).toString(), QStringLiteral("C"));
    EXPECT_EQ(c.Item(2.5).toString(), QStringLiteral("B"));  // rounds half to even
    EXPECT_EQ(c.Item(1.5f).toString(), QStringLiteral("B"));
    EXPECT_EQ(c.Item(QStringLiteral("c")).toString(), QStringLiteral("C"));
    // Text is always treated as a key, so "2" looks up a key named "2" and raises 381 rather than
    // reaching position 2.
    EXPECT_TRUE(raisesAutomationError([&] { c.Item(QStringLiteral("2")); }, 381, QStringLiteral("FastCollection.Item (Get)")));
}

TEST(VariantCollection, ItemAssignmentNeedsAllowUpdates)
{
    VariantCollection c;
    fill(c, {"a", "b"});
    // Without AllowUpdates every assignment raises 383; the source names Let for a plain value and
    // Set for an object.
    EXPECT_TRUE(raisesAutomationError([&] { c.setItem(1, QStringLiteral("X")); }, 383, QStringLiteral("FastCollection.Item (Let)")));
    QObject object;
    EXPECT_TRUE(raisesAutomationError([&] { c.setItem(1, QVariant::fromValue(&object)); }, 383,
                                      QStringLiteral("FastCollection.Item (Set)")));
    c.setAllowUpdates(true);
    c.setItem(1, QStringLiteral("X"));
    c.setItem(QStringLiteral("b"), QStringLiteral("Y"));
    EXPECT_EQ(values(c), (QStringList{"X", "Y"}));
    // With updates allowed, a missing position or key still raises 381, and a date key raises 5.
    EXPECT_TRUE(raisesAutomationError([&] { c.setItem(5, 1); }, 381, QStringLiteral("FastCollection.Item (Let)")));
    EXPECT_TRUE(raisesAutomationError([&] { c.setItem(QStringLiteral("zz"), 1); }, 381, QStringLiteral("FastCollection.Item (Let)")));
    EXPECT_TRUE(raisesAutomationError([&] { c.setItem(QDate(), 1); }, 5, QStringLiteral("FastCollection.Item (Let)")));
}

TEST(VariantCollection, ObjectsAreSharedNotCopied)
{
    auto object = std::make_shared<int>(7);
    VariantCollection c;
    c.Add(QVariant::fromValue(object), QStringLiteral("o"));
    // A use count of 2 means the collection holds one reference of its own rather than a copy of
    // the int; Remove and Clear each give that reference back.
    EXPECT_EQ(object.use_count(), 2);
    auto back = c.ItemByKey(QStringLiteral("o")).value<std::shared_ptr<int>>();
    EXPECT_EQ(back.get(), object.get());
    back.reset();
    c.Remove(QStringLiteral("o"));
    EXPECT_EQ(object.use_count(), 1);
    c.Add(QVariant::fromValue(object));
    c.Clear();
    EXPECT_EQ(object.use_count(), 1);
}

TEST(VariantCollection, RemoveByKeyAnywhereIncludingTheLast)
{
    VariantCollection c;
    fill(c, {"a", "b", "c", "d"});
    c.Remove(QStringLiteral("d"));
    EXPECT_EQ(values(c), (QStringList{"A", "B", "C"}));
    c.RemoveByKey(QStringLiteral("b"));
    EXPECT_EQ(values(c), (QStringList{"A", "C"}));
    EXPECT_FALSE(c.KeyExists(QStringLiteral("b")));
    EXPECT_EQ(c.IndexFromKey(QStringLiteral("c")), 2);
    // Removing an unknown key or a key of another type is silently ignored, whereas a lookup of it
    // raises.
    c.RemoveByKey(QStringLiteral("zz"));   // not in use: nothing
    c.Remove(QDate(2026, 1, 1));            // neither number nor text: nothing
    c.Remove(1);
    EXPECT_EQ(values(c), (QStringList{"C"}));
    c.Add(QStringLiteral("B2"), QStringLiteral("b"));  // a removed key is free again
    // C sits at position 1, so the new item takes position 2.
    EXPECT_EQ(c.IndexFromKey(QStringLiteral("b")), 2);
}

TEST(VariantCollection, KeyAssignment)
{
    VariantCollection c;
    fill(c, {"a", "b"});
    c.Add(QStringLiteral("C"));
    const QString src = QStringLiteral("FastCollection.Key (LET)");
    EXPECT_TRUE(raisesAutomationError([&] { c.setKey(4, QStringLiteral("x")); }, 381, src));
    EXPECT_TRUE(raisesAutomationError([&] { c.setKey(1, QStringLiteral("a")); }, 457, src));  // its own key too
    EXPECT_TRUE(raisesAutomationError([&] { c.setKey(1, QStringLiteral("b")); }, 457, src));
    c.setKey(3, QStringLiteral("c"));
    c.setKey(1, QStringLiteral("first"));
    // An empty key unkeys item 2, so Keys lists only the keyed items in position order, and "b" is
    // free again.
    c.setKey(2, QString());
    EXPECT_EQ(c.Keys(), (QStringList{"first", "c"}));
    EXPECT_FALSE(c.KeyExists(QStringLiteral("a")));
    EXPECT_FALSE(c.KeyExists(QStringLiteral("b")));
    EXPECT_EQ(c.ItemByKey(QStringLiteral("c")).toString(), QStringLiteral("C"));
    EXPECT_EQ(c.ItemByKey(QStringLiteral("first")).toString(), QStringLiteral("A"));
}

TEST(VariantCollection, EnumeratorSurvivesRemovalOfTheItemJustDelivered)
{
    VariantCollection c;
    for (int i = 1; i <= 6; ++i)
        c.Add(i, QString::number(i));
    // Removing the even item just delivered does not make the enumerator skip the next one, so all
    // six values are seen.
    auto e = c.NewEnum();
    QList<int> seen;
    QVariant v;
    while (e.Next(v)) {
        seen << v.toInt();
        if (v.toInt() % 2 == 0)
            c.Remove(QString::number(v.toInt()));
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(values(c), (QStringList{"1", "3", "5"}));

    // After Reset the walk sees the current contents 1, 3 and 5, and Skip(1) passes over 3.
    e.Reset();
    ASSERT_TRUE(e.Next(v));
    EXPECT_EQ(v.toInt(), 1);
    e.Skip(1);
    ASSERT_TRUE(e.Next(v));
    EXPECT_EQ(v.toInt(), 5);
    EXPECT_FALSE(e.Next(v));

    e.Reset();
    c.Clear();
    c.Add(9);
    EXPECT_FALSE(e.Next(v));  // enumerators end with the contents they walked
}

TEST(VariantCollection, PositionTableGrowsAndShrinksInIncrementSteps)
{
    VariantCollection c;
    // The table starts at 4000 bytes, room for 1000 positions of 4 bytes each. The 1001st Add
    // grows it by one step to 8000, and 3000 items fill 12000.
    EXPECT_EQ(c.capacityBytes(), 4000u);
    for (int i = 0; i < 1000; ++i)
        c.Add(i);
    EXPECT_EQ(c.capacityBytes(), 4000u);
    c.Add(1000);
    EXPECT_EQ(c.capacityBytes(), 8000u);
    for (int i = 1001; i < 3000; ++i)
        c.Add(i);
    EXPECT_EQ(c.capacityBytes(), 12000u);
    // Shrinks once a step and a half is unused: 12000 - 6000 > 4 * Count.
    while (c.Count() > 1500)
        c.RemoveByIndex(1);
    // At Count 1500 the test 6000 > 6000 fails and the table stays; at 1499, 6000 > 5996 holds and
    // the table drops a step.
    EXPECT_EQ(c.capacityBytes(), 12000u);
    c.RemoveByIndex(1);
    EXPECT_EQ(c.capacityBytes(), 8000u);
    while (c.Count() > 3)
        c.RemoveByIndex(c.Count());
    EXPECT_EQ(c.capacityBytes(), 4000u);
    // 1501 items were taken from the front, values 0 to 1500, so the survivors start at 1501.
    EXPECT_EQ(values(c), (QStringList{"1501", "1502", "1503"}));
}

TEST(VariantCollection, ManyKeysStayFindable)
{
    VariantCollection c;
    const int n = 200000;
    for (int i = 0; i < n; ++i)
        c.Add(i, QStringLiteral("k%1").arg(i));
    for (int i = 0; i < n; i += 997) {
        ASSERT_EQ(c.ItemByKey(QStringLiteral("k%1").arg(i)).toInt(), i);
    }
    for (int i = 0; i < n; i += 100)
        c.RemoveByKey(QStringLiteral("k%1").arg(i));
    // Every hundredth key is removed, 2000 of the 200000.
    EXPECT_EQ(c.Count(), n - n / 100);
    EXPECT_FALSE(c.KeyExists(QStringLiteral("k1000")));
    EXPECT_EQ(c.ItemByKey(QStringLiteral("k1001")).toInt(), 1001);
    // Keys k0, k100 and so on up to k1000 are gone, 11 of them before k1001, so its position 1002
    // drops to 991.
    EXPECT_EQ(c.IndexFromKey(QStringLiteral("k1001")), 1001 - 10);
    EXPECT_EQ(c.Keys().size(), n - n / 100);
}
