target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileErrors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StructureDump.cpp
)
