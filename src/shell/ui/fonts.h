#pragma once
// The two astrological symbol fonts of the windows, built with the program from its
// own glyph designs: VerirOda (every window and list) and RuvodAzeviro (the double
// dial). A symbol of code-page-874 code c is the character U+F000 + c
// (platform::GlyphChar); the fonts also draw the plain character of each code.
#include <QFont>
#include <QString>
#include <QStringList>

namespace shell {

inline const QString kGlyphFontFamily = QStringLiteral("VerirOda");
inline const QString kDialGlyphFontFamily = QStringLiteral("RuvodAzeviro");

// Registers both fonts with the application's font database, once; later calls do
// nothing more. Needs a QGuiApplication. Gives the families now available (empty
// when neither font could be loaded; the windows then fall back to other fonts).
QStringList RegisterGlyphFonts();

// A font for captions that mix words and symbols: the letters, digits and signs in the
// family that base really draws with (a family the system lacks, or an alias, is
// replaced by the one it resolves to), Thai letters that family lacks from the family
// the system gives Thai text, the symbols from VerirOda. With the symbol font
// reached first, its stroke letters would draw a word such as "Manual" half in one font.
QFont TextWithSymbolsFont(const QFont& base);

}  // namespace shell
