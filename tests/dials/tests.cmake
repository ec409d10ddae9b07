velmar_test_suite(dials LIBS velmar_dials)
velmar_test_suite(dials/ui LIBS velmar_dials_ui velmar_window_fixture GUI)
