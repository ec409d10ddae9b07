list(APPEND BENCH_LIBS velmar_app_compose)
# The minimal program the start-up is measured against: Qt Widgets alone, none of the
# program's libraries (its source lies outside the glob above).
add_executable(bench_startup_minimal ${CMAKE_CURRENT_SOURCE_DIR}/minimal/startup_minimal.cpp)
target_link_libraries(bench_startup_minimal PRIVATE Qt6::Widgets)
add_dependencies(bench_startup bench_startup_minimal)
target_compile_definitions(bench_startup PRIVATE BENCH_STARTUP_MINIMAL="$<TARGET_FILE:bench_startup_minimal>")
