target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DrawingSurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkAreaReceiver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageImageSurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PainterSurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotatedText.cpp
)
# Laying a QTextDocument out in twips and cutting it into pages.
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LaidOutTextHeadings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LaidOutTextPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageColumnFiller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabLeaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageFurnitureText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageNumberFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextColumns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlacedTextBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextDocumentPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFlowLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextImageObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLinkAreas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TwipsTextCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnbrokenRuns.cpp
)
