list(APPEND BENCH_LIBS velmar_app_compose)
