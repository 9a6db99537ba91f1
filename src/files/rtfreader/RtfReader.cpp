/*
 * Reads RTF from bytes, a file or a string, all through parseInto(), which runs an RtfParser and
 * moves its document into the caller's only when the parse succeeds. Failures found before parsing
 * (the input too large, a file that cannot be opened or read) are reported by failWith() with no
 * byte offset. readFile() checks the size both before and after reading, and readString() hands
 * the parser UTF-8 with a flag saying its non-ASCII bytes are characters rather than code-page
 * bytes.
 */
#include "files/rtfreader/RtfReader.h"

#include "files/rtfreader/RtfParser.h"

#include <QFile>
#include <QFileInfo>

namespace quireline {

namespace {
// Fills the error for a failure that concerns no byte of input (offset -1) and always returns
// false, so callers can return its result directly.
bool failWith(RtfReadError* error, const QString& message)
{
    if (error) {
        error->message = message;
        error->offset = -1;
        error->text = QStringLiteral("RTF error: %1").arg(message);
    }
    return false;
}

bool parseInto(QByteArrayView rtf, bool rawTextIsUtf8, RtfDocument& document, RtfReadError* error,
               const RtfReader::Options& options)
{
    RtfParser parser(options, rawTextIsUtf8);
    // The caller's document is assigned only after a successful parse, so a failed read leaves it
    // untouched; the error is the parser's own, with its offset.
    if (!parser.parse(rtf)) {
        if (error)
            *error = parser.error();
        return false;
    }
    document = parser.takeDocument();
    // Reset on success, so an RtfReadError reused across reads keeps no earlier message.
    if (error)
        *error = RtfReadError();
    return true;
}
} // namespace

bool RtfReader::readBytes(QByteArrayView rtf, RtfDocument& document, RtfReadError* error, const Options& options)
{
    // False: bytes above 127 are bytes of a code page, not UTF-8.
    return parseInto(rtf, false, document, error, options);
}

bool RtfReader::readString(const QString& rtf, RtfDocument& document, RtfReadError* error, const Options& options)
{
    if (rtf.size() > options.maxInputBytes)
        return failWith(error, QStringLiteral("the text (%1 characters) is larger than the reader accepts").arg(rtf.size()));
    return parseInto(rtf.toUtf8(), true, document, error, options);
}

bool RtfReader::readFile(const QString& path, RtfDocument& document, RtfReadError* error, const Options& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open \"%1\": %2").arg(path, file.errorString()));
    // Checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > options.maxInputBytes)
        return failWith(error, QStringLiteral("\"%1\" (%2 bytes) is larger than the reader accepts (%3 bytes)")
                                   .arg(path)
                                   .arg(file.size())
                                   .arg(options.maxInputBytes));
    // Read whole rather than mapped: a mapped file that another program shortens would end the
    // process.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failWith(error, QStringLiteral("cannot read \"%1\": %2").arg(path, file.errorString()));
    // Checked again because the file can grow between size() and readAll().
    if (bytes.size() > options.maxInputBytes)
        return failWith(error, QStringLiteral("\"%1\" is larger than the reader accepts (%2 bytes)")
                                   .arg(path)
                                   .arg(options.maxInputBytes));
    return readBytes(bytes, document, error, options);
}

} // namespace quireline
