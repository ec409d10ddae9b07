list(APPEND BENCH_LIBS velmar_dials velmar_dials_ui)
