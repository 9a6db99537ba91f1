#pragma once
#include "model/KeyedCollection.h"

#include <quireline/Enums.h>

#include <QString>
#include <cstdint>

namespace quireline {

/// The current language and the table of replaceable interface texts, held once per thread
/// and shared by every Preview object of that thread.
///
/// Windows and code hold tagged texts: an English design text, "@" and a decimal id, such as
/// "Page@5". translate() gives the text to show in the current language.
class InterfaceTexts {
public:
    /// This thread's texts, created on first use.
    static InterfaceTexts& current();

    /// Last id whose text a host can replace.
    static constexpr int32_t kLastReplaceableId = 72;

    /// The base number of the current language (a LanguageType value, or any other number).
    int32_t language = prEnglish;

    /// The text to show for a tagged text: the replaceable entry of the current language, else
    /// the resource string, else the design part. Untagged texts come back unchanged.
    QString translate(const QString& text) const;

    /// Fills the table with the current language's texts of ids 0 to 72, unless it already holds
    /// any entry.
    void load();

    /// The entry under "<ID>ID", untrimmed, or "" when there is none.
    QString get(int32_t ID) const;
    /// Replaces an existing entry; ignored for ids above 72 and ids without an entry.
    void set(int32_t ID, const QString& Text);

    /// Entries keyed "<base + id>ID", in the order they were loaded.
    const VariantCollection& table() const { return table_; }

    static QString keyOf(int64_t number);

private:
    VariantCollection table_;
};

} // namespace quireline
