if(TARGET velmar_analysis)
  velmar_test_suite(analysis LIBS velmar_analysis)
  velmar_test_suite(analysis/ui LIBS velmar_analysis_ui velmar_window_fixture GUI)
endif()
