#pragma once
// The main window's status line `lblStatus`: a short note of what a command did
// when its result is not in sight (nothing saved after a No, the transit place
// taken), at the end of the data toolbar `Toolbar1` beside the save button. A note
// stays until the next one, or for kStatusNoteSeconds.
#include <QString>

namespace shellui {

class divAdudozu;

inline constexpr int kStatusNoteSeconds = 20;

void ShowStatus(divAdudozu& main, const QString& text);
// Takes the note away: a command that puts a new chart or a new list in sight leaves
// no note of what was done before.
void ClearStatus(divAdudozu& main);
// The note shown now; empty when there is none.
QString StatusText(const divAdudozu& main);

}  // namespace shellui
