# The picture tools' picks planned through the main window's hand-back dispatcher.
velmar_test_suite(picturetools/handback GUI LIBS velmar_picturetools velmar_shell_ui velmar_wheel_ui velmar_window_fixture)
