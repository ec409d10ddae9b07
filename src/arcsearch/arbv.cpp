/*
 * Turns natal positions into a sorted list of relation rows, one arc per row. BuildArcFormulaList
 * walks the pairs of shown factors, reduces each difference to a base arc and adds the multiples;
 * MakeRow then classes each arc and attaches the layout that the text and colour functions read
 * later. Nothing is kept between calls.
 */
#include "arcsearch/arbv.h"

#include <algorithm>

namespace arcsearch {

namespace {

constexpr int kListedFactors = 22;  // AR..PO; the Vertex never takes part

RelationRow MakeRow(Angle natalA, Angle natalB, int a, int b, int k, int64_t arc) {
    RelationRow r;
    r.arc = Angle(arc);
    r.a = int8_t(a);
    r.b = int8_t(b);
    r.k = int8_t(k);
    const Angle directedB = Angle((arc + natalB) % engine::kFullCircle);
    r.cls = int8_t(HarmonicClass(natalA, directedB));
    r.layout = &kArBvRelationLayout;
    return r;
}

}  // namespace

std::vector<RelationRow> BuildArcFormulaList(const engine::ChartState& state,
                                             const std::array<bool, engine::kFactorCount>& imgStarR,
                                             ArcModulus modulus, int arcTurns) {
    std::vector<RelationRow> rows;
    const Angle m = modulus.modulus;
    // A modulus of 0 would make the remainder below divide by zero.
    if (m <= 0) return rows;
    rows.reserve(size_t(kListedFactors * kListedFactors * (1 + modulus.multiples)));
    const auto& natal = state.ChartPositions[0];
    for (int a = 0; a < kListedFactors; ++a) {
        if (!imgStarR[size_t(a)]) continue;
        for (int b = 0; b < kListedFactors; ++b) {
            if (!imgStarR[size_t(b)]) continue;
            const int64_t d = int64_t(natal[size_t(a)]) - natal[size_t(b)];
            // C++ leaves the remainder of a negative number negative, so the full circle is added
            // first: A at 36000 and B at 72000 give 1260000, which modulo 81000 is 45000.
            const int64_t x = (d < 0 ? (d + engine::kFullCircle) % m : d % m) + int64_t(arcTurns) * engine::kQuadrant;
            if (x >= 1) rows.push_back(MakeRow(natal[size_t(a)], natal[size_t(b)], a, b, 0, x));
            for (int k = 1; k <= modulus.multiples; ++k)
                rows.push_back(MakeRow(natal[size_t(a)], natal[size_t(b)], a, b, k, x + int64_t(k) * m));
        }
    }
    // Pairs with A = B share the same arcs, so ties are normal here.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RelationRow& l, const RelationRow& r) { return l.arc < r.arc; });
    return rows;
}

}  // namespace arcsearch
