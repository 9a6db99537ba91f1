#pragma once
#include <QTextFormat>
#include <functional>

class QTextDocument;

namespace quireline {

/// Text that stands for a page number: a reader marks the characters of such a field with the
/// properties below, and whoever draws a page puts the number of that page (or the page count)
/// in their place.
class PageNumberFields {
public:
    enum Kind { PageNumber = 1, PageCount = 2 };
    /// Character format property (int): the Kind of field the characters show.
    static constexpr int KindProperty = QTextFormat::UserProperty + 0x5200;
    /// Character format property (int): which field the characters belong to; a field's result
    /// may be cut into several runs, and it shows one number all the same.
    static constexpr int FieldProperty = QTextFormat::UserProperty + 0x5201;

    /// Whether the document holds a field.
    static bool present(const QTextDocument& document);
    /// Replaces each field's text by `page` (from 1) or `pages`, as its kind says. The
    /// characters keep their format, so the fields can be found again.
    static void substitute(QTextDocument& document, int page, int pages);
    /// As above, each field with the page `pageAt` gives for its first character.
    static void substitute(QTextDocument& document, const std::function<int(int position)>& pageAt, int pages);
};

} // namespace quireline
