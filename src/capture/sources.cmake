target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FormCapture.cpp
)
target_link_libraries(quireline PUBLIC Qt6::Widgets)
