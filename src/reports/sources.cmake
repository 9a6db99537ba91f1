target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DateTextReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DecimalNumber.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormatCode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormatLocale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormatSectionWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupResults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportDefinition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportLayoutBookmarks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportSorting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValueConversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValueFormat.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/sources/sources.cmake)
