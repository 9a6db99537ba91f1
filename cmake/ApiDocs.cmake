# The API reference of the public headers: `cmake --build build --target api-docs` writes
# build/api-docs/html. A public member without its line of documentation is an error.
find_package(Doxygen)
if(NOT DOXYGEN_FOUND)
  message(STATUS "Doxygen not found: no api-docs target (Debian package doxygen)")
  return()
endif()
set(QUIRELINE_DOXYFILE "${PROJECT_BINARY_DIR}/Doxyfile")
configure_file("${PROJECT_SOURCE_DIR}/cmake/Doxyfile.in" "${QUIRELINE_DOXYFILE}" @ONLY)
add_custom_target(api-docs
  COMMAND "${DOXYGEN_EXECUTABLE}" "${QUIRELINE_DOXYFILE}"
  WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
  COMMENT "API reference of the public headers"
  VERBATIM)
# The test command builds the reference too, so an undocumented public member fails it.
if(QUIRELINE_BUILD_TESTS)
  add_test(NAME api_docs COMMAND "${CMAKE_COMMAND}" --build "${PROJECT_BINARY_DIR}" --target api-docs)
endif()
