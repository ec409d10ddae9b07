#include "analysis/arcscan.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/texts.h"

#include <QLatin1String>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

namespace analysis {

using engine::Angle;
using engine::kFullCircle;

namespace {

constexpr int kFactors = 22;       // factors 0..21 take part
constexpr Angle kBlock = 81000;    // 22.5 degrees
constexpr int kPersonalLast = 5;   // AR .. NO

Angle Reduce(int64_t v) {
    int64_t r = v % kFullCircle;
    if (r < 0) r += kFullCircle;
    return Angle(r);
}

Angle ReduceRounded(double v) { return Reduce(engine::RoundHalfEven64(v)); }

QString Expand(const char* pattern, const ArcHit& h) {
    const auto& names = engine::Names();
    auto factorOf = [&](char role) {
        switch (role) {
        case 'A': return h.a;
        case 'B': return h.b;
        case 'C': case '1': return h.c;
        case 'P': case '2': return h.p;
        }
        return -1;
    };
    QString out;
    for (const char* s = pattern; *s; ++s) {
        if ((*s == '%' || *s == '@') && s[1]) {
            const int f = factorOf(*++s);
            out += s[-1] == '%' ? engine::FactorCode(names, f) : engine::FactorGlyph(names, f);
        } else if (*s == '#' && s[1]) {
            ++s;
            if (*s == 'r') out += names.RingGlyphs[0];
            else if (*s == 'v') out += names.RingGlyphs[2];
            else out += engine::Aspects().AspectGlyphs22[size_t(h.classIndex)];
        } else {
            out += QLatin1Char(*s);
        }
    }
    return out;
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
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<Angle>::min() || v > std::numeric_limits<Angle>::max()) return 0;
    return Angle(v);
}

Angle ArcOrb(const QString& orbText, int reduction) {
    bool ok = false;
    const double minutes = orbText.trimmed().toDouble(&ok);
    if (!ok || minutes == 0) return 30 - reduction;
    const double seconds = engine::RoundHalfEvenToDouble(minutes) * 60.0;
    if (!std::isfinite(seconds) || std::fabs(seconds) > double(std::numeric_limits<Angle>::max())) return 0;
    return Angle(seconds);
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

    ArcHit row;
    row.code = c.code;
    row.secondPass = &c == FindArcCode(2, true);
    row.a = a;
    row.b = b;
    row.c = c.hasThird ? third : -1;
    row.p = (c.code == 18 || c.code == 20 || c.code == 22 || c.code == 23) ? p : -1;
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
    row.classIndex = n;

    auto& cells = row.cells;
    cells[1] = QLatin1Char('1') + engine::Pad2(int16_t(a)) + engine::Pad2(int16_t(b)) + QLatin1Char('0');
    cells[2] = Expand(c.glyphs, row);
    cells[3] = engine::FormatDegMin(row.shown);
    cells[5] = QStringLiteral("%1").arg(row.shown, 7, 10, QLatin1Char('0'));
    cells[6] = engine::FormatDegMinSec(row.shown);
    cells[7] = QString::number(row.shown);
    cells[9] = QString::number(a);
    cells[10] = QString::number(b);
    cells[11] = c.hasThird ? QString::number(third) : QStringLiteral("23");
    cells[12] = QString::number(c.code);
    if (row.p >= 0) cells[13] = QString::number(row.p);
    cells[14] = Expand(c.plain, row) + engine::Aspects().AspectClassLabels[size_t(n)];
    rows.push_back(std::move(row));
    return true;
}

void ArcScan::ScanArcPairs(int code, std::vector<ArcHit>& rows) const {
    const ArcCode* c = FindArcCode(code);
    if (!c || (code != 1 && code != 4 && code != 6)) return;
    for (int a = 0; a < kFactors; ++a) {
        if (!Shown(a)) continue;
        for (int b = 0; b < kFactors; ++b) {
            if (a == b || !Shown(b) || (code == 6 && b == engine::AR)) continue;
            Keep(*c, ArcExact(chart_, code, false, a, b, -1, -1), a, b, -1, -1, rows);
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
                Keep(*c, ArcExact(chart_, 2, second, a, b, -1, -1), a, b, -1, -1, rows);
            }
        }
    }
}

void ArcScan::ScanArcTriples(int code, std::vector<ArcHit>& rows) const {
    const ArcCode* c = FindArcCode(code);
    if (!c || code < 3 || code > 17 || code == 4 || code == 6) return;
    for (int a = 0; a < kFactors; ++a) {
        if (!Shown(a)) continue;
        for (int b = 0; b < kFactors; ++b) {
            if (!Shown(b)) continue;
            for (int x = 0; x < kFactors; ++x) {
                if (!Shown(x) || !TripleFits(code, false, a, b, x)) continue;
                Keep(*c, ArcExact(chart_, code, false, a, b, x, -1), a, b, x, -1, rows);
            }
        }
    }
}

void ArcScan::ScanArcTriplesAP(int code, std::vector<ArcHit>& rows) const {
    const ArcCode* c = FindArcCode(code);
    if (!c || code == 3) return;
    for (int a = 0; a < kFactors; ++a) {
        if (!Shown(a)) continue;
        for (int b = 0; b < kFactors; ++b) {
            if (!Shown(b)) continue;
            for (int x = 0; x < kFactors; ++x) {
                if (!Shown(x) || !TripleFits(code, true, a, b, x)) continue;
                if (a > kPersonalLast && b > kPersonalLast && x > kPersonalLast) continue;
                Keep(*c, ArcExact(chart_, code, false, a, b, x, -1), a, b, x, -1, rows);
            }
        }
    }
}

void ArcScan::ScanArcMidpointPairs(int code, std::vector<ArcHit>& rows) const {
    const ArcCode* c = FindArcCode(code);
    if (!c || (code != 18 && code != 20)) return;
    const int k = inputs_.personalPairs ? 3 : 20;
    for (int p1 = 0; p1 <= k; ++p1) {
        if (!Shown(p1)) continue;
        for (int p2 = std::max(1, p1 + 1); p2 <= k + 1; ++p2) {
            if (!Shown(p2)) continue;
            for (int a = 0; a < kFactors; ++a) {
                if (!Shown(a) || a == p1 || a == p2) continue;
                for (int b = std::max(1, a + 1); b < kFactors; ++b) {
                    if (!Shown(b) || b == p1 || b == p2) continue;
                    const std::array<int, 4> key{a, b, p1, p2};
                    if (state_.pairKeys.count(key)) continue;
                    if (Keep(*c, ArcExact(chart_, code, false, a, b, p1, p2), a, b, p1, p2, rows)) {
                        state_.pairKeys.insert(key);
                        state_.pairKeys.insert({p1, p2, a, b});
                    }
                }
            }
        }
    }
}

void ArcScan::ScanArcSumDiff(int code, std::vector<ArcHit>& rows) const {
    const ArcCode* c = FindArcCode(code);
    if (!c || (code != 22 && code != 23)) return;
    const int m = inputs_.personalP ? kPersonalLast : kFactors - 1;
    for (int p = 0; p <= m; ++p) {
        if (!Shown(p)) continue;
        for (int a = 0; a < kFactors; ++a) {
            if (!Shown(a)) continue;
            for (int b = std::max(1, a); b < kFactors; ++b) {
                if (!Shown(b)) continue;
                for (int x = 0; x < kFactors; ++x) {
                    if (!Shown(x) || x == a || x == b) continue;
                    if (!inputs_.personalP && p != x) continue;
                    Keep(*c, ArcExact(chart_, code, false, a, b, x, p), a, b, x, p, rows);
                }
            }
        }
    }
}

std::vector<ArcHit> RunArcFamily(int family, const engine::ChartState& chart, const ArcScanInputs& inputs,
                                 ArcScanState& state) {
    std::vector<ArcHit> rows;
    if (family < 0 || family >= kArcFamilyCount) return rows;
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
    // Equal arcs keep a fixed order: by key, then code, then the rest of the factors.
    std::stable_sort(rows.begin(), rows.end(), [](const ArcHit& x, const ArcHit& y) {
        if (x.cells[5] != y.cells[5]) return x.cells[5] < y.cells[5];
        if (x.cells[1] != y.cells[1]) return x.cells[1] < y.cells[1];
        if (x.code != y.code) return x.code < y.code;
        return std::tie(x.secondPass, x.c, x.p) < std::tie(y.secondPass, y.c, y.p);
    });
    return rows;
}

}  // namespace analysis
