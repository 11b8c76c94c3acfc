# The bookmark and links files and the bookmark HTML writers: plain logic, built under the
# sanitizers too. Paths are relative to browser/.
add_library(tw_bookmarks_logic STATIC
  bookmarks/BookmarkList.cpp
  bookmarks/DataFileLines.cpp
  bookmarks/DataFileAccess.cpp
  bookmarks/DefaultDataFile.cpp
  bookmarks/Qdf3Format.cpp
  bookmarks/BookmarkLoader.cpp
  bookmarks/BookmarkSaver.cpp
  bookmarks/HtmlEscape.cpp
  bookmarks/PossessiveTitle.cpp
  bookmarks/BookmarkListWalk.cpp
  bookmarks/BookmarkHtmlExport.cpp
  bookmarks/BookmarksPage.cpp
  chrome/LinksList.cpp
  chrome/Qdf4Format.cpp
  chrome/LinksFile.cpp
  ${PROJECT_SOURCE_DIR}/resources/browser/defaults.qrc
)
target_include_directories(tw_bookmarks_logic PUBLIC ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/library/include)
target_link_libraries(tw_bookmarks_logic PUBLIC tw_browser_logic tw_text tw_files Qt6::Core)
