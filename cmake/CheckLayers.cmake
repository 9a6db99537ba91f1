# Checks that the folders of the library depend on each other one way only.
#
#   cmake -DSOURCE_DIR=<repository>/src -P cmake/CheckLayers.cmake
#
# Each line of LAYERS is one layer, bottom first. A file may include headers of its own folder
# and of folders in lower layers only: never of a folder in its own layer or above, so no two
# folders can include each other. Every include that breaks this is listed with its file and
# line, and the check fails.
set(LAYERS
  "common;model"               # services every layer may use; the document model
  "fonts;texts"                # fonts and text measurement; interface texts and languages
  "recording;rendering"        # recording operations; drawing a page on any surface
  "files"                      # document files: writers and loaders
  "barcodes;reports;printing"  # encoders; tabular reports; printers and print jobs
  "dialogs;capture"            # print setup and output file dialogs; window capture
  "window"                     # the preview window
  "preview"                    # the Preview façade and the outputs of a document
)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: give -DSOURCE_DIR=<the src folder>")
endif()

set(level 0)
foreach(layer IN LISTS LAYERS)
  string(REPLACE ";" " " members "${layer}")
  separate_arguments(members)
  foreach(folder IN LISTS members)
    set(LEVEL_${folder} ${level})
    list(APPEND FOLDERS ${folder})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(problems "")
set(count 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(source STREQUAL folder)
    continue()  # files directly under src/ belong to no layer
  endif()
  if(NOT DEFINED LEVEL_${folder})
    string(APPEND problems "  src/${source}: folder '${folder}' is in no layer (add it to cmake/CheckLayers.cmake)\n")
    math(EXPR count "${count} + 1")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+" target "${included}")
    if(included STREQUAL target OR target STREQUAL folder OR NOT DEFINED LEVEL_${target})
      continue()
    endif()
    if(NOT LEVEL_${target} LESS LEVEL_${folder})
      string(APPEND problems "  src/${source}: #include \"${included}\": ${folder}/ may not include ${target}/ (same layer or above)\n")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "Layering: ${count} include(s) run against the layers:\n${problems}")
endif()
list(LENGTH sources files)
message(STATUS "Layering: ${files} files, every include runs downwards")
