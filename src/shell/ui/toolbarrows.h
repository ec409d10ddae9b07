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
//
// A label in a row beside a toolbar (a count, a status text) asks the row for no more
// than the room of the text it first shows: the texts the program gives it later never
// widen its window, which would move back onto the screen and take the row's keys from
// under the pointer.
//
// A panel laid by hand over a window without a layout (a dial's menu panel, as wide
// as the dial) lays its rows out as flows (PanelRow): a row that has not the room
// goes on in a second line, so the window can be made as small as its widest single
// control (a toolbar held as above, a caption with its box) and no control of the
// panel is ever narrower than it asks to be.
#include "shell/ui/itemlistlayout.h"

class QToolBar;
class QWidget;

namespace shellui {

// Watches every toolbar of the application, and every label beside one, from now on
// (once; later calls do nothing).
void KeepToolbarButtonsInSight();

// A row of a hand-laid panel: its controls left to right at the widths they ask for,
// going on in another line where the row is too narrow. A caption added with the
// control it names (addPair) never ends a line without it. A control that grows
// sideways (a formula box) takes what its line has left.
class PanelRow : public ItemListLayout {
public:
    explicit PanelRow(QWidget* parent = nullptr, int spacing = 6);
    // The caption and the control it names, kept on one line.
    void addPair(QWidget* caption, QWidget* control);

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int lay(const QRect& rect, bool place) const;
};

// Keeps `panel` across the top of its window, as high as its rows need at the
// window's width, and the window at least as wide as the panel's widest control and
// as high as the panel is there, from now on (the need is taken again whenever the
// panel's layout is redone or the window resized).
void KeepPanelWhole(QWidget* panel);

// The room a toolbar's buttons need along its row, as the rule holds it.
int ToolbarRowNeed(const QToolBar* bar);

}  // namespace shellui
