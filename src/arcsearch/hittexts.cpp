/*
 * Turns one hit row into what a click on it needs: typed date and factors, a caption, a meaning
 * text, a culmination time and wheel marks. The factors are read from the row's relation, while
 * the caption copies the row's cells. ChosenHitOf's result feeds HitMomentOf, which uses only its
 * date; the other functions work from the row itself.
 */
#include "arcsearch/hittexts.h"

#include "engine/datesearch.h"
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
    // The windows with a third factor keep it in txtStar(2).
    if (hit.relation.c >= 0) c.third = hit.relation.c;
    return c;
}

QString HitCaption(const HitRow& hit, const HitTextRule& rule) {
    return HitSubItemText(hit, 2) + QString(rule.afterRelation, QLatin1Char(' ')) + HitSubItemText(hit, 6) +
           QString(rule.afterArc, QLatin1Char(' ')) + HitSubItemText(hit, 4);
}

HitLookups StoreHitLookups() {
    HitLookups l;
    l.meaning = [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaning(mode, c1, c2, c3); };
    l.name = [](int factor) {
        const auto& names = engine::Names().FactorNames[0];
        // An absent factor (-1) or one past the table gives an empty name instead of a bad index.
        return factor >= 0 && factor < int(names.size()) ? names[size_t(factor)] : QString();
    };
    l.code = [](int factor) { return engine::FactorCode(engine::Names(), factor); };
    return l;
}

QString HitMeaningText(const HitRow& hit, const HitTextRule& rule, const HitLookups& lookups) {
    // A rule with its own function bypasses everything below, so its pictureBlock and reading have
    // no effect here.
    if (rule.meaningText) return rule.meaningText(hit, lookups);
    // The factors come from the relation, not from the hit's date cells, so a row
    // without a date still names its relation.
    const int a = hit.relation.a;
    const int b = hit.relation.b;
    const int t = hit.relation.c;
    // Adds 1 to a and b to turn indices into database codes, so factor 0 is looked up as 1; c3
    // must already be a code, with 0 for none.
    const auto meaning = [&](int mode, int c3) {
        return lookups.meaning ? lookups.meaning(mode, a + 1, b + 1, c3) : QString();
    };
    const QString names = Call(lookups.name, a) + QLatin1Char('/') + Call(lookups.name, b);
    QString out;
    if (rule.pictureBlock && t >= 0) {
        const QString picture = meaning(2, t + 1);
        if (!picture.isEmpty())
            out += names + QLatin1Char('=') + Call(lookups.name, t) + kCrLf + picture + kCrLf + kCrLf;
    }
    // The names and line break are written even when the pair has no meaning.
    out += names + kCrLf + meaning(3, 0);
    if (rule.reading) {
        out += kCrLf + kCrLf;
        // Only the capitals A, B and T are replaced, so a pattern cannot contain them as plain
        // text; r, v and digits pass through. Inserted codes are not scanned again.
        for (const char16_t* c = rule.reading; *c; ++c) {
            switch (*c) {
            case u'A': out += Call(lookups.code, a); break;
            case u'B': out += Call(lookups.code, b); break;
            case u'T': out += Call(lookups.code, t); break;
            default: out += QChar(*c); break;
            }
        }
    }
    return out;
}

std::optional<HitMoment> HitMomentOf(const ChosenHit& chosen, engine::ChartState& state) {
    if (!chosen.date.isValid()) return std::nullopt;
    // The year is passed in the Buddhist Era, 543 ahead of QDate's: 2024 goes in as 2567.
    const QString time =
        engine::FindSunCulmination(state, chosen.date.day(), chosen.date.month(), chosen.date.year() + 543);
    if (time.isEmpty()) return std::nullopt;
    return HitMoment{chosen.date, time};
}

HitMarks ArBvHitMarks(const HitRow& hit, const engine::ChartState& state) {
    HitMarks m;
    const int a = hit.relation.a;
    const int b = hit.relation.b;
    // Must come before the ChartPositions indexing below, where -1 cast to size_t would be a huge
    // index. The marks returned here are empty, with aspectsOf unset.
    if (!engine::ValidFactor(a) || !engine::ValidFactor(b)) return m;
    m.circles = {GlyphCircle{0, 0, a}, GlyphCircle{3, 2, b}};
    m.lines = {PictureLine{9, state.ChartPositions[0][size_t(a)], state.ChartPositions[2][size_t(b)]}};
    m.aspectsOf = b;
    return m;
}

}  // namespace arcsearch
