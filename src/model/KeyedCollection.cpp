/*
 * Implements an ordered collection addressed both by 1-based position and by an optional text key,
 * and reports misuse as an AutomationError with a "FastCollection." member name. Each item lives
 * in a cell of pool_, and positions_ holds cell indexes in item order. An open-addressing table of
 * slots maps a key's hash to its cell, stored as cell index + 1, with 0 meaning empty. Add and
 * removeAt keep all three in step, and a keyed cell has exactly one slot, its key stored
 * normalised by compareMode_. Enumerators reach the collection through a shared link that
 * destroyAll drops.
 */
#include "model/KeyedCollection.h"

#include "model/MappedMemory.h"
#include "model/DrawingRecord.h"
#include "model/TextStyle.h"

#include <quireline/AutomationError.h>

#include <QHash>
#include <QMetaType>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace quireline {

namespace {

enum class IndexKind { Position, Key, Other };

// Never returns: every error leaves through this exception, so code after a raise needs no return
// value.
[[noreturn]] void raise(int32_t number, const char* member, const QString& description = {})
{
    throw AutomationError(number, QStringLiteral("FastCollection.") + QLatin1String(member), description);
}

int32_t toPosition(double value)
{
    // NaN, infinities and values outside int32 map to INT32_MIN, which every range check below
    // rejects.
    if (!std::isfinite(value) || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::min();  // never a valid position
    // Rounds to nearest in the current rounding mode; under the default mode 2.5 becomes 2 and 3.5
    // becomes 4.
    return static_cast<int32_t>(std::nearbyint(value));
}

bool isNumericType(int typeId)
{
    // Bool is left out: classifyIndex treats it as neither position nor key, while classifyAnchor
    // handles it separately.
    switch (typeId) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Float: case QMetaType::Double: case QMetaType::UChar: case QMetaType::Char:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

// Item, Remove: numbers are positions, texts are keys, anything else is neither.
IndexKind classifyIndex(const QVariant& index, int32_t& position, QString& key)
{
    const int type = index.typeId();
    if (isNumericType(type)) {
        position = toPosition(index.toDouble());
        return IndexKind::Position;
    }
    // Numeric texts such as "2" stay keys here, unlike in classifyAnchor.
    if (type == QMetaType::QString) {
        key = index.toString();
        return IndexKind::Key;
    }
    return IndexKind::Other;
}

// Add's Before / After: whatever reads as a number (numeric texts too) is a position.
IndexKind classifyAnchor(const QVariant& anchor, int32_t& position, QString& key)
{
    const int type = anchor.typeId();
    if (isNumericType(type) || type == QMetaType::Bool) {
        // True becomes -1 and False 0, so an After of False puts the item first, while any other
        // boolean anchor is out of range.
        position = type == QMetaType::Bool ? (anchor.toBool() ? -1 : 0) : toPosition(anchor.toDouble());
        return IndexKind::Position;
    }
    if (type == QMetaType::QString) {
        bool ok = false;
        // Text is trimmed first, so " 3 " anchors at position 3 rather than at a key of that name.
        const double number = anchor.toString().trimmed().toDouble(&ok);
        if (ok) {
            position = toPosition(number);
            return IndexKind::Position;
        }
    }
    // Anything else convertible to text, such as a date, is looked up as a key.
    if (anchor.canConvert<QString>()) {
        key = anchor.toString();
        return IndexKind::Key;
    }
    return IndexKind::Other;
}

template <typename V>
bool holdsObject(const V&) { return false; }
template <>
bool holdsObject<QVariant>(const QVariant& value)
{
    // Only QVariant values can hold objects; the answer only picks the member name in setItem's
    // error.
    const auto flags = value.metaType().flags();
    return flags.testAnyFlags(QMetaType::PointerToQObject | QMetaType::SharedPointerToQObject
                              | QMetaType::WeakPointerToQObject | QMetaType::TrackingPointerToQObject);
}

} // namespace

template <typename V>
bool KeyedCollection<V>::Enumerator::Next(V& out)
{
    // The link expires once the collection is cleared or destroyed, which ends the iteration.
    auto link = link_.lock();
    if (!link)
        return false;
    const KeyedCollection& c = *link->owner;
    // A removal since the last call at a position before current_ shifted the later items down by
    // one; stepping back keeps the next one from being skipped. Example: with current_ 3 and item
    // 1 removed, current_ becomes 2, which now holds the former item 3.
    if (c.count_ < lastSeen_ && c.lastRemoved_ < current_)
        --current_;
    lastSeen_ = c.count_;
    if (current_ < 1 || current_ > c.count_)
        return false;
    out = c.at(current_);
    ++current_;
    return true;
}

template <typename V>
KeyedCollection<V>::KeyedCollection()
{
    // A failed first allocation throws from the constructor under this member name.
    initialise("Initialize");
}

template <typename V>
KeyedCollection<V>::~KeyedCollection()
{
    destroyAll();
}

template <typename V>
void KeyedCollection<V>::initialise(const char* sourceOnFailure)
{
    // Clear also comes through here, so Increment returns to its default while compareMode_ and
    // allowUpdates_ are kept.
    increment_ = kDefaultIncrement;
    count_ = 0;
    keyed_ = 0;
    lastRemoved_ = 0;
    try {
        // A fresh link for each life of the collection: enumerators made before a Clear keep only
        // the old, expired one.
        link_ = std::make_shared<typename Enumerator::Link>(typename Enumerator::Link{this});
    } catch (const std::bad_alloc&) {
        raise(7, sourceOnFailure);
    }
    if (!allocateIndex(kInitialSlots))
        raise(7, sourceOnFailure);
    // The position table starts at one Increment of bytes, room for Increment / 4 positions.
    if (!positions_.resize(static_cast<size_t>(increment_)))
        raise(7, sourceOnFailure);
}

template <typename V>
void KeyedCollection<V>::destroyAll()
{
    // Dropping the link first stops enumerators before any cell goes away.
    link_.reset();  // enumerators stop here
    // Only cells listed in positions_ are live, because freed pool cells were already destroyed;
    // this walk destroys each live cell once, as CellPool::release requires.
    for (int32_t p = 1; p <= count_; ++p)
        pool_[positions_.data()[p - 1]].~Cell();
    pool_.release();
    positions_.release();
    releaseIndex();
    count_ = 0;
    keyed_ = 0;
}

template <typename V>
void KeyedCollection<V>::Clear()
{
    destroyAll();
    initialise("Initialize");
}

template <typename V>
void KeyedCollection<V>::setCompareMode(int32_t NewMode)
{
    // Stored keys were normalised under the old mode, so switching while items exist would make
    // lookups miss them.
    if (count_ > 0)
        raise(387, "CompareMode (Let)", QStringLiteral("Cannot change CompareMode. The collection contains items."));
    compareMode_ = NewMode;
}

template <typename V>
void KeyedCollection<V>::setIncrement(int32_t NewIncrement)
{
    // Below 4 bytes a step could not hold one more position.
    increment_ = NewIncrement < 4 ? 4 : NewIncrement;
}

template <typename V>
QString KeyedCollection<V>::normalisedKey(const QString& key) const
{
    // Mode 1 ignores case by storing and looking up lowercased keys, so Key and Keys return the
    // lowercased form.
    return compareMode_ == 1 ? key.toLower() : key;
}

template <typename V>
uint32_t KeyedCollection<V>::hashOf(const QString& normalised) const
{
    return static_cast<uint32_t>(qHash(QStringView(normalised), 0));
}

template <typename V>
uint32_t KeyedCollection<V>::cellOfKey(const QString& key) const
{
    // Unkeyed items carry an empty key, which is never registered, so the empty key finds nothing.
    if (key.isEmpty())
        return 0;
    const QString k = normalisedKey(key);
    return lookup(k, hashOf(k));
}

template <typename V>
uint32_t KeyedCollection<V>::lookup(const QString& normalised, uint32_t hash) const
{
    // Linear probing. The mask relies on slotCount_ being a power of two, which doubling keeps.
    // The loop ends because registerKey always leaves at least one slot empty.
    const size_t mask = slotCount_ - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (!slot.cell)
            return 0;
        // The stored hash is compared first so most non-matching slots cost no string comparison;
        // the result is cell index + 1.
        if (slot.hash == hash && pool_[slot.cell - 1].key == normalised)
            return slot.cell;
    }
}

template <typename V>
bool KeyedCollection<V>::allocateIndex(size_t count)
{
    // Probes treat a slot whose cell is 0 as empty, so a fresh mapping must read as all-empty
    // slots.
    void* memory = MappedMemory::map(count * sizeof(Slot));
    if (!memory)
        return false;
    slots_ = static_cast<Slot*>(memory);
    slotCount_ = count;
    return true;
}

template <typename V>
void KeyedCollection<V>::releaseIndex()
{
    MappedMemory::unmap(slots_, slotCount_ * sizeof(Slot));
    slots_ = nullptr;
    slotCount_ = 0;
}

template <typename V>
void KeyedCollection<V>::placeSlot(Slot slot)
{
    const size_t mask = slotCount_ - 1;
    size_t i = slot.hash & mask;
    while (slots_[i].cell)
        i = (i + 1) & mask;
    slots_[i] = slot;
}

template <typename V>
bool KeyedCollection<V>::growIndex()
{
    Slot* const old = slots_;
    const size_t oldCount = slotCount_;
    // On failure the old table stays in use unchanged.
    if (!allocateIndex(oldCount * 2)) {
        slots_ = old;
        slotCount_ = oldCount;
        return false;
    }
    // Keys are already unique, so entries are re-placed by their stored hash alone, with no key
    // comparison.
    for (size_t i = 0; i < oldCount; ++i)
        if (old[i].cell)
            placeSlot(old[i]);
    MappedMemory::unmap(old, oldCount * sizeof(Slot));
    return true;
}

template <typename V>
typename KeyedCollection<V>::Registration
KeyedCollection<V>::registerKey(uint32_t cellIndex, const QString& normalised, uint32_t hash)
{
    // The table grows once more than half its slots would be used. If growing fails, the key still
    // goes in as long as one slot stays empty, since probes stop only at an empty slot. Example:
    // with 8 slots and 4 keys, 2 * 5 > 8 asks to grow; without memory the fifth key still goes in.
    if (2 * (size_t(keyed_) + 1) > slotCount_ && !growIndex() && size_t(keyed_) + 1 >= slotCount_)
        return Registration::NoMemory;  // full, and no room to grow
    // One probe finds a match or the empty slot the key goes to.
    const size_t mask = slotCount_ - 1;
    size_t i = hash & mask;
    for (; slots_[i].cell; i = (i + 1) & mask)
        if (slots_[i].hash == hash && pool_[slots_[i].cell - 1].key == normalised)
            return Registration::Duplicate;
    Cell& cell = pool_[cellIndex];
    // Key and hash are written only on success, so a duplicate leaves the cell keyless for Add to
    // destroy.
    cell.key = normalised;
    cell.hash = hash;
    slots_[i] = Slot{hash, cellIndex + 1};
    ++keyed_;
    return Registration::Done;
}

template <typename V>
void KeyedCollection<V>::unlinkKey(uint32_t cellIndex)
{
    Cell& cell = pool_[cellIndex];
    // A keyless cell has no slot to remove.
    if (cell.key.isEmpty())
        return;
    const size_t mask = slotCount_ - 1;
    size_t i = cell.hash & mask;
    // The slot exists, because every keyed cell was registered under this hash.
    while (slots_[i].cell != cellIndex + 1)
        i = (i + 1) & mask;
    // Backward-shift deletion: later slots of the same run move up so probes stay unbroken.
    for (size_t j = (i + 1) & mask; slots_[j].cell; j = (j + 1) & mask) {
        const size_t home = slots_[j].hash & mask;
        // An entry stays when its home lies cyclically in (i, j]; moving it into the hole would
        // put it before its probe start. Example with 8 slots: with the hole at 2, an entry at 3
        // with home 2 moves to 2 and the hole moves to 3, while an entry at 4 with home 4 stays.
        // The second form covers a run that wraps past the last slot.
        const bool stays = (i <= j) ? (i < home && home <= j) : (i < home || home <= j);
        if (!stays) {
            slots_[i] = slots_[j];
            i = j;
        }
    }
    slots_[i] = Slot();
    // Cleared so Key, Keys and a later unlinkKey see the cell as keyless.
    cell.key = QString();
    --keyed_;
}

template <typename V>
void KeyedCollection<V>::Add(V Item, const QString& Key, const QVariant& Before, const QVariant& After)
{
    // Positions take 4 bytes each and the table grows one Increment at a time. Example with an
    // Increment of 64: Count 15 needs 64 bytes and fits, while Count 16 needs 68 and grows the
    // table to 128.
    const size_t needed = 4 * (static_cast<size_t>(count_) + 1);
    if (positions_.capacityBytes() < needed && !positions_.resize(positions_.capacityBytes() + increment_))
        raise(7, "Add");

    // The cell is taken before the place is checked, and every later failure path destroys it
    // again.
    const auto allocated = pool_.allocate();
    if (!allocated)
        raise(7, "Add");
    const uint32_t cellIndex = *allocated;

    // The place the item goes: before or after an anchor given as a position or a key, or last.
    const auto anchoredAt = [this](const QVariant& anchor, bool after) -> std::optional<int32_t> {
        int32_t position = 0;
        QString anchorKey;
        switch (classifyAnchor(anchor, position, anchorKey)) {
        case IndexKind::Position:
            // After 0 puts the item first; after Count appends it.
            if (position < (after ? 0 : 1) || position > count_)
                return std::nullopt;
            // Example with Count 3: Before 2 gives place 2, After 2 gives 3 and After 3 gives 4
            // (append), while Before 4 or After 4 is rejected.
            return position + (after ? 1 : 0);
        case IndexKind::Key:
            if (const uint32_t node = cellOfKey(anchorKey))
                return positionOfCell(node - 1) + (after ? 1 : 0);
            return std::nullopt;
        case IndexKind::Other:
            break;
        }
        return std::nullopt;
    };
    // With no anchor the item is appended; Before wins when both are given.
    std::optional<int32_t> place = count_ + 1;
    if (Before.isValid())
        place = anchoredAt(Before, false);
    else if (After.isValid())
        place = anchoredAt(After, true);
    if (!place) {
        pool_.destroy(cellIndex);
        raise(5, "Add");
    }
    const int32_t insertAt = *place;

    // The place is settled before the key is registered, so a rejected anchor never leaves a key
    // behind.
    if (!Key.isEmpty()) {
        const QString k = normalisedKey(Key);
        const Registration r = registerKey(cellIndex, k, hashOf(k));
        if (r != Registration::Done) {
            pool_.destroy(cellIndex);
            // A duplicate key raises 457; a table that cannot take the key raises 7.
            raise(r == Registration::Duplicate ? 457 : 7, "Add");
        }
    }

    uint32_t* table = positions_.data();
    // Opens the gap by shifting the items from insertAt onward up one. Example: with Count 3 and
    // insertAt 2, table[1..2] moves to table[2..3] and the new cell goes into table[1].
    if (insertAt <= count_)
        std::memmove(table + insertAt, table + insertAt - 1, sizeof(uint32_t) * (count_ - insertAt + 1));
    // allocate default-constructed the cell; the value is moved in.
    pool_[cellIndex].value = std::move(Item);
    table[insertAt - 1] = cellIndex;
    ++count_;
}

template <typename V>
int32_t KeyedCollection<V>::positionOfCell(uint32_t cellIndex) const
{
    const uint32_t* table = positions_.data();
    for (int32_t p = 1; p <= count_; ++p)
        if (table[p - 1] == cellIndex)
            return p;
    return -1;
}

template <typename V>
int32_t KeyedCollection<V>::positionOfCellFromBothEnds(uint32_t cellIndex) const
{
    const uint32_t* table = positions_.data();
    // Checks one item from each end per step, so an item near either end is found quickly.
    for (int32_t low = 1, high = count_; low <= high; ++low, --high) {
        if (table[low - 1] == cellIndex)
            return low;
        if (table[high - 1] == cellIndex)
            return high;
    }
    return -1;
}

template <typename V>
void KeyedCollection<V>::removeAt(int32_t position)
{
    uint32_t* table = positions_.data();
    const uint32_t cellIndex = table[position - 1];
    // The key slot goes first, while the cell still holds the key and hash that find it.
    unlinkKey(cellIndex);
    pool_.destroy(cellIndex);
    // Lets Enumerator::Next step back when an item before its cursor goes.
    lastRemoved_ = position;
    std::memmove(table + position - 1, table + position, sizeof(uint32_t) * (count_ - position));
    --count_;
    // Shrink by one step once a step and a half lies unused.
    const int64_t capacity = static_cast<int64_t>(positions_.capacityBytes());
    // Shrinks by one Increment once more than one and a half Increments of bytes lie unused (2C -
    // 3I > 8N is C - 1.5I > 4N). Example: with Increment 64, Count 10 (40 bytes) and capacity 160,
    // 320 - 192 = 128 > 80, so capacity becomes 96.
    if (2 * capacity - 3 * int64_t(increment_) > 8 * int64_t(count_))
        positions_.resize(static_cast<size_t>(capacity - increment_));
}

template <typename V>
void KeyedCollection<V>::RemoveByIndex(int32_t Index)
{
    if (Index < 1 || Index > count_)
        raise(381, "RemoveByIndex");
    removeAt(Index);
}

template <typename V>
void KeyedCollection<V>::RemoveByKey(const QString& Key)
{
    const uint32_t node = cellOfKey(Key);
    // A missing key is no error here, unlike in ItemByKey.
    if (!node)
        return;
    const int32_t position = positionOfCellFromBothEnds(node - 1);
    if (position > 0)
        removeAt(position);
}

template <typename V>
void KeyedCollection<V>::Remove(const QVariant& Index)
{
    int32_t position = 0;
    QString key;
    // Booleans and other non-numeric, non-text indexes fall into Other and remove nothing, without
    // an error.
    switch (classifyIndex(Index, position, key)) {
    case IndexKind::Position:
        RemoveByIndex(position);
        break;
    case IndexKind::Key:
        RemoveByKey(key);
        break;
    case IndexKind::Other:
        break;
    }
}

template <typename V>
int32_t KeyedCollection<V>::IndexFromKey(const QString& Key) const
{
    const uint32_t node = cellOfKey(Key);
    // -1 means no such key; a found key costs a linear scan for its position.
    return node ? positionOfCell(node - 1) : -1;
}

template <typename V>
bool KeyedCollection<V>::KeyExists(const QString& Key) const
{
    return find(Key) != nullptr;
}

template <typename V>
V* KeyedCollection<V>::find(const QString& key)
{
    return const_cast<V*>(static_cast<const KeyedCollection*>(this)->find(key));
}

template <typename V>
const V* KeyedCollection<V>::find(const QString& key) const
{
    const uint32_t node = cellOfKey(key);
    return node ? &pool_[node - 1].value : nullptr;
}

template <typename V>
uint32_t KeyedCollection<V>::cellForIndex(const QVariant& index, const char* member) const
{
    int32_t position = 0;
    QString key;
    switch (classifyIndex(index, position, key)) {
    case IndexKind::Position:
        // Positions outside 1..Count, including INT32_MIN from toPosition, raise 381.
        if (position < 1 || position > count_)
            raise(381, member);
        return positions_.data()[position - 1];
    case IndexKind::Key: {
        const uint32_t node = cellOfKey(key);
        if (!node)
            raise(381, member);
        return node - 1;
    }
    case IndexKind::Other:
        break;
    }
    // Anything neither number nor text, such as a boolean, raises 5.
    raise(5, member);
}

template <typename V>
V KeyedCollection<V>::Item(const QVariant& Index) const
{
    return pool_[cellForIndex(Index, "Item (Get)")].value;
}

template <typename V>
void KeyedCollection<V>::setItem(const QVariant& Index, V NewValue)
{
    // The member name follows whether an object is assigned, and it is chosen before the
    // allowUpdates_ check so a refused update reports it too.
    const char* member = holdsObject(NewValue) ? "Item (Set)" : "Item (Let)";
    if (!allowUpdates_)
        raise(383, member);
    pool_[cellForIndex(Index, member)].value = std::move(NewValue);
}

template <typename V>
V KeyedCollection<V>::ItemByIndex(int32_t Index) const
{
    if (Index < 1 || Index > count_)
        raise(381, "ItemByIndex");
    return at(Index);
}

template <typename V>
V KeyedCollection<V>::ItemByKey(const QString& Key) const
{
    const V* value = find(Key);
    if (!value)
        raise(381, "ItemByKey");
    return *value;
}

template <typename V>
QString KeyedCollection<V>::Key(int32_t Index) const
{
    if (Index < 1 || Index > count_)
        raise(381, "Key (Get)");
    // The key comes back as stored: lowercased under compare mode 1, and empty for an unkeyed
    // item.
    return pool_[positions_.data()[Index - 1]].key;
}

template <typename V>
void KeyedCollection<V>::setKey(int32_t Index, const QString& NewKey)
{
    if (Index < 1 || Index > count_)
        raise(381, "Key (LET)");
    const QString k = normalisedKey(NewKey);
    const uint32_t hash = hashOf(k);
    // The duplicate test runs before the old key is unlinked, so a rejected key leaves the
    // existing key in place.
    if (!NewKey.isEmpty() && lookup(k, hash))
        raise(457, "Key (LET)");
    const uint32_t cellIndex = positions_.data()[Index - 1];
    unlinkKey(cellIndex);
    // An empty NewKey only removes the key; if registering fails for memory, the item is left with
    // no key.
    if (!NewKey.isEmpty() && registerKey(cellIndex, k, hash) == Registration::NoMemory)
        raise(7, "Key (LET)");
}

template <typename V>
QStringList KeyedCollection<V>::Keys() const
{
    QStringList keys;
    // Keys come in item order with unkeyed items skipped, so the list can be shorter than Count.
    for (int32_t p = 1; p <= count_; ++p) {
        const QString& key = pool_[positions_.data()[p - 1]].key;
        if (!key.isEmpty())
            keys.append(key);
    }
    return keys;
}

template <typename V>
typename KeyedCollection<V>::Enumerator KeyedCollection<V>::NewEnum() const
{
    // The enumerator gets the link, which it locks on each Next, and the count at its creation.
    return Enumerator(link_, count_);
}

// The member templates are defined only in this file, so these two value types are the only ones
// that link.
template class KeyedCollection<QVariant>;
template class KeyedCollection<TextStyle>;

} // namespace quireline
