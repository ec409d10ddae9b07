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
// The note shown now; empty when there is none.
QString StatusText(const divAdudozu& main);

}  // namespace shellui
