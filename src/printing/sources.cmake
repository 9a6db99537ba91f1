target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrinterAccess.cpp
)
