#include "arcsearch/hittexts.h"

#include "engine/nametables.h"
#include "store/lookups.h"

namespace arcsearch {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Call(const std::function<QString(int)>& f, int factor) { return f ? f(factor) : QString(); }

}  // namespace

ChosenHit ChosenHitOf(const HitRow& hit) {
    ChosenHit c;
    c.date = HitDate(hit);
    c.a = hit.relation.a;
    c.b = hit.relation.b;
    return c;
}

QString HitCaption(const HitRow& hit, int afterRelation, int afterArc) {
    return HitSubItemText(hit, 2) + QString(afterRelation, QLatin1Char(' ')) + HitSubItemText(hit, 6) +
           QString(afterArc, QLatin1Char(' ')) + HitSubItemText(hit, 4);
}

HitLookups StoreHitLookups() {
    HitLookups l;
    l.meaning = [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaning(mode, c1, c2, c3); };
    l.name = [](int factor) {
        const auto& names = engine::Names().FactorNames[0];
        return factor >= 0 && factor < int(names.size()) ? names[size_t(factor)] : QString();
    };
    l.code = [](int factor) { return engine::FactorCode(engine::Names(), factor); };
    return l;
}

QString ArBvMeaningText(const HitRow& hit, const HitLookups& lookups) {
    // A row without a date still names its relation: its factors come from the relation,
    // not from the date's cells.
    const int a = hit.relation.a;
    const int b = hit.relation.b;
    const QString pair = lookups.meaning ? lookups.meaning(3, a + 1, b + 1, 0) : QString();
    const QString ca = Call(lookups.code, a);
    const QString cb = Call(lookups.code, b);
    return Call(lookups.name, a) + QLatin1Char('/') + Call(lookups.name, b) + kCrLf + pair + kCrLf + kCrLf + ca +
           QStringLiteral("r=") + cb + QStringLiteral("v1, ") + ca + QStringLiteral("v2=") + cb + QLatin1Char('r');
}

HitMarks ArBvHitMarks(const HitRow& hit, const engine::ChartState& state) {
    HitMarks m;
    const int a = hit.relation.a;
    const int b = hit.relation.b;
    if (!engine::ValidFactor(a) || !engine::ValidFactor(b)) return m;
    m.circles = {GlyphCircle{0, 0, a}, GlyphCircle{3, 2, b}};
    m.lines = {PictureLine{9, state.ChartPositions[0][size_t(a)], state.ChartPositions[2][size_t(b)]}};
    m.aspectsOf = b;
    return m;
}

}  // namespace arcsearch
