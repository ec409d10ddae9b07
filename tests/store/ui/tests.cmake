if(TARGET velmar_store_ui)
  velmar_test_suite(store/ui LIBS velmar_store_ui velmar_window_fixture GUI)
endif()
