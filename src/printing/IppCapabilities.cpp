#include "printing/IppCapabilities.h"

#include "printing/PaperSizeCodes.h"
#include "printing/PaperSourceCodes.h"

#include <cups/cups.h>

#include <algorithm>

namespace quireline {

namespace {

double points(int hundredthsOfMillimetre) { return hundredthsOfMillimetre * 72.0 / 2540.0; }

QList<PaperSize> readSizes(http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
    QList<PaperSize> sizes;
    const int count = cupsGetDestMediaCount(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t media{};
        if (!cupsGetDestMediaByIndex(http, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &media))
            continue;
        if (media.width <= 0 || media.length <= 0)
            continue;
        PaperSize size;
        size.queueName = QString::fromUtf8(media.media);
        const char* text = cupsLocalizeDestMedia(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &media);
        size.name = (text && *text ? QString::fromUtf8(text) : size.queueName).left(PaperSize::kLongestName);
        size.widthPoints = points(media.width);
        size.heightPoints = points(media.length);
        size.leftPoints = std::clamp(points(media.left), 0.0, size.widthPoints);
        size.rightPoints = std::clamp(points(media.right), 0.0, size.widthPoints - size.leftPoints);
        size.bottomPoints = std::clamp(points(media.bottom), 0.0, size.heightPoints);
        size.topPoints = std::clamp(points(media.top), 0.0, size.heightPoints - size.bottomPoints);
        sizes << size;
    }
    PaperSizeCodes::assign(sizes);
    return sizes;
}

QList<PaperSource> readSources(http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
    QList<PaperSource> sources;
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

QString defaultKeyword(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const char* option)
{
    ipp_attribute_t* attr = cupsFindDestDefault(http, dest, info, option);
    const char* value = attr ? ippGetString(attr, 0, nullptr) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

PaperCapabilities IppCapabilities::read(http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
    PaperCapabilities paper;
    paper.sizes = readSizes(http, dest, info);
    paper.sources = readSources(http, dest, info);
    // The user's saved "media" comes first, as the server would apply it to a job.
    QString media = QString::fromUtf8(cupsGetOption("media", dest->num_options, dest->options));
    if (media.isEmpty())
        media = defaultKeyword(http, dest, info, "media");
    for (const PaperSize& size : paper.sizes)
        if (size.queueName == media)
            paper.defaultSize = media;
    if (paper.defaultSize.isEmpty() && !paper.sizes.isEmpty())
        paper.defaultSize = paper.sizes.first().queueName;
    paper.defaultSource = defaultKeyword(http, dest, info, "media-source");
    if (ipp_attribute_t* res = cupsFindDestDefault(http, dest, info, "printer-resolution")) {
        ipp_res_t units = IPP_RES_PER_INCH;
        int y = 0;
        int x = ippGetResolution(res, 0, &y, &units);
        if (units == IPP_RES_PER_CM) {
            x = static_cast<int>(x * 2.54 + 0.5);
            y = static_cast<int>(y * 2.54 + 0.5);
        }
        if (x > 0 && y > 0) {
            paper.dpiX = x;
            paper.dpiY = y;
        }
    }
    return paper;
}

} // namespace quireline
