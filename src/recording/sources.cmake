target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DocumentEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentEnginePages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentEngineShapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LexToken.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoryPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabulatedRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBoxLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTokenizer.cpp
)
