/*
 * Lists, as text, which chart points fall on a given position. The scan functions take a position
 * from the ring tables, walk through candidate factors, midpoints and pictures in a fixed order,
 * and append a piece for a hit. Several of them share a local Scan, which carries the chart, the
 * module and the growing text through the block helpers, so the order of the calls is the order of
 * the output. ArcRelationText instead stops at the first relation that fits, and
 * BuildFormulaReport joins the results of the other functions into lines. Nothing but constant
 * tables outlives a call.
 */
#include "formula/hittexts.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "formula/formulacore.h"

namespace formula {

using namespace engine;
using core::Mid;
using core::Pic;
using core::Wrap;

namespace {

// The loops and ValidScanFactor share this limit, so a change widens the scans and the accepted
// arguments together. The position, mirror and midpoint tables must hold that many entries.
constexpr int kScanFactors = 22;  // the Vertex enters only through the local axes
const QString kCrLf = QStringLiteral("\r\n");

bool ValidScanFactor(int f) { return f >= 0 && f < kScanFactors; }
bool ValidHitRing(int r) { return r >= 0 && r <= 3; }

QString Code(int f) { return FactorCode(Names(), f); }
// A ring outside 0..3 gives an empty mark instead of reading past the table.
QString Mark(int ring) {
    static const QString kMarks[4] = {QStringLiteral("r"), QStringLiteral("t"), QStringLiteral("v1"),
                                      QStringLiteral("v2")};
    return ValidHitRing(ring) ? kMarks[ring] : QString();
}

// Working state of one scan. The chart is held by reference, so a Scan must not outlive the call
// that created it. P and MP index the tables unchecked; indices have to be valid before they get
// here.
struct Scan {
    const ChartState& chart;
    int m;  // use2230
    QString text;
    bool Hit(Angle x, Angle y, int mode) const { return AspectHitOrb(chart, x, y, m, mode); }
    void Add(const QString& piece) { text += piece; }
    // Used where an earlier step may have listed the same point already. The test is a substring
    // search over the whole text, so the leading blank, equals sign and ring mark are part of what
    // is compared.
    void AddNew(const QString& piece) {
        if (!text.contains(piece)) text += piece;
    }
    Angle P(int ring, int f) const { return chart.ChartPositions[ring][f]; }
    Angle MP(int ring, int i, int j) const { return chart.MidpointTable[ring][i][j]; }
};

// A picture stands for x + y - z. The first two may repeat: {MC, MC, AR} is twice the MC less AR.
struct Picture { int x, y, z; };
constexpr Picture kPersonalPictures[8] = {{AR, SU, MC}, {MC, MC, AR}, {MC, MC, SU}, {MC, SU, AR},
                                          {AS, SU, MO}, {SU, MO, MC}, {SU, MO, AS}, {MO, MO, MC}};

QString PictureCode(const Picture& p) { return Code(p.x) + u'+' + Code(p.y) + u'-' + Code(p.z); }

Angle PerchPoint(const ChartState& c, int ring) {
    // The radix MC and Sun with the Poseidon of the ring, except the transit ring,
    // which is all transit.
    const int mcRing = ring == 1 ? 1 : 0;
    // The cast on the first term makes the whole sum 64-bit, so the three positions are added at
    // full size and reduced to the circle once, by Wrap. For ring 2 this is radix MC + radix SU +
    // v1 PO; for ring 1 all three come from ring 1.
    return Wrap(int64_t(c.ChartPositions[mcRing][MC]) + c.ChartPositions[mcRing][SU] +
                c.ChartPositions[ring][PO]);
}

// The personal pictures, MC+SU-PO and the perch points of the given rings, orb mode 3.
void PicturesBlock(Scan& s, Angle pos, std::initializer_list<int> rings) {
    // The picture is the outer loop, so hits of one picture in several rings stand next to each
    // other in the text.
    for (const auto& p : kPersonalPictures)
        for (int r : rings)
            if (s.Hit(pos, Pic(s.P(r, p.x), s.P(r, p.y), s.P(r, p.z)), 3))
                s.Add(QStringLiteral(" =") + Mark(r) + u' ' + PictureCode(p));
    // MC+SU-PO is kept out of kPersonalPictures because it has to follow the whole table; the
    // radix-only listing in PersonalHitsText repeats this same order by hand.
    for (int r : rings)
        if (s.Hit(pos, Pic(s.P(r, MC), s.P(r, SU), s.P(r, PO)), 3))
            s.Add(QStringLiteral(" =") + Mark(r) + u' ' + PictureCode({MC, SU, PO}));
    for (int r : rings)
        if (s.Hit(pos, PerchPoint(s.chart, r), 3))
            s.Add(QStringLiteral(" =") + Mark(r) + QStringLiteral(" PerchPoint"));
}

// The progressed points carry no ring mark, since the chart holds one value of each. The solar day
// arc is compared as if it were a position on the circle.
void ProgressedBlock(Scan& s, Angle pos, int mode) {
    const ChartState& c = s.chart;
    if (s.Hit(pos, c.ProgressedMC, mode)) s.Add(QStringLiteral(" =") + ProgressedMCName(c));
    if (s.Hit(pos, c.ProgressedAS, mode)) s.Add(QStringLiteral(" =") + ProgressedASName(c));
    if (s.Hit(pos, c.ProgressedMoon, mode)) s.Add(QStringLiteral(" =pMO"));
    if (s.Hit(pos, c.SolarDayArc, mode)) s.Add(QStringLiteral(" =SolarDay"));
}

// Columns 5, 1 and 2 of LocalAxes are written as VX, LM and LA. vertexDirected adds ring 2 for VX
// alone; LM and LA stay with rings 0 and 1 and need CheckRahu12.
void AxesBlock(Scan& s, const HitOptions& opt, Angle pos, int mode, bool vertexDirected) {
    for (int r = 0; r < (vertexDirected ? 3 : 2); ++r)
        if (s.Hit(pos, s.chart.LocalAxes[r][5], mode)) s.Add(QStringLiteral(" =VX") + Mark(r));
    if (opt.CheckRahu12)
        for (int r = 0; r < 2; ++r) {
            if (s.Hit(pos, s.chart.LocalAxes[r][1], mode)) s.Add(QStringLiteral(" =LM") + Mark(r));
            if (s.Hit(pos, s.chart.LocalAxes[r][2], mode)) s.Add(QStringLiteral(" =LA") + Mark(r));
        }
}

// Midpoint pairs of the personal points, X before Y.
std::vector<std::pair<int, int>> PersonalPairs(const HitOptions& opt, bool withNode) {
    // With CheckRahu11 on, all pairs up to the last factor are kept. With it off, pairs containing
    // the Moon drop out except SU/MO, and pairs with the node stay when withNode is set. So AR/SU
    // and SU/MO are kept while AR/MO is dropped, and with the node even MO/NO is listed. The loop
    // bound relies on the personal points being numbered from 0 up to MO and NO.
    std::vector<std::pair<int, int>> pairs;
    const int last = withNode ? NO : MO;
    for (int i = 0; i <= last; ++i)
        for (int j = i + 1; j <= last; ++j) {
            const bool moonPair = j == MO || i == MO;
            const bool nodePair = j == NO;
            if (opt.CheckRahu11 || (!moonPair && !nodePair) || (i == SU && j == MO) ||
                (nodePair && withNode && !opt.CheckRahu11))
                pairs.emplace_back(i, j);
        }
    return pairs;
}

}  // namespace

QString ProgressedMCName(const ChartState& chart) {
    return chart.DefaultMeridianProgress != 0 ? QStringLiteral("pMC") : QStringLiteral("Mp");
}
QString ProgressedASName(const ChartState& chart) {
    return chart.DefaultMeridianProgress != 0 ? QStringLiteral("pAS") : QStringLiteral("ASp");
}

// The caller passes the ring and index the position was taken from, and only that one entry is
// skipped. A transit factor standing on its own radix place is therefore still reported. Both
// values are merely compared, never used as an index, so a self of -1 excludes nothing.
QString FactorHitsText(const ChartState& chart, const HitOptions& opt, Angle pos, int ring,
                       int use2230, int orbMode, int self) {
    Scan s{chart, use2230, {}};
    for (int i = 0; i < kScanFactors; ++i) {
        if (!(ring == 0 && i == self) && s.Hit(pos, s.P(0, i), orbMode)) s.Add(" =r " + Code(i));
        if (i != AR && !(ring == 1 && i == self) && s.Hit(pos, s.P(1, i), orbMode))
            s.Add(" =t " + Code(i));
        // The directed rings are tested with orb mode 2 whatever orbMode the caller chose; that
        // value governs the radix, the transits, the axes and the progressed points.
        if (!(ring == 2 && i == self) && s.Hit(pos, s.P(2, i), 2)) s.Add(" =v1 " + Code(i));
        if (!(ring == 3 && i == self) && s.Hit(pos, s.P(3, i), 2)) s.Add(" =v2 " + Code(i));
    }
    AxesBlock(s, opt, pos, orbMode, true);
    ProgressedBlock(s, pos, orbMode);
    return s.text;
}

QString PictureHitsText(const ChartState& chart, int a, int b, int c, int ring, int use2230) {
    if (!ValidScanFactor(a) || !ValidScanFactor(b) || !(c == -1 || ValidScanFactor(c))) return {};
    if (!ValidHitRing(ring)) return {};
    Scan s{chart, use2230, {}};
    // Without a third factor the point is the stored midpoint of a and b, otherwise the picture a
    // + b - c, all within one ring.
    const Angle p = c == -1 ? s.MP(ring, a, b) : Pic(s.P(ring, a), s.P(ring, b), s.P(ring, c));
    // A radix or transit point is compared with all four rings, a directed point only with radix
    // and transit.
    const int lastRing = ring <= 1 ? 3 : 1;
    for (int i = 0; i <= lastRing; ++i) {
        // C, then B (left out when it repeats C), then A.
        const int order[3] = {c, b == c ? -1 : b, a};
        for (int f : order) {
            // One test removes two things: the -1 place holders from the order array and the
            // personal points up to the node. Only the remaining factors are listed here.
            if (f <= NO) continue;
            if (s.Hit(p, s.P(i, f), 4)) s.Add(" =" + Mark(i) + u' ' + Code(f));
        }
    }
    // The pair is then looked for as a midpoint in the other rings. It is left out when both
    // factors are personal points up to MO, and the point's own ring is passed over because with c
    // = -1 it would compare the midpoint with itself.
    if (a != b && !(a <= MO && b <= MO))
        for (int i = 0; i <= lastRing; ++i) {
            if (i == ring) continue;
            if (s.Hit(p, Mid(s.P(i, a), s.P(i, b)), 4))
                s.Add(" =" + Mark(i) + u' ' + Code(a) + u'/' + Code(b));
        }
    return s.text;
}

// Starts from the midpoint a/b and first looks for contacts of the formula's own members a, b and
// c in the rings. Only if one is found does the wide scan of personal points, axes and progressed
// points follow; found carries that decision. The picture block depends on CheckRahu4 alone and
// runs even without such a contact. Radix and transit midpoints end in the first branch, directed
// ones go through the second, which has its own orb modes.
QString MidpointHitsText(const ChartState& chart, const HitOptions& opt, int a, int b, int c,
                         int ring, int use2230, int mode) {
    if (a == b) return {};
    if (!ValidScanFactor(a) || !ValidScanFactor(b) || !(c == -1 || ValidScanFactor(c))) return {};
    if (!ValidHitRing(ring)) return {};
    Scan s{chart, use2230, {}};
    const Angle p = s.MP(ring, a, b);
    const QString ab = Code(a) + u'/' + Code(b);
    bool found = false;
    if (ring <= 1) {
        // The same pair is compared forward only: radix with transit, transit with v1 and v2. A
        // transit midpoint is not compared with the radix one here.
        if (ring == 0 && s.Hit(p, s.MP(1, a, b), mode)) s.Add(" =t " + ab), found = true;
        if (ring == 1) {
            if (s.Hit(p, s.MP(2, a, b), mode)) s.Add(" =v1 " + ab), found = true;
            if (s.Hit(p, s.MP(3, a, b), mode)) s.Add(" =v2 " + ab), found = true;
        }
        if (c != -1)
            for (int i = 0; i < 4; ++i)
                if (s.Hit(p, s.P(i, c), mode)) s.Add(" =" + Mark(i) + u' ' + Code(c)), found = true;
        for (int r : {2, 3})
            for (int f : {a, b})
                if (s.Hit(p, s.P(r, f), mode)) {
                    found = true;
                    // c may equal a or b and then has been written by the loop before, hence
                    // AddNew; found is set in either case.
                    s.AddNew(" =" + Mark(r) + u' ' + Code(f));
                }
        if (found) {
            // Personal points may already stand in the text as a, b or c, so this whole scan adds
            // through AddNew. Directed factors use orb mode 2 and the personal midpoints mode 1,
            // while the others follow the mode argument.
            for (int j = 0; j <= NO; ++j) {
                if (s.Hit(p, s.P(0, j), mode)) s.AddNew(" =r " + Code(j));
                if (j != AR && s.Hit(p, s.P(1, j), mode)) s.AddNew(" =t " + Code(j));
                if (s.Hit(p, s.P(2, j), 2)) s.AddNew(" =v1 " + Code(j));
                if (s.Hit(p, s.P(3, j), 2)) s.AddNew(" =v2 " + Code(j));
            }
            for (const auto& [i, j] : PersonalPairs(opt, false))
                for (int r = 0; r < 4; ++r)
                    if (s.Hit(p, s.MP(r, i, j), 1))
                        s.AddNew(" =" + Mark(r) + u' ' + Code(i) + u'/' + Code(j));
            AxesBlock(s, opt, p, mode, true);
            ProgressedBlock(s, p, mode);
        }
        if (opt.CheckRahu4) PicturesBlock(s, p, {0, 1, 2, 3});
        return s.text;
    }
    // Reached only for rings 2 and 3. The radix is tested with orb mode 2 and the transits with
    // mode 4; the mode argument matters only for the axes and progressed points further down.
    for (int r : {0, 1}) {
        const int m = r == 0 ? 2 : 4;
        for (int f : {c, b, a}) {
            if (f == -1) continue;
            if (s.Hit(p, s.P(r, f), m)) s.Add(" =" + Mark(r) + u' ' + Code(f)), found = true;
        }
    }
    if (found) {
        for (int j = 0; j <= NO; ++j) {
            if (s.Hit(p, s.P(0, j), 2)) s.AddNew(" =r " + Code(j));
            if (j != AR && s.Hit(p, s.P(1, j), 4)) s.AddNew(" =t " + Code(j));
        }
        // A fixed list without the Moon, so CheckRahu11 has no influence on directed midpoints,
        // unlike PersonalPairs above.
        static const std::pair<int, int> kPairs[] = {{AR, MC}, {AR, AS}, {AR, SU}, {MC, AS}, {MC, SU}};
        for (const auto& [i, j] : kPairs) {
            if (s.Hit(p, s.MP(0, i, j), 2)) s.AddNew(" =r " + Code(i) + u'/' + Code(j));
            if (s.Hit(p, s.MP(1, i, j), 4)) s.AddNew(" =t " + Code(i) + u'/' + Code(j));
        }
        AxesBlock(s, opt, p, mode, false);
        ProgressedBlock(s, p, mode);
    }
    if (opt.CheckRahu4) PicturesBlock(s, p, {0, 1});
    return s.text;
}

// Writes up to five lines: A, B, their reflections and the midpoint A/B, each with what falls on
// it in one ring. A and B are left out as candidates because they form the heads of the lines.
QString PairEquationText(const ChartState& chart, const HitOptions& opt, int a, int b, int use2230,
                         int ring) {
    if (!ValidScanFactor(a) || !ValidScanFactor(b) || !ValidHitRing(ring)) return {};
    Scan s{chart, use2230, {}};
    QString result;
    // A head with nothing behind it is dropped, and the line break goes in front of a further
    // line, so the result neither starts nor ends with one.
    auto line = [&result](const QString& head, const QString& pieces) {
        if (pieces.isEmpty()) return;
        if (!result.isEmpty()) result += kCrLf;
        result += head + pieces;
    };
    // Position p is tested against the midpoints of the other factor with the remaining ones,
    // giving pieces such as A =B/X. With factors set, single factors and, under CheckMirror, their
    // reflections follow. The reflected heads pass false and so list midpoints only.
    auto scan = [&](Angle p, int other, bool factors) {
        QString pieces;
        for (int i = 0; i < kScanFactors; ++i)
            if (i != a && i != b && s.Hit(p, s.MP(ring, other, i), 0))
                pieces += " =" + Code(other) + u'/' + Code(i);
        if (factors)
            for (int i = 0; i < kScanFactors; ++i) {
                if (i == a || i == b) continue;
                if (s.Hit(p, s.P(ring, i), 0)) pieces += " =" + Code(i);
                if (opt.CheckMirror && s.Hit(p, chart.MirrorPositions[ring][i], 0)) pieces += " = -" + Code(i);
            }
        return pieces;
    };
    line(Code(a), scan(s.P(ring, a), b, true));
    line(Code(b), scan(s.P(ring, b), a, true));
    if (opt.CheckMirror) {
        // Factor 0 gets no line for its reflection.
        if (a != 0) line(u'-' + Code(a), scan(chart.MirrorPositions[ring][a], b, false));
        if (b != 0) line(u'-' + Code(b), scan(chart.MirrorPositions[ring][b], a, false));
    }
    QString pieces;
    const Angle p = s.MP(ring, a, b);
    for (int i = 0; i < kScanFactors; ++i) {
        if (i == a || i == b) continue;
        if (s.Hit(p, s.P(ring, i), 0)) pieces += " =" + Code(i);
        if (opt.CheckMirror && s.Hit(p, chart.MirrorPositions[ring][i], 0)) pieces += " = -" + Code(i);
    }
    line(Code(a) + u'/' + Code(b), pieces);
    return result;
}

QString FactorEquationText(const ChartState& chart, const HitOptions& opt, int factor, int ring) {
    if (!ValidScanFactor(factor) || !ValidHitRing(ring)) return {};
    // The factor itself is read from the radix whatever ring is asked for; ring selects only the
    // points it is compared with.
    const Angle p = chart.ChartPositions[0][factor];
    QString pieces;
    for (int i = 0; i < kScanFactors; ++i) {
        if (i == factor) continue;
        // Single factors and reflections are tested in the 22.5-degree module, the midpoints below
        // in the 45-degree one.
        if (AspectHitOrb(chart, p, chart.ChartPositions[ring][i], 1, 0)) pieces += " =" + Code(i);
        if (opt.CheckMirror && AspectHitOrb(chart, p, chart.MirrorPositions[ring][i], 1, 0))
            pieces += " = -" + Code(i);
    }
    // Starting j at i + 1 takes each pair once. With the factor itself left out, 21 factors
    // remain, which gives 21 * 20 / 2 = 210 midpoints.
    for (int i = 0; i < kScanFactors; ++i)
        for (int j = i + 1; j < kScanFactors; ++j)
            if (i != factor && j != factor && AspectHitOrb(chart, p, chart.MidpointTable[ring][i][j], 0, 0))
                pieces += " =" + Code(i) + u'/' + Code(j);
    return pieces.isEmpty() ? QString() : Code(factor) + pieces;
}

// Works like FactorEquationText for a free point, but accepts conjunctions only. The point has no
// index of its own, so nothing is skipped: 22 factors and 22 * 21 / 2 = 231 midpoints are tested.
QString PointEquationText(const ChartState& chart, const HitOptions& opt, Angle p, int ring) {
    if (!ValidHitRing(ring)) return {};
    QString pieces;
    for (int i = 0; i < kScanFactors; ++i) {
        if (ConjunctionHitOrb(chart, p, chart.ChartPositions[ring][i], 0)) pieces += " =" + Code(i);
        if (opt.CheckMirror && ConjunctionHitOrb(chart, p, chart.MirrorPositions[ring][i], 0))
            pieces += " = -" + Code(i);
    }
    for (int i = 0; i < kScanFactors; ++i)
        for (int j = i + 1; j < kScanFactors; ++j)
            if (ConjunctionHitOrb(chart, p, chart.MidpointTable[ring][i][j], 0))
                pieces += " =" + Code(i) + u'/' + Code(j);
    return pieces.isEmpty() ? QString() : QStringLiteral("A+A-B") + pieces;
}

// The tests run in order of precedence and the first one that yields an orb text returns, so
// moving a test changes which relation is reported. An empty text from aot means no hit.
QString ArcRelationText(const ChartState& chart, int a, int b, int c, Angle arc) {
    if (!ValidScanFactor(a) || !(b == -1 || ValidScanFactor(b)) || !(c == -1 || ValidScanFactor(c)))
        return {};
    const auto& cp = chart.ChartPositions;
    auto aot = [&chart](Angle x, Angle y, int m = 1, int mode = 2) {
        return AspectOrbText(chart, x, y, m, mode);
    };
    const QString A = Code(a);
    QString t;
    // For a single factor the arc argument is not read; the radix position is compared with the
    // stored directed rings. A pair of equal factors is treated as that single factor.
    if ((b == -1 && c == -1) || (c == -1 && a == b)) {
        if (!(t = aot(cp[0][a], cp[2][a])).isEmpty()) return ", r " + A + " =v1 " + A + t;
        for (int i = 0; i <= NO; ++i) {
            if (!(t = aot(cp[2][i], cp[0][a])).isEmpty()) return ", r " + A + " =v1 " + Code(i) + t;
            // A radix factor on a v2 position is written from the other side, as v1 A on radix X.
            if (!(t = aot(cp[3][i], cp[0][a])).isEmpty()) return ", v1 " + A + " =r " + Code(i) + t;
        }
        static const std::pair<int, int> kPairs[] = {{AR, MC}, {AR, AS}, {AR, SU}, {MC, AS},
                                                     {MC, SU}, {AS, SU}, {AS, MO}};
        for (const auto& [j, i] : kPairs)
            if (!(t = aot(cp[0][a], chart.MidpointTable[2][j][i])).isEmpty())
                return ", r " + A + " =v1 " + Code(j) + u'/' + Code(i) + t;
        return {};
    }
    // A third factor without a second forms no picture.
    if (b == -1) return {};
    const QString B = Code(b);
    const int64_t va = cp[0][a], vb = cp[0][b];
    if (c == -1) {
        // The differences give the arc at which a directed point reaches its goal. With A at 50
        // and B at 20 degrees, an arc of 30 brings v1 B to radix A, and the reversed difference
        // brings v1 A to radix B.
        if (!(t = aot(arc, Wrap(va - vb))).isEmpty()) return ", r " + A + " =v1 " + B + t;
        if (!(t = aot(arc, Wrap(vb - va))).isEmpty()) return ", r " + B + " =v1 " + A + t;
        // Half the difference carries B to the midpoint: from 20 to 35 degrees with an arc of 15.
        // An odd difference has no whole half, so it is rounded before Wrap.
        if (!(t = aot(arc, Wrap(RoundHalfEven64((va - vb) / 2.0)))).isEmpty())
            return ", r " + A + u'/' + B + " =v1 " + B + t;
        if (!(t = aot(arc, Wrap(RoundHalfEven64((vb - va) / 2.0)))).isEmpty())
            return ", r " + A + u'/' + B + " =v1 " + A + t;
        // Here radix A is the midpoint of B's radix and directed places: with A at 50 and B at 20,
        // an arc of 60 puts v1 B at 80, and 20 and 80 meet at 50. It comes before the A+A-B test,
        // which takes the same arc but another module and orb mode.
        if (!(t = aot(arc, Wrap(2 * (va - vb)), 0, 102)).isEmpty())
            return ", " + B + "r/" + B + "v=" + A + "r" + t;
        if (!(t = aot(arc, Wrap(2 * (vb - va)), 0, 102)).isEmpty())
            return ", " + A + "r/" + A + "v=" + B + "r" + t;
        if (!(t = aot(arc, Wrap(2 * va - 2 * vb))).isEmpty()) return ", r " + A + u'+' + A + u'-' + B + " =v1 " + B + t;
        if (!(t = aot(arc, Wrap(2 * vb - 2 * va))).isEmpty()) return ", v1 " + A + u'+' + A + u'-' + B + " =r " + B + t;
        return {};
    }
    const QString C = Code(c);
    const int64_t vc = cp[0][c];
    const int64_t p = Pic(cp[0][a], cp[0][b], cp[0][c]);
    const QString abc = A + u'+' + B + u'-' + C;
    // With A 50, B 20 and C 10 degrees the picture is 60, so an arc of 50 brings v1 C onto it. The
    // reversed difference moves the picture to C instead. The midpoint A/B and then the midpoint
    // of that with C, written with a double slash, are tested the same way.
    if (!(t = aot(arc, Wrap(p - vc))).isEmpty()) return ", r " + abc + " =v1 " + C + t;
    if (!(t = aot(arc, Wrap(vc - p))).isEmpty()) return ", v1 " + abc + " =r " + C + t;
    const int64_t m = Mid(cp[0][a], cp[0][b]);
    const QString mid = a == b ? A : A + u'/' + B;
    if (!(t = aot(arc, Wrap(m - vc))).isEmpty()) return ", r " + mid + " =v1 " + C + t;
    if (!(t = aot(arc, Wrap(vc - m))).isEmpty()) return ", v1 " + mid + " =r " + C + t;
    const int64_t w = Mid(Angle(m), cp[0][c]);
    if (!(t = aot(arc, Wrap(w - vc))).isEmpty()) return ", r " + A + u'/' + B + "//" + C + " =v1 " + C + t;
    if (!(t = aot(arc, Wrap(vc - w))).isEmpty()) return ", v1 " + A + u'/' + B + "//" + C + " =r " + C + t;
    return {};
}

QString FormulaPairListing(const ChartState& chart, int a, int b, int c, Angle arc) {
    return ArcRelationText(chart, a, b, c, arc);
}

QString ArcActivationText(const ChartState& chart, int a, int b, int c, Angle arc) {
    return ArcRelationText(chart, a, b, c, arc);
}

// Has three ways through: a full scan of the rings for modes 0 and 1, radix and transit only for 2
// and 3, and a radix-only listing without ring marks for 4 and 5. Pieces are added without a check
// for repeats, since within one way the candidate lists do not overlap.
QString PersonalHitsText(const ChartState& chart, const HitOptions& opt, Angle pos, int ringMode,
                         int use2230, int orbMode) {
    Scan s{chart, use2230, {}};
    if (ringMode == 0 || ringMode == 1) {
        for (int j = 0; j <= NO; ++j) {
            if (s.Hit(pos, s.P(0, j), orbMode)) s.Add(" =r " + Code(j));
            if (j != AR && s.Hit(pos, s.P(1, j), orbMode)) s.Add(" =t " + Code(j));
            if (s.Hit(pos, s.P(2, j), 2)) s.Add(" =v1 " + Code(j));
            // Single v2 factors are listed for a transit position only, whereas the v2 midpoints
            // below are tested for both modes.
            if (ringMode == 1 && s.Hit(pos, s.P(3, j), 2)) s.Add(" =v2 " + Code(j));
        }
        for (const auto& [i, j] : PersonalPairs(opt, false)) {
            const QString ij = Code(i) + u'/' + Code(j);
            if (s.Hit(pos, s.MP(0, i, j), orbMode)) s.Add(" =r " + ij);
            if (s.Hit(pos, s.MP(1, i, j), orbMode)) s.Add(" =t " + ij);
            if (s.Hit(pos, s.MP(2, i, j), 2)) s.Add(" =v1 " + ij);
            if (s.Hit(pos, s.MP(3, i, j), 2)) s.Add(" =v2 " + ij);
        }
        if (opt.CheckRahu11) {
            if (s.Hit(pos, s.MP(0, MC, PO), orbMode)) s.Add(QStringLiteral(" =r MC/PO"));
            if (s.Hit(pos, s.MP(1, MC, PO), orbMode)) s.Add(QStringLiteral(" =t MC/PO"));
            if (s.Hit(pos, s.MP(2, MC, PO), 2)) s.Add(QStringLiteral(" =v1 MC/PO"));
            if (s.Hit(pos, s.MP(3, MC, PO), 2)) s.Add(QStringLiteral(" =v2 MC/PO"));
        }
        AxesBlock(s, opt, pos, orbMode, true);
        ProgressedBlock(s, pos, orbMode);
        if (opt.CheckRahu4) PicturesBlock(s, pos, {0, 1, 2, 3});
        return s.text;
    }
    if (ringMode == 2 || ringMode == 3) {
        for (int j = 0; j <= NO; ++j) {
            if (s.Hit(pos, s.P(0, j), 2)) s.Add(" =r " + Code(j));
            if (j != AR && s.Hit(pos, s.P(1, j), 2)) s.Add(" =t " + Code(j));
        }
        for (const auto& [i, j] : PersonalPairs(opt, false)) {
            const QString ij = Code(i) + u'/' + Code(j);
            if (s.Hit(pos, s.MP(0, i, j), 2)) s.Add(" =r " + ij);
            if (s.Hit(pos, s.MP(1, i, j), 2)) s.Add(" =t " + ij);
        }
        if (opt.CheckRahu11) {
            // Unlike the factors and midpoints above, which use orb mode 2, MC/PO, the axes and
            // the progressed points follow the caller's orbMode.
            if (s.Hit(pos, s.MP(0, MC, PO), orbMode)) s.Add(QStringLiteral(" =r MC/PO"));
            if (s.Hit(pos, s.MP(1, MC, PO), orbMode)) s.Add(QStringLiteral(" =t MC/PO"));
        }
        for (int r = 0; r < 2; ++r) {
            if (s.Hit(pos, chart.LocalAxes[r][5], orbMode)) s.Add(" =VX" + Mark(r));
            if (opt.CheckRahu12) {
                if (s.Hit(pos, chart.LocalAxes[r][1], orbMode)) s.Add(" =LM" + Mark(r));
                if (s.Hit(pos, chart.LocalAxes[r][2], orbMode)) s.Add(" =LA" + Mark(r));
            }
        }
        ProgressedBlock(s, pos, orbMode);
        if (opt.CheckRahu4) PicturesBlock(s, pos, {0, 1});
        return s.text;
    }
    if (ringMode != 4 && ringMode != 5) return {};
    // The limit on reflections is read from the text itself, so it carries over to the second
    // call. The blank after AR comes from the next piece: " =AR" alone does not match, but once "
    // =MC" follows, the reflection of MC and of later factors is left out.
    auto factorItems = [&](int from, int to) {
        for (int j = from; j <= to; ++j) {
            if (s.Hit(pos, s.P(0, j), orbMode)) s.Add(" =" + Code(j));
            // Reflected factors are listed only until the Aries point item has been
            // followed by a further hit.
            if (opt.CheckMirror && j >= MC && !s.text.contains(u" =AR ", Qt::CaseInsensitive) &&
                s.Hit(pos, chart.MirrorPositions[0][j], orbMode))
                s.Add(" = -" + Code(j));
        }
    };
    factorItems(AR, NO);
    for (const auto& [i, j] : PersonalPairs(opt, opt.CheckRahu0))
        if (s.Hit(pos, s.MP(0, i, j), orbMode)) s.Add(" =" + Code(i) + u'/' + Code(j));
    if (opt.CheckRahu11 && s.Hit(pos, s.MP(0, MC, PO), orbMode)) s.Add(QStringLiteral(" =MC/PO"));
    if (opt.CheckRahu4) {
        for (const auto& p : kPersonalPictures)
            if (s.Hit(pos, Pic(s.P(0, p.x), s.P(0, p.y), s.P(0, p.z)), 3)) s.Add(" =" + PictureCode(p));
        if (s.Hit(pos, Pic(s.P(0, MC), s.P(0, SU), s.P(0, PO)), 3)) s.Add(" =" + PictureCode({MC, SU, PO}));
        if (s.Hit(pos, PerchPoint(chart, 0), 3)) s.Add(QStringLiteral(" =PerchPoint"));
    }
    // The remaining factors come last, after the personal points, their midpoints and the
    // pictures.
    factorItems(ME, PO);
    if (s.Hit(pos, chart.LocalAxes[0][5], orbMode)) s.Add(QStringLiteral(" =VX"));
    if (opt.CheckRahu12) {
        if (s.Hit(pos, chart.LocalAxes[0][1], orbMode)) s.Add(QStringLiteral(" =LM"));
        if (s.Hit(pos, chart.LocalAxes[0][2], orbMode)) s.Add(QStringLiteral(" =LA"));
    }
    return s.text;
}

// The report has an opening contact line, a block of personal hits and a block of factor hits,
// divided by an empty line. The ring number k doubles as the ring mode of PersonalHitsText, which
// works because modes 0 to 3 match the rings.
QString BuildFormulaReport(const ChartState& chart, const HitOptions& opt, int factor, int use2230) {
    if (!ValidScanFactor(factor)) return {};
    const QString A = Code(factor);
    std::array<Angle, 4> v{};
    for (int k = 0; k < 4; ++k) v[k] = chart.ChartPositions[k][factor];
    QString text;
    // The transit factor is compared with its own radix, v1 and v2 places in this order, and only
    // the first contact is written.
    const struct { int ring; const char* label; } kContacts[] = {{0, " =r "}, {2, " =v1 "}, {3, " =v2 "}};
    for (const auto& c : kContacts) {
        if (AspectHitOrb(chart, v[1], v[c.ring], use2230, 1)) {
            text += "t " + A + QLatin1String(c.label) + A + AspectOrbText(chart, v[1], v[c.ring], 1, 1) +
                    FormulaPairListing(chart, factor, -1, -1, chart.ChartPositions[2][AR]) + kCrLf;
            break;
        }
    }
    // The dividing line break below is added unconditionally, so the text can't show by itself
    // whether anything was hit; found keeps track of that and an empty report is returned without
    // hits.
    bool found = !text.isEmpty();
    for (int k = 0; k < 4; ++k) {
        const QString h = PersonalHitsText(chart, opt, v[k], k, use2230, 1);
        if (!h.isEmpty()) text += Mark(k) + u' ' + A + h + kCrLf, found = true;
    }
    text += kCrLf;
    for (int k = 0; k < 4; ++k) {
        const QString f = FactorHitsText(chart, opt, v[k], k, use2230, 1, factor);
        if (!f.isEmpty()) text += Mark(k) + u' ' + A + f + kCrLf, found = true;
    }
    return found ? text : QString();
}

}  // namespace formula
