#pragma once
// Captions sized by the text they show. Many windows place their controls at design
// places in twips (PlaceInTwips); those widths were chosen for a smaller font than a
// user's desktop may have. These routines take the design places as the start and
// give every caption the room its text needs at the font it is shown in.
#include <QSize>

#include <functional>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace shellui {

// The size a control needs to show its text whole at its own font: a label's size
// hint (as high as its glyphs' ink for a line centred up and down), a check box's, an
// option button's or a push button's text with the room its style keeps around the
// text, a text box's text with its frame and margins (width only), a container with a
// layout its least size; an empty size for anything else (lists, pictures, toolbars),
// which keeps its design size. A label or text box counts its reserved text too
// (ReserveText).
QSize CaptionNeed(const QWidget* control);

// The width a text box needs to show `text` whole at its font: the text, the room
// either side of it, the cursor, the frame and the text margins.
int TextBoxWidth(const QLineEdit* box, const QString& text);
// A box whose text the program writes (a formula shown, a value): its least width
// follows the text so that a layout gives it the room, and never drops below what it
// had when this was called.
void FollowText(QLineEdit* box);

// A label or text box whose text the program writes later (a value): the fit below
// gives it the room `widest` needs as well as the room of what it shows when it runs.
void ReserveText(QWidget* control, const QString& widest);

// A one-line label whose text may be longer than the room its layout gives it (a
// place's name under its box): a text that does not fit is shown cut with "…" at
// its end, the whole text in the label's tip. The label's text itself stays whole.
void ElideWhenCut(QLabel* label);

// A form of controls at fixed places made to show every caption whole:
// - each control narrower than CaptionNeed is widened (its left edge kept), one that is
//   too low is made as high as its text and kept centred on its design row;
// - a control standing to the right of a widened one on the same row moves right so
//   that the two keep the gap they had (never less than a few pixels); controls that
//   overlapped in the design (a box shown over a label) keep overlapping;
// - the form grows to hold what moved, keeping its right margin; the controls that ran
//   to its right edge (lists, text panes) stretch with it, those that stood at it move
//   with it;
// - a fixed width or height stays fixed, at least its design size; otherwise the
//   form's least size holds the widened controls and its captions (the lists under
//   them may still shrink).
// Containers without a layout (frames of options) are fitted inside first and then
// count as one control of the form. Returns how much the form grew.
QSize FitCaptionsToText(QWidget* form);

// A list's columns as wide as their texts: each shown column (one of width 0 counts as
// hidden) whose header caption or shown cells need more room is widened; none is
// narrowed. Returns the width the list needs to show every shown column whole beside
// its vertical scroll bar (a tree or a table; 0 for another view).
int FitListColumns(QAbstractItemView* list);
// FitListColumns now and again whenever the list's rows are replaced, added or changed.
void FollowListColumns(QAbstractItemView* list);
// The list's least width kept at what its shown columns take (frame and vertical
// scroll bar included), also after the user widens or narrows a column: a window made
// as small as it goes still shows every column whole, none half under the list's
// edge. With `fitToText` the columns follow their texts too (FollowListColumns);
// without it they keep the widths the window gives them (a meaning column stays at
// its width however long its texts). A last column the header stretches over the rest
// of the list counts the width it had when the hold was put on (or its caption's, if
// more), not the stretched width: rows cleared or added, a scroll bar come or gone,
// never widen the window. For lists of a few columns; a list wider than a screen would
// hold scrolls sideways instead.
void HoldListColumnsInSight(QAbstractItemView* list, bool fitToText = true);

// The least height of a window whose list follows the window's height less a fixed
// part and is held at `leastList` below that (in one unit, twips or pixels):
// `listHeight(height, expanded)` is the window's layout rule, asked for both of its
// layouts. At the height returned the list has its least height in either layout, so
// nothing under it is pushed out of the window.
int LeastHeightForList(const std::function<int(int height, bool expanded)>& listHeight, int leastList);

}  // namespace shellui
