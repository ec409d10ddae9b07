list(APPEND BENCH_LIBS velmar_search velmar_store)
