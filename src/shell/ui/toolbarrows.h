#pragma once
// Every toolbar shows every button it has: none is folded behind the toolbar's "»"
// extension, where nothing tells the user it is there.
//
// The rule is kept here, for every toolbar of the program, whoever made it and
// whenever: a toolbar is never shorter along its row than its buttons need in that
// row (its size hint), so the layout it stands in gives it the room, and a tool window
// opens (and can be made) no narrower than its toolbars. A toolbar whose row cannot
// have that room (a pane of the main window, a dial's panel) is laid out by its owner
// to fit: its buttons on a row of their own, or their faces short.
class QToolBar;

namespace shellui {

// Watches every toolbar of the application from now on (once; later calls do nothing).
void KeepToolbarButtonsInSight();

// The room a toolbar's buttons need along its row, as the rule holds it.
int ToolbarRowNeed(const QToolBar* bar);

}  // namespace shellui
