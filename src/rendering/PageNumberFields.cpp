/*
 * Finds the characters marked as page-number or page-count fields and writes numbers in their
 * place. fieldRuns collects the marked fragments in document order. substitute walks that list
 * backwards, putting one number into each field's first run and deleting the field's other runs,
 * while present only looks for a mark.
 */
#include "rendering/PageNumberFields.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace quireline {

namespace {
// One character fragment carrying the field marks: where it starts in the document, how long it
// is, and the kind and field ids read from its format.
struct FieldRun {
    int position = 0;
    int length = 0;
    int kind = 0;
    int field = 0;
};

std::vector<FieldRun> fieldRuns(const QTextDocument& document)
{
    std::vector<FieldRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(PageNumberFields::KindProperty))
                continue;
            runs.push_back(FieldRun{fragment.position(), fragment.length(), format.intProperty(PageNumberFields::KindProperty),
                                    format.intProperty(PageNumberFields::FieldProperty)});
        }
    }
    return runs;
}
} // namespace

bool PageNumberFields::present(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(KindProperty))
                return true;
    return false;
}

void PageNumberFields::substitute(QTextDocument& document, int page, int pages)
{
    // Every field gets this same page, whatever its position.
    substitute(document, [page](int) { return page; }, pages);
}

void PageNumberFields::substitute(QTextDocument& document, const std::function<int(int position)>& pageAt, int pages)
{
    const std::vector<FieldRun> runs = fieldRuns(document);
    // From the end, so that the positions of the runs not yet replaced stay right. A field's
    // first run takes the number, the others of the same field go.
    for (size_t i = runs.size(); i-- > 0;) {
        const FieldRun& run = runs[i];
        // Only marked fragments are in the list, so a run with the same field and kind still
        // counts as a continuation even when unmarked text lies between it and the one before.
        const bool first = i == 0 || runs[i - 1].field != run.field || runs[i - 1].kind != run.kind;
        QTextCursor cursor(&document);
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        if (!first) {
            cursor.removeSelectedText();
            continue;
        }
        const QTextCharFormat format = cursor.charFormat();
        // A page-count field takes `pages`. A page field asks pageAt for the page at its start
        // position, which the changes made to later runs have not moved.
        cursor.insertText(QString::number(run.kind == PageCount ? pages : pageAt(run.position)), format);
    }
}

} // namespace quireline
