#pragma once
// What the program plugs together before its entry procedure runs: the glyph fonts,
// the libraries that fill the main window, the tool windows and menu commands.
// Call once, after the QApplication exists.
namespace velmarapp {
void WireLibraries();
}
