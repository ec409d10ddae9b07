velmar_test_suite(shell/ui GUI LIBS velmar_shell_ui velmar_window_fixture)
