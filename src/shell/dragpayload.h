#pragma once
// What a drag carries from one control to another, as plain data (Qt Core only), so
// that the rules of a drop (the wheel's composer) read it without any window: the
// sender's window by name and instance, its control, and what the target needs of
// it: a text (a formula, a place, a set's name) or a row's cells. The widgets'
// side (the MIME encoding, the delivery to a widget) is shell/ui/controldrag.h.
#include <QString>
#include <QStringList>

namespace shell {

// What the payload's text or cells hold.
enum class DragKind : int {
    Control = 0,       // nothing beyond the control: the target reads its name and index
    FormulaText = 1,   // text: a point's formula, or its value as degrees and minutes
    PlaceText = 2,     // text: a place behind "LA " or "LM "; cells: its fields (see PlaceCells)
    FormulaSet = 3,    // text: the name of a formula set
    RowCells = 4,      // cells: what a list row carries (the picture list: its selected picture, 0..6)
    Factors = 5,       // cells: the FactorIndex of members A, B (and C) of a dragged picture marker
};
inline constexpr int kLastDragKind = int(DragKind::Factors);

// The cells of an atlas place: the latitude's degrees, N/S and minutes, the
// longitude's degrees, E/W and minutes, and the time zone, as the atlas shows them.
inline constexpr int kPlaceCells = 7;

// A control taking part in a drag: as its source (the sender), or as a target.
struct ControlPayload {
    QString window;      // objectName of the sender's top-level window ("divAdudozu", "frmDialHarmonic", ...)
    QString control;     // control (array) name: "imgStarR", "lblAxis", "lblPlace", "lvwFormulaCat", ...
    int index = -1;      // index in the array; -1 for a control that is no array
    int instance = 0;    // the window's instance (1.. for a tool window, 0 for the main window)
    DragKind kind = DragKind::Control;
    QString text{};      // by kind
    QStringList cells{}; // by kind
    bool operator==(const ControlPayload&) const = default;

    // The sender is this control of a window (any instance).
    bool Is(QLatin1StringView windowName, const char* controlName) const {
        return window == windowName && control == QLatin1StringView(controlName);
    }
};

}  // namespace shell
