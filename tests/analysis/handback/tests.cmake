# The analysis windows' picks planned through the main window's hand-back dispatcher.
velmar_test_suite(analysis/handback GUI LIBS velmar_analysis velmar_shell_ui velmar_window_fixture)
