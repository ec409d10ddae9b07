// The age-arc test, the direction switch of a run, and the helpers the list
// evaluations and the formula scan share (formula points, personal points and pairs).
#include "search/formulascan.h"
#include "search/formulascan_p.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/directions.h"
#include "engine/nametables.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

namespace search {

using engine::kFullCircle;

namespace detail {

Angle Reduce(int64_t x) {
    int64_t r = x % kFullCircle;
    if (r < 0) r += kFullCircle;
    return Angle(r);
}

bool FactorOk(int f) { return f >= 0 && f < engine::kFactorCount; }

int FormulaKind(int b, int c) {
    if (b < 0 && c < 0) return KindSingle;
    if (c < 0) return KindPair;
    return KindPicture;
}

bool FactorsOk(int a, int b, int c) {
    if (!FactorOk(a)) return false;
    if (b >= 0 && !FactorOk(b)) return false;
    if (c >= 0 && (!FactorOk(c) || b < 0)) return false;
    return b >= -1 && c >= -1;
}

Angle FormulaPoint(const engine::ChartState& chart, int ring, int a, int b, int c) {
    const auto& p = chart.ChartPositions[size_t(ring)];
    switch (FormulaKind(b, c)) {
    case KindSingle: return p[size_t(a)];
    case KindPair: return chart.MidpointTable[size_t(ring)][size_t(b)][size_t(a)];
    default: return engine::PicturePoint(p[size_t(a)], p[size_t(b)], p[size_t(c)]);
    }
}

Angle HalfSumPoint(const engine::ChartState& chart, int ring, int a, int b, int c) {
    const double sum = double(chart.MidpointTable[size_t(ring)][size_t(b)][size_t(a)]) +
                       double(chart.ChartPositions[size_t(ring)][size_t(c)]);
    return engine::RoundHalfEven(sum / 2.0);
}

QString LowerCode(int factor) {
    const auto& row = engine::Names().PointNameTable[engine::NameLowerCode];
    return FactorOk(factor) ? row[size_t(factor + 1)] : QString();
}

std::vector<PersonalPair> PersonalPairs(bool allTen) {
    std::vector<PersonalPair> pairs;
    for (int lo = 0; lo <= 3; ++lo)
        for (int hi = lo + 1; hi <= 4; ++hi) {
            if (!allTen && hi == 4 && lo <= 2) continue;   // AR/MO, MC/MO, AS/MO
            pairs.push_back({lo, hi, LowerCode(lo) + LowerCode(hi)});
        }
    return pairs;
}

Angle HitBound(const engine::ChartState& chart) {
    int64_t largest = 0;
    for (int cls = 0; cls <= 9; ++cls) largest = std::max<int64_t>(largest, chart.AspectOrbs[size_t(cls)]);
    const int64_t factor = std::max<int64_t>(1, std::llabs(int64_t(chart.OrbFactor)));
    return Angle(std::min<int64_t>(std::max<int64_t>(3690, largest * factor + 1), engine::kModule2230));
}

bool QuickHit(const engine::ChartState& chart, Angle bound, Angle a, Angle b, int use2230, int orbMode) {
    const Angle m = use2230 != 0 ? engine::kModule2230 : engine::kModule45;
    // The distance by a module known here (the remainders by a constant cost no division).
    const auto by = [&](auto module) { return Angle(std::llabs(int64_t(a % module) - int64_t(b % module))); };
    const Angle d = use2230 != 0 ? by(std::integral_constant<Angle, engine::kModule2230>{})
                                 : by(std::integral_constant<Angle, engine::kModule45>{});
    if (d > bound && d < m - bound) return false;
    return engine::AspectHitOrb(chart, a, b, use2230, orbMode);
}

bool AcceptAspectKind(const engine::ChartState& chart, bool only0180, bool with90, Angle x, Angle y) {
    if (!only0180 && !with90) return true;
    const QString t = engine::AspectAngleText(chart, x, y);
    if (t == QLatin1String("[0]") || t == QLatin1String("[180]")) return true;
    return with90 && t == QLatin1String("[90]");
}

}  // namespace detail

using namespace detail;

int ArcOrbCode(const FormulaScanOptions& o) {
    return int(o.CheckRahu[7]) + int(o.CheckRahu[8]) + int(o.CheckRahu[13]) + 10 * int(o.CheckRahu[5]);
}

bool FormulaMatchesArc(const engine::ChartState& chart, int a, int b, int c, Angle arc, int arcOrbCode) {
    if (!FactorsOk(a, b, c)) return false;
    const int mode = arcOrbCode == 0 ? 2 : arcOrbCode + 10;
    auto hit = [&](int64_t x, int64_t y) {
        return engine::AspectHitOrb(chart, Reduce(x), Reduce(y), 1, mode);
    };
    const auto& radix = chart.ChartPositions[0];

    if ((b < 0 && c < 0) || (c < 0 && a == b)) {
        const Angle ra = radix[size_t(a)];
        if (hit(ra, chart.ChartPositions[2][size_t(a)])) return true;
        for (int p = 0; p <= 5; ++p)
            if (hit(ra, chart.ChartPositions[2][size_t(p)]) || hit(ra, chart.ChartPositions[3][size_t(p)]))
                return true;
        // AR/MC, AR/AS, AR/SU, MC/AS, MC/SU, AS/SU and AS/MO as (i, j), j < i.
        static constexpr int kPairs[7][2] = {{1, 0}, {2, 0}, {3, 0}, {2, 1}, {3, 1}, {3, 2}, {4, 2}};
        for (const auto& pr : kPairs)
            for (int ring : {2, 3})
                if (hit(ra, chart.MidpointTable[size_t(ring)][size_t(pr[0])][size_t(pr[1])])) return true;
        return false;
    }
    const int64_t A = radix[size_t(a)], B = radix[size_t(b)];
    if (c < 0) {
        const Angle d = Reduce(A - B), e = Reduce(B - A);
        for (int64_t v : {int64_t(d), int64_t(e), int64_t(engine::RoundHalfEven(d / 2.0)),
                          int64_t(engine::RoundHalfEven(e / 2.0)), 2 * int64_t(d), 2 * int64_t(e)})
            if (hit(arc, v)) return true;
        return false;
    }
    const int64_t C = radix[size_t(c)];
    if (hit(arc, A + B - 2 * C) || hit(arc, 2 * C - A - B)) return true;
    const int64_t m = chart.MidpointTable[0][size_t(b)][size_t(a)];
    if (hit(arc, m - C) || hit(arc, C - m)) return true;
    Angle ca = Angle(A), cb = Angle(B);
    Angle mm = engine::RoundHalfEven(engine::Midpoint(ca, cb));
    Angle cc = Angle(C);
    const double g = engine::Midpoint(mm, cc);
    return hit(arc, engine::RoundHalfEven64(g - double(C))) || hit(arc, engine::RoundHalfEven64(double(C) - g));
}

// ---------------------------------------------------------------------------

SelectDirectionItem EngineDirectionMenu(engine::ChartState& chart, engine::ChartView& view) {
    return [&chart, &view](int item) { engine::SelectDirection(chart, view, item); };
}

SolarArcV1Guard::SolarArcV1Guard(engine::ChartState& chart, SelectDirectionItem select)
    : chart_(chart), select_(std::move(select)), mode_(chart.DirectionMode),
      lunarArcType_(chart.LunarArcType) {
    if (mode_ == engine::SolarArcV1) return;
    switched_ = true;
    try {
        if (select_) select_(0);
    } catch (...) {
        restore();   // the destructor of a guard that was never made does not run
        throw;
    }
    chart_.DirectionMode = engine::SolarArcV1;
}

SolarArcV1Guard::~SolarArcV1Guard() { restore(); }

void SolarArcV1Guard::restore() noexcept {
    if (!switched_) return;
    switched_ = false;
    const int item = DirectionMenuItem(mode_, lunarArcType_);
    try {
        if (select_ && item >= 0) select_(item);
    } catch (...) {
        // Runs from the destructor: nothing may leave it; the mode is set back below.
    }
    chart_.DirectionMode = mode_;
    chart_.LunarArcType = lunarArcType_;
}

QString CompleteGradePrefix(bool complete) { return complete ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace search
