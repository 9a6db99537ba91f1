# cmake -DFILE=path -DTEXT=text -P FileContains.cmake: fails unless the file holds TEXT.
file(READ "${FILE}" contents)
string(FIND "${contents}" "${TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${FILE} does not hold \"${TEXT}\"")
endif()
