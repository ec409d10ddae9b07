list(APPEND BENCH_LIBS velmar_store velmar_prebuilt_db)
