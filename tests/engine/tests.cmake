velmar_test_suite(engine LIBS velmar_engine velmar_shell)
