# Dialogs: on QtWidgets, like the window.
target_link_libraries(quireline PUBLIC Qt6::Widgets)
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MessageBoxPresenter.cpp
)
