target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AutomationError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusyCursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FastCollection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MappedMemory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PositionTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordSnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsvPreview.cpp
)
