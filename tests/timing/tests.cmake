if(TARGET velmar_timing)
  velmar_test_suite(timing LIBS velmar_timing)
endif()
