target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileErrors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StructureDump.cpp
)
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StructuredFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Windows1252.cpp
)
target_sources(quireline PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SafeFileWriter.cpp)
