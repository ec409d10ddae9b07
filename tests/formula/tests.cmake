velmar_test_suite(formula LIBS velmar_formula)
