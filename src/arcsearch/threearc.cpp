/*
 * Builds the lists of relations in which a point carried by the solar arc meets a fixed one, one
 * side being a midpoint A/B and the other a personal point P, and picks the chart marks for a hit.
 * Both lists come from ThreeFactorList, which swaps the fixed and moving sides and the layouts,
 * appends rows through AddRelationRows and sorts them once at the end. The mark functions take the
 * factors back from the hit's relation and read natal places from ring 0, directed ones from ring
 * 2.
 */
#include "arcsearch/threearc.h"

#include <algorithm>

namespace arcsearch {

namespace {

// P is looped from index 0 up to this count, so these six must stay the first factors in index
// order.
constexpr int kPersonalPoints = 6;  // AR, MC, AS, SU, MO, NO
constexpr int kListedFactors = 22;  // AR..PO; the Vertex never takes part

bool Shown(const std::array<bool, engine::kFactorCount>& imgStarR, int f) {
    // The range test must come first, since it guards the array index after it.
    return engine::ValidFactor(f) && imgStarR[size_t(f)];
}

// The natal (ring 0) or directed (ring 2) midpoint A/B as the midpoint table holds it.
Angle MidpointOf(const engine::ChartState& state, int ring, int a, int b) {
    // The table is indexed by B before A.
    return state.MidpointTable[size_t(ring)][size_t(b)][size_t(a)];
}

RelationRow Relation(int a, int b, int p, const RelationLayout* layout) {
    // The arc, multiple and class stay unset here; AddRelationRows fills them in a copy for each
    // row.
    RelationRow r;
    r.a = int8_t(a);
    r.b = int8_t(b);
    r.c = int8_t(p);
    r.layout = layout;
    return r;
}

// The three factors of a hit when each lies in the tables.
bool ValidFactors(const HitRow& hit) {
    const RelationRow& r = hit.relation;
    return engine::ValidFactor(r.a) && engine::ValidFactor(r.b) && engine::ValidFactor(r.c);
}

// A picture of two points and their midpoint M (lines 6, 7, 8 and 9, circle 2), with
// the third point at `third`.
void MidpointFigure(HitMarks& m, Angle a, Angle b, Angle mid, Angle third) {
    m.picturePoint = mid;
    m.lines = {PictureLine{9, mid, third}, PictureLine{6, a, b}, PictureLine{7, a, mid}, PictureLine{8, b, mid}};
}

}  // namespace

void AddRelationRows(std::vector<RelationRow>& rows, const RelationRow& relation, Angle fixed, Angle moving,
                     ArcModulus modulus, int arcTurns) {
    const int64_t m = modulus.modulus;
    // Without a positive modulus the remainder below has no meaning, so no rows are added.
    if (m <= 0) return;
    // Adding one circle is enough only while both places already lie in 0..1295999.
    int64_t d = int64_t(fixed) - moving;
    if (d < 0) d += engine::kFullCircle;
    // Example: fixed 36000 (10 degrees) and moving 1260000 (350 degrees) give d = 72000; with M =
    // 81000 and no turns the rows lie at 72000, 153000 and so on.
    const int64_t x = d % m + int64_t(arcTurns) * engine::kQuadrant;
    const auto add = [&](int k, int64_t arc) {
        RelationRow r = relation;
        r.arc = Angle(arc);
        r.k = int8_t(k);
        // The class is measured from where the moving point really stands: in the example the arc
        // 153000 brings it to 117000, which is 81000 past the fixed point.
        int64_t directed = (arc + moving) % engine::kFullCircle;
        if (directed < 0) directed += engine::kFullCircle;
        r.cls = int8_t(HarmonicClass(fixed, Angle(directed)));
        rows.push_back(r);
    };
    // An arc of 0 would be a contact already present at birth, so that base row is dropped while
    // its multiples stay.
    if (x >= 1) add(0, x);
    for (int k = 1; k <= modulus.multiples; ++k) add(k, x + int64_t(k) * m);
}

void SortRowsByArc(std::vector<RelationRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RelationRow& l, const RelationRow& r) { return l.arc < r.arc; });
}

namespace {

// Both windows walk P, then A, then B over the natal glyphs shown; `midpointFixed`
// puts the natal midpoint on the fixed side (frmArBrArc), else natal P (frmBornAvBv).
std::vector<RelationRow> ThreeFactorList(const engine::ChartState& state,
                                         const std::array<bool, engine::kFactorCount>& imgStarR,
                                         ArcModulus modulus, int arcTurns, bool midpointFixed) {
    std::vector<RelationRow> rows;
    // 252 is the number of A, B pairs: 21 for A = 0, and 21 + 20 + ... + 1 = 231 for A = 1..21.
    rows.reserve(size_t(kPersonalPoints * 252 * (1 + std::max(0, modulus.multiples))));
    const auto& natal = state.ChartPositions[0];
    for (int p = 0; p < kPersonalPoints; ++p) {
        if (!Shown(imgStarR, p)) continue;
        for (int a = 0; a < kListedFactors; ++a) {
            if (!Shown(imgStarR, a)) continue;
            // Starting B at A lists each midpoint once; the lower limit of 1 leaves out factor 0
            // paired with itself.
            for (int b = std::max(a, 1); b < kListedFactors; ++b) {
                if (!Shown(imgStarR, b)) continue;
                const Angle mid = MidpointOf(state, 0, a, b);
                const Angle point = natal[size_t(p)];
                // Swapping the sides turns the difference round: a midpoint at 100 degrees and P
                // at 70 need 30 degrees one way and 330 the other.
                if (midpointFixed)
                    AddRelationRows(rows, Relation(a, b, p, a == b ? &kArBrArcSingleLayout : &kArBrArcRelationLayout),
                                    mid, point, modulus, arcTurns);
                else
                    AddRelationRows(rows,
                                    Relation(a, b, p, a == b ? &kBornAvBvSingleLayout : &kBornAvBvRelationLayout),
                                    point, mid, modulus, arcTurns);
            }
        }
    }
    SortRowsByArc(rows);
    return rows;
}

}  // namespace

std::vector<RelationRow> BuildArBrArcList(const engine::ChartState& state,
                                          const std::array<bool, engine::kFactorCount>& imgStarR,
                                          ArcModulus modulus, int arcTurns) {
    return ThreeFactorList(state, imgStarR, modulus, arcTurns, true);
}

std::vector<RelationRow> BuildBornAvBvList(const engine::ChartState& state,
                                           const std::array<bool, engine::kFactorCount>& imgStarR,
                                           ArcModulus modulus, int arcTurns) {
    return ThreeFactorList(state, imgStarR, modulus, arcTurns, false);
}

HitMarks ArBrArcHitMarks(const HitRow& hit, const engine::ChartState& state) {
    HitMarks m;
    // Factors outside the tables give empty marks, before anything is indexed with them.
    if (!ValidFactors(hit)) return m;
    const int a = hit.relation.a, b = hit.relation.b, p = hit.relation.c;
    m.circles = {GlyphCircle{0, 0, a}, GlyphCircle{1, 0, b}, GlyphCircle{3, 2, p}};
    MidpointFigure(m, state.ChartPositions[0][size_t(a)], state.ChartPositions[0][size_t(b)],
                   MidpointOf(state, 0, a, b), state.ChartPositions[2][size_t(p)]);
    m.aspectsOf = p;
    return m;
}

HitMarks BornAvBvHitMarks(const HitRow& hit, const engine::ChartState& state) {
    HitMarks m;
    if (!ValidFactors(hit)) return m;
    const int a = hit.relation.a, b = hit.relation.b, p = hit.relation.c;
    m.circles = {GlyphCircle{0, 2, a}, GlyphCircle{1, 2, b}, GlyphCircle{3, 0, p}};
    MidpointFigure(m, state.ChartPositions[2][size_t(a)], state.ChartPositions[2][size_t(b)],
                   MidpointOf(state, 2, a, b), state.ChartPositions[0][size_t(p)]);
    return m;
}

}  // namespace arcsearch
