#pragma once
// Drops on the personal formulas window's note box (frmMidpointPersonal.txtDetail):
// the memo window's drag handle replaces the note; a picture row or a point glyph
// adds one line "=" <its formula> <aspect> under the current formula. Plain rules:
// the window reads the drop's payload into a DroppedItem and calls
//
//   NoteDropResult r = DropOnNote(txtDetail, txtStar(7), item, source);
//   if (r.changed) { txtDetail = r.note; txtStar(7) = r.valueBox; caret to the end, focus; }
//
// The window reads the item from the drop's payload alone (DroppedItemOf): the memo
// handle carries the memo text, the main wheel's glyphs their control and index (and
// the composed and cross-ring midpoints their factors as cells), the main picture
// list's rows SelectedPicture 0..6 as cells (source 1, kind -1). Anything else, the
// frmABCD rows (kind 200 without glyphs) among them, appends nothing.
//
// Line breaks are CR LF; the window shows them as the box's line breaks.
#include "engine/chartstate.h"
#include "formula/formulastate.h"
#include "shell/dragpayload.h"

#include <QString>

#include <array>
#include <optional>

namespace midpoints {

// What the lines read: the main chart (positions, midpoints, direction mode, lunar
// arc type, progressed points), the formula engine's points (user points, the manual
// point) and the main window's formula box. A null member gives nothing to append.
struct NoteDropSource {
    const engine::ChartState* chart = nullptr;
    const formula::FormulaState* points = nullptr;
    QString formulaBox;  // the main window's txtFormula
};

// SelectedPicture of the dragged row: 0, 1, 2 A, B, C (FactorIndex; C also "-", 100 + n,
// 202..205), 4 the aspect angle text, 6 the ring, 7 the operator kind, 8 the value.
using DroppedPicture = std::array<QString, 9>;

struct DroppedItem {
    bool memoHandle = false;  // the memo window's txtDragDrop (tag "frmMemo")
    QString memoText;         // the memo window's txtResult
    int kind = -1;            // DragSourceKind; negative: a picture row
    int pictureDragSource = 0;  // 1 the main picture list and frmCloseCircuit, 2 the search windows
    std::array<int, 2> glyph{-1, -1};  // DragGlyph(0), (1); -1: not given
    int userPoint = -1;       // UserPointKinds(9): the dragged user or axis point (kinds 19, 29)
    DroppedPicture picture{};
};

struct NoteDropResult {
    bool changed = false;  // false: note and value box stay as they were
    QString note;
    QString valueBox;      // txtStar(7): "0" when it was empty and a point was dropped
};

// The dropped item a payload describes; nullopt when it is none of the note's
// sources (a glyph of another window, the free-style glyphs, a control without a
// kind, a row without cells): such a drop leaves the note as it was.
//   frmMemo txtDragDrop                  the memo handle, text = the memo text
//   divAdudozu imgStarR/T/V(f)           kinds 0, 1, 2, DragGlyph(0) = f (0..22)
//   divAdudozu imgStarUra/UraT/UraV(0)   kinds 3, 4, 5, DragGlyph = cells A, B (DragKind::Factors)
//   divAdudozu imgStarUra/UraT/UraV(1)   kinds 100, 101, 102 (the composed picture)
//   divAdudozu imgStarUraT(3..6)         kinds 104, 105, 106, 103 (solar day, p AS, p MO, p MC)
//   divAdudozu imgStarO(n)               kind 19 (n 0..9) or 29 (n 10..20), user point n
//   divAdudozu imgStarManual             kind 99
//   divAdudozu imgStarUraVR(0..2)        kinds 200, 202, 201, DragGlyph = cells A, B
//   divAdudozu revAzideve(row)           a picture row: RowCells, SelectedPicture 0..6
std::optional<DroppedItem> DroppedItemOf(const shell::ControlPayload& payload);

// The whole drop handler.
NoteDropResult DropOnNote(const QString& note, const QString& valueBox, const DroppedItem& item,
                          const NoteDropSource& source);

// A dropped point of kind item.kind: the note with a line break when it is not blank,
// then "=" T and the aspect of the point to the value in valueBox. A kind outside
// the table appends only the line break; a point whose glyphs, user point or values
// cannot be read (the frmABCD kind 200 without glyphs) leaves the note unchanged.
NoteDropResult AppendDroppedFormula(const QString& note, const QString& valueBox, const DroppedItem& item,
                                    const NoteDropSource& source);

// The line of a dropped picture row, from the main list or frmCloseCircuit (source 1);
// other sources and rows whose factors cannot be read append nothing.
NoteDropResult AppendDroppedPictureRow(const QString& note, const QString& valueBox, const DroppedItem& item,
                                       const NoteDropSource& source);

// The ring suffix of a picture row's ring: 0 "r", 1 "t", 2 by direction mode (0 "v1",
// 1 "v2", 2 the lunar arc's suffix, 3 "p", 7 "v7"), 3 "v2" / "v1" under modes 0 / 1;
// otherwise empty.
QString PictureRowRingSuffix(int ring, int directionMode, int lunarArcType);

}  // namespace midpoints
