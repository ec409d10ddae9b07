/*
 * Builds the relation lists of two factors A and B in which natal B moves by the solar arc, and
 * picks the chart marks for their hits. Three kinds of contact occur: directed B reaches natal A
 * (full arc), directed B reaches the natal midpoint A/B (half arc), or the midpoint of natal and
 * directed B reaches natal A (double arc). The adders append rows for the ordered pairs
 * ForEachPair yields, and each list builder sorts after its last adder. The arbrbv list holds
 * double arcs, the formula list half arcs, and the formulaarbv list all three, told apart by the
 * row's kind.
 */
#include "arcsearch/twoarc.h"

#include "engine/angles.h"

#include <algorithm>

namespace arcsearch {

namespace {

constexpr int kListedFactors = 22;  // AR..PO; the Vertex never takes part
constexpr int64_t kHalfCircleTurn = engine::kQuadrant / 2;  // the double arc's turn: 45 degrees

using Shown = std::array<bool, engine::kFactorCount>;

Angle Natal(const engine::ChartState& state, int f) { return state.ChartPositions[0][size_t(f)]; }

// frmArBv's base arc: P(A) - P(B) reduced into 0..M-1.
int64_t BaseArc(const engine::ChartState& state, int a, int b, Angle m) {
    // The modulus must be positive, which the callers check first. The circle is added before the
    // remainder is taken, so 10 less 350 degrees counts as 20 degrees and not as a negative arc.
    const int64_t d = int64_t(Natal(state, a)) - Natal(state, b);
    return d < 0 ? (d + engine::kFullCircle) % m : d % m;
}

// A C++ remainder keeps the sign of its left operand, hence the second reduction: -3600 becomes
// 1292400.
Angle Circle(int64_t x) { return Angle(((x % engine::kFullCircle) + engine::kFullCircle) % engine::kFullCircle); }

RelationRow Row(int a, int b, int k, int64_t arc, int cls, const RelationLayout* layout, int8_t kind) {
    RelationRow r;
    r.arc = Angle(arc);
    r.a = int8_t(a);
    r.b = int8_t(b);
    r.k = int8_t(k);
    r.cls = int8_t(cls);
    r.kind = kind;
    r.layout = layout;
    return r;
}

// Calls f(a, b) for every ordered pair of shown factors with a != b, A outer.
template <typename F>
void ForEachPair(const Shown& shown, F&& f) {
    // A and B play different parts, so (a, b) and (b, a) are both visited and give different arcs.
    for (int a = 0; a < kListedFactors; ++a) {
        if (!shown[size_t(a)]) continue;
        for (int b = 0; b < kListedFactors; ++b) {
            if (a == b || !shown[size_t(b)]) continue;
            f(a, b);
        }
    }
}

// The double-arc rows have one further row with "22:30" and none otherwise.
int DoubleArcMultiples(ArcModulus modulus) { return modulus.modulus == 81000 ? 1 : 0; }

void AddDouble(std::vector<RelationRow>& rows, const engine::ChartState& state, const Shown& shown,
               ArcModulus modulus, int arcTurns, const RelationLayout* layout, int8_t kind) {
    const Angle m = modulus.modulus;
    if (m <= 0) return;
    // With a modulus of 22:30 the base rows reach arcs below 45 degrees only, because the arc is
    // twice the way; the further row at k = 1 covers the other half of the quarter circle.
    const int e = DoubleArcMultiples(modulus);
    ForEachPair(shown, [&](int a, int b) {
        // The midpoint moves half as fast as directed B, so a 90-degree turn of the arc adds only
        // 45 degrees to its way.
        const int64_t x = BaseArc(state, a, b, m) + int64_t(arcTurns) * kHalfCircleTurn;
        // A way of 0 means the midpoint already stands on A at birth, so the rows then start at k
        // = 1.
        for (int k = x >= 1 ? 0 : 1; k <= e; ++k) {
            const int64_t travel = x + int64_t(k) * m;  // the midpoint's way
            // Example: A at 100 and B at 80 degrees give a way of 20 and an arc of 40; directed B
            // is then at 120, and the midpoint of 80 and 120 is 100. The class therefore compares
            // A with the midpoint's place, not with directed B.
            const Angle q = Circle(travel + Natal(state, b));
            rows.push_back(Row(a, b, k, Circle(2 * travel), HarmonicClass(Natal(state, a), q), layout, kind));
        }
    });
}

void AddHalf(std::vector<RelationRow>& rows, const engine::ChartState& state, const Shown& shown,
             ArcModulus modulus, int arcTurns, const RelationLayout* layout, int8_t kind) {
    const Angle m = modulus.modulus;
    if (m <= 0) return;
    ForEachPair(shown, [&](int a, int b) {
        // The half of the way from B to A, kept for this pair only.
        const int64_t d = int64_t(Natal(state, a)) - Natal(state, b);
        // The way is halved before the modulus is applied, since the other order gives another
        // arc: 100 degrees with a modulus of 90 gives 50 this way, but 5 if reduced first. Ties go
        // to the even second, so 5 becomes 2.
        const int64_t h = engine::RoundHalfEven64(double(d < 0 ? d + engine::kFullCircle : d) / 2.0);
        const int64_t x = h % m + int64_t(arcTurns) * engine::kQuadrant;
        const Angle mid = state.MidpointTable[0][size_t(b)][size_t(a)];
        // The base row is added whatever its arc, so h a multiple of M with no turns gives a row
        // of arc 0.
        for (int k = 0; k <= modulus.multiples; ++k) {
            const int64_t y = x + int64_t(k) * m;
            const Angle directedB = Circle(y + Natal(state, b));
            rows.push_back(Row(a, b, k, y, HarmonicClass(mid, directedB), layout, kind));
        }
    });
}

// Stability keeps rows of equal arc in the order the adders appended them.
void SortByArc(std::vector<RelationRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RelationRow& l, const RelationRow& r) { return l.arc < r.arc; });
}

bool Factors(const HitRow& hit) {
    return engine::ValidFactor(hit.relation.a) && engine::ValidFactor(hit.relation.b);
}

}  // namespace

// With a modulus of 90 degrees the midpoint's way runs up to 90, so the doubled arcs run up to 180
// and fill two quarters; a way of 80 gives an arc of 160.
int TwoArcListQuarters(ArcModulus modulus) { return modulus.modulus == engine::kQuadrant ? 2 : 1; }

namespace arbrbv {
std::vector<RelationRow> BuildArcFormulaList(const engine::ChartState& state, const Shown& imgStarR,
                                             ArcModulus modulus, int arcTurns) {
    std::vector<RelationRow> rows;
    AddDouble(rows, state, imgStarR, modulus, arcTurns, &kArBrBvRelationLayout, 0);
    SortByArc(rows);
    return rows;
}
}  // namespace arbrbv

namespace formula {
std::vector<RelationRow> BuildArcFormulaList(const engine::ChartState& state, const Shown& imgStarR,
                                             ArcModulus modulus, int arcTurns) {
    std::vector<RelationRow> rows;
    AddHalf(rows, state, imgStarR, modulus, arcTurns, &kFormulaRelationLayout, 0);
    SortByArc(rows);
    return rows;
}
}  // namespace formula

namespace formulaarbv {

void AddDoubleArcRows(std::vector<RelationRow>& rows, const engine::ChartState& state, const Shown& imgStarR,
                      ArcModulus modulus, int arcTurns) {
    AddDouble(rows, state, imgStarR, modulus, arcTurns, &kFormulaArBvDoubleLayout, kDoubleArc);
}

void AddFullArcRows(std::vector<RelationRow>& rows, const engine::ChartState& state, const Shown& imgStarR,
                    ArcModulus modulus, int arcTurns) {
    const Angle m = modulus.modulus;
    if (m <= 0) return;
    ForEachPair(imgStarR, [&](int a, int b) {
        const int64_t x = BaseArc(state, a, b, m) + int64_t(arcTurns) * engine::kQuadrant;
        // As with the double arc, a base arc of 0 is passed over and the rows start at the first
        // multiple.
        for (int k = x >= 1 ? 0 : 1; k <= modulus.multiples; ++k) {
            const int64_t y = x + int64_t(k) * m;
            const Angle directedB = Circle(y + Natal(state, b));
            rows.push_back(
                Row(a, b, k, y, HarmonicClass(Natal(state, a), directedB), &kFormulaArBvFullLayout, kFullArc));
        }
    });
}

std::vector<RelationRow> BuildArcFormulaList(const engine::ChartState& state, const Shown& imgStarR,
                                             ArcModulus modulus, int arcTurns) {
    std::vector<RelationRow> rows;
    // The order of these three calls decides ties: at equal arcs half rows precede double rows,
    // and those precede full rows.
    AddHalf(rows, state, imgStarR, modulus, arcTurns, &kFormulaArBvHalfLayout, kHalfArc);
    AddDoubleArcRows(rows, state, imgStarR, modulus, arcTurns);
    AddFullArcRows(rows, state, imgStarR, modulus, arcTurns);
    SortByArc(rows);
    return rows;
}

}  // namespace formulaarbv

ChosenHit FormulaArBvChosenHitOf(const HitRow& hit) {
    ChosenHit c = ChosenHitOf(hit);
    const int kind = hit.relation.kind;
    // The third entry carries the kind of arc; a kind outside this range leaves it as ChosenHitOf
    // set it.
    if (kind >= kHalfArc && kind <= kDoubleArc) c.third = kind;
    return c;
}

HitMarks ArBrBvHitMarks(const HitRow& hit, const engine::ChartState& state) {
    HitMarks m;
    if (!Factors(hit)) return m;
    const int a = hit.relation.a;
    const int b = hit.relation.b;
    const Angle ar = state.ChartPositions[0][size_t(a)];
    const Angle br = state.ChartPositions[0][size_t(b)];
    const Angle bv = state.ChartPositions[2][size_t(b)];
    // The copies keep br and bv unchanged for the lines drawn below.
    Angle p = br, q = bv;  // Midpoint reduces its arguments
    // This midpoint joins a natal and a directed place, while the midpoint table is kept per ring,
    // so it is computed here.
    const Angle mid = engine::RoundHalfEven(engine::Midpoint(p, q));
    m.circles = {GlyphCircle{0, 0, b}, GlyphCircle{1, 2, b}, GlyphCircle{3, 0, a}};
    m.picturePoint = mid;
    m.lines = {PictureLine{9, mid, ar}, PictureLine{6, br, bv}, PictureLine{7, br, mid}, PictureLine{8, bv, mid}};
    m.aspectsOf = b;
    return m;
}

HitMarks FormulaHitMarks(const HitRow& hit, const engine::ChartState& state) {
    HitMarks m;
    if (!Factors(hit)) return m;
    const int a = hit.relation.a;
    const int b = hit.relation.b;
    const Angle ar = state.ChartPositions[0][size_t(a)];
    const Angle br = state.ChartPositions[0][size_t(b)];
    const Angle bv = state.ChartPositions[2][size_t(b)];
    // Both ends are natal here, so the midpoint is the table entry AddHalf used for the row's
    // class.
    const Angle mid = state.MidpointTable[0][size_t(b)][size_t(a)];
    m.circles = {GlyphCircle{0, 0, a}, GlyphCircle{1, 0, b}, GlyphCircle{3, 2, b}};
    m.picturePoint = mid;
    m.lines = {PictureLine{9, mid, bv}, PictureLine{6, ar, br}, PictureLine{7, ar, mid}, PictureLine{8, br, mid}};
    m.aspectsOf = b;
    return m;
}

}  // namespace arcsearch
