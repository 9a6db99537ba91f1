# The preview window and its dialogs: the only folder (with dialogs/ and capture/) on QtWidgets.
target_link_libraries(quireline PUBLIC Qt6::Widgets)
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DocumentSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawnIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawnIconEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoToPageDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PagePictureCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewToolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewWindowLauncher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TranslateForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrayIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaitWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoomList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoomRules.cpp
)
