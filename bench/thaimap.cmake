list(APPEND BENCH_LIBS velmar_store_ui)
