/*
 * Reads a queue's PPD file through the libcups PPD interface. read marks the PPD defaults and then
 * the given options, so every later lookup of a marked choice sees the merged settings. It then
 * collects the sizes and sources, numbered through the code tables, and picks the default size,
 * source and resolution. Last it gathers the one-value options group by group, and copies all text
 * before it closes the file.
 */
#include "printing/PpdCapabilities.h"

#include "printing/PaperSizeCodes.h"
#include "printing/PaperSourceCodes.h"

// The PPD interface is the only place with InputSlot choices and exact imageable areas in
// points; the IPP view rounds them to hundredths of millimetres.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/cups.h>
#include <cups/ppd.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>

namespace quireline {

namespace {

constexpr double kLargestPaperPoints = 100000.0;  // about 35 m: anything larger is not paper

// Rejects NaN, infinities, zero and negative lengths, and anything above kLargestPaperPoints.
bool plausibleLength(double points) { return std::isfinite(points) && points > 0 && points <= kLargestPaperPoints; }

// A margin that is negative or not finite counts as none; any other margin is cut to length, so it
// never runs past the sheet.
double clampedMargin(double margin, double length)
{
    if (!std::isfinite(margin) || margin < 0)
        return 0;
    return std::min(margin, length);
}

// The PPD's readable text for the choice, or the choice keyword itself when there is no option, no
// such choice or an empty text.
QString choiceText(ppd_option_t* option, const char* choice)
{
    if (option)
        if (ppd_choice_t* c = ppdFindChoice(option, choice); c && c->text[0])
            return QString::fromUtf8(c->text);
    return QString::fromUtf8(choice);
}

QList<PaperSize> readSizes(ppd_file_t* ppd)
{
    QList<PaperSize> sizes;
    ppd_option_t* pageSize = ppdFindOption(ppd, "PageSize");
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& s = ppd->sizes[i];
        // The variable-size entry ("Custom") has no dimensions of its own.
        if (!plausibleLength(s.width) || !plausibleLength(s.length))
            continue;
        PaperSize size;
        size.queueName = QString::fromUtf8(s.name);
        size.name = choiceText(pageSize, s.name).left(PaperSize::kLongestName);
        size.widthPoints = s.width;
        size.heightPoints = s.length;
        // ImageableArea is left, bottom, right, top from the bottom-left corner.
        size.leftPoints = clampedMargin(s.left, s.width);
        size.bottomPoints = clampedMargin(s.bottom, s.length);
        // The right and top edges are coordinates, so each margin is the distance to the sheet's
        // edge, capped by what the opposite margin leaves: width 612, left 18 and right 594 give a
        // right margin of 18, capped at 594.
        size.rightPoints = clampedMargin(s.width - s.right, s.width - size.leftPoints);
        size.topPoints = clampedMargin(s.length - s.top, s.length - size.bottomPoints);
        sizes << size;
    }
    PaperSizeCodes::assign(sizes);
    return sizes;
}

QList<PaperSource> readSources(ppd_file_t* ppd)
{
    QList<PaperSource> sources;
    ppd_option_t* slot = ppdFindOption(ppd, "InputSlot");
    // A PPD without InputSlot gives no sources, and no codes are assigned.
    if (!slot)
        return sources;
    for (int i = 0; i < slot->num_choices; ++i) {
        PaperSource source;
        source.queueName = QString::fromUtf8(slot->choices[i].choice);
        source.name = choiceText(slot, slot->choices[i].choice).left(PaperSource::kLongestName);
        sources << source;
    }
    PaperSourceCodes::assign(sources);
    return sources;
}

// Paper size and source have lists of their own; ManualFeed is a paper source by another name.
bool isPaperKeyword(const char* keyword)
{
    static const char* const kPaperKeywords[] = {"PageSize", "PageRegion", "InputSlot", "ManualFeed"};
    return std::any_of(std::begin(kPaperKeywords), std::end(kPaperKeywords),
                       [keyword](const char* paper) { return std::strcmp(keyword, paper) == 0; });
}

// An option a job picks one value of; nothing for paper options, options that let a job pick
// several values, and options with nothing to choose between.
std::optional<QueueOption> readPpdOption(ppd_file_t* ppd, ppd_option_t* option)
{
    if (option->ui == PPD_UI_PICKMANY || isPaperKeyword(option->keyword))
        return std::nullopt;
    QueueOption result;
    result.keyword = QString::fromUtf8(option->keyword);
    result.text = option->text[0] ? QString::fromUtf8(option->text) : result.keyword;
    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t& choice = option->choices[i];
        // A custom value needs parameters that a choice list cannot give.
        if (std::strcmp(choice.choice, "Custom") == 0)
            continue;
        const QString keyword = QString::fromUtf8(choice.choice);
        result.choices << OptionChoice{keyword, choice.text[0] ? QString::fromUtf8(choice.text) : keyword};
    }
    // With fewer than two choices left (for example only a Custom one) there is nothing to pick,
    // so the option is dropped.
    if (result.choices.size() < 2)
        return std::nullopt;
    // The marked choice holds the defaults and options marked in read, and an unmarked option
    // falls back to the PPD's own default. A default that is not among the kept choices, such as
    // Custom, leaves defaultChoice as QueueOption sets it.
    const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option->keyword);
    const QString chosen = QString::fromUtf8(marked ? marked->choice : option->defchoice);
    if (const OptionChoice* known = result.choice(chosen))
        result.defaultChoice = known->keyword;
    return result;
}

void readGroupOptions(ppd_file_t* ppd, ppd_group_t* group, QList<QueueOption>& options)
{
    for (int i = 0; i < group->num_options; ++i)
        if (std::optional<QueueOption> option = readPpdOption(ppd, &group->options[i]))
            options << *option;
    // Subgroups come after their group's own options, depth first, which keeps the file's order.
    for (int i = 0; i < group->num_subgroups; ++i)
        readGroupOptions(ppd, &group->subgroups[i], options);
}

// The options in the file's order, group by group.
QList<QueueOption> readOptions(ppd_file_t* ppd)
{
    QList<QueueOption> options;
    for (int i = 0; i < ppd->num_groups; ++i)
        readGroupOptions(ppd, &ppd->groups[i], options);
    return options;
}

QString markedChoice(ppd_file_t* ppd, const char* keyword)
{
    if (ppd_choice_t* choice = ppdFindMarkedChoice(ppd, keyword))
        return QString::fromUtf8(choice->choice);
    return QString();
}

} // namespace

std::pair<int, int> parseResolution(const QString& text)
{
    // One to six digits, optionally x and a second number, then dpi, in any case and with
    // surrounding spaces: "600dpi" gives 600 and 600, "600x1200DPI" gives 600 and 1200, and
    // "300x300" without dpi gives 0 and 0.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,6})(?:x(\\d{1,6}))?\\s*dpi\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {0, 0};
    const int x = match.captured(1).toInt();
    const int y = match.captured(2).isEmpty() ? x : match.captured(2).toInt();
    // "0dpi" matches the pattern but is no resolution.
    if (x <= 0 || y <= 0)
        return {0, 0};
    return {x, y};
}

PpdCapabilities::Result PpdCapabilities::read(const QString& ppdFile, int optionCount, cups_option_t* options)
{
    Result result;
    ppd_file_t* ppd = ppdOpenFile(ppdFile.toLocal8Bit().constData());
    if (!ppd) {
        int line = 0;
        // ppdLastError reports the status and the line where parsing failed.
        const ppd_status_t status = ppdLastError(&line);
        result.error = QStringLiteral("cannot read the printer description %1: %2 (line %3)")
                           .arg(ppdFile, QString::fromUtf8(ppdErrorString(status)))
                           .arg(line);
        return result;
    }
    // The order matters: the given options override the PPD defaults, and everything read below
    // sees the merged marks.
    ppdMarkDefaults(ppd);
    if (optionCount > 0)
        cupsMarkOptions(ppd, optionCount, options);

    PaperCapabilities& paper = result.paper;
    paper.sizes = readSizes(ppd);
    paper.sources = readSources(ppd);
    if (ppd_size_t* size = ppdPageSize(ppd, nullptr))
        paper.defaultSize = QString::fromUtf8(size->name);
    // A default that is not among the kept sizes (filtered out as implausible, or none marked) is
    // replaced by the first size.
    if (!paper.sizes.isEmpty()
        && std::none_of(paper.sizes.cbegin(), paper.sizes.cend(),
                        [&](const PaperSize& s) { return s.queueName == paper.defaultSize; }))
        paper.defaultSize = paper.sizes.first().queueName;
    paper.defaultSource = markedChoice(ppd, "InputSlot");
    QString resolution = markedChoice(ppd, "Resolution");
    // Without a marked Resolution choice, the DefaultResolution attribute is tried; if both fail,
    // the resolution is 0 by 0.
    if (resolution.isEmpty())
        if (ppd_attr_t* attr = ppdFindAttr(ppd, "DefaultResolution", nullptr); attr && attr->value)
            resolution = QString::fromUtf8(attr->value);
    std::tie(paper.dpiX, paper.dpiY) = parseResolution(resolution);
    result.options = readOptions(ppd);
    ppdClose(ppd);
    return result;
}

} // namespace quireline
