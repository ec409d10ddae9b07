velmar_test_suite(wheel/ui GUI LIBS velmar_wheel_ui velmar_window_fixture)
