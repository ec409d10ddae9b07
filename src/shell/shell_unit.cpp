// Placeholder translation unit; the library's code lives beside it.
