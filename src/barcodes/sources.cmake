target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BarCodeBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BarcodeEncoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BarcodeRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CodaBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Code39.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EanUpc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PostNet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TwoOfFive.cpp
)
