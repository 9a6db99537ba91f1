#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace quireline {

/// The component's read-only string table: every interface text of every language, numbered by
/// the language's base number plus the text's id.
///
/// Each language is one UTF-8 data file compiled into the library (resource folder
/// ":/quireline/texts"), one text a line as "id<TAB>text". Ids run from 0 to 99 so that the
/// closest blocks (100 apart) cannot overlap.
class ResourceStrings {
public:
    struct Language {
        int32_t base;      ///< LanguageType value
        QString fileName;  ///< data file in the resource folder
    };

    /// The sixteen languages in the order of LanguageType.
    static const std::vector<Language>& languages();
    /// Resource path of a language's data file.
    static QString pathOf(const Language& language);

    /// The string numbered `number`, or nothing when the table has none.
    static std::optional<QString> load(int64_t number);

    /// Reads one language's data into id -> text. Lines that are not "id<TAB>text" with an id of
    /// 0 to 99 and a non-empty text, and repeated ids, are skipped and described in problems.
    static QHash<int32_t, QString> parse(const QByteArray& data, QStringList* problems = nullptr);

    static constexpr int32_t kIdsPerBlock = 100;
};

} // namespace quireline
