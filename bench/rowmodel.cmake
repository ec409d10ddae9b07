list(APPEND BENCH_LIBS velmar_shell_ui)
