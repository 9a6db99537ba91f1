# Debian 12 ships no cups.pc: find the header and library directly, as cups-config would.
find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
find_library(CUPS_LIBRARY cups REQUIRED)
add_library(Cups::Cups UNKNOWN IMPORTED)
set_target_properties(Cups::Cups PROPERTIES
  IMPORTED_LOCATION "${CUPS_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${CUPS_INCLUDE_DIR}")
