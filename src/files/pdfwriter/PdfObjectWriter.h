#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <vector>

namespace quireline {

/// Twips in the PDF's unit of length, the point.
inline constexpr double kTwipsPerPdfUnit = 20;

/// The body of a PDF file: numbered objects written one after another to a device, then the
/// cross-reference table and the trailer. Objects may be numbered before they are written (a
/// page names its parent before the page tree exists).
///
/// Writing never throws; the first failure of the device is kept and every later write is
/// skipped, so a caller checks ok() once at the end.
class PdfObjectWriter {
public:
    explicit PdfObjectWriter(QIODevice& out);

    /// A new object number, to be written later with beginObject() or writeStream().
    int32_t reserve();
    /// Starts object `number` ("N 0 obj"); the caller writes its value and calls endObject().
    void beginObject(int32_t number);
    void endObject();
    /// Object `number` as a stream: `dictionary` holds the entries besides /Length and /Filter
    /// (without the angle brackets); the data is compressed when `compress` is set.
    void writeStream(int32_t number, const QByteArray& dictionary, const QByteArray& data, bool compress = true);
    /// Object `number` as a stream of data compressed already (by deflate()).
    void writeDeflatedStream(int32_t number, const QByteArray& dictionary, const QByteArray& deflated);
    void write(const QByteArray& bytes);
    void write(const char* text);

    /// The cross-reference table and the trailer naming the catalog and the information
    /// dictionary, with `trailerEntries` (such as /ID) added; false when any write failed.
    bool finish(int32_t catalog, int32_t info, const QByteArray& trailerEntries = QByteArray());

    bool ok() const { return error_.isEmpty(); }
    /// Why writing failed (the device's reason).
    const QString& errorString() const { return error_; }

    /// Flate (zlib) data for a /FlateDecode stream.
    static QByteArray deflate(const QByteArray& data);
    /// A number as PDF writes it: at most `decimals` decimals, no exponent, no trailing zeros.
    static void appendNumber(QByteArray& out, double value, int decimals = 3);
    /// A number followed by a space, as an operand of a content-stream operator.
    static void appendOperand(QByteArray& out, double value);
    /// A point's two numbers, each followed by a space.
    static void appendPoint(QByteArray& out, QPointF p);
    /// The six numbers of a matrix, each followed by a space; the turning parts with six
    /// decimals, as they multiply coordinates of thousands.
    static void appendMatrix(QByteArray& out, const QTransform& m);
    /// A text as a PDF text string: UTF-16BE with a byte-order mark, in hexadecimal.
    static QByteArray textString(const QString& text);
    /// A text as a PDF text string: a literal string when it is printable ASCII (parentheses
    /// and backslashes escaped), UTF-16BE with a byte-order mark otherwise.
    static void appendTextString(QByteArray& out, const QString& text);
    /// A literal string of bytes: parentheses, backslashes and carriage returns escaped.
    static void appendLiteral(QByteArray& out, const QByteArray& bytes);

private:
    void writeStreamBody(int32_t number, const QByteArray& dictionary, const QByteArray& body, bool deflated);

    QIODevice& out_;
    int64_t position_ = 0;
    std::vector<int64_t> offsets_;  // by object number; 0 for an object not written yet
    QString error_;
};

} // namespace quireline
