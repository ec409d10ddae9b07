// The reflected-point relation lists on hand-made charts: arcs and classes by hand at
// both reflection axes (refl(x) = 360 - x, or 180 - x with AxisType 1), the passes and
// ranges of each window whatever the glyphs shown, the axis changing only classes,
// texts, keys and picks; and the walk of all six three-factor and reflected windows
// under their own rules and hit copies over a stub Sun.
#include "arcsearch/reflected.h"

#include "arcsearch/search.h"
#include "arcsearch/threearc.h"
#include "midpointchart.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace arcsearch;
using namespace arcsearchtest;

namespace {

using Builder = std::vector<RelationRow> (*)(const engine::ChartState&,
                                             const std::array<bool, engine::kFactorCount>&, ArcModulus, int);

// MC 100:00, SU 10:00, MO 50:00, JU 200:00; natal SU/MO 30:00.
MidpointChart SmallChart(int axisType) {
    MidpointChart c;
    c.atDeg(engine::MC, 100).atDeg(engine::SU, 10).atDeg(engine::MO, 50).atDeg(engine::JU, 200);
    c.state.AxisType = axisType;
    return c.midpoints();
}

QString G(int code) { return QString(platform::GlyphChar(code)); }
QString F(int f) { return G(f == 0 ? 178 : 190 + f); }
const QString R0 = G(213), R2 = G(214);

}  // namespace

TEST(ReflectedList, ArcsClassesAndTextsByHandAtBothAxes) {
    using engine::MC, engine::MO, engine::SU;
    struct Case {
        const char* what;
        Builder build;
        int a, b, c, kind;
        Angle arc;           // the same at both axes
        int cls0, cls1;      // AxisType 0, 1
        QString text;        // at AxisType 0
    } cases[] = {
        // Pass 1, fixed refl(SU) 350 (170), moving MO 50: d = 300 (120), 30 in 90; MO
        // directed to 80 stands 270 (90) from the fixed point.
        {"-SUr=MOv", &BuildArBvMinusList, SU, MO, -1, 1, 30 * kDeg, 6, 2, "-" + F(SU) + R0 + G(229) + F(MO) + R2},
        // SU with its own reflection: 340 (160) -> 70; SU directed to 80.
        {"-SUr=SUv", &BuildArBvMinusList, SU, SU, -1, 1, 70 * kDeg, 6, 2, "-" + F(SU) + R0 + G(229) + F(SU) + R2},
        // Pass 2, fixed SU 10, moving refl(MO) 310 (130): d = 60 (240) -> 60; the
        // reflection directed to 10 (190).
        {"SUr=-MOv", &BuildArBvMinusList, SU, MO, -1, 2, 60 * kDeg, 0, 4, F(SU) + R0 + G(226) + "-" + F(MO) + R2},
        {"SUr=-SUv", &BuildArBvMinusList, SU, SU, -1, 2, 20 * kDeg, 0, 4, F(SU) + R0 + G(226) + "-" + F(SU) + R2},
        // Pass 3 as Ar=Bv: no reflection, the axis changes nothing.
        {"SUr=MOv", &BuildArBvMinusList, SU, MO, -1, 3, 50 * kDeg, 2, 2, F(SU) + R0 + G(229) + F(MO) + R2},
        {"MOr=SUv", &BuildArBvMinusList, MO, SU, -1, 3, 40 * kDeg, 0, 0, F(MO) + R0 + G(226) + F(SU) + R2},
        // SU/MO 30 against refl(SU) 350 (170): d = 40 (220) -> 40; against refl(MO)
        // 310 (130): 80 (260) -> 80.
        {"SU/MO=-SUv", &BuildArBrMinusList, SU, MO, SU, 0, 40 * kDeg, 0, 4,
         F(SU) + R0 + "/" + F(MO) + R0 + G(226) + "-" + F(SU) + R2},
        {"SU/MO=-MOv", &BuildArBrMinusList, SU, MO, MO, 0, 80 * kDeg, 0, 4,
         F(SU) + R0 + "/" + F(MO) + R0 + G(226) + "-" + F(MO) + R2},
        // SU/MO 30 against refl(MC) 260 (80): 130 (310) -> 40, MC's reflection
        // directed to 300 (120).
        {"SU/MO=-MCv", &BuildArBrArcMList, SU, MO, MC, 0, 40 * kDeg, 6, 2,
         F(SU) + R0 + "/" + F(MO) + R0 + G(229) + "-" + F(MC) + R2},
        // MO alone against refl(SU) 350 (170): 60 (240) -> 60.
        {"MO=-SUv", &BuildArBrArcMList, MO, MO, SU, 0, 60 * kDeg, 0, 4, F(MO) + R0 + G(226) + "-" + F(SU) + R2},
        // refl(MC) 260 (80) against SU/MO 30: 230 (50) -> 50, the midpoint directed
        // to 80.
        {"-MCr=SU/MOv", &BuildBornAvBvMList, SU, MO, MC, 0, 50 * kDeg, 4, 0,
         "-" + F(MC) + R0 + G(227) + F(SU) + R2 + "/" + F(MO) + R2},
    };
    for (int axis : {0, 1}) {
        const MidpointChart chart = SmallChart(axis);
        for (const Case& c : cases) {
            const auto rows = c.build(chart.state, chart.shown, ArcModulusOfOption(0), 0);
            const RelationRow* r = FindRow(rows, c.a, c.b, c.c, 0, c.kind);
            ASSERT_TRUE(r) << c.what << " axis " << axis;
            EXPECT_EQ(r->arc, c.arc) << c.what << " axis " << axis;
            EXPECT_EQ(r->cls, axis == 0 ? c.cls0 : c.cls1) << c.what << " axis " << axis;
            if (axis != 0) continue;
            EXPECT_EQ(RelationSubItemText(*r, 2), c.text) << c.what;
        }
    }
}

TEST(ReflectedList, KeysColoursAndPicks) {
    const MidpointChart chart = SmallChart(0);
    using engine::JU, engine::MC, engine::MO, engine::SU;
    const auto minus = BuildArBvMinusList(chart.state, chart.shown, ArcModulusOfOption(0), 0);
    const auto arbrminus = BuildArBrMinusList(chart.state, chart.shown, ArcModulusOfOption(0), 0);
    const auto arcm = BuildArBrArcMList(chart.state, chart.shown, ArcModulusOfOption(0), 0);
    const auto bornm = BuildBornAvBvMList(chart.state, chart.shown, ArcModulusOfOption(0), 0);

    struct Case {
        const char* what;
        const RelationRow* row;
        std::vector<const char*> cells;  // positions 11..15
        int kind;
        int entries;  // ArcRowFactors entries written (A, B, then the third factor)
        int dateSort;
        int32_t colour;
    } cases[] = {
        // The pass at 14 ("Type"), the class at 15; the pass is not handed back.
        {"-SUr=MOv", FindRow(minus, SU, MO, -1, 0, 1), {"04", "", "", "1", "6"}, 2, 2, 11, kColourRed},
        {"SUr=-JUv", FindRow(minus, SU, JU, -1, 0, 2), {"09", "", "", "2", nullptr}, 2, 2, 11, kColourBlue},
        // The third factor at 11 and 12; no class position.
        {"SU/MO=-MOv", FindRow(arbrminus, SU, MO, MO, 0), {"4", "04", "", "", ""}, 3, 3, 12, kColourRed},
        {"MO/JU=-JUv", FindRow(arbrminus, MO, JU, JU, 0), {"9", "09", "", "", ""}, 3, 3, 12, kColourBlue},
        {"SU/MO=-MCv", FindRow(arcm, SU, MO, MC, 0), {"1", "01", "", "", ""}, 3, 3, 12, kColourRed},
        {"-SUr=JUv", FindRow(bornm, JU, JU, SU, 0), {"3", "03", "", "", ""}, 4, 3, 12, kColourDefault},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.row) << c.what;
        for (int p = 11; p <= 15; ++p) {
            const char* cell = c.cells[size_t(p - 11)];
            if (!cell) continue;
            EXPECT_EQ(RelationSubItemText(*c.row, p), QString::fromLatin1(cell)) << c.what << " position " << p;
        }
        EXPECT_EQ(RelationSubItemText(*c.row, 1),
                  QString::asprintf("%02d%02d0", int(c.row->a), int(c.row->b)))
            << c.what;
        EXPECT_EQ(RelationColour(*c.row, 2), c.colour) << c.what;
        const RelationHandBack back = RelationHandBackOf(*c.row);
        EXPECT_EQ(back.kind, c.kind) << c.what;
        EXPECT_EQ(back.arc, RelationSubItemText(*c.row, 3)) << c.what;
        EXPECT_EQ(back.entries[0], c.row->a) << c.what;
        EXPECT_EQ(back.entries[1], c.row->b) << c.what;
        if (c.entries == 3) {
            EXPECT_EQ(back.entries[2], c.row->c) << c.what;
        }
        for (size_t i = size_t(c.entries); i < back.entries.size(); ++i) EXPECT_FALSE(back.entries[i]) << c.what;
        EXPECT_EQ(ClickRelationColumn(*c.row->layout, {}, 5).position, c.dateSort) << c.what;
    }
}

TEST(ReflectedList, PassesAndRangesWhateverTheGlyphsShown) {
    // The spread chart has no relation without its base row, so every relation gives
    // 1 row with 90 and 4 with 22:30. No glyph shown: every factor still takes part.
    MidpointChart chart = SpreadChart();
    chart.shown.fill(false);
    struct Case {
        const char* what;
        Builder build;
        size_t relations;
    } cases[] = {
        {"Ar=Bv,-Ar=Bv,Ar=-BV", &BuildArBvMinusList, 231 + 252 + 462},
        {"Ar/Br=-Bv,-Av", &BuildArBrMinusList, 441},
        {"Ar/Br=-Pv", &BuildArBrArcMList, 5 * 252},
        {"-Pr=Av/Bv", &BuildBornAvBvMList, 5 * 252},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.build(chart.state, chart.shown, ArcModulusOfOption(0), 0).size(), c.relations) << c.what;
        const auto rows = c.build(chart.state, chart.shown, ArcModulusOfOption(2), 0);
        EXPECT_EQ(rows.size(), 4 * c.relations) << c.what;
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].arc, rows[i].arc) << c.what << " " << i;
    }

    // frmArBvMinus: AR is never reflected in pass 1 and never the directed factor of
    // passes 1 and 2; A = B only in passes 1 and 2.
    std::array<int, 4> perPass{};
    for (const RelationRow& r : BuildArBvMinusList(chart.state, chart.shown, ArcModulusOfOption(0), 0)) {
        ASSERT_TRUE(r.kind >= 1 && r.kind <= 3);
        ++perPass[size_t(r.kind)];
        EXPECT_TRUE(r.a <= 21 && r.b <= 21);
        if (r.kind == 1) {
            EXPECT_GE(r.a, 1);
        }
        if (r.kind != 3) {
            EXPECT_GE(r.b, std::max<int>(r.a, 1));
        } else {
            EXPECT_NE(r.a, r.b);
        }
    }
    EXPECT_EQ(perPass, (std::array<int, 4>{0, 231, 252, 462}));
    // frmArBrMinus: A < B, C one of them and never AR.
    for (const RelationRow& r : BuildArBrMinusList(chart.state, chart.shown, ArcModulusOfOption(0), 0)) {
        EXPECT_LT(r.a, r.b);
        EXPECT_TRUE(r.c == r.a || r.c == r.b);
        EXPECT_GE(r.c, 1);
        EXPECT_LE(r.b, 21);
    }
    // The reflected personal points: MC..NO, never AR.
    for (Builder build : {Builder(&BuildArBrArcMList), Builder(&BuildBornAvBvMList)})
        for (const RelationRow& r : build(chart.state, chart.shown, ArcModulusOfOption(0), 0)) {
            EXPECT_TRUE(r.c >= 1 && r.c <= 5);
            EXPECT_LE(r.b, 21);
        }

    // SU 30:00 and MO 50:00: SU/MO 40 with MO's reflection 310 is 90 apart, a base arc
    // of 0: no row with 90, only the multiple at 45:00 with 45.
    MidpointChart zero;
    zero.atDeg(engine::SU, 30).atDeg(engine::MO, 50).midpoints();
    const auto count = [&](ArcModulus m) {
        int n = 0;
        for (const RelationRow& r : BuildArBrMinusList(zero.state, zero.shown, m, 0))
            if (r.a == engine::SU && r.b == engine::MO && r.c == engine::MO) {
                ++n;
                EXPECT_EQ(r.arc, 45 * kDeg);
            }
        return n;
    };
    EXPECT_EQ(count(ArcModulusOfOption(0)), 0);
    EXPECT_EQ(count(ArcModulusOfOption(1)), 1);
}

TEST(ReflectedList, TheAxisChangesOnlyClasses) {
    // 180 degrees is a multiple of every modulus: the same rows, arcs and order at both
    // axes; a class 9 stays 9, any other of a relation with a reflected point moves by
    // 4 (conjunction to opposition ...); frmArBvMinus's third pass has none.
    MidpointChart chart = SpreadChart();
    MidpointChart turned = chart;
    turned.state.AxisType = 1;
    for (Builder build : {Builder(&BuildArBvMinusList), Builder(&BuildArBrMinusList), Builder(&BuildArBrArcMList),
                          Builder(&BuildBornAvBvMList)}) {
        const auto before = build(chart.state, chart.shown, ArcModulusOfOption(2), 0);
        const auto after = build(turned.state, turned.shown, ArcModulusOfOption(2), 0);
        ASSERT_EQ(before.size(), after.size());
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            const RelationRow &x = before[i], &y = after[i];
            ASSERT_TRUE(x.a == y.a && x.b == y.b && x.c == y.c && x.k == y.k && x.kind == y.kind && x.arc == y.arc)
                << i;
            if (x.cls == 9 || x.kind == 3) {
                EXPECT_EQ(y.cls, x.cls) << i;
            } else {
                EXPECT_EQ(std::abs(x.cls - y.cls), 4) << i;
                ++changed;
            }
        }
        EXPECT_GT(changed, 0);
    }
}

TEST(ReflectedList, MultipleRowsTakeTheReflectionAtTheCurrentAxis) {
    // The radix was computed at AxisType 0 (MO's mirror point 310:00 in the table), then
    // the option became 1: MO reflects to 130:00 for every row. SU natal to MO's
    // reflection directed, 45: d = 10 - 130 -> 240 mod 45 = 15; the multiple at 60:00
    // carries 130 to 190, opposite SU (4), where the stale 310 would give 10 (0).
    MidpointChart chart = SmallChart(1);
    chart.state.MirrorPositions[0][engine::MO] = 310 * kDeg;
    const auto rows = BuildArBvMinusList(chart.state, chart.shown, ArcModulusOfOption(1), 0);
    const RelationRow* base = FindRow(rows, engine::SU, engine::MO, -1, 0, 2);
    const RelationRow* multiple = FindRow(rows, engine::SU, engine::MO, -1, 1, 2);
    ASSERT_TRUE(base && multiple);
    EXPECT_EQ(base->arc, 15 * kDeg);
    EXPECT_EQ(base->cls, 3);  // 130 + 15 = 145, 135 from SU
    EXPECT_EQ(multiple->arc, 60 * kDeg);
    EXPECT_EQ(multiple->cls, 4);
}

TEST(ReflectedHits, ClickTexts) {
    // frmArBvMinus: the pair block alone, gaps 3 and 2; frmArBrMinus: the picture block
    // and the pair block, no reading line; the other two read as their unreflected forms.
    HitLookups lookups = StoreHitLookups();
    lookups.meaning = [](int mode, int c1, int c2, int c3) {
        return QStringLiteral("M%1:%2,%3,%4").arg(mode).arg(c1).arg(c2).arg(c3);
    };
    HitRow hit;
    hit.relation.a = engine::SU;
    hit.relation.b = engine::MO;
    hit.relation.c = engine::MO;
    hit.relation.arc = 40 * kDeg;
    hit.day = QDate(2024, 3, 5).toJulianDay();
    const QString pair = QStringLiteral("อาทิตย์/จันทร์\r\nM3:4,5,0");
    const QString picture = QStringLiteral("อาทิตย์/จันทร์=จันทร์\r\nM2:4,5,5\r\n\r\n");
    struct Case {
        const char* what;
        const HitTextRule* rule;
        bool third;
        QString meaning;
        const char* gaps;
    } cases[] = {
        {"Ar=Bv,-Ar=Bv,Ar=-BV", &kArBvMinusHitTexts, false, pair, "   40:00:00  "},
        {"Ar/Br=-Bv,-Av", &kArBrMinusHitTexts, true, picture + pair, "   40:00:00   "},
        {"Ar/Br=-Pv", &kArBrArcMHitTexts, true, picture + pair + "\r\n\r\nSUr/MOr=MOv1, SUv2/MOv2=MOr", "   40:00:00   "},
        {"-Pr=Av/Bv", &kBornAvBvMHitTexts, true, picture + pair + "\r\n\r\nSUv1/MOv1=MOr, SUr/MOr=MOv2", "   40:00:00   "},
    };
    for (const Case& c : cases) {
        HitRow h = hit;
        if (!c.third) h.relation.c = -1;
        EXPECT_EQ(HitMeaningText(h, *c.rule, lookups), c.meaning) << c.what;
        EXPECT_EQ(HitCaption(h, *c.rule), RelationSubItemText(h.relation, 2) + c.gaps + "05/03/2567") << c.what;
        EXPECT_EQ(ChosenHitOf(h).third, c.third ? std::optional<int>(engine::MO) : std::nullopt) << c.what;
    }
}

// ---- the walk of the six windows over a stub Sun --------------------------------

namespace {

constexpr Angle kRate = 10;  // the stub Sun's arc-seconds a day

SearchSources StubSun(QDate birth, QDate start) {
    SearchSources s;
    s.BirthDate = birth;
    s.ArcAt = [birth, start](int32_t offset) -> std::optional<Angle> {
        return Angle(kRate * birth.daysTo(start.addDays(offset)));
    };
    s.DaysAfterBirth = [](std::span<const Angle> arcs) -> std::optional<std::vector<std::optional<int32_t>>> {
        std::vector<std::optional<int32_t>> out;
        for (Angle a : arcs) out.push_back((a + kRate - 1) / kRate);
        return out;
    };
    return s;
}

}  // namespace

TEST(ThreeFactorAndReflectedWalk, EveryRelationInsideThePeriodUnderEachWindowsRules) {
    // Factors spread over the circle, 22:30. Born 1 Jan 2000, the period from 300 days
    // after birth over two years (Years 1): the arcs from 3,000 to 3,000 + 10 x 730 =
    // 10,300, reached ceil(A / 10) days after birth; rows below and above lie outside.
    MidpointChart chart;
    for (int f = 0; f <= 22; ++f) chart.at(f, Angle((7 + 37.3 * f) * kDeg) % engine::kFullCircle);
    chart.midpoints();
    const QDate birth(2000, 1, 1);
    const QDate start = birth.addDays(300);

    // The hit's positions 14, 15 and 16 from the relation: P (or C) "BP", the class
    // "Har", the pass "Type".
    enum Copy { ThirdClass, TypeClass, Third };
    struct Case {
        const char* what;
        Builder build;
        WalkRules rules;
        const HitLayout* layout;
        Copy copies;
    } cases[] = {
        {"Ar/Br=Pv", &BuildArBrArcList, kArBrArcWalk, &kThreeFactorHitLayout, ThirdClass},
        {"Pr=Av/Bv", &BuildBornAvBvList, kBornAvBvWalk, &kThreeFactorHitLayout, ThirdClass},
        {"Ar=Bv,-Ar=Bv,Ar=-BV", &BuildArBvMinusList, kArBvMinusWalk, &kArBvMinusHitLayout, TypeClass},
        {"Ar/Br=-Bv,-Av", &BuildArBrMinusList, kArBrMinusWalk, &kReflectedThirdHitLayout, Third},
        {"Ar/Br=-Pv", &BuildArBrArcMList, kArBrArcMWalk, &kReflectedThirdHitLayout, Third},
        {"-Pr=Av/Bv", &BuildBornAvBvMList, kBornAvBvMWalk, &kReflectedThirdHitLayout, Third},
    };
    for (const Case& c : cases) {
        SearchRequest request;
        request.Rows = c.build(chart.state, chart.shown, ArcModulusOfOption(2), 0);
        request.Start = start;
        request.Years = 1;
        request.Rules = c.rules;
        request.Layout = c.layout;
        const SearchResult result = SearchHitDates(request, StubSun(birth, start));
        ASSERT_EQ(result.Walk.Status, WalkStatus::Done) << c.what;
        EXPECT_EQ(result.Table.PeriodEndArcs[0], 3000) << c.what;
        EXPECT_EQ(result.Table.PeriodEndArcs[1], 10300) << c.what;
        EXPECT_EQ(result.Walk.EndedAtEndArc, c.rules.EarlyStop) << c.what;

        // Every row strictly inside, in the list's order, none skipped.
        std::vector<const RelationRow*> inside;
        size_t below = 0;
        for (const RelationRow& r : request.Rows) {
            if (r.arc <= 3000) ++below;
            if (r.arc > 3000 && r.arc < 10300) inside.push_back(&r);
        }
        EXPECT_GT(below, size_t(c.rules.RowSkip)) << c.what;
        ASSERT_GT(inside.size(), 10u) << c.what;
        ASSERT_EQ(result.Hits.size(), inside.size()) << c.what;
        for (size_t i = 0; i < inside.size(); ++i) {
            const HitRow& hit = result.Hits[i];
            const RelationRow& r = *inside[i];
            ASSERT_EQ(hit.relation.arc, r.arc) << c.what << " hit " << i;
            EXPECT_EQ(HitDate(hit), birth.addDays((r.arc + kRate - 1) / kRate)) << c.what << " hit " << i;
            const QString third = QString::number(r.c), cls = QString::number(r.cls), type = QString::number(r.kind);
            const std::array<QString, 3> expected = c.copies == ThirdClass  ? std::array<QString, 3>{third, cls, ""}
                                                    : c.copies == TypeClass ? std::array<QString, 3>{"", type, cls}
                                                                            : std::array<QString, 3>{third, "", ""};
            for (int p = 14; p <= 16; ++p)
                EXPECT_EQ(HitSubItemText(hit, p), expected[size_t(p - 14)]) << c.what << " hit " << i << " at " << p;
            EXPECT_EQ(HitSubItemText(hit, 12), QString::number(r.a)) << c.what;
            EXPECT_EQ(HitSubItemText(hit, 13), QString::number(r.b)) << c.what;
            EXPECT_EQ(HitColour(hit, 4), PairColour(r.a, r.b)) << c.what;
        }
    }
}
