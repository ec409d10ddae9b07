#pragma once
// Helpers shared by the formula-list evaluations and the formula scan.
#include "engine/chartstate.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace search::detail {

using engine::Angle;

enum FormulaKindValue : int { KindSingle = 0, KindPair = 1, KindPicture = 2 };

// x reduced into 0..1295999.
Angle Reduce(int64_t x);
bool FactorOk(int f);
// Single (B and C absent), pair (C absent) or picture.
int FormulaKind(int b, int c);
// A a factor; B absent or a factor; C absent or a factor with B present.
bool FactorsOk(int a, int b, int c);
// The formula point in a ring: A, the midpoint A/B, or A + B - C. Factors checked by the caller.
Angle FormulaPoint(const engine::ChartState& chart, int ring, int a, int b, int c);
// The plain mean of the midpoint A/B and C, halves to even (no wrap-around correction).
Angle HalfSumPoint(const engine::ChartState& chart, int ring, int a, int b, int c);
// Row 4 of PointNameTable ("ar", "mc" ...); empty outside the factors.
QString LowerCode(int factor);

// A personal-point pair lo < hi (FactorIndex 0..4) and its label ("armc").
struct PersonalPair {
    int lo, hi;
    QString label;
};
// AR/MC, AR/AS, AR/SU, AR/MO, MC/AS, MC/SU, MC/MO, AS/SU, AS/MO, SU/MO; without
// AR/MO, MC/MO and AS/MO unless allTen.
std::vector<PersonalPair> PersonalPairs(bool allTen);

// The aspect-kind filter of the circuit: every hit when neither box is ticked;
// with "90" the angles 0, 90 and 180; with "0,180" alone 0 and 180.
// AspectHitOrb with a quick refusal first: no orb mode used here gives an orb above
// HitBound(chart), so a module distance beyond it on both sides is a miss.
Angle HitBound(const engine::ChartState& chart);
bool QuickHit(const engine::ChartState& chart, Angle bound, Angle a, Angle b, int use2230, int orbMode);

bool AcceptAspectKind(const engine::ChartState& chart, bool only0180, bool with90, Angle x, Angle y);

}  // namespace search::detail
