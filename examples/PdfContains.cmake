# Passes when the text of the PDF file FILE (pdftotext -layout) holds every text of the list TEXTS.
#   cmake -DFILE=out.pdf "-DTEXTS=first;second" -P PdfContains.cmake
find_program(PDFTOTEXT pdftotext REQUIRED)
execute_process(COMMAND ${PDFTOTEXT} -layout ${FILE} - OUTPUT_VARIABLE text RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pdftotext could not read ${FILE}")
endif()
foreach(expected IN LISTS TEXTS)
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${FILE} does not hold \"${expected}\"; its text:\n${text}")
  endif()
endforeach()
