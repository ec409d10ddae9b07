#pragma once
// What a drag carries from one control to another, as plain data (Qt Core only), so
// that the rules of a drop (the wheel's composer) read it without any window: the
// sender's window by name and instance, its control, and what the target needs of
// it: a text (a formula, a place, a set's name) or a row's cells. The widgets'
// side (the MIME encoding, the delivery to a widget) is shell/ui/controldrag.h.
#include "engine/digits.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace shell {

// What the payload's text or cells hold.
enum class DragKind : int {
    Control = 0,       // nothing beyond the control: the target reads its name and index
    FormulaText = 1,   // text: a point's formula, or its value as degrees and minutes
    PlaceText = 2,     // text: a place behind "LA " or "LM "; cells: its fields (see PlaceCells)
    FormulaSet = 3,    // text: the name of a formula set; cells: its formula texts where the
                       // sender shows them (frmOption's lblFormula: its nine boxes txtFormula(0..8))
    RowCells = 4,      // cells: what list rows carry, row after row; text: the cells of one row
                       // (see SetRowCells). The picture list sends one row: its selected picture, 0..6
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
    int set = -1;        // the glyph set of a picture's glyph (the main wheel's: engine::GlyphSet); -1 for another control
    bool operator==(const ControlPayload&) const = default;

    // The sender is this control of a window (any instance).
    bool Is(QLatin1StringView windowName, const char* controlName) const {
        return window == windowName && control == QLatin1StringView(controlName);
    }
};

// The payload as the bytes of a drag (shell/ui/controldrag.h puts them under the
// program's own MIME type) and back. Decoding takes any bytes, also another
// program's: nullopt for a payload of another layout version, a malformed or
// truncated one, one with bytes after its end, no control name, an index or a set
// below -1, a negative instance or an unknown kind.
QByteArray EncodeDragPayload(const ControlPayload& payload);
std::optional<ControlPayload> DecodeDragPayload(const QByteArray& bytes);

// A list's rows as one RowCells payload: text = the number of cells in one row,
// cells = every row's cells in list order (cell i of a row = its sub-item i, the
// item text first). Rows shorter than the longest are padded with empty cells.
inline void SetRowCells(ControlPayload& p, const std::vector<std::vector<QString>>& rows) {
    qsizetype width = 0;
    for (const auto& r : rows) width = std::max(width, qsizetype(r.size()));
    p.kind = DragKind::RowCells;
    p.text = QString::number(width);
    p.cells.clear();
    p.cells.reserve(width * qsizetype(rows.size()));
    for (const auto& r : rows) {
        for (const QString& c : r) p.cells.append(c);
        for (qsizetype i = qsizetype(r.size()); i < width; ++i) p.cells.append(QString());
    }
}

// The rows of a RowCells payload. Without a row width in text the cells are one
// row; a trailing part shorter than a row is dropped. Any other kind has no rows.
inline std::vector<std::vector<QString>> RowCellsOf(const ControlPayload& p) {
    std::vector<std::vector<QString>> rows;
    if (p.kind != DragKind::RowCells) return rows;
    bool ok = false;
    const qsizetype width = engine::AsciiDigits(p.text).toLongLong(&ok);
    if (!ok || width <= 0) {
        if (!p.cells.isEmpty()) rows.emplace_back(p.cells.cbegin(), p.cells.cend());
        return rows;
    }
    for (qsizetype at = 0; at + width <= p.cells.size(); at += width)
        rows.emplace_back(p.cells.cbegin() + at, p.cells.cbegin() + at + width);
    return rows;
}

}  // namespace shell
