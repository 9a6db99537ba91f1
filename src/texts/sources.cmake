target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceStrings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Translation.cpp
)

# The interface texts, one data file per language, compiled in under :/quireline/texts.
set(QUIRELINE_TEXT_LANGUAGES en fr es de ms nl it da pt hu tr pl sl sv he el)
list(TRANSFORM QUIRELINE_TEXT_LANGUAGES PREPEND ${CMAKE_CURRENT_LIST_DIR}/languages/ OUTPUT_VARIABLE QUIRELINE_TEXT_FILES)
list(TRANSFORM QUIRELINE_TEXT_FILES APPEND .txt)
qt_add_resources(quireline quireline_interface_texts
  PREFIX /quireline/texts
  BASE ${CMAKE_CURRENT_LIST_DIR}/languages
  FILES ${QUIRELINE_TEXT_FILES})
