#pragma once
// The keyboard and mouse habits of a desktop program, kept by one filter on the
// application for every window, so that no window has to remember them:
// - the mouse wheel over a combo box that does not have the focus scrolls what the
//   combo stands in (the data-entry panel, a list) and leaves its choice alone; a
//   combo takes the focus from a click or Tab, never from the wheel;
// - Ctrl+A selects the whole text of every text, date, time and year box, before a
//   box's own key handling can take the key for a character of its own;
// - a shortcut of the main window's menus and toolbars runs wherever the focus is
//   inside the main window, also in a text box that would take the key for an
//   editing key of its own (Ctrl+U, Ctrl+K, Ctrl+Ins ...);
// - a part of any scrolling pane that takes the focus by a key, a click or the program
//   is scrolled into view once the layouts have placed it; a window given back the
//   keys (its first showing too) leaves its panes where they stand.
// A Thai keyboard's digits (๐..๙) need no habit here: every box takes them as typed,
// and every reader of a number reads them (engine/digits.h).

namespace shellui {

// Puts the filter on the application (and sets the combos made before it); later
// calls do nothing.
void InstallInputHabits();

}  // namespace shellui
