/*
 * Finds the aspects between the factors of two chart rings and shapes them for a table, a sortable
 * list or the wheel. FindAspectPairs checks its arguments, then lets the soft pass and the hard
 * pass append to one vector, in that order. AspectGridCells and AspectListRows work from that
 * vector, so its order settles which glyph keeps a cell and how the rows first stand. A pair does
 * not carry its rings, so a caller must hand AspectListRows the same two that were searched.
 * FillAspectGridOnWheel runs the finder itself, in mode 2.
 */
#include "search/aspectgrid.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"
#include "wheel/aspectlines.h"
#include "wheel/plot.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>

namespace search {
namespace {
using engine::Angle;

// Ring 1 is transit and ring 2 directed, the reverse of the button order. A ring or factor out of
// range counts as hidden, which keeps the array reads in bounds.
bool glyphShown(const engine::ChartView& view, int ring, int f) {
    if (f < 0 || f > 22) return false;
    switch (ring) {
    case 0: return view.imgStarR[size_t(f)];
    case 1: return view.imgStarT[size_t(f)];
    case 2: return view.imgStarV[size_t(f)];
    default: return false;
    }
}

// An index outside the table gives 0, which leaves only exact hits, and a negative entry is raised
// to 0 so that the window around an angle cannot turn inside out.
Angle orbOf(const engine::ChartState& chart, int k) {
    return k >= 0 && k < int(chart.AspectOrbs.size()) ? std::clamp(chart.AspectOrbs[size_t(k)], 0, engine::kFullCircle)
                                                      : 0;
}

// The soft and fifth-harmonic pass.
void softPass(const engine::ChartState& chart, const engine::ChartView& view, const AspectGridOptions& o,
              int colRing, int last, int rowRing, int mode, std::vector<AspectPair>& out) {
    int first = 10, lastK = 21;
    // The boxes narrow the range: soft alone scans 10 to 17, fifth harmonic alone 18 to 21, both
    // 10 to 21. Mode 2 ignores them and filters kind by kind below.
    if (mode != 2) {
        if (o.CheckSoftAspect && !o.CheckHarmonic5th) lastK = 17;
        else if (!o.CheckSoftAspect && o.CheckHarmonic5th) first = 18;
    }
    for (int k = first; k <= lastK; ++k) {
        if (mode == 2 && (o.HiddenAspectKinds[size_t(k)] != 0 ||
                          !(chart.PicPlot72 != 0 || k < 18 || o.AspectPanelShown)))
            continue;
        const int64_t A = engine::RoundHalfEven(chart.AspectAngleTable[size_t(k)] * 3600);
        int64_t u = engine::RoundHalfEven64(double(orbOf(chart, k)) * chart.OrbFactor);
        // With CheckOrb60 on, 3640 widens to 3690 and 7200 shrinks to it, while 3630 stays.
        if ((o.CheckOrb60 && u > 3630) || (colRing == 2 && rowRing == 0)) u = 3690;
        for (int i = 0; i <= last; ++i)
            for (int j = 0; j <= last; ++j) {
                const int64_t R = chart.ChartPositions[size_t(rowRing)][size_t(i)];
                const int64_t C = chart.ChartPositions[size_t(colRing)][size_t(j)];
                // The difference is not folded to the shorter arc: 350 and 20 degrees give 330,
                // which is near a table entry of 330 and far from one of 30.
                const int64_t D = std::llabs(C - R);
                if (D < A - u || D > A + u) continue;
                if (i == j && colRing == rowRing) continue;
                if (!glyphShown(view, rowRing, i) || !glyphShown(view, colRing, j)) continue;
                out.push_back({i, j, k, true, Angle(std::llabs(D - A)), C - R - A < 0});
            }
    }
}

void hardPass(const engine::ChartState& chart, const engine::ChartView& view, const AspectGridOptions& o,
              int colRing, int last, int rowRing, int mode, std::vector<AspectPair>& out) {
    const Angle M = o.chkOrb2230 ? engine::kModule2230 : engine::kModule45;
    // Mirror rule of the list: (row j, column i) goes after (row i, column j) of the same orb value.
    std::set<std::tuple<int, int, Angle>> listed;
    const bool bothNear = colRing < 2 && rowRing < 2;
    const bool directedPair = colRing != rowRing && (colRing == 2 || rowRing == 2);
    const bool transitDirected = directedPair && (colRing == 1 || rowRing == 1);
    for (int i = 0; i <= last; ++i)
        for (int j = colRing == 2 ? 0 : 1; j <= last; ++j) {
            const Angle R = chart.ChartPositions[size_t(rowRing)][size_t(i)];
            const Angle C = chart.ChartPositions[size_t(colRing)][size_t(j)];
            const Angle u = engine::ModuleDistance(C, R, M);
            const int k = engine::AspectClass(C, R, M);
            if (k < 0 || k > 9) continue;
            double x = chart.OrbFactor;
            // Between rings that are not directed, factors 1 and 2 have OrbPercent added to the
            // multiplier: 1 and 20 make 1.2.
            if (bothNear && (i == 1 || i == 2 || j == 1 || j == 2)) x = chart.OrbFactor + chart.OrbPercent / 100.0;
            const double plain = double(orbOf(chart, k)) * x;
            int64_t d = engine::RoundHalfEven64(plain);
            const Angle directed = orbOf(chart, 23);
            // From 31 up, table entry 23 replaces the computed orb for a pair with one directed
            // ring. A transit and directed pair keeps its own orb when that is larger: with an
            // entry of 1800, a computed 2400 stays and 1200 becomes 1800.
            if (directed >= 31 && directedPair && !(transitDirected && plain > directed)) d = directed;
            // Comes after the directed orb and so overrides it for kind 9, which then borrows the
            // orb of kind 1.
            if (chart.OrbSingle2230 == 1 && k == 9) d = engine::RoundHalfEven64(double(orbOf(chart, 1)) * x);
            int64_t v = d;
            // Applied last: a directed column on a radix row ends at 3690, so none of the orbs
            // worked out above changes its window.
            if ((o.CheckOrb60 && d > 3630) || (colRing == 2 && rowRing == 0)) v = 3690;
            // Exactness lies at both ends of the module: with M = 162000 and v = 3600, u = 1000
            // and u = 161000 both pass, each 1000 from exact.
            if (!(u <= v || u >= M - v)) continue;
            if (i == j && colRing == rowRing) continue;
            if (!glyphShown(view, rowRing, i) || !glyphShown(view, colRing, j)) continue;
            // The key holds the table orb and not the kind, so two kinds with equal orbs count as
            // mirrors. A pair is entered only once listed, so one dropped by another test never
            // suppresses its mirror.
            if (mode == 1 && listed.count({j, i, orbOf(chart, k)})) continue;
            if (mode == 2 && (o.WheelAspectLevel < 1 || o.WheelAspectLevel > 2 || o.HiddenAspectKinds[size_t(k)] != 0))
                continue;
            AspectPair p{i, j, k, false, 0, false};
            if (u <= v) {
                p.orb = u;
                p.negative = C % M < R % M;
            } else {
                p.orb = M - u;
                p.negative = true;
            }
            out.push_back(p);
            if (mode == 1) listed.insert({i, j, orbOf(chart, k)});
        }
}

QString glyph(int code) { return QString(platform::GlyphChar(code)); }

QString withPattern(double x, int wholeDigits, int minWhole) {
    // Format(x, "#00.0") / "000.0": at least minWhole whole digits, one decimal.
    Q_UNUSED(wholeDigits);
    // The padding counts the digits before the point: 7.5 with minWhole 2 gives 07.5, and 22.5
    // with 3 gives 022.5.
    const QString t = QString::number(std::abs(x), 'f', 1);
    const int dot = int(t.indexOf(u'.'));
    return QString(std::max(0, minWhole - dot), u'0') + t;
}

}  // namespace

int RingOfButton(int button) {
    switch (button) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 1;
    default: return -1;
    }
}

std::vector<AspectPair> FindAspectPairs(const engine::ChartState& chart, const engine::ChartView& view,
                                        const AspectGridOptions& options, int columnRing, int lastFactor,
                                        int rowRing, int mode) {
    std::vector<AspectPair> out;
    if (columnRing < 0 || columnRing > 2 || rowRing < 0 || rowRing > 2 || mode < 0 || mode > 2) return out;
    const int last = std::clamp(lastFactor, 0, 21);
    const bool soft = mode == 2 ? options.WheelAspectLevel > 1 : (options.CheckSoftAspect || options.CheckHarmonic5th);
    if (soft) softPass(chart, view, options, columnRing, last, rowRing, mode, out);
    hardPass(chart, view, options, columnRing, last, rowRing, mode, out);
    return out;
}

AspectCells AspectGridCells(const std::vector<AspectPair>& pairs) {
    AspectCells cells;
    const auto& t = engine::Aspects();
    for (const AspectPair& p : pairs) {
        if (p.i < 0 || p.i > 21 || p.j < 0 || p.j > 21) continue;
        const QString g = p.soft ? t.AspectGlyphs[size_t(p.k)] : t.AspectGlyphs45[size_t(p.k)];
        cells[size_t(p.i)][size_t(p.j)] = g;
    }
    return cells;
}

QString AspectHeaderText(int factor, int starType) {
    const auto& g = engine::Names().FactorGlyphs;
    if (factor < 0 || factor >= int(g.size()) || starType < 0 || starType > 2) return {};
    return g[size_t(factor)] + glyph(213 + starType);
}

QString AspectOrbText(Angle orb, bool negative) {
    const QString t = engine::FormatDegDotMin(orb);
    // Compares the text and not the angle, since an orb of one arc-second is not zero but still
    // prints as 0.00.
    if (!negative || t == QStringLiteral("0.00")) return t;
    return u'-' + t;
}

std::vector<AspectListRow> AspectListRows(const engine::ChartState& chart, const std::vector<AspectPair>& pairs,
                                          int columnRing, int rowRing) {
    std::vector<AspectListRow> rows;
    const auto& names = engine::Names();
    const auto& t = engine::Aspects();
    auto factorText = [&](int f, int ring) {
        if (f < 0 || f > 22 || ring < 0 || ring > 2) return QString();
        return names.FactorGlyphs[size_t(f)] + names.RingGlyphs[size_t(ring)];
    };
    for (const AspectPair& p : pairs) {
        AspectListRow r;
        const double angle = chart.AspectAngleTable[size_t(p.k)];
        r.cells[1] = factorText(p.i, rowRing);
        r.cells[2] = p.soft ? t.AspectGlyphs[size_t(p.k)] : t.AspectGlyphs45[size_t(p.k)];
        r.cells[3] = factorText(p.j, columnRing);
        r.cells[4] = withPattern(angle, 3, 2);
        r.cells[5] = AspectOrbText(p.orb, p.negative);
        // The leading digit puts hard aspects before soft ones when the column is sorted as text.
        r.cells[6] = (p.soft ? QStringLiteral("1") : QStringLiteral("0")) + t.AspectFormulaCodes[size_t(p.k)];
        r.cells[7] = withPattern(angle, 3, 3);
        const QString plain = engine::FormatDegDotMin(p.orb);
        // Unsigned and padded so that text order equals numeric order: 1.30 becomes 001.30 and
        // 10.05 becomes 010.05.
        r.cells[8] = QString::number(plain.toDouble(), 'f', 2).rightJustified(6, u'0');
        rows.push_back(r);
    }
    return rows;
}

// CheckSoftAspect and CheckHarmonic5th keep their default of false, since in mode 2 the soft pass
// follows WheelAspectLevel alone.
AspectGridOptions WheelAspectOptions(const wheel::WheelState& w) {
    AspectGridOptions o;
    o.chkOrb2230 = w.chkOrb2230;
    o.CheckOrb60 = w.CheckOrb60;
    o.WheelAspectLevel = w.AspectCircleMode;
    o.HiddenAspectKinds = w.AspectAngleHidden;
    o.AspectPanelShown = w.PicTemp3Visible;
    return o;
}

AspectGridOnWheel FillAspectGridOnWheel(const engine::ChartState& chart, const engine::ChartView& view,
                                        const AspectGridOptions& options, int columnRing, int lastFactor, int rowRing) {
    AspectGridOnWheel out;
    out.pairs = FindAspectPairs(chart, view, options, columnRing, lastFactor, rowRing, 2);
    for (const AspectPair& p : out.pairs)
        out.chords.chords.push_back({chart.DialAngles[size_t(rowRing)][size_t(p.i)],
                                     chart.DialAngles[size_t(columnRing)][size_t(p.j)], rowRing, p.k});
    out.chords.greyCentreCircle = columnRing == 2 && rowRing == 2 && !engine::RingShown(view, 0);
    if (columnRing == 2 && rowRing == 0) out.chords.ringLeaders = 2;
    if (columnRing == 1 && rowRing == 2) out.chords.ringLeaders = 1;
    return out;
}

}  // namespace search
