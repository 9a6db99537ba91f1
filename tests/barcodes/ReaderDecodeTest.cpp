// End to end: the module patterns, drawn as an image, must be read back by a real barcode reader
// (zbarimg from zbar-tools). POSTNET is left out, since the reader does not know it, and so is
// UPC-E with number system 1, which this reader does not read.
#include "support/TestSupport.h"

#include "barcodes/BarcodeEncoder.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

using namespace quireline;

namespace {

constexpr int kPixelsPerModule = 3;
constexpr int kMarginModules = 10; // white around the symbol, beyond its own quiet zones
constexpr int kReaderBarHeight = 60;

/// Full-height black bars for "1", white for "0", on a white margin.
QImage drawModules(const QString& modules)
{
    const int margin = kMarginModules * kPixelsPerModule;
    QImage image(static_cast<int>(modules.size()) * kPixelsPerModule + 2 * margin, kReaderBarHeight + 2 * margin,
                 QImage::Format_Grayscale8);
    image.fill(255);
    for (int i = 0; i < modules.size(); ++i) {
        if (modules.at(i) != u'1')
            continue;
        for (int y = margin; y < margin + kReaderBarHeight; ++y) {
            uchar* line = image.scanLine(y);
            std::fill_n(line + margin + i * kPixelsPerModule, kPixelsPerModule, uchar(0));
        }
    }
    return image;
}

struct DecodeCase {
    BarCodeType type;
    QString data;
    QString read; // what the reader reports
};

// What the reader reports: Code 39 with its check character (the reader does not strip it),
// Codabar with its start and stop letters, UPC-E as number system, six digits and check digit.
std::vector<DecodeCase> decodeCases()
{
    std::vector<DecodeCase> cases = {
        {prCode39, "abc", "ABCX"},
        {prCode39, "0123456789ABCDEFGHIJKLMNOPQRSTUV", "0123456789ABCDEFGHIJKLMNOPQRSTUVN"},
        {prCode39, "WXYZ-. $/+%", "WXYZ-. $/+%K"},
        {prCodaBar, "A0123456789B", "A0123456789B"},
        {prCodaBar, "c-$:/.+d", "C-$:/.+D"},
        {prEAN13, "400638133393", "4006381333931"},
        {prEAN13, "590123412345", "5901234123457"},
        {prEAN13, "978014300723", "9780143007234"},
        {prEAN13, "123456789012", "1234567890128"},
        {prEAN13, "212345678901", "2123456789010"},
        {prEAN13, "312345678901", "3123456789019"},
        {prEAN13, "612345678901", "6123456789016"},
        {prEAN13, "712345678901", "7123456789015"},
        {prEAN13, "871125300120", "8711253001202"},
        {prEAN8, "9638507", "96385074"},
        {prEAN8, "0123456", "01234565"},
        {prUPCA, "03600029145", "036000291452"},
        {prUPCA, "01234567890", "012345678905"},
        {prUPCE, "0425261", "04252614"}, // UPC-A 042100005264
        {prUPCE, "0123456", "01234565"}, // UPC-A 012345000065
        {prITF, "1234567890", "1234567890"},
        {prITF, "12345", "012345"},
    };
    // UPC-E 01234d5 stands for UPC-A 01234d00005: check digits 3, 2, ..., 0, 9, ..., 4 cover
    // every parity sequence of number system 0.
    const char checks[] = "3210987654";
    for (int d = 0; d < 10; ++d) {
        const QString data = QStringLiteral("01234") + QChar(u'0' + d) + QStringLiteral("5");
        cases.push_back({prUPCE, data, data + QLatin1Char(checks[d])});
    }
    return cases;
}

} // namespace

TEST(ReaderDecode, EverySymbologyIsReadBackAsItsData)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg not found (Debian package zbar-tools): the reader check is skipped";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<DecodeCase> cases = decodeCases();
    QStringList files;
    for (size_t i = 0; i < cases.size(); ++i) {
        BarcodeEncoder encoder;
        const QString modules = encoder.BarEncode(cases[i].data, cases[i].type, true);
        ASSERT_TRUE(modules.contains(u'1')) << cases[i].data.toStdString();
        const QString file = dir.filePath(QStringLiteral("symbol%1.png").arg(i));
        ASSERT_TRUE(drawModules(modules).save(file));
        files << file;
    }

    // One reader run per image, so that a symbol that is not read cannot shift the others. UPC-A
    // and UPC-E are switched on so that they come back as themselves, not as EAN-13 numbers.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].data.toStdString());
        QProcess reader;
        reader.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Supca.enable"),
                               QStringLiteral("-Supce.enable"), files.at(static_cast<qsizetype>(i))});
        ASSERT_TRUE(reader.waitForFinished(30000));
        QString read = QString::fromUtf8(reader.readAllStandardOutput());
        if (read.endsWith(u'\n'))
            read.chop(1);
        EXPECT_EQ(read, cases[i].read);
    }
}
