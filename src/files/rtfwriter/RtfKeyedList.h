#pragma once
#include <QHash>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace quireline {

/// The ordered list under the RTF writer's tables: shared entries in order of addition, each
/// optionally under a key compared without regard to case.
template <class T>
class RtfKeyedList {
public:
    using Entry = std::shared_ptr<T>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    void clear()
    {
        entries_.clear();
        keys_.clear();
        byKey_.clear();
    }
    /// Adds at the end; an empty key leaves the entry unkeyed. The key must not be present.
    void append(const QString& key, Entry entry)
    {
        const QString folded = fold(key);
        if (!folded.isEmpty())
            byKey_.insert(folded, entry);
        entries_.push_back(std::move(entry));
        keys_.push_back(folded);
    }
    /// The entry under this key, or null.
    Entry find(const QString& key) const
    {
        const QString folded = fold(key);
        return folded.isEmpty() ? Entry() : byKey_.value(folded);
    }
    bool contains(const QString& key) const { return find(key) != nullptr; }
    /// The entry at a position counted from 1, or null.
    Entry at(int32_t position) const
    {
        return position >= 1 && position <= count() ? entries_[size_t(position - 1)] : Entry();
    }
    bool removeAt(int32_t position)
    {
        if (position < 1 || position > count())
            return false;
        const auto i = size_t(position - 1);
        byKey_.remove(keys_[i]);
        entries_.erase(entries_.begin() + std::ptrdiff_t(i));
        keys_.erase(keys_.begin() + std::ptrdiff_t(i));
        return true;
    }
    bool remove(const QString& key)
    {
        const Entry entry = find(key);
        if (!entry)
            return false;
        const auto it = std::find(entries_.begin(), entries_.end(), entry);
        return removeAt(int32_t(it - entries_.begin()) + 1);
    }
    int32_t count() const { return int32_t(entries_.size()); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    static QString fold(const QString& key) { return key.toCaseFolded(); }

    std::vector<Entry> entries_;
    std::vector<QString> keys_;
    QHash<QString, Entry> byKey_;
};

} // namespace quireline
