// The evaluations of the listed formulas against the personal points and their
// pairs, the column passes, and the transit circuit marks.
#include "search/formulascan.h"
#include "engine/digits.h"
#include "search/formulascan_p.h"

#include "engine/aspects.h"
#include "engine/directions.h"

#include <optional>

namespace search {

using namespace detail;

namespace {

// Whether a row takes part: its factors are numbers in range, it is not a house or
// sign formula (B above 21), and the age-arc filter (when on) lets it through.
struct RowGate {
    // A reference and not a copy: pass() reads the directed positions as they stand at the time of
    // the call, and the chart must outlive the gate.
    const engine::ChartState& chart;
    bool ageFilter;
    int arcOrbCode;

    // The age filter needs box 9, CheckTransit and a transit date that differs from the birth
    // date; if one is missing, pass() tests the factors alone. The orb code is worked out once
    // here for all the rows.
    RowGate(const engine::ChartState& c, const FormulaScanOptions& o, bool withAgeFilter)
        : chart(c),
          ageFilter(withAgeFilter && o.CheckRahu[9] && o.CheckTransit && o.TransitDate != o.BirthDate),
          arcOrbCode(ArcOrbCode(o)) {}

    bool pass(const FormulaEvalRow& r) const {
        // The order matters: the codes of an invalid row may be only partly read, and the factors
        // must be known to be in range before FormulaMatchesArc is given them.
        if (!r.valid || r.b > 21 || !FactorsOk(r.a, r.b, r.c)) return false;
        if (ageFilter && !FormulaMatchesArc(chart, r.a, r.b, r.c, chart.ChartPositions[2][0], arcOrbCode))
            return false;
        return true;
    }
};

struct PointHit {
    int factor;
    bool reflected;
};

// Personal points 0..4 (5 with the node) of ring t, each before its reflection.
std::optional<PointHit> scanPoints(const engine::ChartState& chart, const FormulaScanOptions& o, int t,
                                   Angle v, int use2230, int orbMode) {
    const int last = o.CheckRahu[0] ? 5 : 4;
    const bool mirrors = o.CheckMirror || o.CheckBirthMirror1;
    // The first hit wins, with the lower factor before the higher and a point before its own
    // reflection. If point 1 is hit only by its reflection and point 3 directly, the result is
    // point 1, reflected.
    for (int k = 0; k <= last; ++k) {
        if (engine::AspectHitOrb(chart, v, chart.ChartPositions[size_t(t)][size_t(k)], use2230, orbMode))
            return PointHit{k, false};
        if (mirrors &&
            engine::AspectHitOrb(chart, v, chart.MirrorPositions[size_t(t)][size_t(k)], use2230, orbMode))
            return PointHit{k, true};
    }
    return std::nullopt;
}

// The result points into the caller's vector, so it is good only while that vector lives
// unchanged. It is the first pair that hits, in list order, or null when none does.
const PersonalPair* scanPairs(const engine::ChartState& chart, const std::vector<PersonalPair>& pairs, int t,
                              Angle v, int use2230, int orbMode) {
    for (const PersonalPair& p : pairs)
        if (engine::AspectHitOrb(chart, v, chart.MidpointTable[size_t(t)][size_t(p.hi)][size_t(p.lo)], use2230,
                                 orbMode))
            return &p;
    return nullptr;
}

// Target rings in the order of the Toolbar2 buttons: radix; directed (and the
// second directed when asked); transit.
std::vector<int> targetRings(const FormulaScanOptions& o, bool withSecondDirected) {
    // Callers stop at the first ring with a hit, so this order is a priority: with all buttons on
    // and the second directed asked for, 0, 2, 3, 1. With no button on the list is empty and no
    // row can hit.
    std::vector<int> rings;
    if (o.Toolbar2[1]) rings.push_back(0);
    if (o.Toolbar2[2]) {
        rings.push_back(2);
        if (withSecondDirected) rings.push_back(3);
    }
    if (o.Toolbar2[3]) rings.push_back(1);
    return rings;
}

QString pointLabel(const PointHit& h) {
    return (h.reflected ? QStringLiteral("-") : QString()) + LowerCode(h.factor);
}

// The column passes: formula point ring, label column, index column, directed orb.
struct ColumnPass {
    int ring;
    QString FormulaEvalRow::*label;
    // Only the point pass writes this column; the pair pass fills the label alone.
    QString FormulaEvalRow::*index;
    bool directed;
};
// Rings 3 and 2 share the V columns and run in this order, so a ring 2 hit replaces what ring 3
// wrote, while a row that only ring 3 hits keeps it. Swapping the two would reverse that.
const ColumnPass kColumnPasses[4] = {
    {0, &FormulaEvalRow::R, &FormulaEvalRow::pointR, false},
    {1, &FormulaEvalRow::T, &FormulaEvalRow::pointT, false},
    {3, &FormulaEvalRow::V, &FormulaEvalRow::pointV, true},
    {2, &FormulaEvalRow::V, &FormulaEvalRow::pointV, true},
};

bool readCode(const QString& text, int low, int high, int& out) {
    const QString t = engine::AsciiDigits(text.trimmed());
    // Empty text is read as -1, meaning no factor, without applying the bounds, so an empty A gets
    // past this function too.
    if (t.isEmpty()) {
        out = -1;
        return true;
    }
    bool ok = false;
    const int v = t.toInt(&ok);
    // On failure out is left untouched, so the caller's field keeps the value it had.
    if (!ok || v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace

FormulaEvalRow EvalRowFromSubItems(const std::array<QString, 18>& subItems, bool checked) {
    FormulaEvalRow r;
    r.checked = checked;
    // Codes are FactorIndex + 1; code 23 and above name the houses and signs, so a
    // factor is 0..21 and B from 22 to 45 is a house or sign formula.
    r.valid = readCode(subItems[6], 0, 21, r.a) && readCode(subItems[7], -1, 45, r.b) &&
              readCode(subItems[8], -1, 21, r.c);
    // The texts are taken over even when the codes are unreadable: the gate skips such a row, and
    // WriteEvalRow then puts its texts back unchanged.
    r.R = subItems[10];
    r.V = subItems[11];
    r.T = subItems[12];
    r.circuit = subItems[13];
    r.pointR = subItems[14];
    r.pointV = subItems[15];
    r.pointT = subItems[16];
    r.sort = subItems[17];
    return r;
}

// The counterpart of EvalRowFromSubItems, so the two index lists must stay in step. Sub-items 0 to
// 9, with the factor codes among them, are not touched.
void WriteEvalRow(const FormulaEvalRow& row, std::array<QString, 18>& subItems, bool& checked) {
    checked = row.checked;
    subItems[10] = row.R;
    subItems[11] = row.V;
    subItems[12] = row.T;
    subItems[13] = row.circuit;
    subItems[14] = row.pointR;
    subItems[15] = row.pointV;
    subItems[16] = row.pointT;
    subItems[17] = row.sort;
}

// Ticks each row whose formula point in FormulaRing hits a personal point in one of the chosen
// rings. Ticks are only added: a row ticked before stays ticked even without a hit.
void EvaluateFormulaList(const engine::ChartState& chart, const FormulaScanOptions& o,
                         std::vector<FormulaEvalRow>& rows) {
    if (o.FormulaRing < 0 || o.FormulaRing > 3) return;
    const RowGate gate(chart, o, true);
    const std::vector<int> rings = targetRings(o, true);
    for (FormulaEvalRow& r : rows) {
        if (!gate.pass(r)) continue;
        const bool single = FormulaKind(r.b, r.c) == KindSingle;
        // A mode number for AspectHitOrb and not an angle. Box 2 forces mode 4 for every kind of
        // formula. The modes are not shared between the evaluations: a single factor takes 1 here
        // but 5 in FillPointHitColumns.
        const int orb = o.CheckRahu[2] ? 4 : (single ? 1 : 0);
        const Angle v = FormulaPoint(chart, o.FormulaRing, r.a, r.b, r.c);
        for (int t : rings)
            if (scanPoints(chart, o, t, v, o.chkOrb2230, orb)) {
                r.checked = true;
                break;
            }
    }
}

// Works as EvaluateFormulaList does, but against the midpoints of the personal pairs, without
// reflections and without the second directed ring as a target. Box 2 has no say in the orb mode
// here.
void EvaluateFormulaListPairs(const engine::ChartState& chart, const FormulaScanOptions& o,
                              std::vector<FormulaEvalRow>& rows) {
    if (o.FormulaRing < 0 || o.FormulaRing > 3) return;
    const RowGate gate(chart, o, true);
    const std::vector<int> rings = targetRings(o, false);
    const auto pairs = PersonalPairs(o.CheckRahu[11]);
    for (FormulaEvalRow& r : rows) {
        if (!gate.pass(r)) continue;
        const int orb = FormulaKind(r.b, r.c) == KindSingle ? 0 : 4;
        const Angle v = FormulaPoint(chart, o.FormulaRing, r.a, r.b, r.c);
        for (int t : rings)
            if (scanPairs(chart, pairs, t, v, o.chkOrb2230, orb)) {
                r.checked = true;
                break;
            }
    }
}

void FillPointHitColumns(engine::ChartState& chart, const SelectDirectionItem& select,
                         const FormulaScanOptions& o, std::vector<FormulaEvalRow>& rows) {
    // Must come before the other steps and live to the end of the function, so that the gate, the
    // passes and the circuit marks all work on the chart under the guard.
    const SolarArcV1Guard v1(chart, select);
    // Cleared for all the rows, even those the gate will skip, so that the ticks left at the end
    // are those set by MarkTransitCircuit.
    if (o.TransitColumnsShown)
        for (FormulaEvalRow& r : rows) r.checked = false;
    const RowGate gate(chart, o, true);
    const std::vector<int> rings = targetRings(o, v1.RememberedMode() == 0);
    for (const ColumnPass& pass : kColumnPasses) {
        for (FormulaEvalRow& r : rows) {
            if (!gate.pass(r)) continue;
            const bool single = FormulaKind(r.b, r.c) == KindSingle;
            int orb = o.CheckRahu[2] ? 4 : (single ? 5 : 0);
            // Directed passes override box 2 as well: mode 2, or 3 when box 1 is on.
            if (pass.directed) orb = 2 + int(o.CheckRahu[1]);
            const Angle v = FormulaPoint(chart, pass.ring, r.a, r.b, r.c);
            for (int t : rings)
                if (const auto hit = scanPoints(chart, o, t, v, o.chkOrb2230, orb)) {
                    // A row without a hit keeps the text it came with, so columns from an earlier
                    // run are not blanked here.
                    r.*pass.label = pointLabel(*hit);
                    r.*pass.index = QString::number(hit->factor);
                    break;
                }
        }
    }
    MarkTransitCircuit(chart, o, rows);
}

// Writes pair labels into the same R, T and V columns as FillPointHitColumns, so whichever runs
// later wins where both hit. It changes no ticks, index columns or circuit marks.
void FillPairHitColumns(engine::ChartState& chart, const SelectDirectionItem& select,
                        const FormulaScanOptions& o, std::vector<FormulaEvalRow>& rows) {
    const SolarArcV1Guard v1(chart, select);
    const RowGate gate(chart, o, true);
    const std::vector<int> rings = targetRings(o, false);
    const auto pairs = PersonalPairs(o.CheckRahu[11]);
    for (const ColumnPass& pass : kColumnPasses) {
        for (FormulaEvalRow& r : rows) {
            if (!gate.pass(r)) continue;
            const bool single = FormulaKind(r.b, r.c) == KindSingle;
            const int orb = pass.directed ? 2 + int(o.CheckRahu[1]) : (single ? 1 : 4);
            const Angle v = FormulaPoint(chart, pass.ring, r.a, r.b, r.c);
            for (int t : rings)
                if (const PersonalPair* p = scanPairs(chart, pairs, t, v, o.chkOrb2230, orb)) {
                    r.*pass.label = p->label;
                    break;
                }
        }
    }
}

// Both the formula point and the personal points are taken from the transit ring, so the toolbar
// rings and FormulaRing play no part, and the age filter is off. The result counts the hits of
// this call, including rows that were ticked already.
int EvaluateTransitFormulaList(const engine::ChartState& chart, const FormulaScanOptions& o,
                               std::vector<FormulaEvalRow>& rows) {
    const RowGate gate(chart, o, false);
    int found = 0;
    for (FormulaEvalRow& r : rows) {
        if (!gate.pass(r)) continue;
        const bool single = FormulaKind(r.b, r.c) == KindSingle;
        const int orb = o.CheckRahu[2] ? 4 : (single ? 1 : 0);
        const Angle v = FormulaPoint(chart, 1, r.a, r.b, r.c);
        if (const auto hit = scanPoints(chart, o, 1, v, o.chkOrb2230, orb)) {
            r.checked = true;
            r.T = pointLabel(*hit);
            r.pointT = QString::number(hit->factor);
            ++found;
        }
    }
    return found;
}

// The pair form of EvaluateTransitFormulaList: the label goes to T, while pointT keeps its earlier
// text because a pair has no single factor index.
int EvaluateTransitFormulaListPairs(const engine::ChartState& chart, const FormulaScanOptions& o,
                                    std::vector<FormulaEvalRow>& rows) {
    const RowGate gate(chart, o, false);
    const auto pairs = PersonalPairs(o.CheckRahu[11]);
    int found = 0;
    for (FormulaEvalRow& r : rows) {
        if (!gate.pass(r)) continue;
        const int orb = FormulaKind(r.b, r.c) == KindSingle ? 0 : 4;
        const Angle v = FormulaPoint(chart, 1, r.a, r.b, r.c);
        if (const PersonalPair* p = scanPairs(chart, pairs, 1, v, o.chkOrb2230, orb)) {
            r.checked = true;
            r.T = p->label;
            ++found;
        }
    }
    return found;
}

// Compares the transit formula point with up to six natal values in turn, and the first accepted
// one decides the mark. Only for a picture, when that finds nothing, is the transit half-sum point
// tried against the same values.
void MarkTransitCircuit(const engine::ChartState& chart, const FormulaScanOptions& o,
                        std::vector<FormulaEvalRow>& rows) {
    // Marks and grades by natal value k: the transit formula point on it, and the
    // transit half-sum point on it.
    static const char* const kFirstMark[6] = {"r", "v", "w", "a", "b", "c"};
    // Together with the second loop the grades are all distinct. Like on like gives 19, 18, 17 for
    // formula points and 16, 15, 14 for half-sums; formula point on half-sum gives 06, 05, 04, and
    // half-sum on formula point 09, 08, 07.
    static const char* const kFirstGrade[6] = {"19", "18", "17", "06", "05", "04"};
    const RowGate gate(chart, o, true);
    const int last = o.CheckRahu[15] ? 2 : 5;
    // The module comes from box 3 here, not from chkOrb2230 as in the other evaluations.
    const int use2230 = o.CheckRahu[3] ? 1 : 0;
    const bool only0180 = o.CheckRahu[14], with90 = o.CheckRahu[16];

    for (FormulaEvalRow& r : rows) {
        if (!gate.pass(r)) continue;
        const int kind = FormulaKind(r.b, r.c);
        const int orb = o.CheckRahu[2] ? 4 : (kind == KindSingle ? 5 : 0);
        const Angle v = FormulaPoint(chart, 1, r.a, r.b, r.c);
        std::array<std::optional<Angle>, 6> n{};
        // A lone AR gets no radix value, so it cannot be marked r; the loops below pass over empty
        // values.
        if (!(kind == KindSingle && r.a == engine::AR)) n[0] = FormulaPoint(chart, 0, r.a, r.b, r.c);
        n[1] = FormulaPoint(chart, 2, r.a, r.b, r.c);
        n[2] = FormulaPoint(chart, 3, r.a, r.b, r.c);
        // Stays 0 for a formula that is no picture, and is not read then, because the second loop
        // is reached by pictures alone.
        Angle ht = 0;
        if (kind == KindPicture) {
            n[3] = HalfSumPoint(chart, 0, r.a, r.b, r.c);
            n[4] = HalfSumPoint(chart, 2, r.a, r.b, r.c);
            n[5] = HalfSumPoint(chart, 3, r.a, r.b, r.c);
            ht = HalfSumPoint(chart, 1, r.a, r.b, r.c);
            if (chart.DirectionMode != engine::SolarArcV1) {
                n[2].reset();
                n[5].reset();
            }
        }
        bool done = false;
        for (int k = 0; k <= last && !done; ++k) {
            if (!n[size_t(k)]) continue;
            const Angle nk = *n[size_t(k)];
            if (!engine::AspectHitOrb(chart, v, nk, use2230, orb)) continue;
            // A hit of an unwanted kind does not end the search; the next natal value still gets
            // its turn.
            if (!AcceptAspectKind(chart, only0180, with90, v, nk)) continue;
            if (o.TransitColumnsShown) r.checked = true;
            // Without box 17 a hit on a half-sum still ticks the row and ends the search, but
            // leaves circuit and sort as they were.
            if (k < 3 || o.CheckRahu[17]) {
                r.circuit = QLatin1String(kFirstMark[k]);
                r.sort = QLatin1String(kFirstGrade[k]);
            }
            done = true;
        }
        if (done || o.CheckRahu[15] || kind != KindPicture) continue;
        for (int k = 0; k <= 5; ++k) {
            if (!n[size_t(k)]) continue;
            const Angle nk = *n[size_t(k)];
            if (!engine::AspectHitOrb(chart, ht, nk, use2230, orb)) continue;
            if (!AcceptAspectKind(chart, only0180, with90, v, nk)) continue;
            if (o.TransitColumnsShown) r.checked = true;
            if (k >= 3 || o.CheckRahu[17]) {
                r.circuit = QString::number(k);
                // For k = 3 this gives 16; for k = 0, which needs box 17, it gives 09.
                r.sort = (k >= 3 ? QStringLiteral("1") : QStringLiteral("0")) + QString::number(9 - k);
            }
            break;
        }
    }
}

}  // namespace search
