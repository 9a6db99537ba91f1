#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <optional>

namespace quireline {

/// Reads a text file line by line, holding no more of it than one line.
///
/// A line ends at a line feed, a carriage return or the pair of both; a last line without a
/// line end counts, an empty one after the last line end does not. A file that begins with the
/// byte-order mark of UTF-16 (FF FE or FE FF) is read as UTF-16 in that byte order. Any other
/// that is valid UTF-8 throughout is read as UTF-8 (a leading byte-order mark skipped), the rest
/// as Windows-1252; a device that cannot be read twice (a pipe) is decided line by line. A line longer
/// than the byte limit either goes on as the next line (nothing is lost) or is cut (its rest
/// skipped, for readers that use only the start of each line), so memory stays bounded.
class TextFileReader {
public:
    enum class LongLines { Continue, Cut };
    /// Long enough that any line a person would print stays whole.
    static constexpr qsizetype kDefaultLineLimit = qsizetype(16) * 1024 * 1024;

    explicit TextFileReader(const QString& path, qsizetype lineLimit = kDefaultLineLimit,
                            LongLines longLines = LongLines::Continue);

    /// Opens the file and decides its encoding; false when it cannot be opened or read.
    bool open();
    /// The next line without its line end; false at the end of the file or on a read error.
    bool readLine(QString& line);
    /// Whether reading stopped on an error rather than at the end of the file.
    bool failed() const { return failed_; }
    QString errorString() const { return file_.errorString(); }
    /// How the lines are decoded.
    enum class Encoding { Utf8, Windows1252, EachLine, Utf16 };
    Encoding encoding() const { return encoding_; }

    /// The file's lines joined by line feeds; nothing when the file cannot be opened or read
    /// (or does not fit in memory).
    static std::optional<QString> readWhole(const QString& path);

private:
    bool fill();
    void take(const char* begin, qsizetype count);
    QString decoded(QByteArrayView bytes) const;
    qsizetype unfinishedTail() const;

    QFile file_;
    qsizetype limit_;
    LongLines longLines_;
    Encoding encoding_ = Encoding::Utf8;
    qsizetype chunkSize_ = 0;  // bytes read at a time
    QByteArray buffer_;         // the bytes lines are cut from (UTF-16 turned into UTF-8)
    QByteArray raw_;            // UTF-16 as read
    std::optional<QStringDecoder> utf16_;
    QString highSurrogate_;     // the first half of a pair whose second is still to come
    qsizetype pos_ = 0;
    QByteArray line_;
    QByteArray carried_;        // the start of a character cut at the end of the previous piece
    bool lineStarted_ = false;  // bytes since the last line end
    bool full_ = false;         // the line was cut: the rest of it is skipped
    bool afterCr_ = false;      // a line feed right here belongs to the line end before it
    bool atStart_ = true;       // a byte-order mark is skipped only at the start
    bool eof_ = false;
    bool failed_ = false;
};

} // namespace quireline
