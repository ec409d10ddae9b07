/*
 * Builds the relation lists in which one side may be the mirror image of a natal factor, one
 * builder for each window. Each builder walks its factor indices, makes a template row with
 * Relation, and hands it to AddRelationRows with two angles: first the natal point to be reached,
 * then the point that is directed to it. The two angles must keep that order, since swapping them
 * reverses the arc. Rows gather in one vector, which is sorted by arc only after the last pass.
 * The chart state is only read.
 */
#include "arcsearch/reflected.h"

#include "arcsearch/threearc.h"
#include "engine/angles.h"

#include <algorithm>

namespace arcsearch {

namespace {

constexpr int kListedFactors = 22;  // AR..PO; the Vertex never takes part
constexpr int kFirstPoint = 1;      // the reflected personal points: MC..NO, never AR
constexpr int kLastPoint = 5;

Angle Natal(const engine::ChartState& state, int f) { return state.ChartPositions[0][size_t(f)]; }

// The reflected natal point at the chart's AxisType. The base and the multiple rows of
// a relation both take it from here (the table of mirror points may still hold the
// axis of the last radix computation).
Angle Reflected(const engine::ChartState& state, int f) { return engine::ReflectPoint(state, Natal(state, f), 0); }

// The callers here pass a <= b, so the larger index selects the outer entry; with a == b the
// diagonal entry stands for the single factor.
Angle NatalMidpoint(const engine::ChartState& state, int a, int b) {
    return state.MidpointTable[0][size_t(b)][size_t(a)];
}

// The row keeps the bare layout pointer, so the layout must outlive the list; the constexpr
// layouts of the header do. A c of -1 means there is no third factor.
RelationRow Relation(int a, int b, int c, int kind, const RelationLayout* layout) {
    RelationRow r;
    r.a = int8_t(a);
    r.b = int8_t(b);
    r.c = int8_t(c);
    r.kind = int8_t(kind);
    r.layout = layout;
    return r;
}

// One base row plus the multiples, so 3 multiples give 4. A negative count is raised to 0 first,
// as it would otherwise wrap to a huge size_t.
size_t RowsPerRelation(ArcModulus modulus) { return size_t(1 + std::max(0, modulus.multiples)); }

}  // namespace

// Passes 1 and 2 take each pair once because their arcs are symmetric: with A at 10 and B at 30
// degrees, pass 1 gives 360 - 10 - 30 = 320 in either order. Pass 3 depends on the order (10 - 30
// against 30 - 10), so it takes both.
std::vector<RelationRow> BuildArBvMinusList(const engine::ChartState& state,
                                            const std::array<bool, engine::kFactorCount>&, ArcModulus modulus,
                                            int arcTurns) {
    std::vector<RelationRow> rows;
    // Pass 1 has 21 * 22 / 2 = 231 pairs, pass 2 adds the 21 pairs of AR for 252, and pass 3 has
    // 22 * 21 = 462.
    rows.reserve((231 + 252 + 462) * RowsPerRelation(modulus));
    // Pass 1: the reflected natal A reached by directed B.
    for (int a = 1; a < kListedFactors; ++a)
        for (int b = a; b < kListedFactors; ++b)
            AddRelationRows(rows, Relation(a, b, -1, 1, &kArBvMinusPass1Layout), Reflected(state, a),
                            Natal(state, b), modulus, arcTurns);
    // Pass 2: natal A reached by the directed reflected B.
    for (int a = 0; a < kListedFactors; ++a)
        for (int b = std::max(a, 1); b < kListedFactors; ++b)
            AddRelationRows(rows, Relation(a, b, -1, 2, &kArBvMinusPass2Layout), Natal(state, a),
                            Reflected(state, b), modulus, arcTurns);
    // Pass 3: natal A reached by directed B, both orders of every pair.
    for (int a = 0; a < kListedFactors; ++a)
        for (int b = 0; b < kListedFactors; ++b)
            if (b != a)
                AddRelationRows(rows, Relation(a, b, -1, 3, &kArBvMinusPass3Layout), Natal(state, a),
                                Natal(state, b), modulus, arcTurns);
    // The walk rules for this list stop early, which relies on ascending arcs across all three
    // passes.
    SortRowsByArc(rows);
    return rows;
}

std::vector<RelationRow> BuildArBrMinusList(const engine::ChartState& state,
                                            const std::array<bool, engine::kFactorCount>&, ArcModulus modulus,
                                            int arcTurns) {
    std::vector<RelationRow> rows;
    // Each of the 21 values of C belongs to 21 pairs: C = 3 is B in 3 of them and A in 18.
    rows.reserve(441 * RowsPerRelation(modulus));
    for (int c = 1; c < kListedFactors; ++c)
        for (int a = 0; a < kListedFactors; ++a)
            for (int b = a + 1; b < kListedFactors; ++b)
                if (c == a || c == b)
                    AddRelationRows(rows, Relation(a, b, c, 0, &kReflectedMidpointLayout),
                                    NatalMidpoint(state, a, b), Reflected(state, c), modulus, arcTurns);
    SortRowsByArc(rows);
    return rows;
}

std::vector<RelationRow> BuildArBrArcMList(const engine::ChartState& state,
                                           const std::array<bool, engine::kFactorCount>&, ArcModulus modulus,
                                           int arcTurns) {
    std::vector<RelationRow> rows;
    // Five points, each with 252 pairs, A = B included except for AR with itself.
    rows.reserve(5 * 252 * RowsPerRelation(modulus));
    for (int p = kFirstPoint; p <= kLastPoint; ++p)
        for (int a = 0; a < kListedFactors; ++a)
            for (int b = std::max(a, 1); b < kListedFactors; ++b)
                AddRelationRows(rows,
                                Relation(a, b, p, 0, a == b ? &kReflectedSingleLayout : &kReflectedMidpointLayout),
                                NatalMidpoint(state, a, b), Reflected(state, p), modulus, arcTurns);
    SortRowsByArc(rows);
    return rows;
}

// The same pairs as BuildArBrArcMList with the sides exchanged: here the reflected point stands
// still and the midpoint moves.
std::vector<RelationRow> BuildBornAvBvMList(const engine::ChartState& state,
                                            const std::array<bool, engine::kFactorCount>&, ArcModulus modulus,
                                            int arcTurns) {
    std::vector<RelationRow> rows;
    rows.reserve(5 * 252 * RowsPerRelation(modulus));
    for (int p = kFirstPoint; p <= kLastPoint; ++p)
        for (int a = 0; a < kListedFactors; ++a)
            for (int b = std::max(a, 1); b < kListedFactors; ++b)
                AddRelationRows(rows, Relation(a, b, p, 0, a == b ? &kBornAvBvMSingleLayout : &kBornAvBvMLayout),
                                Reflected(state, p), NatalMidpoint(state, a, b), modulus, arcTurns);
    // The walk over these rows ends at the first one above the end arc, so an unsorted list would
    // lose hits.
    SortRowsByArc(rows);
    return rows;
}

}  // namespace arcsearch
