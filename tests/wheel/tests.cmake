velmar_test_suite(wheel LIBS velmar_wheel)
