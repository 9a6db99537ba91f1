#include "files/TextFileReader.h"

#include "files/Utf8Validator.h"
#include "files/Windows1252.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace quireline {

namespace {
constexpr qsizetype kReadChunk = 1 << 20;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kUtf16LittleEndianMark[] = "\xFF\xFE";
constexpr char kUtf16BigEndianMark[] = "\xFE\xFF";
} // namespace

TextFileReader::TextFileReader(const QString& path, qsizetype lineLimit, LongLines longLines)
    : file_(path), limit_(std::max<qsizetype>(lineLimit, 8)), longLines_(longLines)
{
}

bool TextFileReader::open()
{
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    if (file_.isSequential()) {
        encoding_ = Encoding::EachLine;
        chunkSize_ = kReadChunk;
        return true;
    }
    // A small file needs no more than its size (plus one byte, to meet its end in one read).
    chunkSize_ = std::clamp<qint64>(file_.size() + 1, 64, kReadChunk);
    // One pass over the file decides its encoding; only a valid file is read as UTF-8.
    Utf8Validator validator;
    buffer_.resize(chunkSize_);
    for (;;) {
        const qint64 n = file_.read(buffer_.data(), chunkSize_);
        if (n < 0)
            return false;
        if (n == 0 || !validator.feed(QByteArrayView(buffer_.constData(), n)))
            break;
    }
    buffer_.resize(0);
    encoding_ = validator.complete() ? Encoding::Utf8 : Encoding::Windows1252;
    return file_.seek(0);
}

bool TextFileReader::fill()
{
    if (eof_ || failed_)
        return false;
    QByteArray& into = utf16_ ? raw_ : buffer_;
    into.resize(chunkSize_);
    const qint64 n = file_.read(into.data(), chunkSize_);
    pos_ = 0;
    if (n <= 0) {
        buffer_.resize(0);
        failed_ = n < 0;
        eof_ = true;
        if (!highSurrogate_.isEmpty()) {  // half a pair at the very end
            highSurrogate_.clear();
            buffer_ = QStringLiteral("\uFFFD").toUtf8();
            return !failed_;
        }
        return false;
    }
    into.resize(n);
    if (atStart_) {
        atStart_ = false;
        const bool littleEndian = buffer_.startsWith(kUtf16LittleEndianMark);
        if (littleEndian || buffer_.startsWith(kUtf16BigEndianMark)) {
            // UTF-16 becomes UTF-8 piece by piece; the decoder skips the mark.
            utf16_.emplace(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            encoding_ = Encoding::Utf16;
            std::swap(raw_, buffer_);
        } else if (encoding_ != Encoding::Windows1252 && buffer_.startsWith(kByteOrderMark)) {
            pos_ = 3;
        }
    }
    if (utf16_) {
        // The decoder keeps a code unit cut in two, not a surrogate pair: the first half of a
        // pair waits here for its second.
        QString text = highSurrogate_ + QString((*utf16_)(raw_));
        highSurrogate_.clear();
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            highSurrogate_ = text.back();
            text.chop(1);
        }
        buffer_ = text.toUtf8();
    }
    return true;
}

qsizetype TextFileReader::unfinishedTail() const
{
    // The bytes of a UTF-8 character that the cut left unfinished at the end of the line.
    if (encoding_ == Encoding::Windows1252)
        return 0;
    const qsizetype n = line_.size();
    for (qsizetype k = 1; k <= std::min<qsizetype>(3, n); ++k) {
        const auto b = static_cast<unsigned char>(line_[n - k]);
        if ((b & 0xC0) == 0x80)
            continue;
        const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > k ? k : 0;
    }
    return 0;
}

void TextFileReader::take(const char* begin, qsizetype count)
{
    if (count > 0)
        lineStarted_ = true;
    if (full_)
        return;
    const qsizetype room = limit_ - line_.size();
    if (count <= room) {
        line_.append(begin, count);
        return;
    }
    line_.append(begin, room);
    line_.chop(unfinishedTail());
    full_ = true;
}

QString TextFileReader::decoded(QByteArrayView bytes) const
{
    switch (encoding_) {
    case Encoding::Utf8:
    case Encoding::Utf16:  // turned into UTF-8 as read
        return QString::fromUtf8(bytes);
    case Encoding::Windows1252:
        return Windows1252::decode(bytes);
    case Encoding::EachLine:
        break;
    }
    if (Utf8Validator::isValid(bytes))
        return QString::fromUtf8(bytes);
    return Windows1252::decode(bytes);
}

bool TextFileReader::readLine(QString& line)
{
    line_.resize(0);  // keeps its capacity for the next long line
    if (!carried_.isEmpty()) {
        line_.append(carried_);
        carried_.resize(0);
    }
    lineStarted_ = !line_.isEmpty();
    full_ = false;
    for (;;) {
        if (pos_ >= buffer_.size() && !fill()) {
            if (failed_ || !lineStarted_)
                return false;
            line = decoded(line_);  // the last line, without a line end
            return true;
        }
        const char* data = buffer_.constData();
        if (afterCr_) {
            afterCr_ = false;
            if (data[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* begin = data + pos_;
        const char* end = data + buffer_.size();
        const char* lf = static_cast<const char*>(std::memchr(begin, '\n', size_t(end - begin)));
        const char* stop = lf ? lf : end;
        if (const char* cr = static_cast<const char*>(std::memchr(begin, '\r', size_t(stop - begin))))
            stop = cr;

        const qsizetype count = stop - begin;
        if (stop != end && line_.isEmpty() && count <= limit_) {
            // The whole line lies in this chunk: decoded from where it is.
            pos_ += count + 1;
            afterCr_ = *stop == '\r';
            line = decoded(QByteArrayView(begin, count));
            return true;
        }
        if (longLines_ == LongLines::Continue && line_.size() + count > limit_) {
            // The line goes on as the next one; a character cut in two goes with the next one.
            const qsizetype room = limit_ - line_.size();
            line_.append(begin, room);
            pos_ += room;
            const qsizetype tail = unfinishedTail();
            carried_ = line_.right(tail);
            line_.chop(tail);
            line = decoded(line_);
            return true;
        }
        take(begin, count);
        pos_ += count;
        if (stop == end)
            continue;  // the line goes on in the next chunk
        ++pos_;
        afterCr_ = *stop == '\r';
        line = decoded(line_);
        return true;
    }
}

std::optional<QString> TextFileReader::readWhole(const QString& path)
{
    try {
        TextFileReader reader(path);
        if (!reader.open())
            return std::nullopt;
        QString text;
        QString line;
        bool first = true;
        while (reader.readLine(line)) {
            if (!first)
                text += u'\n';
            text += line;
            first = false;
        }
        if (reader.failed())
            return std::nullopt;
        return text;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace quireline
