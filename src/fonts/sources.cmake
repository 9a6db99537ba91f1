target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FontCatalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextMetrics.cpp
)
