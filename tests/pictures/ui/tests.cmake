if(TARGET velmar_pictures_ui)
  velmar_test_suite(pictures/ui GUI LIBS velmar_pictures_ui velmar_window_fixture)
endif()
