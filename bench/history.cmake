# History: recording a visit against files of growing size, the page and compaction.
if(benchmark_FOUND)
  add_executable(bench_history HistoryBench.cpp)
  target_link_libraries(bench_history PRIVATE tw_history_logic Qt6::Core benchmark::benchmark)
  add_dependencies(benchmarks bench_history)
endif()
