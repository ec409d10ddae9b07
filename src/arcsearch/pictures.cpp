#include "arcsearch/pictures.h"

#include "engine/angles.h"

#include <algorithm>

namespace arcsearch {

namespace {

constexpr int kPersonalPasses = 6;  // AR, MC, AS, SU, MO, NO
constexpr int kLastSecondFactor = 21;

const QString kCrLf = QStringLiteral("\r\n");

enum class Side { DirectedPicture, NatalPicture };

// A ticked row that takes part: B no house or sign, B != C (a single factor has both
// -1), and every factor inside the table (C may be -1, the midpoint).
bool Qualifies(const TickedPicture& t) {
    if (t.b > kLastSecondFactor || t.b == t.c) return false;
    return engine::ValidFactor(t.a) && engine::ValidFactor(t.b) && (t.c == -1 || engine::ValidFactor(t.c));
}

std::vector<RelationRow> Build(Side side, const engine::ChartState& state,
                               const std::array<bool, engine::kFactorCount>& imgStarR, ArcModulus modulus,
                               int arcTurns, std::span<const TickedPicture> pictures) {
    std::vector<RelationRow> rows;
    const Angle m = modulus.modulus;
    if (m <= 0) return rows;
    const auto& natal = state.ChartPositions[0];
    const auto& midpoints = state.MidpointTable[0];
    const bool arc = side == Side::DirectedPicture;

    const auto time = [&](const TickedPicture& t, int p) {
        const bool midpoint = t.c == -1;
        const int64_t f = midpoint ? midpoints[size_t(t.b)][size_t(t.a)]
                                   : engine::PicturePoint(natal[size_t(t.a)], natal[size_t(t.b)], natal[size_t(t.c)]);
        const int64_t n = natal[size_t(p)];
        int64_t d = arc ? n - f : f - n;
        if (d < 0) d += engine::kFullCircle;
        const int64_t x = d % m + int64_t(arcTurns) * engine::kQuadrant;
        const RelationLayout* layout =
            arc ? (midpoint ? &kFormulaArcMidpointLayout : &kFormulaArcPictureLayout)
                : (midpoint ? &kFormulaBornMidpointLayout : &kFormulaBornPictureLayout);
        const auto add = [&](int k, int64_t y) {
            RelationRow r;
            r.arc = Angle(y);
            r.a = int8_t(t.a);
            r.b = int8_t(t.b);
            r.c = int8_t(t.c);
            r.p = int8_t(p);
            r.k = int8_t(k);
            r.kind = int8_t(midpoint ? kPictureKindMidpoint : kPictureKindThreeFactors);
            // The moving point: the picture (frmFormulaArc) or P (frmFormulaBorn),
            // carried on by the row's arc; the class is its distance from the other.
            const Angle moved = Angle((y + (arc ? f : n)) % engine::kFullCircle);
            r.cls = int8_t(HarmonicClass(Angle(arc ? n : f), moved));
            r.layout = layout;
            rows.push_back(r);
        };
        if (x >= 1) add(0, x);
        for (int k = 1; k <= modulus.multiples; ++k) add(k, x + int64_t(k) * m);
    };

    for (int p = 0; p < kPersonalPasses; ++p) {
        if (!imgStarR[size_t(p)]) continue;
        for (const TickedPicture& t : pictures)
            if (Qualifies(t)) time(t, p);
    }
    // The seventh pass, while ME is shown: each three-factor picture against its own
    // third factor. A picture whose C is a personal point (timed in the passes above)
    // or a midpoint is passed over; the pictures after it are still timed.
    if (imgStarR[size_t(engine::ME)]) {
        for (const TickedPicture& t : pictures)
            if (Qualifies(t) && t.c >= kPersonalPasses) time(t, t.c);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RelationRow& l, const RelationRow& r) { return l.arc < r.arc; });
    return rows;
}

QString Call(const std::function<QString(int)>& f, int factor) { return f ? f(factor) : QString(); }

}  // namespace

std::vector<RelationRow> BuildFormulaArcList(const engine::ChartState& state,
                                             const std::array<bool, engine::kFactorCount>& imgStarR,
                                             ArcModulus modulus, int arcTurns,
                                             std::span<const TickedPicture> pictures) {
    return Build(Side::DirectedPicture, state, imgStarR, modulus, arcTurns, pictures);
}

std::vector<RelationRow> BuildFormulaBornList(const engine::ChartState& state,
                                              const std::array<bool, engine::kFactorCount>& imgStarR,
                                              ArcModulus modulus, int arcTurns,
                                              std::span<const TickedPicture> pictures) {
    return Build(Side::NatalPicture, state, imgStarR, modulus, arcTurns, pictures);
}

QString PictureHitMeaningText(const HitRow& hit, const HitLookups& lookups) {
    // The factors come from the relation, so a row without a date still names them.
    const RelationRow& r = hit.relation;
    if (!lookups.meaning) return {};
    const bool midpoint = r.c < 0;
    const QString meaning = midpoint ? lookups.meaning(3, r.a + 1, r.b + 1, 0)
                                     : lookups.meaning(2, r.a + 1, r.b + 1, r.c + 1);
    if (meaning.isEmpty()) return {};
    QString names = Call(lookups.name, r.a);
    if (midpoint) {
        names += QLatin1Char('/') + Call(lookups.name, r.b);
    } else {
        names += QLatin1Char('+') + Call(lookups.name, r.b) + QLatin1Char('-') + Call(lookups.name, r.c);
    }
    return names + kCrLf + meaning + kCrLf + kCrLf;
}

std::optional<PictureFactors> PictureHitFactors(const HitRow& hit) {
    std::array<int, 5> v{};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        v[size_t(i)] = HitSubItemText(hit, 12 + i).toInt(&ok);
        if (!ok) return std::nullopt;
    }
    const PictureFactors f{v[0], v[1], v[2], v[3], v[4]};
    if (!engine::ValidFactor(f.a) || !engine::ValidFactor(f.b) || !engine::ValidFactor(f.p)) return std::nullopt;
    if (f.c != -1 && !engine::ValidFactor(f.c)) return std::nullopt;
    if (f.kind != kPictureKindMidpoint && f.kind != kPictureKindThreeFactors) return std::nullopt;
    return f;
}

HitMarks FormulaBornHitMarks(const HitRow& hit, const engine::ChartState&) {
    HitMarks m;
    if (const auto f = PictureHitFactors(hit)) m.aspectsOf = f->a;
    return m;
}

}  // namespace arcsearch
