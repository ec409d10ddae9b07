#pragma once
// Texts that say what falls on a point: the hit scans behind the interpretation
// reports and listings. Each returns one text and changes nothing. Pieces begin
// with a blank (" =" ...), so a caller can put a formula text right in front.
//
// Factor indices are FactorIndex 0..21 (C = -1 for none); rings 0..3 (r, t, v1,
// v2). An index outside the tables gives an empty text. use2230: 0 the 45-degree
// module, otherwise the 22.5-degree module; orb modes as the aspect matchers.
#include "engine/chartstate.h"

#include <QString>

namespace formula {

using engine::Angle;

// Check boxes of the main window read at each call.
struct HitOptions {
    bool CheckMirror = false;  // reflected factors
    bool CheckRahu0 = false;   // radix-only listing: midpoints with the node
    bool CheckRahu4 = false;   // personal pictures and the perch point
    bool CheckRahu11 = false;  // midpoints with the Moon, and MC/PO
    bool CheckRahu12 = false;  // local meridian and ascendant
};

// "pMC" / "pAS" when the option DefaultMeridianProgress is on, else "Mp" / "ASp".
QString ProgressedMCName(const engine::ChartState& chart);
QString ProgressedASName(const engine::ChartState& chart);

QString FactorHitsText(const engine::ChartState& chart, const HitOptions& opt, Angle position,
                       int ring, int use2230, int orbMode, int self);
QString PictureHitsText(const engine::ChartState& chart, int a, int b, int c, int ring, int use2230);
QString MidpointHitsText(const engine::ChartState& chart, const HitOptions& opt, int a, int b,
                         int c, int ring, int use2230, int orbMode);
QString PairEquationText(const engine::ChartState& chart, const HitOptions& opt, int a, int b,
                         int use2230, int ring);
QString FactorEquationText(const engine::ChartState& chart, const HitOptions& opt, int factor,
                           int ring);
QString PointEquationText(const engine::ChartState& chart, const HitOptions& opt, Angle position,
                          int ring);
// The first solar-arc relation of a factor (b = c = -1), a midpoint (c = -1) or a
// picture a + b - c with the arc; "" when none. Begins with ", ".
QString ArcRelationText(const engine::ChartState& chart, int a, int b, int c, Angle arc);
// The same relation under the names the report builders and the listings use.
QString FormulaPairListing(const engine::ChartState& chart, int a, int b, int c, Angle arc);
QString ArcActivationText(const engine::ChartState& chart, int a, int b, int c, Angle arc);

// Personal points, their midpoints and derived points hit by a position. Ring mode:
// 0 radix, 1 transit, 2 v1, 3 v2, 4 and 5 the radix-only listing; others give "".
QString PersonalHitsText(const engine::ChartState& chart, const HitOptions& opt, Angle position,
                         int ringMode, int use2230, int orbMode);
// The report of one chart factor; use2230 is the main window's chkOrb2230.
QString BuildFormulaReport(const engine::ChartState& chart, const HitOptions& opt, int factor,
                           int use2230);

}  // namespace formula
