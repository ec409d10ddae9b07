list(APPEND BENCH_LIBS velmar_wheel_ui)
