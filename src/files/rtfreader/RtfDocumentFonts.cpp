/*
 * Fills the font table one entry at a time: beginEntry opens a number, the setters write only into
 * that open entry, and name bytes gather until a ";" or endEntry decodes them. The name is decoded
 * in the entry's own code page, or the document's when the entry has none, and then picks the face
 * used for layout. An entry refused at beginEntry leaves open_ at -1, so every setter ignores its
 * words until the next entry begins.
 */
#include "files/rtfreader/RtfDocumentFonts.h"

#include "files/rtfreader/CodePageDecoder.h"
#include "fonts/FontCatalog.h"

#include <QFontDatabase>

namespace quireline {

namespace {
constexpr int kMaxFonts = 1 << 16;  // more entries than any real table has
constexpr qsizetype kMaxNameBytes = 256;
} // namespace

void RtfDocumentFonts::beginEntry(int number)
{
    // A negative number opens nothing, and neither does a new number once the table holds 65,536
    // fonts; a number already present may still be restarted.
    if (number < 0 || (fonts_.size() >= size_t(kMaxFonts) && !fonts_.count(number))) {
        open_ = -1;
        return;
    }
    open_ = number;
    // Restarting a number replaces its earlier entry wholly.
    fonts_[number] = Font();
    nameBytes_.clear();
}

void RtfDocumentFonts::setFamily(Family family)
{
    if (open_ >= 0)
        fonts_[open_].family = family;
}

void RtfDocumentFonts::setFixedPitch(bool fixed)
{
    if (open_ >= 0)
        fonts_[open_].fixedPitch = fixed;
}

void RtfDocumentFonts::setCharset(int charset)
{
    if (open_ < 0)
        return;
    Font& font = fonts_[open_];
    font.charset = charset;
    if (const int codePage = CodePageDecoder::codePageOfCharset(charset); codePage != -1)
        font.codePage = codePage;
}

void RtfDocumentFonts::setCodePage(int codePage)
{
    if (open_ >= 0 && codePage > 0)
        fonts_[open_].codePage = codePage;
}

void RtfDocumentFonts::addNameBytes(QByteArrayView bytes, CodePageDecoder& decoder, int documentCodePage)
{
    if (open_ < 0)
        return;
    const qsizetype semicolon = bytes.indexOf(';');
    const QByteArrayView name = semicolon < 0 ? bytes : bytes.first(semicolon);
    // Name bytes are capped at 256 in total across calls; with 250 already stored, a 10-byte chunk
    // adds only 6.
    nameBytes_ += name.first(std::min(name.size(), std::max<qsizetype>(0, kMaxNameBytes - nameBytes_.size())));
    if (semicolon >= 0)
        endEntry(decoder, documentCodePage);
}

void RtfDocumentFonts::endEntry(CodePageDecoder& decoder, int documentCodePage)
{
    if (open_ < 0)
        return;
    Font& font = fonts_[open_];
    const int codePage = font.codePage != -1 ? font.codePage : documentCodePage;
    // When the code page is the symbol set, the name itself is decoded as 1252.
    font.name = decoder.decode(codePage == CodePageDecoder::kSymbol ? 1252 : codePage, nameBytes_).trimmed();
    // Writers often name the Symbol font without its character set; its bytes are still the
    // symbol set (\'b7 is its bullet).
    if (font.charset == -1 && font.codePage == -1 && font.name.compare(u"Symbol", Qt::CaseInsensitive) == 0)
        font.codePage = CodePageDecoder::kSymbol;
    font.layoutFace = layoutFaceFor(font.name, font.family, font.fixedPitch);
    open_ = -1;
    nameBytes_.clear();
}

const RtfDocumentFonts::Font* RtfDocumentFonts::find(int number) const
{
    const auto it = fonts_.find(number);
    return it == fonts_.end() ? nullptr : &it->second;
}

QString RtfDocumentFonts::layoutFaceFor(const QString& name, Family family, bool fixedPitch)
{
    FontCatalog::ensureRegistered();
    if (!name.isEmpty()) {
        const QString resolved = FontCatalog::resolvedFamily(name);
        // The name is kept when the catalog maps it to another family or the system has a family
        // of that name.
        if (resolved.compare(name, Qt::CaseInsensitive) != 0 || QFontDatabase::hasFamily(name))
            return name;
    }
    if (fixedPitch || family == Family::Modern)
        return QStringLiteral("Courier New");
    if (family == Family::Roman)
        return QStringLiteral("Times New Roman");
    return QStringLiteral("Arial");
}

} // namespace quireline
