if(TARGET velmar_pictures)
  velmar_test_suite(pictures LIBS velmar_pictures velmar_shell)
endif()
