/*
 * Builds the rows of the formula listing by looping over factor numbers and computing one position
 * per accepted combination. RefreshFormulaList picks the rings and sends odd types to the
 * three-factor builders and even types to the two-factor ones, while types 30 and 31 go to
 * ListSpecialFormula. The builders share a Ctx, whose Add stamps ring and type on a new row and
 * whose Finish then fills colour and value columns. Rows are appended ring after ring to one
 * FormulaList and sorted once at the end, so calling a single builder directly gives loop order.
 * Positions are whole arc-seconds, 1296000 to the circle.
 */
#include "midpoints/formulalists.h"

#include "engine/angles.h"
#include "engine/aspects.h"

#include <algorithm>
#include <cstdint>

namespace midpoints {

namespace {

using engine::kFullCircle;

constexpr int8_t kNone = int8_t(kFactorNone);

bool ValidListRing(int ring) { return ring >= 0 && ring <= 3; }

// x mod 1296000 made non-negative.
Angle Circle(int64_t x) {
    // The % operator keeps the sign of x in C++, so -3600 stays -3600 and needs one more circle to
    // become 1292400.
    int64_t r = x % kFullCircle;
    if (r < 0) r += kFullCircle;
    return Angle(r);
}

// nearest(x) mod 1296000, plus 1296000 when negative.
Angle NearestCircle(double x) { return Circle(engine::RoundHalfEven64(x)); }

// Midpoint of two positions without touching them.
double Mid(Angle a, Angle b) { return engine::Midpoint(a, b); }

// Working state of one builder call. It holds references, so chart, request and list must outlive
// it. The ring can change during the call, and Add stamps whatever it is at that moment.
struct Ctx {
    const engine::ChartState& chart;
    const FormulaRequest& q;
    int ring;
    FormulaList& out;

    Angle P(int f) const { return chart.ChartPositions[size_t(ring)][size_t(f)]; }
    Angle P(int r, int f) const { return chart.ChartPositions[size_t(r)][size_t(f)]; }
    bool Shown(int f) const { return q.shown[size_t(f)]; }

    // The returned reference points into out.rows and may dangle after the next Add, so a row has
    // to be completed before another is added. Colour and value columns are still unset here.
    FormulaRow& Add(Angle value, int a, int b, int c, RowShape shape) {
        FormulaRow r;
        r.value = value;
        r.f = {int8_t(a), int8_t(b), int8_t(c)};
        r.ring = int8_t(ring);
        r.type = int8_t(q.type);
        r.shape = shape;
        out.rows.push_back(r);
        return out.rows.back();
    }
    void Finish(FormulaRow& r) const { FinishRow(r, q.moduli); }
};

// --- two-factor lists ---------------------------------------------------------

void PairFamily(Ctx& x) {
    const int n = HighestFactor(x.q), r = x.ring, t = x.q.type;
    for (int a = 0; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            if (!x.Shown(a) || !x.Shown(b) || b < a) continue;
            // The loop for b starts at 1, so factor 0 never meets itself. Type 10 therefore takes
            // the pair 0, 1 as the place to list factor 0 alone; in type 0 the same pair is an
            // ordinary midpoint.
            if (b == a || (t == 10 && a == 0 && b == 1)) {
                if (t == 0 || t == 10) x.Finish(x.Add(x.P(a), a, b, kNone, RowShape::Single));
                continue;
            }
            if (t == 10) continue;
            // Since b is greater than a here, the midpoint table is read with the higher factor as
            // its first index. The sum is formed in 64 bits before it is wrapped.
            const Angle v = t == 0 ? x.chart.MidpointTable[size_t(r)][size_t(b)][size_t(a)]
                                   : Circle(int64_t(x.P(a)) + x.P(b));
            FormulaRow& row = x.Add(v, a, b, kNone, RowShape::Pair);
            row.aspect = engine::IsAnyAspect(x.chart, x.P(b), x.P(a));
            x.Finish(row);
        }
    }
    // Reflected rows need both the listing's own switch and the main window's, and exist for types
    // 0 and 10 only.
    if ((t != 0 && t != 10) || !x.q.checkMirror || !x.q.mainCheckMirror) return;
    const auto& mirror = x.chart.MirrorPositions[size_t(r)];
    for (int a = 0; a <= n; ++a) {
        for (int b = 0; b <= n; ++b) {
            if (!x.q.mirrorShown[size_t(a)] || !x.q.mirrorShown[size_t(b)] || b < a) continue;
            if (b == a) {
                if (a < 1) continue;
                FormulaRow& row = x.Add(engine::ReflectPoint(x.chart, x.P(a), r), a, b, kNone, RowShape::Single);
                row.reflected = true;
                x.Finish(row);
                continue;
            }
            if (t != 0) continue;
            FormulaRow& row = x.Add(engine::RoundHalfEven(Mid(mirror[size_t(a)], mirror[size_t(b)])), a, b, kNone,
                                    RowShape::Pair);
            row.reflected = true;
            // The aspect mark of a reflected pair is tested on the unreflected positions, as for
            // the plain pair.
            row.aspect = engine::IsAnyAspect(x.chart, x.P(b), x.P(a));
            x.Finish(row);
        }
    }
}

void DifferenceFamily(Ctx& x) {
    const int n = HighestFactor(x.q), r = x.ring, t = x.q.type;
    for (int a = 0; a <= n; ++a) {
        for (int b = 0; b <= n; ++b) {
            // A difference depends on the order of its factors, so both a, b and b, a are listed,
            // unlike in PairFamily.
            if (!x.Shown(a) || !x.Shown(b) || b == a || (t == 6 && a == 0)) continue;
            const int64_t pa = x.P(a), pb = x.P(b);
            Angle v = 0;
            RowShape shape = RowShape::Pair;
            switch (t) {
                case 4:
                    // With A at 36000 (10 degrees) and B at 1260000 (350 degrees) the sum is
                    // 72000, the 20 degrees from B forward to A.
                    v = Circle(pa - pb + kFullCircle);
                    // Differences from factor 0 are marked Alone, which makes the text show A by
                    // itself and leaves the first key column empty. Ring 2 keeps them as normal
                    // pairs.
                    if (b == 0 && r != 2) shape = RowShape::Alone;
                    break;
                case 6: v = Circle(3 * pa - pb + kFullCircle); break;
                case 8: v = Circle(2 * pa - pb + kFullCircle); break;
                // The difference is wrapped before it is halved: 10 minus 350 degrees becomes 20
                // and then 10. Halving first would give -170, which wraps to 190.
                case 12: v = engine::RoundHalfEven(double(Circle(pa - pb + kFullCircle)) / 2.0); break;
                // The positions come from fixed rings, 0 for A and 1 for B; x.ring merely labels
                // the row. Type 18 does the same with rings 2 and 1.
                case 14: v = Circle(int64_t(x.P(0, a)) - x.P(1, b) + kFullCircle); break;
                case 16: v = Circle(2 * pa - 2 * pb + 2 * int64_t(kFullCircle)); break;
                case 18: v = Circle(int64_t(x.P(2, a)) - x.P(1, b) + kFullCircle); break;
                default: return;
            }
            FormulaRow& row = x.Add(v, a, b, kNone, shape);
            if (t == 4 && shape == RowShape::Pair) row.aspect = engine::IsAnyAspect(x.chart, x.P(b), x.P(a));
            x.Finish(row);
        }
    }
}

void SunTransitList(Ctx& x) {
    const int n = HighestFactor(x.q);
    for (int s : {0, 2}) {
        // Both rings are listed in one call, whatever ring the caller passed. Overwriting x.ring
        // makes Add label each row with the ring its Sun position came from.
        x.ring = s;
        for (int b = 1; b <= n; ++b) {
            if (b == engine::SU) continue;
            x.Finish(x.Add(Circle(int64_t(x.P(s, engine::SU)) - x.P(1, b) + kFullCircle), engine::SU, b, kNone,
                           RowShape::Pair));
        }
    }
}

// --- three-factor lists -------------------------------------------------------

void PictureFamily(Ctx& x) {
    const int n = HighestFactor(x.q), t = x.q.type;
    int number = 0;
    for (int a = 0; a <= n; ++a) {
        if (x.Shown(a) && !x.q.specialListActive) {
            FormulaRow& row = x.Add(x.P(a), a, a, a, RowShape::Single);
            row.number = ++number;
            x.Finish(row);
        }
        for (int b = 0; b <= n; ++b) {
            for (int c = 0; c <= n; ++c) {
                if (!x.Shown(a) || !x.Shown(b) || !x.Shown(c)) continue;
                // Counted before the filters, so the figure follows the loop's progress and not
                // the number of rows. With 22 factors shown it reaches 22 x 22 x 22 = 10648.
                ++x.out.triples;
                if (c == a || c == b || b < a || (t == 5 && b == a)) continue;
                // The number rises before the type's own filter below, so listed numbers can have
                // gaps but still grow in loop order. At most 10648 triples and 22 single rows keep
                // it within the five digits of the row key.
                ++number;
                const int64_t pa = x.P(a), pb = x.P(b), pc = x.P(c);
                Angle v = 0;
                switch (t) {
                    case 1: v = engine::PicturePoint(x.P(a), x.P(b), x.P(c)); break;
                    case 3:
                        // Together with the test above this keeps a <= b < c, so the sum of three
                        // different factors appears once and not in every order.
                        if (c <= b) continue;
                        v = Circle(pa + pb + pc);
                        break;
                    case 5:
                        if (c >= a) continue;
                        // The difference can lie more than a circle below zero: 10 - 200 - 300
                        // degrees is -490, and Circle brings it to 230.
                        v = Circle(pa - pb - pc);
                        break;
                    case 7:
                        if (c >= a || a >= b) continue;
                        // The inner midpoint is rounded to a whole arc-second before it is
                        // combined with C, as ListMidpointsToPoint does too.
                        v = NearestCircle(Mid(engine::RoundHalfEven(Mid(x.P(a), x.P(b))), x.P(c)));
                        break;
                    default: continue;
                }
                FormulaRow& row = x.Add(v, a, b, c, RowShape::Triple);
                row.number = number;
                x.Finish(row);
            }
        }
    }
}

void MidpointFactorFamily(Ctx& x) {
    const int n = HighestFactor(x.q), t = x.q.type;
    int number = 0;
    // Type 13 runs its loops A, then C, then B.
    for (int a = 0; a <= n; ++a) {
        for (int i = 0; i <= n; ++i) {
            for (int k = 0; k <= n; ++k) {
                // The loop variables are swapped for type 13 because row numbers follow loop
                // order; the numbers, and with them the row keys, depend on this nesting.
                const int b = t == 13 ? k : i, c = t == 13 ? i : k;
                if (!x.Shown(a) || !x.Shown(b) || !x.Shown(c)) continue;
                ++x.out.triples;
                if (a == b && b == c) continue;
                ++number;
                const int64_t pa = x.P(a), pb = x.P(b), pc = x.P(c);
                Angle v = 0;
                std::array<int, 3> f{a, b, c};
                switch (t) {
                    case 9:
                        // Equal a and b are allowed, which gives plain A - C rows; FormulaText
                        // writes those without the midpoint.
                        if (b < a) continue;
                        v = NearestCircle(Mid(x.P(a), x.P(b)) - double(pc));
                        break;
                    case 11:
                        if (a >= b) continue;
                        v = NearestCircle(Mid(x.P(a), x.P(b)) + double(pc));
                        break;
                    case 13:
                        if (b >= c) continue;
                        v = NearestCircle(double(pa) - Mid(x.P(b), x.P(c)));
                        // The midpoint pair is stored first and the single factor last. For A=5,
                        // B=1, C=3 the row holds 1, 3, 5, and PictureFactors turns it back into 5,
                        // 1, 3.
                        f = {b, c, a};
                        break;
                    case 15:
                        if (a >= b) continue;
                        v = Circle(pa + pb - 2 * pc + kFullCircle);
                        break;
                    case 17:
                        if (a >= b || b > c) continue;
                        v = Circle(2 * pa - pb - pc);
                        break;
                    default: continue;
                }
                FormulaRow& row = x.Add(v, f[0], f[1], f[2], RowShape::Triple);
                row.number = number;
                x.Finish(row);
            }
        }
    }
}

// --- special lists ------------------------------------------------------------

template <typename Values>
void SpecialList(Ctx& x, Values values) {
    const int n = HighestFactor(x.q);
    int rows = 0;
    for (int a = 0; a <= n; ++a) {
        for (int b = 0; b <= n; ++b) {
            for (int c = 0; c <= n; ++c) {
                if (!x.Shown(a) || !x.Shown(b) || !x.Shown(c)) continue;
                ++x.out.triples;
                if (a == c || b == c || b < a) continue;
                const auto [v1, v2] = values(a, b, c);
                if (!engine::AspectHitOrb(x.chart, v2, v1, x.q.chkOrb2230 ? 1 : 0, 99)) continue;
                FormulaRow& row = x.Add(v1, a, b, c, RowShape::Special);
                // Numbers are given to hits alone, so they run without gaps, unlike those of the
                // other three-factor lists.
                row.number = ++rows;
                // The orb is the distance inside one module. Values at 100 and at kModule2230 -
                // 100 differ by kModule2230 - 200, which the next line folds to 200.
                Angle orb = std::abs(v1 % engine::kModule2230 - v2 % engine::kModule2230);
                if (orb > 36000) orb = engine::kModule2230 - orb;
                // The columns are set by hand and Finish is not called, since it would overwrite
                // the second value and the orb with reductions of v1.
                row.cols = {v1, v2, orb};
                row.colour = RowColour(row);
                row.aspectClass = int8_t(engine::AspectIndex2230(x.chart, v2, v1));
                row.aspectAngle = float(x.chart.AspectAngleTable[size_t(row.aspectClass)]);
            }
        }
    }
}

}  // namespace

int HighestFactor(const FormulaRequest& q) { return q.transNeptune ? 21 : 13; }

// The product is formed in 64 bits so a large count cannot overflow, and the division truncates:
// 4850 gives 50, and 10648 gives 109, cut to 100.
int ProgressValue(int triples) { return std::min(100, int(int64_t(triples) * 100 / 9700)); }

void ListSumDiffFormulas(const engine::ChartState& chart, const FormulaRequest& q, int ring, FormulaList& out) {
    if (!ValidListRing(ring)) return;
    Ctx x{chart, q, ring, out};
    switch (q.type) {
        case 4:
        case 6:
        case 8:
        case 12:
        case 14:
        case 16:
        case 18: DifferenceFamily(x); break;
        case 20: SunTransitList(x); break;
        default: PairFamily(x); break;
    }
}

void ListMidpointFormulas(const engine::ChartState& chart, const FormulaRequest& q, int ring, FormulaList& out) {
    if (!ValidListRing(ring)) return;
    Ctx x{chart, q, ring, out};
    // The count restarts with each call while the rows accumulate, so after several rings it
    // describes the last one. Row numbers restart as well and may repeat from ring to ring.
    out.triples = 0;
    switch (q.type) {
        case 9:
        case 11:
        case 13:
        case 15:
        case 17: MidpointFactorFamily(x); break;
        default: PictureFamily(x); break;
    }
}

void ListMidpointsToPoint(const engine::ChartState& chart, const FormulaRequest& q, int ring, FormulaList& out) {
    if (!ValidListRing(ring)) return;
    Ctx x{chart, q, ring, out};
    out.triples = 0;
    SpecialList(x, [&x](int a, int b, int c) {
        const Angle v1 = engine::PicturePoint(x.P(a), x.P(b), x.P(c));
        const Angle m = engine::RoundHalfEven(Mid(x.P(a), x.P(b)));
        return std::pair<Angle, Angle>{v1, NearestCircle(Mid(m, x.P(c)))};
    });
}

void ListMidpointsOnDial(const engine::ChartState& chart, const FormulaRequest& q, int ring, FormulaList& out) {
    if (!ValidListRing(ring)) return;
    Ctx x{chart, q, ring, out};
    out.triples = 0;
    SpecialList(x, [&x](int a, int b, int c) {
        return std::pair<Angle, Angle>{engine::RoundHalfEven(Mid(x.P(a), x.P(b))), x.P(c)};
    });
}

FormulaList ListSpecialFormula(const engine::ChartState& chart, const FormulaRequest& q) {
    FormulaList out;
    // Any listRing other than 0 selects ring 1, so the directed rings are not used for special
    // lists.
    const int ring = q.listRing == 0 ? 0 : 1;
    if (q.type == 31)
        ListMidpointsOnDial(chart, q, ring, out);
    else
        ListMidpointsToPoint(chart, q, ring, out);
    SortFormulaRows(out.rows, q.sort);
    return out;
}

FormulaList RefreshFormulaList(const engine::ChartState& chart, const FormulaRequest& q) {
    if (q.type == 30 || q.type == 31) return ListSpecialFormula(chart, q);
    FormulaList out;
    const FormulaTypeProfile* p = ProfileOf(q.type);
    if (!p) return out;
    auto list = [&](int ring) {
        if (q.type % 2 == 1)
            ListMidpointFormulas(chart, q, ring, out);
        else
            ListSumDiffFormulas(chart, q, ring, out);
    };
    if (q.ringButtons[0]) list(0);
    // The directed button governs rings 2 and 3 together; ring 3 is added only where the type's
    // profile asks for it.
    if (q.ringButtons[1] && q.directedShown) {
        list(2);
        if (p->listsRing3) list(3);
    }
    if (q.ringButtons[2] && q.transitShown) list(1);
    SortFormulaRows(out.rows, q.sort);
    return out;
}

}  // namespace midpoints
