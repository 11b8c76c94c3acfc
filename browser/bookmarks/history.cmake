# The history file and the history page: plain logic, built under the sanitizers too.
add_library(tw_history_logic STATIC
  bookmarks/HistoryDate.cpp
  bookmarks/HistoryRecord.cpp
  bookmarks/HistoryFile.cpp
  bookmarks/HistoryIndex.cpp
  bookmarks/History.cpp
  bookmarks/HistoryPage.cpp
)
target_include_directories(tw_history_logic PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tw_history_logic PUBLIC tw_browser_logic tw_text tw_files Qt6::Core)
