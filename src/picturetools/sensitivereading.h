#pragma once
// The texts frmSensitivePoint makes of its rows: the reading of a clicked row for
// txtResult, the list with meanings for the report pane (Toolbar2 button 2), and the
// aspect filter behind cmdFilterAspect that keeps the rows the directed charts touch.
//
// Factors are FactorIndex 0..22; the meaning lookups take database codes, factor + 1.
// Names and codes come from the program's name tables; only the meanings are looked up.
#include "engine/chartstate.h"
#include "listings/document.h"
#include "picturetools/picturerow.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace picturetools {

// The reference database's formula meanings, (mode, code1, code2, code3) → text or
// empty: mode 2 the pair in either order with the third code, mode 3 the pair alone.
struct ReadingLookups {
    std::function<QString(int mode, int c1, int c2, int c3)> meaningPlain;  // LookupFormulaMeaningPlain
    std::function<QString(int mode, int c1, int c2, int c3)> meaning;       // LookupFormulaMeaning (English by option)
};
// The store's bound lookups.
ReadingLookups StoreReadingLookups();

// A point that is one factor: modes 0 (a factor), 5 (the progressed MC) and 10 (a
// reflected factor). Its reading adds the two midpoints the picture equates.
bool IsSingleFactorPoint(int mode);

// The operators a picture is written with: "+" "-", "+" "+", "-" "-", "/" "//" for
// the families 0..3; empty for any other value.
struct FamilyOperators {
    QString first, second;
};
FamilyOperators OperatorsOfFamily(int family);

// A reading for a result box: the picture block (Thai names of A, op1, B, op2, C, CR LF,
// the mode-2 meaning of A, B, C), and for a single-factor point the block of A/B and
// the block of P/C (names joined by "/", CR LF, the mode-3 meaning), P being the point's
// factor. Blocks are separated by a blank line (CR LF CR LF); a lookup that finds nothing
// writes no block, so with no meaning at all the text is empty. A factor outside
// 0..22 writes no block.
QString PictureReadingText(int a, int b, int c, const FamilyOperators& ops, int pointMode, int pointFactor,
                           const ReadingLookups& lookups);

// txtResult of a clicked frmSensitivePoint row: the operators follow the window's
// family ("+" "-" for family 0, "." "." for the others), not the row's.
QString SensitiveReadingText(const PictureRow& row, int windowFamily, int pointMode, int pointFactor,
                             const ReadingLookups& lookups);

// Toolbar2 button 2: the report pane's new text, the detail of every row (names and
// codes with the row's own operators, "[" aspect angle "|" orb "]", CR LF, the first
// line of the meaning, a blank line) followed by the summary (one "=SU+MO-MA[90|0.12]"
// line a row), rows in list order. No value for class 4 (the pane is left alone).
std::optional<listings::Document> SensitiveMeaningReport(const std::vector<PictureRow>& rows, int harmonicClass,
                                                         const ReadingLookups& lookups);

// What the aspect filter reads of the main window.
struct AspectFilterPoint {
    HitListRequestCells request{};   // HitListRequest: 0 mode, 1..3 factors, 5 ring
    Angle point = 0;                 // HitListPoint (zavIzidado(8))
    bool birthEqualsTransit = false; // DTPicker(0) and DTPicker(1) hold the same date
};

// cmdFilterAspect: no value (the list stays as it is) while the transit date equals
// the birth date, for a request outside the radix and the transit ring, and for a
// transit request of a mode other than 0, 1 and 2. Otherwise the rows one of whose
// factors or midpoint A/B in the directed rings 2 and 3 lies on a 22.5-degree-family
// aspect of the target, in their order, each with its position column holding the
// tag of the first candidate that hit (the factor's glyph, or the glyphs of A and B
// joined by "/", then symbol character 216 for ring 2 or 217 for ring 3) and with
// their colours and bold cleared.
//   Radix request: target the point; candidates C in ring 2, C in ring 3, A/B in ring 2,
//   A/B in ring 3; orb 2730 arc-seconds.
//   Transit request: target the request in the radix (the factor, the midpoint of the
//   first two, or the picture of the three); candidates B, A, C in ring 2, then in ring
//   3, then A/B in ring 2 and in ring 3; orb 1830 arc-seconds.
std::optional<std::vector<PictureRow>> FilterSensitiveAspect(const std::vector<PictureRow>& rows,
                                                             const AspectFilterPoint& point,
                                                             const engine::ChartState& chart);

}  // namespace picturetools
