// Preview members of the printer: the default printer, choosing one, and the print settings.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"
#include "printing/PrinterCatalogue.h"
#include "printing/PrinterDevice.h"

namespace quireline {

namespace {
PrinterDevice defaultDevice(const PreviewPrivate& d)
{
    return PrinterDevice::ofDefaultQueue(d.component.printer().device());
}
} // namespace

QString Preview::DeviceName() const { return defaultDevice(*d).deviceName; }
QString Preview::DriverName() const { return defaultDevice(*d).driverName; }
QString Preview::Port() const { return defaultDevice(*d).port; }

void Preview::SetPrinter(const QString& PrinterName)
{
    if (!PrinterCatalogue::setUserDefault(PrinterName).isEmpty())
        return;  // not a queue of the print server: nothing changes
    d->component.refreshPrinter(PrinterName);
}

int32_t Preview::PrintCopies() const { return d->printCopies; }
void Preview::setPrintCopies(int32_t value) { d->printCopies = value; }
int32_t Preview::PrintQuality() const { return d->printQuality; }
void Preview::setPrintQuality(int32_t value) { d->printQuality = value; }
int32_t Preview::ColorMode() const { return d->colorMode; }
void Preview::setColorMode(int32_t value) { d->colorMode = value; }

} // namespace quireline
