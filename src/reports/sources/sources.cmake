# Report data sources: database queries (QtSql) and item-model grids.
target_sources(quireline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConnectionString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridReportFeed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemModelGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportCellText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportDataSources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportDefinitionSnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScopedSqlConnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlErrorText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlReportFeed.cpp
)
target_link_libraries(quireline PUBLIC Qt6::Sql)
