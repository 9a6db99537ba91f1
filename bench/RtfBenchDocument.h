/*
 * Builds one large RTF document as bytes, once per process, and hands every caller the same
 * instance. A fixed-seed generator draws sentences from a small word list, some with RTF hex
 * escapes, and wraps them in justified paragraphs, with a chapter heading at the start and then at
 * random, plus an occasional bulleted line and a two-cell table row. Blocks are appended until the
 * byte count reaches a set size. Since the seed and the order of draws are fixed, every benchmark
 * that includes this header reads identical input.
 */
#pragma once
#include <QByteArray>
#include <iterator>
#include <random>

namespace quireline::bench {

// A document in the way word processors write one: chapters with headings kept with their
// first paragraph, justified paragraphs of 12-point text with widow control, now and then a
// list item, a small table and accented words. About 300 pages.
inline const QByteArray& threeHundredPages()
{
    // The lambda runs only on the first call; later calls return the stored array by reference
    // without rebuilding it.
    static const QByteArray rtf = [] {
        static const char* const words[] = {"report", "printer", "page", "document", "preview", "total",
                                            "customer", "invoice", "account", "delivered", "quantity",
                                            "reference", "balance", "quarterly", "summary", "the", "of",
                                            "and", "to", "in", "is", "caf\\'e9", "na\\'efve", "M\\'fcller"};
        std::mt19937 random(5);
        const auto sentence = [&] {
            QByteArray s;
            // Each sentence has 6 to 17 words; all but the last are followed by a space and the
            // last by ". ".
            const int n = 6 + int(random() % 12);
            for (int i = 0; i < n; ++i) {
                s += words[random() % std::size(words)];
                s += i + 1 < n ? " " : ". ";
            }
            return s;
        };
        QByteArray doc = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\widowctrl"
                         "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}"
                         "{\\f2\\fmodern\\fcharset0 Courier New;}}{\\colortbl;\\red0\\green0\\blue0;\\red31\\green73\\blue125;}"
                         "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\n";
        int chapter = 0;
        // The size is tested only after a whole block is added, so the document can end slightly
        // past the limit.
        while (doc.size() < 1'450'000) {
            // chapter == 0 forces a heading before the first paragraph; after that about one
            // paragraph in 25 gets one, numbered 1, 2, 3 in order.
            if (random() % 25 == 0 || chapter == 0)
                doc += "\\pard\\plain\\keepn\\sb240\\sa120\\f1\\fs32\\b\\cf2 Chapter " + QByteArray::number(++chapter) +
                       "\\par\n";
            QByteArray paragraph;
            // Three to eight sentences per paragraph.
            for (int s = 3 + int(random() % 6); s > 0; --s)
                paragraph += sentence();
            doc += "\\pard\\plain\\widctlpar\\qj\\fi360\\sa120\\f0\\fs24 " + paragraph + "\\par\n";
            if (random() % 30 == 0)
                doc += "{\\pntext\\'b7\\tab}\\pard\\plain\\fi-360\\li720\\f0\\fs24 " + sentence() + "\\par\n";
            if (random() % 60 == 0)
                doc += "\\trowd\\trgaph108\\clbrdrt\\brdrs\\cellx3000\\cellx9360\\pard\\plain\\intbl\\f2\\fs20 " +
                       QByteArray::number(int(random() % 10000)) + "\\cell " + sentence() + "\\cell\\row\\pard\n";
        }
        // The closing brace ends the group opened by {\rtf1 at the start.
        return doc + "}";
    }();
    return rtf;
}

} // namespace quireline::bench
