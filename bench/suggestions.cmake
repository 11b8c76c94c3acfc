# The address box's suggestions: keystroke to list, index build and memory, beside an SQLite
# LIKE query over the same history.
if(benchmark_FOUND)
  add_executable(bench_suggestions ${CMAKE_CURRENT_SOURCE_DIR}/SuggestionsBench.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/FakeLibrary.cpp)
  target_include_directories(bench_suggestions PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_suggestions PRIVATE tw_suggestions Qt6::Test PkgConfig::SQLITE3
    benchmark::benchmark)
  add_dependencies(benchmarks bench_suggestions)
endif()
