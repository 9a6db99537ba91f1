// The default-printer text "name,driver,port" and its pieces, and device URIs without passwords.
#include "printing/PrinterCatalogue.h"
#include "printing/PrinterDevice.h"

#include <gtest/gtest.h>

namespace quireline {
namespace {

const PrinterDevice kCurrent{QStringLiteral("CurrentName"), QStringLiteral("CurrentDriver"),
                             QStringLiteral("CurrentPort")};

struct DeviceCase {
    QString text;
    PrinterDevice expected;
};

TEST(DeviceText, PiecesWithFallbackToTheCurrentPrinter)
{
    const DeviceCase cases[] = {
        {QStringLiteral("Laser,Laser PS,socket://lp1:9100"),
         {QStringLiteral("Laser"), QStringLiteral("Laser PS"), QStringLiteral("socket://lp1:9100")}},
        // NUL characters and outer blanks go before the text is split.
        {QStringLiteral("  Laser,Laser PS,usb://x  ") + QChar(u'\0') + QChar(u'\0'),
         {QStringLiteral("Laser"), QStringLiteral("Laser PS"), QStringLiteral("usb://x")}},
        {QString(), kCurrent},
        {QStringLiteral("   ") + QChar(u'\0'), kCurrent},
        // Two fields: the port is the current printer's.
        {QStringLiteral("Laser,Laser PS"), {QStringLiteral("Laser"), QStringLiteral("Laser PS"), kCurrent.port}},
        {QStringLiteral("Laser,,lpd://q"), {QStringLiteral("Laser"), kCurrent.driverName, QStringLiteral("lpd://q")}},
        {QStringLiteral("Laser"), {QStringLiteral("Laser"), kCurrent.driverName, kCurrent.port}},
    };
    for (const DeviceCase& c : cases)
        EXPECT_EQ(PrinterDevice::fromText(c.text, kCurrent), c.expected) << c.text.toStdString();
}

TEST(DeviceText, NthField)
{
    const QChar comma(u',');
    EXPECT_EQ(PrinterDevice::nthField(QStringLiteral("a,b,c"), comma, 1), QStringLiteral("a"));
    EXPECT_EQ(PrinterDevice::nthField(QStringLiteral("a,b,c"), comma, 2), QStringLiteral("b"));
    EXPECT_EQ(PrinterDevice::nthField(QStringLiteral("a,b,c"), comma, 3), QStringLiteral("c"));
    EXPECT_EQ(PrinterDevice::nthField(QStringLiteral("a,b,c"), comma, 4), QString());
    EXPECT_EQ(PrinterDevice::nthField(QStringLiteral("alone"), comma, 1), QStringLiteral("alone"));
    EXPECT_EQ(PrinterDevice::nthField(QStringLiteral("alone"), comma, 2), QString());
    EXPECT_EQ(PrinterDevice::nthField(QStringLiteral("a,,c"), comma, 2), QString());
    EXPECT_EQ(PrinterDevice::nthField(QStringLiteral("a,b"), comma, 0), QString());
}

TEST(DeviceText, JoinedTextReadsBack)
{
    const PrinterDevice device{QStringLiteral("Quireline_PDF"), QStringLiteral("Generic CUPS-PDF Printer"),
                               QStringLiteral("cups-pdf:/quireline")};
    EXPECT_EQ(device.text(), QStringLiteral("Quireline_PDF,Generic CUPS-PDF Printer,cups-pdf:/quireline"));
    EXPECT_EQ(PrinterDevice::fromText(device.text(), kCurrent), device);
}

TEST(DeviceUri, PasswordIsLeftOut)
{
    const std::pair<const char*, const char*> cases[] = {
        {"smb://alice:secret@server/laser", "smb://alice@server/laser"},
        {"ipp://bob:p@ss@host:631/printers/x", "ipp://bob@host:631/printers/x"},
        {"ipp://carol@host/printers/x", "ipp://carol@host/printers/x"},
        {"socket://10.0.0.5:9100", "socket://10.0.0.5:9100"},
        {"cups-pdf:/quireline", "cups-pdf:/quireline"},
        {"http://host/path@with:colon", "http://host/path@with:colon"},
        {"", ""},
    };
    for (const auto& [uri, expected] : cases)
        EXPECT_EQ(PrinterCatalogue::withoutPassword(QString::fromLatin1(uri)), QString::fromLatin1(expected)) << uri;
}

} // namespace
} // namespace quireline
