velmar_test_suite(picturetools LIBS velmar_picturetools)

