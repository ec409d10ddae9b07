velmar_test_suite(shell LIBS velmar_shell)
