target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ComponentState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewBarcodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewInterfaceTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewReports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewShapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewStyles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewTabulate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewTextBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewTextFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewWindowOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VariantArgument.cpp
)
