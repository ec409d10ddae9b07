if(TARGET velmar_analysis)
  velmar_test_suite(analysis LIBS velmar_analysis)
endif()
