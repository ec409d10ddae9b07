#pragma once
// The program as it is put together: the libraries that fill the main window, the
// tool windows, menu commands and chart moments each library registers. main()
// and the tests that need the whole program compose it here, so that both start
// the same window.
namespace velmar {

void ComposeProgram();

}  // namespace velmar
