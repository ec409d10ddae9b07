/*
 * Replaces the position text of hit rows with a short note saying which directed factor or
 * midpoint meets which radix point. Both entry points go through Annotate, which works out the
 * requested point once, asks HitAnnotation for a note per row and keeps only rows that get one.
 * The number kept goes into the shared HitListState. When an entry point returns false, rows and
 * state are unchanged.
 */
#include "search/hitannotations.h"

#include "search/hitlist_p.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"

#include <optional>

namespace search {

namespace {

using engine::Angle;

constexpr int kOrbSingleDirected = 2;   // 3630 arc-seconds
constexpr int kOrbOther = 5;            // 2730 arc-seconds
constexpr int kMarkGlyph = 100;         // the aspect sign of the class

using hitdetail::G;
using hitdetail::glyph;

QString D() { return glyph(214); }

// Blank or non-numeric text gives nothing rather than 0, since 0 is a valid ring and factor.
std::optional<int> Number(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The point's radix value from the request, or nothing for another mode.
std::optional<Angle> PointValue(const engine::ChartState& chart, const HitListState& state) {
    // The mode tells how many of the three factors count: one for a position, two for a midpoint,
    // three for a picture. Only those are checked.
    const int mode = state.HitListRequest[0];
    const int a = state.HitListRequest[1], b = state.HitListRequest[2], c = state.HitListRequest[3];
    const auto& p = chart.ChartPositions[0];
    switch (mode) {
    case 0:
        if (!engine::ValidFactor(a)) return std::nullopt;
        return p[size_t(a)];
    case 1:
        if (!engine::ValidFactor(a) || !engine::ValidFactor(b)) return std::nullopt;
        return chart.MidpointTable[0][size_t(a)][size_t(b)];
    case 2:
        if (!engine::ValidFactor(a) || !engine::ValidFactor(b) || !engine::ValidFactor(c)) return std::nullopt;
        return engine::PicturePoint(p[size_t(a)], p[size_t(b)], p[size_t(c)]);
    default: return std::nullopt;
    }
}

// Used for reflected positions, whose midpoints are computed here instead of being read from
// MidpointTable.
Angle RoundedMidpoint(Angle x, Angle y) { return engine::RoundHalfEven(engine::Midpoint(x, y)); }

// Returns false and touches nothing when the request names no valid point. Otherwise rows is
// replaced, and it may end up empty with a count of "0".
bool Annotate(const engine::ChartState& chart, HitListState& state, std::vector<HitRow>& rows, bool transit) {
    const std::optional<Angle> V = PointValue(chart, state);
    if (!V) return false;
    std::vector<HitRow> kept;
    for (const HitRow& row : rows) {
        const auto ring = Number(row.cells[ColStarType]);
        const auto i = Number(row.cells[ColI]);
        if (!ring || (*ring != 0 && *ring != 1) || !i || *i >= 23) continue;
        const QString note = HitAnnotation(chart, row, *V, transit);
        if (note.isEmpty()) continue;
        HitRow copy;
        // Cell 0 is not carried over and stays at its default.
        for (int k = 1; k <= 19; ++k) copy.cells[size_t(k)] = row.cells[size_t(k)];
        copy.cells[ColPosition] = note;
        kept.push_back(std::move(copy));
    }
    rows = std::move(kept);
    state.zavIzidado[4] = QString::number(rows.size());
    return true;
}

}  // namespace

// Tries the contacts in a fixed order and returns the first that is in orb, so the order of the
// tests decides which note a row shows. An empty result means no contact or unusable factors, and
// Annotate then drops the row.
QString HitAnnotation(const engine::ChartState& chart, const HitRow& row, Angle V, bool transit) {
    const auto ia = Number(row.cells[ColI]), ib = Number(row.cells[ColJ]);
    if (!ia || !ib || !engine::ValidFactor(*ia) || !engine::ValidFactor(*ib)) return {};
    const int A = *ia, B = *ib;
    const bool reflected = row.cells[ColK] == QLatin1String("-");
    // Rings 2 and 3 swap roles with the direction mode: in mode 0 ring 2 is forward and ring 3
    // converse, in any other mode the reverse.
    const int forward = chart.DirectionMode == 0 ? 2 : 3;
    const int converse = forward == 2 ? 3 : 2;
    const auto& table = reflected ? chart.MirrorPositions : chart.ChartPositions;
    const Angle a1 = table[size_t(forward)][size_t(A)], a2 = table[size_t(forward)][size_t(B)];
    const Angle a3 = table[size_t(converse)][size_t(A)], a4 = table[size_t(converse)][size_t(B)];
    const Angle a5 = reflected ? RoundedMidpoint(a1, a2) : chart.MidpointTable[size_t(forward)][size_t(A)][size_t(B)];
    const Angle a6 = reflected ? RoundedMidpoint(a3, a4) : chart.MidpointTable[size_t(converse)][size_t(A)][size_t(B)];
    const auto& radix = chart.ChartPositions[0];
    const bool single = row.cells[ColI] == row.cells[ColJ];
    const int orb = (single && !transit) ? kOrbSingleDirected : kOrbOther;
    // Gives an empty string when the two angles are out of orb, so each test below assigns mk and
    // checks it in one step.
    auto mark = [&](Angle x, Angle y) { return engine::AspectMark(chart, x, y, 1, orb, kMarkGlyph); };
    QString mk;

    if (single && !transit) {
        // For each of the factors 0..5 the forward position is tried before the converse one. The
        // forward note puts the directed factor first, the converse note puts it last.
        for (int p = 0; p <= 5; ++p) {
            if (!(mk = mark(a1, radix[size_t(p)])).isEmpty()) return G(A) + D() + mk + G(p);
            if (!(mk = mark(a3, radix[size_t(p)])).isEmpty()) return G(p) + D() + mk + G(A);
        }
        return {};
    }
    if (single) {
        // For a transit hit the requested point V, written R, takes precedence over the personal
        // points.
        if (!(mk = mark(a1, V)).isEmpty()) return G(A) + D() + mk + u'R';
        if (!(mk = mark(a3, V)).isEmpty()) return u'R' + D() + mk + G(A);
        for (int p = 0; p <= 5; ++p) {
            if (!(mk = mark(a1, radix[size_t(p)])).isEmpty()) return G(A) + D() + mk + G(p);
            if (!(mk = mark(a3, radix[size_t(p)])).isEmpty()) return G(p) + D() + mk + G(A);
        }
        return {};
    }
    // For two different factors, each forward position is first tried on the other's radix place,
    // in both kinds of list.
    if (!(mk = mark(a1, radix[size_t(B)])).isEmpty()) return G(A) + D() + mk + G(B);
    if (!(mk = mark(a2, radix[size_t(A)])).isEmpty()) return G(B) + D() + mk + G(A);
    if (!transit) {
        if (!(mk = mark(a1, V)).isEmpty()) return G(A) + D() + mk + u'R';
        if (!(mk = mark(a2, V)).isEmpty()) return G(B) + D() + mk + u'R';
        // Against V, forward contacts end in R, while converse ones begin with X.
        if (!(mk = mark(a3, V)).isEmpty()) return u'X' + D() + mk + G(A);
        if (!(mk = mark(a4, V)).isEmpty()) return u'X' + D() + mk + G(B);
        return {};
    }
    // Transit pairs go on with the midpoint of the two factors, forward then converse, and try V
    // before the radix factors 0..5.
    if (!(mk = mark(a5, V)).isEmpty()) return D() + glyph(216) + mk + u'R';
    if (!(mk = mark(a6, V)).isEmpty()) return D() + glyph(217) + mk + u'R';
    for (int p = 0; p <= 5; ++p) {
        if (!(mk = mark(a5, radix[size_t(p)])).isEmpty()) return D() + glyph(216) + mk + G(p);
        if (!(mk = mark(a6, radix[size_t(p)])).isEmpty()) return G(p) + D() + glyph(216) + mk;
    }
    return {};
}

bool AnnotateTransitHits(const engine::ChartState& chart, HitListState& state, std::vector<HitRow>& rows) {
    return Annotate(chart, state, rows, true);
}

bool AnnotateDirectionHits(const engine::ChartState& chart, HitListState& state,
                           const std::array<int32_t, 2>& DTPicker, std::vector<HitRow>& rows) {
    // Runs only when the state field reads "2" and the two picker dates differ; otherwise the list
    // stays as it is.
    if (state.zavIzidado[10].trimmed() != QLatin1String("2") || DTPicker[0] == DTPicker[1]) return false;
    return Annotate(chart, state, rows, false);
}

}  // namespace search
