#include "analysis/arcscan.h"
#include "engine/digits.h"

#include "analysis/numbersort.h"

#include "engine/angles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace analysis {

using engine::Angle;
using engine::kFullCircle;

namespace {

constexpr int kFactors = 22;       // the scans walk factors 0..21
constexpr Angle kBlock = 81000;    // 22.5 degrees
constexpr int kPersonalLast = 5;   // AR .. NO

Angle Reduce(int64_t v) {
    int64_t r = v % kFullCircle;
    if (r < 0) r += kFullCircle;
    return Angle(r);
}

Angle ReduceRounded(double v) { return Reduce(engine::RoundHalfEven64(v)); }

// Room for n more rows, growing at least by half, so that the scans of a family
// appending one after the other move their rows only a few times.
void ReserveMore(std::vector<ArcHit>& rows, size_t n) {
    if (rows.size() + n > rows.capacity()) rows.reserve(std::max(rows.size() + n, rows.capacity() * 3 / 2));
}

// The candidate rules of the triple scans, by code. General triples first, then the
// personal-point triples, which walk fewer orders of the same picture.
bool TripleFits(int code, bool personal, int a, int b, int c) {
    const bool abDistinct = a < b && c != a && c != b;
    switch (code) {
    case 3: return !personal && a < b && (c == a || c == b) && c != 0;
    case 9: case 15: return abDistinct;
    case 10: return abDistinct && (personal || a != 0);
    case 13: return a != b && c > b && c != a;
    case 16: return personal ? (a < b && b < c) : (a != b && a != 0 && c > b && c != a);
    case 17: return personal ? (a < b && b <= c) : (a != b && c > b && c != a);
    }
    return false;
}

}  // namespace

const std::vector<ArcCode>& ArcCodes() {
    using K = ArcClassKind;
    static const std::vector<ArcCode> codes = {
        {1, 81000, 162000, K::Full, "%Ar/%Br=%Bv", "@A#r/@B#r #x@B#v", false},
        {2, 81000, 162000, K::Full, "%Ar= -%Bv", "@A#r #x -@B#v", false},
        {2, 81000, 162000, K::Full, " -%Ar= %Bv", " -@A#r #x@B#v", false},
        {3, 81000, 162000, K::Full, "%Ar/%Br= -%Cv", "@A#r/@B#r #x-@C#v", true},
        {4, 81000, 162000, K::Full, "%Ar=%Bv", "@A#r #x @B#v", false},
        {6, 162000, 324000, K::Halved, "%Br/%Bv=%Ar", "@B#r/@B#v #x@A#r", false},
        {9, 81000, 162000, K::Full, "%Ar/%Br=%Cv", "@A#r/@B#r #x@C#v", true},
        {10, 81000, 162000, K::Full, "%Ar+%Br=%Cv", "@A#r+@B#r #x@C#v", true},
        {13, 81000, 162000, K::Full, "%Bv/%Cv=%Ar", "@B#v/@C#v #x@A#r", true},
        {15, 162000, 324000, K::Halved, "%Av/%Br=%Cv", "@A#v/@B#r #x@C#v", true},
        {16, 81000, 162000, K::Full, "%Ar-%Br=%Cv", "@A#r-@B#r #x@C#v", true},
        {17, 162000, 324000, K::Halved, "%Bv/%Cr=%Ar", "@B#v/@C#r #x@A#r", true},
        {18, 162000, 162000, K::Signed, "%1/%2r=%A/%Bv", "@1/@2#r#x@A/@B#v", true},
        {20, 162000, 162000, K::Signed, "%A/%Br=%1/%2v", "@A/@B#r#x@1/@2#v", true},
        {22, 162000, 162000, K::Signed, "r %A+%B-%C=v %P", "@A+@B-@C #x@P#v", true},
        {23, 162000, 162000, K::Signed, "v %A+%B-%C=r %P", "#v@A+@B-@C #x@P", true},
    };
    return codes;
}

const ArcCode* FindArcCode(int code, bool secondPass) {
    const auto& codes = ArcCodes();
    for (size_t i = 0; i < codes.size(); ++i) {
        if (codes[i].code != code) continue;
        if (code == 2 && secondPass) return &codes[i + 1];
        return &codes[i];
    }
    return nullptr;
}

Angle ArcOfText(const QString& text) {
    bool ok = false;
    const qlonglong v = engine::AsciiDigits(text.trimmed()).toLongLong(&ok);
    if (!ok || v < std::numeric_limits<Angle>::min() || v > std::numeric_limits<Angle>::max()) return 0;
    return Angle(v);
}

Angle ArcOrb(const QString& orbText, int reduction) {
    bool ok = false;
    const double minutes = engine::AsciiDigits(orbText.trimmed()).toDouble(&ok);
    if (!ok || minutes == 0) return 30 - reduction;
    const double seconds = engine::RoundHalfEvenToDouble(minutes) * 60.0;
    if (!std::isfinite(seconds) || std::fabs(seconds) > double(std::numeric_limits<Angle>::max())) return 0;
    return Angle(seconds);
}

namespace {

// A key is two rising pairs of factors (A < B, P1 < P2), as the scans make them: each
// pair is one of the 231 rising pairs, so a key is one of 231 x 231 bits.
constexpr size_t kRisingPairs = size_t(kFactors) * (kFactors - 1) / 2;
constexpr size_t kPairKeyCount = kRisingPairs * kRisingPairs;

size_t RisingPair(int x, int y) { return size_t(y) * size_t(y - 1) / 2 + size_t(x); }

// The bit of a key; kPairKeyCount for a key it cannot hold.
size_t PairKeyBit(const std::array<int, 4>& key) {
    for (int f : key)
        if (f < 0 || f >= kFactors) return kPairKeyCount;
    if (key[0] >= key[1] || key[2] >= key[3]) return kPairKeyCount;
    return RisingPair(key[0], key[1]) * kRisingPairs + RisingPair(key[2], key[3]);
}

}  // namespace

bool ArcPairKeys::count(const std::array<int, 4>& key) const {
    const size_t bit = PairKeyBit(key);
    return bit < kPairKeyCount && !bits_.empty() && (bits_[bit / 64] >> (bit % 64) & 1u);
}

void ArcPairKeys::insert(const std::array<int, 4>& key) {
    const size_t bit = PairKeyBit(key);
    if (bit >= kPairKeyCount) return;
    if (bits_.empty()) bits_.assign((kPairKeyCount + 63) / 64, 0);
    bits_[bit / 64] |= uint64_t(1) << (bit % 64);
}

void ArcPairKeys::clear() { std::fill(bits_.begin(), bits_.end(), 0); }

std::set<std::array<int, 4>> ArcPairKeys::keys() const {
    std::vector<std::array<int, 2>> pairs(kRisingPairs);
    for (int y = 1; y < kFactors; ++y)
        for (int x = 0; x < y; ++x) pairs[RisingPair(x, y)] = {x, y};
    std::set<std::array<int, 4>> out;
    for (size_t bit = 0; bit < bits_.size() * 64 && bit < kPairKeyCount; ++bit) {
        if (!(bits_[bit / 64] >> (bit % 64) & 1u)) continue;
        const auto& ab = pairs[bit / kRisingPairs];
        const auto& pq = pairs[bit % kRisingPairs];
        out.insert({ab[0], ab[1], pq[0], pq[1]});
    }
    return out;
}

Angle ArcExact(const engine::ChartState& chart, int code, bool secondPass, int a, int b, int third,
               int p) {
    auto P = [&](int f) -> int64_t { return chart.ChartPositions[0][size_t(f)]; };
    auto mid = [&](int x, int y) {
        Angle px = chart.ChartPositions[0][size_t(x)], py = chart.ChartPositions[0][size_t(y)];
        return engine::Midpoint(px, py);
    };
    auto refl = [&](int x) -> int64_t { return engine::ReflectPoint(chart, Angle(P(x)), 0); };
    const int c = third;
    switch (code) {
    case 1: {
        const int64_t d = P(a) - P(b);
        return ReduceRounded(double(d >= 0 ? d : d + kFullCircle) / 2.0);
    }
    // A r = -B v: the directed reflection is the natal one moved by the arc.
    case 2: return secondPass ? Reduce(refl(a) - P(b)) : Reduce(P(a) - refl(b));
    case 3: return ReduceRounded(mid(a, b) - double(refl(c)));
    case 4: return Reduce(P(a) - P(b));
    case 6: return Reduce(2 * P(a) - 2 * P(b));
    case 9: return ReduceRounded(mid(a, b) - double(P(c)));
    case 10: return Reduce(P(a) + P(b) - P(c));
    case 13: return ReduceRounded(double(P(a)) - mid(c, b));
    case 15: return Reduce(P(a) + P(b) - 2 * P(c));
    case 16: return Reduce(P(a) - P(b) - P(c));
    case 17: return Reduce(2 * P(a) - P(b) - P(c));
    case 18: return ReduceRounded(mid(third, p) - mid(a, b));
    case 20: return ReduceRounded(mid(a, b) - mid(third, p));
    case 22: return Reduce(P(a) + P(b) - P(c) - P(p));
    case 23: return Reduce(P(p) + P(c) - P(a) - P(b));
    }
    return 0;
}

ArcScan::ArcScan(const engine::ChartState& chart, const ArcScanInputs& inputs, ArcScanState& state)
    : chart_(chart), inputs_(inputs), state_(state) {
    arc_ = ArcOfText(inputs.arcText);
    orb_ = ArcOrb(inputs.orbText, inputs.orbReduction);
    // A midpoint is a whole or half arc-second: twice it is exact.
    for (int x = 0; x < kFactors; ++x)
        for (int y = 0; y < kFactors; ++y) {
            Angle px = P(x), py = P(y);
            mid2_[size_t(x * kFactors + y)] = int64_t(std::llround(2.0 * engine::Midpoint(px, py)));
        }
}

Angle ArcScan::Exact(int code, bool secondPass, int a, int b, int third, int p) const {
    auto mid = [&](int x, int y) { return double(Mid2(x, y)) / 2.0; };
    switch (code) {
    case 9: return ReduceRounded(mid(a, b) - double(P(third)));
    case 13: return ReduceRounded(double(P(a)) - mid(third, b));
    case 18: return ReduceRounded(mid(third, p) - mid(a, b));
    case 20: return ReduceRounded(mid(a, b) - mid(third, p));
    }
    return ArcExact(chart_, code, secondPass, a, b, third, p);
}

Angle ArcScan::P(int f) const { return chart_.ChartPositions[0][size_t(f)]; }
bool ArcScan::Shown(int f) const { return f >= 0 && f < kFactors && inputs_.shown[size_t(f)]; }
Angle ArcScan::Module(const ArcCode& c) const { return inputs_.use2230 ? c.moduleOn : c.moduleOff; }

bool ArcScan::Keep(const ArcCode& c, Angle v, int a, int b, int third, int p,
                   std::vector<ArcHit>& rows) const {
    const Angle h = Module(c);
    // Signed distance of v from S within the module, in -h/2 .. h/2: the orb window
    // wraps, so a hit just across the module boundary is found.
    int64_t d = (int64_t(v) - arc_) % h;
    if (d < 0) d += h;
    if (d > h / 2) d -= h;
    if (std::llabs(d) > orb_) return false;

    // A row is numbers only: its texts are made when a list or the export asks.
    ArcHit& row = rows.emplace_back();
    row.code = int8_t(c.code);
    row.secondPass = c.code == 2 && &c == FindArcCode(2, true);
    row.a = int8_t(a);
    row.b = int8_t(b);
    row.c = int8_t(c.hasThird ? third : -1);
    row.p = int8_t((c.code == 18 || c.code == 20 || c.code == 22 || c.code == 23) ? p : -1);
    row.exact = v;
    // The arc congruent to v nearest S, rather than v placed in S's 22.5-degree block,
    // which can be a whole block (decades of dates) away near a block boundary.
    row.shown = Reduce(int64_t(arc_) + d);
    // Blocks between the exact and the shown arc; v' - v is a whole number of blocks.
    const int blocksShown = row.shown / kBlock, blocksExact = v / kBlock;
    int n = 0;
    if (c.kind == ArcClassKind::Signed) {
        n = blocksShown - blocksExact;
        if (n < 0) n += 16;
    } else {
        n = std::abs(blocksExact - blocksShown);
        if (c.kind == ArcClassKind::Halved) n /= 2;
    }
    row.classIndex = int8_t(n);
    return true;
}

void ArcScan::ScanArcPairs(int code, std::vector<ArcHit>& rows) const {
    const ArcCode* c = FindArcCode(code);
    if (!c || (code != 1 && code != 4 && code != 6)) return;
    ReserveMore(rows, kFactors * (kFactors - 1));
    for (int a = 0; a < kFactors; ++a) {
        if (!Shown(a)) continue;
        for (int b = 0; b < kFactors; ++b) {
            if (a == b || !Shown(b) || (code == 6 && b == engine::AR)) continue;
            Keep(*c, Exact(code, false, a, b, -1, -1), a, b, -1, -1, rows);
        }
    }
}

void ArcScan::ScanArcMirror(std::vector<ArcHit>& rows) const {
    for (bool second : {false, true}) {
        const ArcCode* c = FindArcCode(2, second);
        for (int a = 1; a < kFactors; ++a) {
            if (!Shown(a)) continue;
            for (int b = a; b < kFactors; ++b) {
                if (!Shown(b)) continue;
                Keep(*c, Exact(2, second, a, b, -1, -1), a, b, -1, -1, rows);
            }
        }
    }
}

namespace {

// One side of a picture's difference: a factor or an ordered pair of factors and its
// value doubled (midpoints may end in one half), reduced into the doubled module.
struct Term {
    int64_t key;
    int f0, f1;
};

int64_t ModPositive(int64_t v, int64_t m) {
    const int64_t r = v % m;
    return r < 0 ? r + m : r;
}

}  // namespace

// Every heavy code is a difference X - Y of two sides (X over one or two factors, Y
// over the others). Y is sorted by its value in the module and, for each X, only the
// Y inside the orb window (one arc-second wider, for the rounding of halves) is
// visited; each such candidate is then checked by the code's own rules and formula.
std::vector<std::array<int, 4>> ArcScan::Windowed(const ArcCode& c, bool personal) const {
    const int code = c.code;
    const int64_t h2 = 2 * int64_t(Module(c));
    auto p2 = [&](int f) { return 2 * int64_t(P(f)); };
    auto mid2 = [&](int x, int y) { return Mid2(x, y); };
    auto refl2 = [&](int x) { return 2 * int64_t(engine::ReflectPoint(chart_, P(x), 0)); };

    std::vector<int> shown;
    for (int f = 0; f < kFactors; ++f)
        if (Shown(f)) shown.push_back(f);
    // A side over one factor (Single) or a pair: every ordered pair (All), or only the
    // pairs whose order a code's rules allow (f0 <= f1, Rising), or one factor twice
    // (Same); the code's rules then decide on every candidate.
    enum class Span { Single, All, Rising, Same };
    auto side = [&](Span span, auto value) {
        std::vector<Term> terms;
        terms.reserve(span == Span::Single || span == Span::Same ? shown.size() : shown.size() * shown.size());
        for (int f0 : shown) {
            switch (span) {
            case Span::Single: terms.push_back({ModPositive(value(f0, -1), h2), f0, -1}); break;
            case Span::Same: terms.push_back({ModPositive(value(f0, f0), h2), f0, f0}); break;
            case Span::All: case Span::Rising:
                for (int f1 : shown)
                    if (span == Span::All || f0 <= f1) terms.push_back({ModPositive(value(f0, f1), h2), f0, f1});
                break;
            }
        }
        return terms;
    };
    auto sum2 = [&](int x, int y) { return p2(x) + p2(y); };
    auto midOf = [&](int x, int y) { return mid2(x, y); };

    std::vector<Term> xs, ys;
    // Which factor of which side plays a, b, third and p.
    auto tuple = [&](const Term& x, const Term& y) -> std::array<int, 4> {
        switch (code) {
        case 13: case 16: case 17: return {x.f0, y.f0, y.f1, -1};
        case 18: return {y.f0, y.f1, x.f0, x.f1};
        case 20: case 22: return {x.f0, x.f1, y.f0, y.f1};
        case 23: return {y.f0, y.f1, x.f1, x.f0};
        default: return {x.f0, x.f1, y.f0, -1};
        }
    };
    // Every pair side of the triples is rising (A < B; B < C, or B <= C for 17), as are
    // both sides of 18 and 20 (A < B, P1 < P2) and the A, B side of 22 and 23 (A <= B);
    // their C, P side pairs C with itself unless the P switch frees P.
    const Span single = Span::Single;
    const Span cp = inputs_.personalP ? Span::All : Span::Same;
    switch (code) {
    case 3: xs = side(Span::Rising, midOf); ys = side(single, [&](int f, int) { return refl2(f); }); break;
    case 9: xs = side(Span::Rising, midOf); ys = side(single, [&](int f, int) { return p2(f); }); break;
    case 10: xs = side(Span::Rising, sum2); ys = side(single, [&](int f, int) { return p2(f); }); break;
    case 13: xs = side(single, [&](int f, int) { return p2(f); });
             ys = side(Span::Rising, [&](int b, int cc) { return mid2(cc, b); }); break;
    case 15: xs = side(Span::Rising, sum2); ys = side(single, [&](int f, int) { return 2 * p2(f); }); break;
    case 16: xs = side(single, [&](int f, int) { return p2(f); }); ys = side(Span::Rising, sum2); break;
    case 17: xs = side(single, [&](int f, int) { return 2 * p2(f); }); ys = side(Span::Rising, sum2); break;
    case 18: case 20: xs = side(Span::Rising, midOf); ys = xs; break;
    case 22: xs = side(Span::Rising, sum2); ys = side(cp, sum2); break;
    case 23: xs = side(cp, sum2); ys = side(Span::Rising, sum2); break;
    default: return {};
    }

    const int k = inputs_.personalPairs ? 3 : 20;
    const int m = inputs_.personalP ? kPersonalLast : kFactors - 1;
    auto fits = [&](const std::array<int, 4>& t) {
        const int a = t[0], b = t[1], x = t[2], p = t[3];
        switch (code) {
        case 18: case 20:
            return x <= k && p >= 1 && p <= k + 1 && x < p && a < b && b >= 1 && a != x && a != p && b != x &&
                   b != p;
        case 22: case 23:
            return p <= m && a <= b && b >= 1 && x != a && x != b && (inputs_.personalP || p == x);
        default:
            return TripleFits(code, personal, a, b, x) &&
                   (!personal || std::min({a, b, x}) <= kPersonalLast);
        }
    };

    std::sort(ys.begin(), ys.end(), [](const Term& l, const Term& r) { return l.key < r.key; });
    const int64_t w = 2 * int64_t(orb_) + 2;

    // A candidate as one number: its factors in the order of the loops (A, B, C; P1,
    // P2, A, B; P, A, B, C) above, as they are (a, b, third, p) below, five bits each
    // (factor + 1), so that sorting the numbers puts the candidates in walk order.
    auto pack = [](int f0, int f1, int f2, int f3) {
        return uint32_t(f0 + 1) << 15 | uint32_t(f1 + 1) << 10 | uint32_t(f2 + 1) << 5 | uint32_t(f3 + 1);
    };
    auto walkKey = [&](const std::array<int, 4>& t) {
        if (code == 18 || code == 20) return pack(t[2], t[3], t[0], t[1]);
        if (code == 22 || code == 23) return pack(t[3], t[0], t[1], t[2]);
        return pack(t[0], t[1], t[2], t[3]);
    };
    std::vector<uint64_t> found;
    auto visit = [&](const Term& x, std::vector<Term>::const_iterator from, std::vector<Term>::const_iterator to) {
        for (auto y = from; y != to; ++y) {
            const auto t = tuple(x, *y);
            if (fits(t)) found.push_back(uint64_t(walkKey(t)) << 32 | pack(t[0], t[1], t[2], t[3]));
        }
    };
    auto lower = [&](int64_t key) {
        return std::lower_bound(ys.cbegin(), ys.cend(), key, [](const Term& t, int64_t v) { return t.key < v; });
    };
    for (const Term& x : xs) {
        const size_t group = found.size();
        if (2 * w + 1 >= h2) {
            visit(x, ys.cbegin(), ys.cend());
        } else {
            // Y = X - S - d with |d| <= orb, all doubled.
            const int64_t lo = ModPositive(x.key - 2 * int64_t(arc_) - w, h2);
            const int64_t hi = lo + 2 * w;
            if (hi < h2) {
                visit(x, lower(lo), lower(hi + 1));
            } else {
                visit(x, lower(lo), ys.cend());
                visit(x, ys.cbegin(), lower(hi - h2 + 1));
            }
        }
        std::sort(found.begin() + ptrdiff_t(group), found.end());
    }
    // The X side runs in its factors' order, which is the walk order of most codes:
    // then each X's candidates, sorted, follow one another in order already.
    if (!std::is_sorted(found.begin(), found.end())) SortNumbers(found);
    std::vector<std::array<int, 4>> out;
    out.reserve(found.size());
    auto factor = [](uint64_t v, int shift) { return int((v >> shift) & 31u) - 1; };
    for (uint64_t v : found) out.push_back({factor(v, 15), factor(v, 10), factor(v, 5), factor(v, 0)});
    return out;
}

void ArcScan::ScanArcTriples(int code, std::vector<ArcHit>& rows) const {
    const ArcCode* c = FindArcCode(code);
    if (!c || code < 3 || code > 17 || code == 4 || code == 6) return;
    const auto found = Windowed(*c, false);
    ReserveMore(rows, found.size());
    for (const auto& t : found)
        Keep(*c, Exact(code, false, t[0], t[1], t[2], -1), t[0], t[1], t[2], -1, rows);
}

void ArcScan::ScanArcTriplesAP(int code, std::vector<ArcHit>& rows) const {
    const ArcCode* c = FindArcCode(code);
    if (!c || code < 9 || code > 17) return;
    const auto found = Windowed(*c, true);
    ReserveMore(rows, found.size());
    for (const auto& t : found)
        Keep(*c, Exact(code, false, t[0], t[1], t[2], -1), t[0], t[1], t[2], -1, rows);
}

void ArcScan::ScanArcMidpointPairs(int code, std::vector<ArcHit>& rows) const {
    const ArcCode* c = FindArcCode(code);
    if (!c || (code != 18 && code != 20)) return;
    const auto found = Windowed(*c, false);
    ReserveMore(rows, found.size());
    for (const auto& t : found) {
        const int a = t[0], b = t[1], p1 = t[2], p2 = t[3];
        const std::array<int, 4> key{a, b, p1, p2};
        if (state_.pairKeys.count(key)) continue;
        if (Keep(*c, Exact(code, false, a, b, p1, p2), a, b, p1, p2, rows)) {
            state_.pairKeys.insert(key);
            state_.pairKeys.insert({p1, p2, a, b});
        }
    }
}

void ArcScan::ScanArcSumDiff(int code, std::vector<ArcHit>& rows) const {
    const ArcCode* c = FindArcCode(code);
    if (!c || (code != 22 && code != 23)) return;
    const auto found = Windowed(*c, false);
    ReserveMore(rows, found.size());
    for (const auto& t : found)
        Keep(*c, Exact(code, false, t[0], t[1], t[2], t[3]), t[0], t[1], t[2], t[3], rows);
}

std::vector<ArcHit> RunArcFamily(int family, const engine::ChartState& chart, const ArcScanInputs& inputs,
                                 ArcScanState& state) {
    std::vector<ArcHit> rows;
    if (family < 0 || family >= kArcFamilyCount) return rows;
    rows.reserve(1024);
    ArcScanInputs in = inputs;
    in.orbReduction = family == ArcFamilyDaily ? 15 : 0;
    const ArcScan scan(chart, in, state);

    auto twoFactors = [&](bool withCode3) {
        scan.ScanArcPairs(1, rows);
        if (in.mirror) {
            scan.ScanArcMirror(rows);
            if (withCode3) scan.ScanArcTriples(3, rows);
        }
        scan.ScanArcPairs(4, rows);
        scan.ScanArcPairs(6, rows);
    };
    auto triples = [&](bool personal, std::initializer_list<int> codes) {
        for (int code : codes) personal ? scan.ScanArcTriplesAP(code, rows) : scan.ScanArcTriples(code, rows);
    };
    auto pairs = [&] {
        state.pairKeys.clear();
        scan.ScanArcMidpointPairs(18, rows);
        scan.ScanArcMidpointPairs(20, rows);
    };
    auto sumDiff = [&] {
        scan.ScanArcSumDiff(22, rows);
        scan.ScanArcSumDiff(23, rows);
    };

    switch (family) {
    case ArcFamilyTwo: twoFactors(true); break;
    case ArcFamilyThree: triples(false, {9, 10, 13, 15, 16, 17}); break;
    case ArcFamilyPairs: pairs(); break;
    case ArcFamilyPersonal: triples(true, {9, 10, 13, 15, 16, 17}); break;
    case ArcFamilySumDiff: sumDiff(); break;
    case ArcFamilyDaily:
        twoFactors(true);
        triples(false, {9, 10, 13, 15, 16, 17});
        sumDiff();
        pairs();
        break;
    case ArcFamilyTwoThree:
        twoFactors(false);
        triples(false, {9, 13, 15, 17});
        break;
    }
    // By the seven-digit arc; equal arcs keep a fixed order: by key ("1AABB0"), then
    // code, then the rest of the factors. The shown arc (0..1295999, 21 bits), the
    // factors (0..21, or -1 taken as 0 after a shift by one, 5 bits) and the code (5
    // bits) packed in that order compare as their zero-padded texts do.
    auto sortKey = [](const ArcHit& h) {
        uint64_t k = uint64_t(h.shown);
        k = k << 5 | uint64_t(h.a);
        k = k << 5 | uint64_t(h.b);
        k = k << 5 | uint64_t(h.code);
        k = k << 1 | uint64_t(h.secondPass);
        k = k << 5 | uint64_t(h.c + 1);
        k = k << 5 | uint64_t(h.p + 1);
        return k;
    };
    // Rows with equal keys are equal in every field (the exact arc and the class follow
    // from the factors), so their order among themselves cannot show. The key takes 47
    // bits: below 2^17 rows the row's index fits beside it and one sort of plain numbers
    // gives the order.
    if (rows.size() >= (size_t(1) << 17)) {
        std::sort(rows.begin(), rows.end(), [&](const ArcHit& x, const ArcHit& y) { return sortKey(x) < sortKey(y); });
        return rows;
    }
    std::vector<uint64_t> keyed;
    keyed.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keyed.push_back(sortKey(rows[i]) << 17 | i);
    SortNumbers(keyed);
    std::vector<ArcHit> sorted;
    sorted.reserve(rows.size());
    for (uint64_t k : keyed) sorted.push_back(rows[size_t(k & ((uint64_t(1) << 17) - 1))]);
    return sorted;
}

}  // namespace analysis
