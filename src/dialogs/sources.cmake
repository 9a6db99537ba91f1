# Dialogs: on QtWidgets, like the window.
target_link_libraries(quireline PUBLIC Qt6::Widgets)
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MessageBoxPresenter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutputFileDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintFileKinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintSetupDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintSetupTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterSettingsDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TranslateForm.cpp
)
