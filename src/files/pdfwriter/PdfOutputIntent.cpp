/*
 * Embeds Qt's sRGB ICC profile as a compressed three-component stream, then writes the PDF/A
 * output intent dictionary pointing to it; nothing is reserved when Qt gives no profile.
 */
#include "files/pdfwriter/PdfOutputIntent.h"

#include "files/pdfwriter/PdfObjectWriter.h"

#include <QColorSpace>

namespace quireline {

int32_t PdfOutputIntent::write(PdfObjectWriter& objects)
{
    const QByteArray profile = QColorSpace(QColorSpace::SRgb).iccProfile();
    if (profile.isEmpty())
        return 0;
    const int32_t stream = objects.reserve();
    objects.writeStream(stream, "/N 3", profile);
    const int32_t intent = objects.reserve();
    objects.beginObject(intent);
    objects.write("<</Type/OutputIntent/S/GTS_PDFA1/OutputConditionIdentifier(sRGB IEC61966-2.1)"
                  "/Info(sRGB IEC61966-2.1)/RegistryName(http://www.color.org)/DestOutputProfile " +
                  QByteArray::number(stream) + " 0 R>>");
    objects.endObject();
    return intent;
}

} // namespace quireline
