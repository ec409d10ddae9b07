#pragma once
// A row of a picture tool window's list dragged onto the main window: its payload
// (one row of cells: 0..8 SelectedPicture, 9 DragSourceKind, 10 PictureDragSource)
// read into the drag item the formula box and Toolbar12 compose from. Only the
// payload is read, never the sending window.
#include "formula/boxgestures.h"
#include "shell/ui/controldrag.h"

#include <optional>

namespace wheel {

// The cells of a picture row's payload.
constexpr int kRowCellKind = 9;      // DragSourceKind
constexpr int kRowCellSource = 10;   // PictureDragSource
constexpr int kRowCells = 11;

// The drag item of a picture list row: kind 20..23 (a sensitive-point list row of
// ring 0..3, PictureDragSource 2), 200 (an A/B//C/D row, source 2) or -1 (a
// repeated-factor row, source 1), with SelectedPicture's factors A, B, C, the
// picture type and cell 7 (the family, or D of an A/B//C/D row) in picture[]. A
// factor cell that is no number reads as -1 and composes nothing. nullopt for a
// payload that is not such a row: another kind of payload, another control, a short
// or unreadable row, an A/B//C/D row without its ring (cell 3, 0..3), a kind outside
// those three or a source that is not the kind's.
std::optional<formula::DragItem> PictureRowDragItem(const shellui::ControlRef& source);

}  // namespace wheel
