list(APPEND BENCH_LIBS velmar_arcsearch)
target_sources(bench_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/arcsearch_plain.cpp)
