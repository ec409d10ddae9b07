/*
 * Fills the tables from which FamilyResidues gives a picture's residue: a sum or half-sum for each
 * pair A, B and a position for each C. Both constructors go through build, which copies the
 * positions, so a later change of the chart needs a new object.
 */
#include "picturetools/pictureresidues.h"

#include <algorithm>

namespace picturetools {

namespace {
// A position of the tables, 0..1295999 (cells may hold 1296000).
int64_t Reduced(const engine::ChartState& chart, int ring, int factor) {
    // A ring or factor outside the tables counts as position 0 rather than failing.
    if (!engine::ValidRing(ring) || factor < 0 || factor >= engine::kFactorCount) return 0;
    const int64_t v = chart.ChartPositions[size_t(ring)][size_t(factor)] % int64_t(kCircle);
    return v < 0 ? v + kCircle : v;
}
}  // namespace

FamilyResidues::FamilyResidues(const engine::ChartState& chart, const FamilyRule& rule, int ring, int last) {
    // When mixed, A and B come from the radix and C from the directed ring; MinusMinus takes all
    // three from the radix instead.
    const bool mixed = rule.directedMixesRadix && ring == kRingDirected;
    const int abRing = mixed ? kRingRadix : ring;
    if (rule.value == PictureValue::MinusMinus && mixed) {
        // The direction arc (directed factor 0) carries the radix difference.
        build(chart, rule.value, kRingRadix, kRingRadix, kRingRadix, Angle(Reduced(chart, kRingDirected, 0)), last);
        return;
    }
    build(chart, rule.value, abRing, abRing, ring, 0, last);
}

FamilyResidues::FamilyResidues(const engine::ChartState& chart, PictureValue value, int ringA, int ringB, int ringC,
                               Angle lead, int last) {
    build(chart, value, ringA, ringB, ringC, lead, last);
}

void FamilyResidues::build(const engine::ChartState& chart, PictureValue value, int ringA, int ringB, int ringC,
                           Angle lead, int last) {
    // A last of -1 fills nothing; one too large stops at the last factor.
    last = std::clamp(last, -1, engine::kFactorCount - 1);
    midpoint_ = value == PictureValue::MidpointOfMidpoint;
    int64_t signB = 1;
    switch (value) {
    case PictureValue::SumMinus: signC_ = -1; break;
    case PictureValue::SumPlus: break;
    case PictureValue::MinusMinus: signB = signC_ = -1; break;
    case PictureValue::MidpointOfMidpoint: break;
    }
    for (int f = 0; f <= last; ++f) c_[size_t(f)] = Reduced(chart, ringC, f);
    // Two whole circles keep a sum less two positions at 0 or more.
    const int64_t base = int64_t(lead) + 2 * int64_t(kCircle);
    // A circle is 8 modules of 45 degrees or 16 of 22.5, so the two added circles leave the
    // residue alone. The half-sum takes neither base nor lead.
    for (int a = 0; a <= last; ++a)
        for (int b = 0; b <= last; ++b) {
            const int64_t pa = Reduced(chart, ringA, a), pb = Reduced(chart, ringB, b);
            pair_[size_t(a)][size_t(b)] = midpoint_ ? HalfSum(pa, pb) : base + pa + signB * pb;
        }
}

}  // namespace picturetools
