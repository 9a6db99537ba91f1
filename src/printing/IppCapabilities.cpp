/*
 * Reads what a print server reports about one destination (its paper sizes with margins, paper
 * sources, default size and source, default resolution, and a fixed list of job attributes with
 * their choices) into PaperCapabilities and QueueOption lists. Every helper takes the same http,
 * dest and info and only reads them. Sizes and sources get a localized name, or their queue name
 * when there is none, and are numbered once the whole list is read. Defaults come first from the
 * user's saved destination options and only then from the server's default attribute.
 */
#include "printing/IppCapabilities.h"

#include "printing/PaperSizeCodes.h"
#include "printing/PaperSourceCodes.h"

#include <cups/cups.h>

#include <algorithm>
#include <optional>

namespace quireline {

namespace {

// CUPS gives media in hundredths of a millimetre, and 2540 of them make the 72 points of an inch,
// so an A4 width of 21000 becomes 21000 * 72 / 2540, about 595.3 points.
double points(int hundredthsOfMillimetre) { return hundredthsOfMillimetre * 72.0 / 2540.0; }

QList<PaperSize> readSizes(http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
    QList<PaperSize> sizes;
    const int count = cupsGetDestMediaCount(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t media{};
        // Media that cannot be read, or that has no positive width and length, is skipped, so the
        // list can be shorter than the count.
        if (!cupsGetDestMediaByIndex(http, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &media))
            continue;
        if (media.width <= 0 || media.length <= 0)
            continue;
        PaperSize size;
        size.queueName = QString::fromUtf8(media.media);
        const char* text = cupsLocalizeDestMedia(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &media);
        // The name is cut to kLongestName characters whether it came from localization or fell
        // back to the queue name.
        size.name = (text && *text ? QString::fromUtf8(text) : size.queueName).left(PaperSize::kLongestName);
        size.widthPoints = points(media.width);
        size.heightPoints = points(media.length);
        // Each margin is kept inside the paper, and the second margin of a pair gets only what the
        // first leaves: with a width of 100, left 60 and right 70, right becomes 40.
        size.leftPoints = std::clamp(points(media.left), 0.0, size.widthPoints);
        size.rightPoints = std::clamp(points(media.right), 0.0, size.widthPoints - size.leftPoints);
        size.bottomPoints = std::clamp(points(media.bottom), 0.0, size.heightPoints);
        size.topPoints = std::clamp(points(media.top), 0.0, size.heightPoints - size.bottomPoints);
        sizes << size;
    }
    // Numbering runs over the finished list because a size's code depends on the codes other sizes
    // have already taken.
    PaperSizeCodes::assign(sizes);
    return sizes;
}

QList<PaperSource> readSources(http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
    QList<PaperSource> sources;
    // A destination without media-source gives a count of 0 and an empty source list, which is
    // still passed to the numbering.
    ipp_attribute_t* supported = cupsFindDestSupported(http, dest, info, "media-source");
    const int count = supported ? ippGetCount(supported) : 0;
    for (int i = 0; i < count; ++i) {
        const char* value = ippGetString(supported, i, nullptr);
        if (!value || !*value)
            continue;
        PaperSource source;
        source.queueName = QString::fromUtf8(value);
        const char* text = cupsLocalizeDestValue(http, dest, info, "media-source", value);
        source.name = (text && *text ? QString::fromUtf8(text) : source.queueName).left(PaperSource::kLongestName);
        sources << source;
    }
    PaperSourceCodes::assign(sources);
    return sources;
}

// Returns an empty string when the destination has no default for the option.
QString defaultKeyword(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const char* option)
{
    ipp_attribute_t* attr = cupsFindDestDefault(http, dest, info, option);
    const char* value = attr ? ippGetString(attr, 0, nullptr) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

// The job attributes besides paper size and source that a queue may offer choices of.
const char* const kJobAttributes[] = {"sides",      "print-color-mode", "print-quality",          "printer-resolution",
                                      "media-type", "output-bin",       "print-content-optimize", "print-scaling"};

// One value as a job names it ("two-sided-long-edge", "4" for an enumeration, "600dpi"); empty
// for a value of another kind.
QString valueText(ipp_attribute_t* attr, int index)
{
    // Only these value kinds are spelled; any other kind gives an empty string, which
    // readIppOption skips.
    switch (ippGetValueTag(attr)) {
    case IPP_TAG_KEYWORD:
    case IPP_TAG_NAME:
    case IPP_TAG_TEXT: {
        const char* text = ippGetString(attr, index, nullptr);
        return text ? QString::fromUtf8(text) : QString();
    }
    case IPP_TAG_ENUM:
    case IPP_TAG_INTEGER: return QString::number(ippGetInteger(attr, index));
    case IPP_TAG_RESOLUTION: {
        ipp_res_t units = IPP_RES_PER_INCH;
        int y = 0;
        const int x = ippGetResolution(attr, index, &y, &units);
        if (x <= 0 || y <= 0)
            return QString();
        const QString unit = units == IPP_RES_PER_CM ? QStringLiteral("dpcm") : QStringLiteral("dpi");
        // Equal axes give one number, so 600 by 600 per inch is "600dpi" and 300 by 600 is
        // "300x600dpi".
        return x == y ? QString::number(x) + unit : QStringLiteral("%1x%2").arg(x).arg(y) + unit;
    }
    default: return QString();
    }
}

QString localizedChoice(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const char* name, ipp_attribute_t* attr,
                   int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    const char* text = cupsLocalizeDestValue(http, dest, info, name, utf8.constData());
    // Localized text that merely repeats the value counts as none, so an enumeration can still get
    // its IPP keyword from ippEnumString; failing both, the value itself is shown.
    if (text && *text && utf8 != text)
        return QString::fromUtf8(text);
    if (ippGetValueTag(attr) == IPP_TAG_ENUM)
        if (const char* keyword = ippEnumString(name, ippGetInteger(attr, index)))
            return QString::fromUtf8(keyword);
    return value;
}

std::optional<QueueOption> readIppOption(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const char* name)
{
    ipp_attribute_t* supported = cupsFindDestSupported(http, dest, info, name);
    const int count = supported ? ippGetCount(supported) : 0;
    QueueOption option;
    option.keyword = QString::fromLatin1(name);
    const char* text = cupsLocalizeDestOption(http, dest, info, name);
    option.text = text && *text ? QString::fromUtf8(text) : option.keyword;
    for (int i = 0; i < count; ++i) {
        const QString value = valueText(supported, i);
        // A value already among the choices is not added again.
        if (!value.isEmpty() && !option.choice(value))
            option.choices << OptionChoice{value, localizedChoice(http, dest, info, name, supported, i, value)};
    }
    // An attribute with fewer than two usable values offers nothing to choose, so it is left out
    // of the options.
    if (option.choices.size() < 2)
        return std::nullopt;
    // The user's saved value comes first, as the server would apply it to a job.
    QString chosen = QString::fromUtf8(cupsGetOption(name, dest->num_options, dest->options));
    // A saved value that is not among the choices is replaced by the server's default; if that is
    // not a choice either, defaultChoice stays unset.
    if (!option.choice(chosen))
        if (ipp_attribute_t* def = cupsFindDestDefault(http, dest, info, name))
            chosen = valueText(def, 0);
    if (const OptionChoice* known = option.choice(chosen))
        option.defaultChoice = known->keyword;
    return option;
}

} // namespace

QList<QueueOption> IppCapabilities::readOptions(http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
    QList<QueueOption> options;
    // Options appear in the order of kJobAttributes, missing the attributes that were dropped.
    for (const char* name : kJobAttributes)
        if (std::optional<QueueOption> option = readIppOption(http, dest, info, name))
            options << *option;
    return options;
}

PaperCapabilities IppCapabilities::read(http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
    PaperCapabilities paper;
    paper.sizes = readSizes(http, dest, info);
    paper.sources = readSources(http, dest, info);
    // The user's saved "media" comes first, as the server would apply it to a job.
    QString media = QString::fromUtf8(cupsGetOption("media", dest->num_options, dest->options));
    if (media.isEmpty())
        media = defaultKeyword(http, dest, info, "media");
    // The saved or default media must equal a listed size's queue name exactly; otherwise the
    // first size is the default, and with no sizes the default stays empty.
    for (const PaperSize& size : paper.sizes)
        if (size.queueName == media)
            paper.defaultSize = media;
    if (paper.defaultSize.isEmpty() && !paper.sizes.isEmpty())
        paper.defaultSize = paper.sizes.first().queueName;
    // The source default is taken as the server gives it, without comparing it to the source list.
    paper.defaultSource = defaultKeyword(http, dest, info, "media-source");
    if (ipp_attribute_t* res = cupsFindDestDefault(http, dest, info, "printer-resolution")) {
        ipp_res_t units = IPP_RES_PER_INCH;
        int y = 0;
        int x = ippGetResolution(res, 0, &y, &units);
        if (units == IPP_RES_PER_CM) {
            // Dots per centimetre become dots per inch, rounded: 236 dpcm gives 236 * 2.54 + 0.5 =
            // 599.94, stored as 600.
            x = static_cast<int>(x * 2.54 + 0.5);
            y = static_cast<int>(y * 2.54 + 0.5);
        }
        // When the resolution has no positive axes, dpiX and dpiY keep the values
        // PaperCapabilities starts with.
        if (x > 0 && y > 0) {
            paper.dpiX = x;
            paper.dpiY = y;
        }
    }
    return paper;
}

} // namespace quireline
