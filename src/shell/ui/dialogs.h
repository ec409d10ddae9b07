#pragma once
// The program's dialogs and message boxes in front of everything (the stacking rule
// of toolwindow.h): every dialog, message box and modal window the program opens goes
// through KeepInFront.
#include <QColor>
#include <QString>

class QFont;
class QWidget;

namespace shellui {

// Before a dialog (or a modal window) first shows: it is kept on top, whatever else
// is open, so that no window of the program (nor of the desktop) covers the question
// the program waits on; a file, colour or font dialog is Qt's own (a desktop's
// dialog cannot be kept on top).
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
