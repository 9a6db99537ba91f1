/*
 * Numbers a queue's paper sizes in three passes over the list. The first gives the code of a known
 * queue-side name whose dimensions roughly agree. The second gives the first code whose standard
 * paper lies within a few points. The third numbers what is left from kFirstOwnCode on. Standard
 * dimensions come from PageGeometry in twips, and a set of codes already given keeps each code to
 * one size.
 */
#include "printing/PaperSizeCodes.h"

#include "model/PageGeometry.h"

#include <QSet>
#include <cmath>

namespace quireline {

namespace {

struct SizeNames {
    int32_t code;
    std::initializer_list<const char*> names;
};

// Queue-side names of each paper size: PPD names first, then PWG media names.
const SizeNames kSizeNames[] = {
    {1, {"Letter", "na_letter_8.5x11in"}},
    {2, {"LetterSmall"}},
    {3, {"Tabloid", "na_ledger_11x17in"}},
    {4, {"Ledger"}},
    {5, {"Legal", "na_legal_8.5x14in"}},
    {6, {"Statement", "na_invoice_5.5x8.5in"}},
    {7, {"Executive", "na_executive_7.25x10.5in"}},
    {8, {"A3", "iso_a3_297x420mm"}},
    {9, {"A4", "iso_a4_210x297mm"}},
    {10, {"A4Small"}},
    {11, {"A5", "iso_a5_148x210mm"}},
    {12, {"ISOB4", "B4", "iso_b4_250x353mm"}},
    {13, {"B5", "jis_b5_182x257mm"}},
    {14, {"Folio", "FanFoldGermanLegal", "na_foolscap_8.5x13in"}},
    {15, {"Quarto", "na_quarto_8.5x10.83in"}},
    {16, {"10x14", "na_10x14_10x14in"}},
    {17, {"11x17"}},
    {18, {"Note"}},
    {19, {"Env9", "na_number-9_3.875x8.875in"}},
    {20, {"Env10", "na_number-10_4.125x9.5in"}},
    {21, {"Env11", "na_number-11_4.5x10.375in"}},
    {22, {"Env12", "na_number-12_4.75x11in"}},
    {23, {"Env14", "na_number-14_5x11.5in"}},
    {24, {"AnsiC", "na_c_17x22in"}},
    {25, {"AnsiD", "na_d_22x34in"}},
    {26, {"AnsiE", "na_e_34x44in"}},
    {27, {"EnvDL", "iso_dl_110x220mm"}},
    {28, {"EnvC5", "iso_c5_162x229mm"}},
    {29, {"EnvC3", "iso_c3_324x458mm"}},
    {30, {"EnvC4", "iso_c4_229x324mm"}},
    {31, {"EnvC6", "iso_c6_114x162mm"}},
    {32, {"EnvC65", "iso_c6c5_114x229mm"}},
    {33, {"EnvISOB4"}},
    {34, {"EnvISOB5", "iso_b5_176x250mm"}},
    {35, {"EnvISOB6", "iso_b6_125x176mm"}},
    {36, {"EnvItalian", "om_italian_110x230mm"}},
    {37, {"EnvMonarch", "na_monarch_3.875x7.5in"}},
    {38, {"EnvPersonal", "na_personal_3.625x6.5in"}},
    {39, {"FanFoldUS"}},
    {40, {"FanFoldGerman", "na_fanfold-eur_8.5x12in"}},
    {41, {"na_fanfold-eur_8.5x13in"}},
};

constexpr int32_t kLastCode = 41;

std::optional<std::pair<double, double>> standardPoints(int32_t code)
{
    const auto twips = PageGeometry::paperDimensions(code);
    if (!twips)
        return std::nullopt;
    // Twenty twips make a point, so 11906 twips become 595.3 points.
    return std::pair<double, double>{twips->first / 20.0, twips->second / 20.0};
}

bool closeTo(int32_t code, double widthPoints, double heightPoints)
{
    const auto standard = standardPoints(code);
    // An absolute tolerance on each side, width against width, so a paper turned sideways does not
    // match.
    return standard && std::abs(standard->first - widthPoints) <= PaperSizeCodes::kTolerancePoints
        && std::abs(standard->second - heightPoints) <= PaperSizeCodes::kTolerancePoints;
}

bool roughly(int32_t code, double widthPoints, double heightPoints)
{
    const auto standard = standardPoints(code);
    // A tolerance relative to each side: a 612-point width accepts anything from 581.4 to 642.6.
    return standard && std::abs(standard->first - widthPoints) <= PaperSizeCodes::kNameTolerance * standard->first
        && std::abs(standard->second - heightPoints) <= PaperSizeCodes::kNameTolerance * standard->second;
}

} // namespace

std::optional<int32_t> PaperSizeCodes::byName(const QString& queueName, double widthPoints, double heightPoints)
{
    // A name that matches but whose dimensions disagree gives nothing here, which leaves the size
    // to the dimension pass.
    for (const SizeNames& entry : kSizeNames)
        for (const char* name : entry.names)
            if (queueName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0
                && roughly(entry.code, widthPoints, heightPoints))
                return entry.code;
    return std::nullopt;
}

std::optional<int32_t> PaperSizeCodes::byDimensions(double widthPoints, double heightPoints)
{
    // When two standard papers are both within tolerance, the lower code wins; codes PageGeometry
    // has no dimensions for never match.
    for (int32_t code = 1; code <= kLastCode; ++code)
        if (closeTo(code, widthPoints, heightPoints))
            return code;
    return std::nullopt;
}

void PaperSizeCodes::assign(QList<PaperSize>& sizes)
{
    QSet<int32_t> given;
    QList<bool> done(sizes.size(), false);
    // Names first, so that "Letter" keeps 1 even when an unnamed size of the same paper
    // comes before it.
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const auto code = byName(sizes[i].queueName, sizes[i].widthPoints, sizes[i].heightPoints);
        if (code && !given.contains(*code)) {
            sizes[i].code = *code;
            given.insert(*code);
            done[i] = true;
        }
    }
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (done[i])
            continue;
        const auto code = byDimensions(sizes[i].widthPoints, sizes[i].heightPoints);
        if (code && !given.contains(*code)) {
            sizes[i].code = *code;
            given.insert(*code);
            done[i] = true;
        }
    }
    // Leftover sizes are numbered in list order; a second "A4" whose code 9 is already taken, and
    // which matches no free code, gets 256.
    int32_t next = kFirstOwnCode;
    for (qsizetype i = 0; i < sizes.size(); ++i)
        if (!done[i])
            sizes[i].code = next++;
}

} // namespace quireline
