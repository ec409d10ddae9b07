velmar_test_suite(store LIBS velmar_store)
