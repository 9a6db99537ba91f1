target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CupsConnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CupsPrinterAccess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IppCapabilities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JobOptionCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageRange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaperSizeCodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaperSourceCodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PpdCapabilities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintJobWatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintJobs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterAccess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterListing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterPageRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueueOption.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueueStatusQuery.cpp
)
target_link_libraries(quireline PRIVATE Cups::Cups)
