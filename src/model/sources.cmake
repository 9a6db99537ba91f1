target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentProperties.h
  ${CMAKE_CURRENT_LIST_DIR}/DrawingRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlowedPages.h
  ${CMAKE_CURRENT_LIST_DIR}/KeyedCollection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MappedMemory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PositionTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordSnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyleList.cpp
)
