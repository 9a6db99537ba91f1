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
  ${CMAKE_CURRENT_LIST_DIR}/clsPreviewLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsvPreview.cpp
)
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MemoryPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewShapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewStyles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyleList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VariantArgument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsvPreviewPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsvPreviewShapes.cpp
)
target_sources(quireline PRIVATE ${CMAKE_CURRENT_LIST_DIR}/UserMessages.cpp)
target_sources(quireline PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PageIndex.cpp)
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LexToken.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewTabulate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewTextBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTokenizer.cpp
)
