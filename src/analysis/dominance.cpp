/*
 * Scores how strongly each body of one chart ring stands out, and lists the bodies that follow
 * each other closely on the circle. CalcDominance drives it: for each body it adds contacts with
 * the personal points, contacts with other bodies, midpoint contacts and a bonus for isolation,
 * then sorts the rows, and only then derives shares and cell texts, which need the finished total.
 * The contact scores share one scheme: the full distance picks a class, the class gives the orb,
 * and the residues in a module decide whether the contact holds. Positions are whole arc-seconds.
 */
#include "analysis/dominance.h"

#include "engine/angles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace analysis {

namespace {

using engine::AR;
using engine::AS;
using engine::MC;
using engine::MO;
using engine::SU;

constexpr Angle kModule225 = 81000;   // 22.5 degrees
constexpr Angle kModule30 = 108000;   // 30 degrees
constexpr Angle kModule45 = 162000;   // 45 degrees
constexpr Angle kOrb30 = 1830;        // orb of the 30-degree module
constexpr Angle kClassShift = 7200;   // the class rule's shift before rounding

// DominanceWeights by FactorIndex 3..21.
constexpr std::array<double, engine::kFactorCount> kWeights{
    0, 0, 0,                                     // AR, MC, AS are not scored
    1, 0.99, 0.9, 0.95, 0.95, 0.95, 0.975, 0.975, // SU MO NO ME VE MA JU SA
    0.925, 0.925, 0.925,                          // UR NE PL
    0.875, 0.875, 0.875, 0.875, 0.875, 0.875, 0.875, 0.875,  // CU..PO
    0};

// DominanceClassOrbs by class 0..10: 2°00'30" for conjunction, opposition and the full
// circle, 1°30'30" for the squares, 1°00'30" for the 45-degree steps, 0°30'30" otherwise.
constexpr std::array<Angle, 11> kClassOrbs{7230, 3630, 5430, 3630, 7230, 3630, 5430, 3630, 7230, 1830, 1830};

// Class factors of the 22.5-degree contacts (by class 0..10): with MC, AS, SU, MO and with AR.
constexpr std::array<double, 11> kClassFactor{10, 8.5, 9, 8.5, 9.75, 8.5, 9, 8.5, 10, 6, 6};
// Used in place of kClassFactor when the partner is AR, and halved again for CU..PO: a conjunction
// counts 6, or 3 for those.
constexpr std::array<double, 11> kClassFactorAR{6, 3, 6, 3, 6, 3, 6, 3, 6, 1, 1};
// Class factors of the midpoint contacts by J 0..8.
constexpr std::array<double, 9> kMidpointClassFactor{5, 1, 2.5, 1, 4, 1, 2.5, 1, 5};

// Per personal point: N of the 22.5-degree score, (h, k) of the 30-degree score
// (h for a hypothetical planet in hHypo).
struct PartnerFactors {
    double n, h, hHypo, k;
};
// Indexed directly by the partner's factor number, so the rows must keep the order AR, MC, AS, SU,
// MO. hHypo differs from h only for AR.
constexpr std::array<PartnerFactors, 5> kPartners{{
    {6, 4, 2, 5},   // AR
    {10, 2, 2, 10}, // MC
    {9, 2, 2, 9},   // AS
    {7, 2, 2, 7},   // SU
    {5, 2, 2, 4},   // MO
}};

// The midpoint columns in the table's order, with their pair factor W.
struct MidpointColumn {
    int a, b;
    double w;
};
// A pair missing here has no W and scores 0, so a new midpoint field in CalcDominance needs an
// entry too.
constexpr std::array<MidpointColumn, 5> kMidpointColumns{{
    {MC, AS, 5}, {MC, SU, 6}, {AS, SU, 4}, {SU, MO, 3}, {AR, SU, 4},
}};

bool IsBody(int f) { return f >= kDominanceFirst && f <= kDominanceLast; }
bool IsPersonal(int g) { return g >= AR && g <= MO; }
bool IsHypothetical(int f) { return f >= engine::CU && f <= engine::PO; }

// Distance inside a module when the two residues lie within `orb` of each other
// (across the module's end too); -1 otherwise.
double ModuleDistance(double d, double module, double orb) {
    // A distance of 0 is an exact contact, which is why a miss is -1 and callers test the sign.
    // With module 81000 and orb 7230, a residue difference of 80000 is 1000 across the module's
    // end.
    if (d <= orb) return d;
    if (d >= module - orb) return module - d;
    return -1;
}

// Step 1 of the 22.5-degree score: the Sun standing in for MC or AS (same 45-second
// step) and the Sun and Moon in the same 15-second step of the 45-degree module.
bool Excluded(const DominancePositions& pos, int f, int g) {
    if (f == g) return true;
    const Angle pf = pos[size_t(f)], pg = pos[size_t(g)];
    // The steps are fixed cells, not a distance: 0 and 44 share a 45-second step, 44 and 45 do
    // not.
    if (f == SU && (g == MC || g == AS) && pf / 45 == pg / 45) return true;
    if ((f == SU && g == MO) || (f == MO && g == SU))
        return (pf % kModule45) / 15 == (pg % kModule45) / 15;
    return false;
}

QString GroupDigits(int64_t v) {
    const bool negative = v < 0;
    QString digits = QString::number(negative ? -v : v);
    // Inserting from the right leaves the positions still to come unshifted: 1234567 becomes
    // 1234,567 and then 1,234,567. The sign is put back afterwards so that it is not counted as a
    // digit.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

}  // namespace

double DominanceWeight(int f) { return IsBody(f) ? kWeights[size_t(f)] : 0.0; }

Angle DominanceClassOrb(int cls) { return cls >= 0 && cls < int(kClassOrbs.size()) ? kClassOrbs[size_t(cls)] : 0; }

// Counts 22.5-degree steps: an even count is halved to the 45-degree class 0..8, an odd one is
// class 9. For 90 degrees, (324000 + 7200) / 81000 = 4.09 rounds to 4, class 2; for 22.5 degrees,
// 1.09 rounds to 1, class 9. The orbs are far narrower than the rounding range, so a contact
// within orb gets the class of its own step.
int DominanceClass(double delta) {
    const int64_t n = engine::RoundHalfEven64((delta + kClassShift) / kModule225);
    return (n & 1) ? 9 : int(std::clamp<int64_t>(n / 2, 0, 8));
}

// The score falls linearly from the exact contact to 0 at the edge of the orb. MO 3615 from MC is
// class 0 with orb 7230, so half remains: 50 * 10 * 10 * 0.99 = 4950.
double DominanceGroupScoreA(const DominancePositions& pos, int f, int partner) {
    if (!IsBody(f) || !IsPersonal(partner) || Excluded(pos, f, partner)) return 0;
    const Angle pf = pos[size_t(f)], pg = pos[size_t(partner)];
    const int cls = DominanceClass(std::abs(double(pf) - pg));
    const double orb = DominanceClassOrb(cls);
    const double dist = ModuleDistance(std::abs(double(pf % kModule225) - pg % kModule225), kModule225, orb);
    if (dist < 0) return 0;
    double m = partner == AR ? kClassFactorAR[size_t(cls)] : kClassFactor[size_t(cls)];
    if (partner == AR && IsHypothetical(f)) m /= 2;
    return (100 - dist / orb * 100) * m * kPartners[size_t(partner)].n * DominanceWeight(f);
}

double DominanceGroupScoreB(const DominancePositions& pos, int f, int partner) {
    // Excluded is not asked here: a Sun exactly on MC gets nothing from the 22.5-degree score but
    // still 100 / 2 * 2 * 10 * 1 = 1000 from this one.
    if (!IsBody(f) || !IsPersonal(partner) || f == partner) return 0;
    const Angle pf = pos[size_t(f)], pg = pos[size_t(partner)];
    const double dist = ModuleDistance(std::abs(double(pf % kModule30) - pg % kModule30), kModule30, kOrb30);
    if (dist < 0) return 0;
    const PartnerFactors& p = kPartners[size_t(partner)];
    const double h = IsHypothetical(f) ? p.hHypo : p.h;
    return (kOrb30 - dist) / kOrb30 * 100 / 2 * h * p.k * DominanceWeight(f);
}

// The two modules overlap at multiples of 90 degrees, so a square counts in both parts, while 45
// degrees counts only in A and 60 degrees only in B.
double DominanceGroupScore(const DominancePositions& pos, int f, int partner) {
    return DominanceGroupScoreB(pos, f, partner) + DominanceGroupScoreA(pos, f, partner);
}

double DominanceAspectScore(const DominancePositions& pos, int f) {
    if (!IsBody(f)) return 0;
    double sum = 0;
    const Angle pf = pos[size_t(f)];
    for (int i = kDominanceFirst; i <= kDominanceLast; ++i) {
        if (i == f) continue;
        const Angle pi = pos[size_t(i)];
        const double orb = DominanceClassOrb(DominanceClass(std::abs(double(pf) - pi)));
        // Closeness inside the orb does not matter here: a contact adds its full amount, for SU
        // and MO 250 * 0.99 * 1 = 247.5.
        if (ModuleDistance(std::abs(double(pf % kModule225) - pi % kModule225), kModule225, orb) >= 0)
            sum += 250 * DominanceWeight(i) * DominanceWeight(f);
    }
    return sum;
}

bool IsIsolated(const DominancePositions& pos, int f) {
    if (!IsBody(f)) return false;
    const Angle pf = pos[size_t(f)] % engine::kFullCircle;
    for (int i = kDominanceFirst; i <= kDominanceLast; ++i) {
        if (i == f) continue;
        const Angle d = std::abs(pf - pos[size_t(i)] % engine::kFullCircle);
        // Both limits are needed because d is not the shorter way round: 355 and 5 degrees give
        // 350, which is over 330 and so near. Exactly 30 degrees also counts as near.
        if (!(d > kModule30 && d < engine::kFullCircle - kModule30)) return false;
    }
    return true;
}

// Takes the pair in either order. A body exactly 90 degrees from the MC/AS midpoint has j = 2 and
// factor 2.5, so MO scores 100 / 2 * 2.5 * 5 * 0.99 = 618.75.
double DominanceMidpointScore(const DominancePositions& pos, int f, int a, int b) {
    if (!IsBody(f) || !IsPersonal(a) || !IsPersonal(b) || f == a || f == b || Excluded(pos, f, a)) return 0;
    double w = 0;
    for (const auto& c : kMidpointColumns)
        if ((c.a == a && c.b == b) || (c.a == b && c.b == a)) w = c.w;
    if (w == 0) return 0;
    Angle pa = pos[size_t(a)], pb = pos[size_t(b)];
    const double m = engine::Midpoint(pa, pb);
    const Angle pf = pos[size_t(f)];
    const double d = std::abs(double(pf % kModule45) - double(engine::RoundHalfEven(m) % kModule45));
    // The class comes from the full distance to the unrounded midpoint, in 45-degree steps, so j
    // indexes the first nine class orbs directly. The residue in d cannot supply it, having lost
    // the number of steps.
    const int64_t j = std::clamp<int64_t>(engine::RoundHalfEven64((std::abs(pf - m) + kClassShift) / kModule45), 0, 8);
    const double orb = DominanceClassOrb(int(j));
    const double dist = ModuleDistance(d, kModule45, orb);
    if (dist < 0) return 0;
    return (orb - dist) / orb * 100 / 2 * kMidpointClassFactor[size_t(j)] * w * DominanceWeight(f);
}

const std::array<DominanceColumn, kDominanceColumnCount>& DominanceFilterColumns() {
    static const std::array<DominanceColumn, kDominanceColumnCount> columns{{
        {"", 0, 0},      {"", 250, 1},    {"", 350, 2},    {"Star", 0, 0},  {"Score", 700, 1}, {"Sort ", 0, 0},
        {"% ", 0, 0},    {"MC ", 0, 0},   {"AS ", 0, 0},   {"SU ", 0, 0},   {"AR ", 0, 0},     {"MO ", 0, 0},
        {"OT ", 0, 0},   {"SA ", 0, 0},   {"MA", 0, 0},    {"MS ", 0, 0},   {"AS ", 0, 0},     {"SM ", 0, 0},
        {"ArS ", 0, 0},  {"% ", 700, 1},  {" ", 0, 0},
    }};
    return columns;
}

// A total of 0, when no body scores, gives a share of 0 instead of a division by zero.
double DominanceShare(int64_t score, int64_t total) {
    return total != 0 ? double(score) / double(total) * 100 : 0.0;
}

QString FormatDominanceNumber(double v) { return GroupDigits(engine::RoundHalfEven64(v)); }

QString FormatDominanceShare(double v) { return QString::number(v, 'f', 2); }

QString DominanceCaption(const QString& name) {
    return QStringLiteral(" ดาวเด่น - ") + name;
}

// An invalid ring returns the result as constructed, without rows, total row or pairs.
DominanceResult CalcDominance(const engine::ChartState& chart, int ring, const engine::NameTables& names) {
    DominanceResult result;
    if (!engine::ValidRing(ring)) return result;
    const DominancePositions& pos = chart.ChartPositions[size_t(ring)];

    for (int f = kDominanceFirst; f <= kDominanceLast; ++f) {
        DominanceRow r;
        r.factor = f;
        r.isolated = IsIsolated(pos, f);
        r.alone = r.isolated ? 600 * DominanceWeight(f) : 0;
        r.mc = DominanceGroupScore(pos, f, MC);
        r.as = DominanceGroupScore(pos, f, AS);
        r.su = DominanceGroupScore(pos, f, SU);
        r.ar = DominanceGroupScore(pos, f, AR);
        r.mo = DominanceGroupScore(pos, f, MO);
        r.other = DominanceAspectScore(pos, f);
        r.mcAs = DominanceMidpointScore(pos, f, MC, AS);
        r.mcSu = DominanceMidpointScore(pos, f, MC, SU);
        r.asSu = DominanceMidpointScore(pos, f, AS, SU);
        r.suMo = DominanceMidpointScore(pos, f, SU, MO);
        r.arSu = DominanceMidpointScore(pos, f, AR, SU);
        // The eleven counted fields; the AR/SU midpoint is shown only.
        for (double v : {r.mc, r.as, r.su, r.ar, r.mo, r.other, r.alone, r.mcAs, r.mcSu, r.asSu, r.suMo})
            r.score += engine::RoundHalfEven64(v);
        // Each field was rounded before it was added, as its cell is, so a row's score equals the
        // sum of the eleven numbers displayed.
        result.total += r.score;
        result.rows.push_back(std::move(r));
    }

    // Highest first; equal scores keep the factor order.
    std::stable_sort(result.rows.begin(), result.rows.end(),
                     [](const DominanceRow& x, const DominanceRow& y) { return x.score > y.score; });

    // A second pass, because a share needs the total of all rows.
    for (DominanceRow& r : result.rows) {
        r.share = DominanceShare(r.score, result.total);
        QStringList c;
        // Every cell must exist before the assignments by index below; those not assigned stay
        // empty.
        for (int i = 0; i < kDominanceColumnCount; ++i) c << QString();
        c[ColMark] = r.isolated ? QStringLiteral("*") : QString();
        c[ColGlyph] = names.FactorNames[1][size_t(r.factor)];
        c[ColName] = engine::PointName(names, engine::NameEnglish, engine::PointNameColumnOfFactor(r.factor));
        c[ColScore] = GroupDigits(r.score);
        c[ColSort] = GroupDigits(r.score);
        // The order must match the eleven consecutive columns starting at ColMC, since the cells
        // are filled by offset.
        const double fields[] = {r.mc, r.as, r.su, r.ar, r.mo, r.other, r.alone, r.mcAs, r.mcSu, r.asSu, r.suMo};
        for (int i = 0; i < 11; ++i) c[ColMC + i] = FormatDominanceNumber(fields[i]);
        c[ColShare] = FormatDominanceShare(r.share);
        c[ColCode] = names.FactorDigitCodes[size_t(r.factor)];
        r.columns = c;
    }

    result.totalColumns.clear();
    for (int i = 0; i < kDominanceColumnCount; ++i) result.totalColumns << QString();
    result.totalColumns[ColName] = QStringLiteral("    Total");
    result.totalColumns[ColScore] = GroupDigits(result.total);
    result.totalColumns[ColShare] = QStringLiteral("100.00");

    // Neighbour pairs among SU, MO and ME..PL, by position; the last and the first close
    // the circle.
    std::vector<int> bodies{SU, MO};
    for (int f = engine::ME; f <= engine::PL; ++f) bodies.push_back(f);
    std::stable_sort(bodies.begin(), bodies.end(), [&](int x, int y) { return pos[size_t(x)] < pos[size_t(y)]; });
    auto addPair = [&](int earlier, int later) {
        DominancePair p{earlier, later, pos[size_t(earlier)], {}};
        p.columns << names.FactorNames[1][size_t(earlier)] << names.FactorNames[1][size_t(later)]
                  << QString::number(p.earlierPos);
        result.pairs.push_back(std::move(p));
    };
    // Sorted positions make each gap zero or more; a gap of exactly 45 degrees makes no pair.
    for (size_t i = 0; i + 1 < bodies.size(); ++i)
        if (pos[size_t(bodies[i + 1])] - pos[size_t(bodies[i])] < kModule45) addPair(bodies[i], bodies[i + 1]);
    // The gap over the end of the circle: with the last at 1260000 and the first at 18000 it is
    // 18000 + 1296000 - 1260000 = 54000, a pair whose earlier body is the last one.
    if (pos[size_t(bodies.front())] + engine::kFullCircle - pos[size_t(bodies.back())] < kModule45)
        addPair(bodies.back(), bodies.front());
    return result;
}

}  // namespace analysis
