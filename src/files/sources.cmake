target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileErrors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HtmlOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeFileWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StructureDump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StructuredFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Windows1252.cpp
  # The RTF writer: a small library of its own, on QtCore and QtGui only.
  ${CMAKE_CURRENT_LIST_DIR}/rtfwriter/RtfText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfwriter/SystemFontFacts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfwriter/winRTFColor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfwriter/winRTFColors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfwriter/winRTFFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfwriter/winRTFFonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfwriter/winRTFInstalledFonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfwriter/winRTFSystemFonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfwriter/winRTFWriter.cpp
)
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PageImages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RtfOutput.cpp
)
# Text output and the text loaders.
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoadProgress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkedTextLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PclTextLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewTextFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFileReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLineLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf8Validator.cpp
)
# The RTF reader: RTF into a QTextDocument laid out in twips.
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/CodePageDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfCharacterProperties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfColorTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfDocumentBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfFontTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfKeywords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfListNumbering.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfParagraphProperties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfRowDefinition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfTextCollector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtfreader/RtfTokenizer.cpp
)
