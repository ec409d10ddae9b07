if(TARGET velmar_thaidata)
  velmar_test_suite(thaidata LIBS velmar_thaidata)
endif()
