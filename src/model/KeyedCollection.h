#pragma once
#include "model/CellPool.h"
#include "model/PositionTable.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace quireline {

/// An ordered collection (positions 1 to Count) whose items may carry a unique string key.
///
/// Keys are found through an open-addressing hash index that doubles as the collection grows,
/// so a lookup costs the same at ten keys and at ten million. Items live in a private arena (CellPool); Clear and
/// destruction release it as a whole. Errors are AutomationError with the source
/// "FastCollection." and the member. V is the stored value: QVariant for general use (an
/// object held in it is shared, not copied), or a record type stored in place.
template <typename V>
class KeyedCollection {
public:
    /// Walks the items one at a time; removing the item just delivered skips nothing.
    /// It stops delivering once its collection is cleared or destroyed.
    class Enumerator {
    public:
        /// Delivers the next item into out; false when none is left.
        bool Next(V& out);
        void Skip(int32_t count) { current_ += count; }
        void Reset() { current_ = 1; }

    private:
        friend class KeyedCollection;
        struct Link;
        Enumerator(std::weak_ptr<Link> link, int32_t count) : link_(std::move(link)), lastSeen_(count) {}
        std::weak_ptr<Link> link_;
        int32_t current_ = 1;
        int32_t lastSeen_ = 0;
    };

    KeyedCollection();
    ~KeyedCollection();
    KeyedCollection(const KeyedCollection&) = delete;
    KeyedCollection& operator=(const KeyedCollection&) = delete;

    /// Inserts an item at the end, or before / after a position (number) or a key (text).
    void Add(V Item, const QString& Key = QString(), const QVariant& Before = QVariant(),
             const QVariant& After = QVariant());
    void Clear();
    int32_t CompareMode() const { return compareMode_; }
    void setCompareMode(int32_t NewMode);
    int32_t Count() const { return count_; }
    int32_t Increment() const { return increment_; }
    void setIncrement(int32_t NewIncrement);
    int32_t IndexFromKey(const QString& Key) const;
    V Item(const QVariant& Index) const;
    void setItem(const QVariant& Index, V NewValue);
    V ItemByIndex(int32_t Index) const;
    V ItemByKey(const QString& Key) const;
    bool KeyExists(const QString& Key) const;
    QString Key(int32_t Index) const;
    void setKey(int32_t Index, const QString& NewKey);
    QStringList Keys() const;
    Enumerator NewEnum() const;
    void Remove(const QVariant& Index);
    void RemoveByKey(const QString& Key);
    void RemoveByIndex(int32_t Index);
    bool AllowUpdates() const { return allowUpdates_; }
    void setAllowUpdates(bool Allow) { allowUpdates_ = Allow; }

    // Unchecked access for the component's own readers: position 1 to Count.
    V& at(int32_t position) { return pool_[positions_.data()[position - 1]].value; }
    const V& at(int32_t position) const { return pool_[positions_.data()[position - 1]].value; }
    /// The value stored under a key, or nullptr.
    V* find(const QString& key);
    const V* find(const QString& key) const;

    /// The position table's capacity in bytes (it moves in Increment steps).
    size_t capacityBytes() const { return positions_.capacityBytes(); }

private:
    struct Cell {
        V value;
        QString key;  // empty: the item has no key
        uint32_t hash = 0;
    };
    // One slot of the key index: the key's hash beside its cell, so probing rarely touches cells.
    struct Slot {
        uint32_t hash = 0;
        uint32_t cell = 0;  // cell index + 1; 0 is an empty slot
    };
    static constexpr uint32_t kInitialSlots = 4096;  // 2048 keys before the first growth
    static constexpr int32_t kDefaultIncrement = 4000;

    void initialise(const char* sourceOnFailure);
    void destroyAll();
    QString normalisedKey(const QString& key) const;
    uint32_t hashOf(const QString& normalised) const;
    uint32_t lookup(const QString& normalised, uint32_t hash) const;  // cell index + 1, or 0
    uint32_t cellOfKey(const QString& key) const;  // cell index + 1, or 0 (also for an empty key)
    enum class Registration { Done, Duplicate, NoMemory };
    Registration registerKey(uint32_t cell, const QString& normalised, uint32_t hash);
    void unlinkKey(uint32_t cell);
    bool allocateIndex(size_t count);
    void releaseIndex();
    void placeSlot(Slot slot);
    bool growIndex();
    int32_t positionOfCell(uint32_t cell) const;
    int32_t positionOfCellFromBothEnds(uint32_t cell) const;
    void removeAt(int32_t position);
    uint32_t cellForIndex(const QVariant& index, const char* member) const;

    CellPool<Cell> pool_;
    PositionTable positions_;
    Slot* slots_ = nullptr;  // MappedMemory of slotCount_ slots, at most half full
    size_t slotCount_ = 0;
    uint32_t keyed_ = 0;
    int32_t count_ = 0;
    int32_t compareMode_ = 0;
    int32_t increment_ = kDefaultIncrement;
    bool allowUpdates_ = false;
    int32_t lastRemoved_ = 0;
    std::shared_ptr<typename Enumerator::Link> link_;
};

template <typename V>
struct KeyedCollection<V>::Enumerator::Link {
    const KeyedCollection* owner;
};

using VariantCollection = KeyedCollection<QVariant>;

} // namespace quireline
