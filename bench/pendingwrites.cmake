list(APPEND BENCH_LIBS velmar_platform)
