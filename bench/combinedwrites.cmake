find_package(SQLite3 REQUIRED)
list(APPEND BENCH_LIBS velmar_store velmar_prebuilt_db SQLite::SQLite3)
