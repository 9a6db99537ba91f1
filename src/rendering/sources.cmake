target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DrawingSurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageImageSurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PainterSurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotatedText.cpp
)
