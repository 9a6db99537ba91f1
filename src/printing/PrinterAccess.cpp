/*
 * Defines the base class's destructor and its default device(), which returns an empty
 * PrinterDevice.
 */
#include "printing/PrinterAccess.h"

#include "printing/PrinterDevice.h"

namespace quireline {

PrinterAccess::~PrinterAccess() = default;

PrinterDevice PrinterAccess::device() const
{
    return PrinterDevice{};
}

} // namespace quireline
