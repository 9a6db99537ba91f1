target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BarCodeBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/class_BarCode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsvPreviewBarcodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CodaBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Code39.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EanUpc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PostNet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewBarcodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TwoOfFive.cpp
)
