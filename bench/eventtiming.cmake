# The parts of the event-timing bench: every eventtiming_*_plain.cpp.
file(GLOB eventtiming_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/eventtiming_*_plain.cpp)
if(TARGET velmar_timing)
  target_sources(bench_eventtiming PRIVATE ${eventtiming_parts})
  list(APPEND BENCH_LIBS velmar_timing)
endif()
