#include "printing/PrinterAccess.h"

namespace quireline {

PrinterAccess::~PrinterAccess() = default;

} // namespace quireline
