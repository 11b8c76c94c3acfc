# Reading and writing a large bookmark file, beside the bare I/O of the same bytes; the
# Bookmarks menu built and shown.
if(benchmark_FOUND)
  add_executable(bench_bookmarks ${CMAKE_CURRENT_SOURCE_DIR}/BookmarksBench.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/FakeLibrary.cpp)
  target_include_directories(bench_bookmarks PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_bookmarks PRIVATE tw_bookmarks Qt6::Widgets benchmark::benchmark)
  add_dependencies(benchmarks bench_bookmarks)
endif()
