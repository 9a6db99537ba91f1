# The preview window and its dialogs: the only folder (with dialogs/ and capture/) on QtWidgets.
target_link_libraries(quireline PUBLIC Qt6::Widgets)
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TranslateForm.cpp
)
