#pragma once
// The program's dialogs in front of its windows. A dial with its "Top" button down,
// the small tools and the options window are kept on top of every window; a dialog
// is the transient of its parent, which the window manager stacks in the ordinary
// layer, below those windows. Every dialog and message box the program opens goes
// through KeepInFront, so that it opens in front of them instead of under them.
#include <QColor>
#include <QString>

class QFont;
class QWidget;

namespace shellui {

// True for a shown window of the program that stands above the ordinary ones: kept
// on top of every window, or a tool window kept above the program's own (a tool
// window owned by one window, the memo by the main window, stands above that one only).
bool StandsAbove(const QWidget* window);

// Before a dialog (or a modal window) shows: while a window of the program stands
// above the others (StandsAbove), the dialog is kept on top as well, and a file,
// colour or font dialog is Qt's own (a desktop's dialog cannot be kept on top).
// While none is shown the dialog is left as it is.
void KeepInFront(QWidget* dialog);

// The program's file dialogs (as QFileDialog's getOpenFileName and getSaveFileName),
// kept in front. An empty text for a cancel. `selectedFilter`, when given, holds the
// filter chosen first and gets the one chosen at the end; a save dialog leaves the
// replace question to its caller.
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter);
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                        QString* selectedFilter = nullptr);

// The colour dialog, kept in front: the chosen colour, an invalid one for a cancel.
QColor AskColour(QWidget* parent, const QColor& start);
// The font dialog, kept in front: false for a cancel (the font is then left alone).
bool AskFont(QWidget* parent, QFont& font);

}  // namespace shellui
