target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AutomationError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusyCursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressReporter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkerThreads.cpp
)
