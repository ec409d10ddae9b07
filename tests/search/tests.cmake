velmar_test_suite(search LIBS velmar_search)
velmar_test_suite(search/ui LIBS velmar_search_ui velmar_window_fixture GUI)
