// The pair analysis over hand-built charts. Positions are arc-seconds; every expected
// row, orb and text below was worked out by hand from the positions set here (45-degree
// module 162000, 22.5-degree module 81000, default orbs 7500 / 3900 / 5700 / 2100,
// OrbFactor 1, OrbPercent 25).
#include "analysis/pairanalysis.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>

using namespace analysis;
using engine::Angle;

namespace {

constexpr Angle D(int degrees) { return Angle(degrees) * 3600; }

// Every factor of the ring at `quiet`, then the listed ones; the ring's midpoint table
// is filled from the positions (shorter arc, halves to even).
void SetRing(engine::ChartState& chart, int ring, Angle quiet, std::initializer_list<std::pair<int, Angle>> placed) {
    for (int f = 0; f < engine::kFactorCount; ++f) chart.ChartPositions[ring][f] = quiet;
    for (auto [f, p] : placed) chart.ChartPositions[ring][f] = p;
    for (int f = 0; f < engine::kFactorCount; ++f)
        for (int g = 0; g < engine::kFactorCount; ++g) {
            Angle x = chart.ChartPositions[ring][f], y = chart.ChartPositions[ring][g];
            chart.MidpointTable[ring][f][g] = engine::RoundHalfEven(engine::Midpoint(x, y));
        }
}

QString G(int f, int ring) { return engine::Names().FactorGlyphs[f] + engine::Names().RingGlyphs[ring]; }
QString A45(int n) { return engine::Aspects().AspectGlyphs45[n]; }

// SU 10, MO 52 (midpoint 31, sum 62, difference 318, SU reflected 350); AR at 0 and the
// rest at 24 degrees, where nothing meets the pair. One hit per family:
//   ME 31:16:40  on the midpoint, conjunction, s = -1000
//   VE 58:33:20  MO/VE = 55:16:40 is semi-square SU, s = +1000
//   MA 196:51:40 sesquiquadrate to the sum 62, s = +500
//   JU 318:25    on the difference, s = -1500
//   SA 350:33:20 on SU's reflection 350, s = -2000
//   CU 31:00     on the midpoint, only seen with the hypothetical planets
void SetPairRing(engine::ChartState& chart, int ring) {
    using namespace engine;
    SetRing(chart, ring, D(24),
            {{AR, 0}, {SU, D(10)}, {MO, D(52)}, {ME, D(31) + 1000}, {VE, D(58) + 2000},
             {MA, D(197) - 500}, {JU, D(318) + 1500}, {SA, D(350) + 2000}, {CU, D(31)}});
}

QStringList Cols(const QString& glyph, const QString& formula, const char* value, const char* orb,
                 const char* sort1, int i, int j, int k, const char* sort2, int level, const char* sort3, int type,
                 int n) {
    return {QString(), glyph, formula, value, orb, sort1, QString::number(i), QString::number(j),
            QString::number(k), sort2, QString::number(level), sort3, QString(), QString::number(type),
            QString::number(n)};
}

std::vector<QStringList> Columns(const PairAnalysis& a) {
    std::vector<QStringList> out;
    for (const auto& r : a.rows) out.push_back(r.columns);
    return out;
}

}  // namespace

// Every family in the window's order, with every column, on either ring; the other ring
// holds a chart that would give different rows, so a scan reading the wrong ring fails.
TEST(AnalysePair, FamiliesInOrderWithTheirColumns) {
    using namespace engine;
    for (int ring : {0, 1}) {
        ChartState chart;
        InitAspectTables(chart);
        SetPairRing(chart, ring);
        SetRing(chart, 1 - ring, D(10), {});
        PairRequest req;
        req.a = SU, req.b = MO, req.ring = ring, req.reflections = true;
        const auto result = AnalysePair(chart, req);
        const auto g = [ring](int f) { return G(f, ring); };
        const std::vector<QStringList> expect = {
            Cols(A45(1), g(SU) + "=" + g(MO) + "/" + g(VE), "55.16", "0.16", "055.16", MO, VE, SU, "11", 3,
                 "0649000", 1, 1),
            Cols(A45(0), g(SU) + "/" + g(MO) + "=" + g(ME), "31.16", "-0.16", "031.16", SU, MO, ME, "10", 0,
                 "0647000", 0, 0),
            Cols(A45(3), g(SU) + "+" + g(MO) + "=" + g(MA), "196.51", "0.08", "196.51", SU, MO, MA, "13", 3,
                 "0648500", 3, 3),
            Cols(A45(0), g(SU) + "-" + g(MO) + "=" + g(JU), "318.25", "-0.25", "318.25", SU, MO, JU, "10", 0,
                 "0646500", 4, 0),
            Cols(A45(0), g(SU) + "= -" + g(SA), "350.33", "-0.33", "350.33", SU, SU, SA, "00", 0, "0646000", 2,
                 0),
        };
        EXPECT_EQ(Columns(result), expect) << "ring " << ring;
        EXPECT_EQ(result.arc, D(42));
        EXPECT_EQ(result.caption, QString(ring == 0 ? "R " : "T ") + " MO-SU=42:00    /2=21:00");
    }
}

// The switches: without button 7 no reflection rows; the hypothetical planets add the
// third factors 14..21 (CU on the midpoint, orb 0); the reflection axis Cancer-Capricorn
// turns SU's reflection to 170, so SA is then in opposition (level 1), not conjunction.
TEST(AnalysePair, SwitchesAndReflectionAxis) {
    using namespace engine;
    ChartState chart;
    InitAspectTables(chart);
    SetPairRing(chart, 0);
    PairRequest req;
    req.a = SU, req.b = MO;

    auto rows = AnalysePair(chart, req).rows;
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& r : rows) EXPECT_NE(r.type, PairReflection);

    req.transNeptune = true;
    rows = AnalysePair(chart, req).rows;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].k, int(CU));
    EXPECT_EQ(rows[2].type, PairMidpoint);
    EXPECT_EQ(rows[2].orb, 0);

    req.transNeptune = false;
    req.reflections = true;
    chart.AxisType = 1;
    rows = AnalysePair(chart, req).rows;
    ASSERT_EQ(rows.size(), 5u);
    const auto& refl = rows.back();
    EXPECT_EQ(refl.type, PairReflection);
    EXPECT_EQ(refl.k, int(SA));
    EXPECT_EQ(refl.aspect, 4);
    EXPECT_EQ(refl.level, 1);
    EXPECT_EQ(refl.orb, -2000);
    EXPECT_EQ(refl.columns[1], A45(4));
}

// The opening pair AR/MC: MC at 100, AR placed on MC's reflection (260), AS 9375 after MC
// (the widened conjunction orb 7500 x 1.25, just in) and SU 9376 before it (just out);
// the rest at 22.5. Only MC=AS is listed: no sum or difference with AR, no reflection of
// AR, and AR is never the third factor of a reflection. The same factor twice lists its
// one-factor rows three times and nothing else.
TEST(AnalysePair, OpeningPairWidenedOrbAndSameFactor) {
    using namespace engine;
    ChartState chart;
    InitAspectTables(chart);
    SetRing(chart, 0, D(22) + 1800, {{AR, D(260)}, {MC, D(100)}, {AS, D(100) + 9375}, {SU, D(100) - 9376}});
    PairRequest req;
    req.reflections = true;
    const auto result = AnalysePair(chart, req);
    const std::vector<QStringList> expect = {
        Cols(A45(0), G(MC, 0) + "=" + G(AS, 0), "102.36", "-2.36", "102.36", MC, MC, AS, "00", 0, "0638625", 0, 0),
    };
    EXPECT_EQ(Columns(result), expect);
    EXPECT_EQ(result.caption, "R  AR-MC=160:00    /2=80:00");

    req.a = req.b = MC;
    req.reflections = false;
    const auto twice = AnalysePair(chart, req);
    EXPECT_EQ(Columns(twice), std::vector<QStringList>(3, expect[0]));
}

// Orb widening per relation: a picture row A=B/C widens by OrbPercent when the factor
// on the midpoint is MC or AS, a one-factor row by OrbFactor + OrbPercent / 100; the sum
// and the midpoint rows are never widened.
TEST(AnalysePair, OrbMultipliers) {
    using namespace engine;
    struct Case {
        const char* what;
        int orbFactor, orbPercent;
        Angle offset;   // of SU from MC: the one-factor row MC=SU
        bool listed;
    } cases[] = {
        {"x 1.25 admits 9375", 1, 25, 9375, true},
        {"x 1.25 refuses 9376", 1, 25, 9376, false},
        {"x 2.25 admits 16875", 2, 25, 16875, true},
        {"x 1.00 refuses 7501", 1, 0, 7501, false},
        {"x 1.10 admits 8250", 1, 10, 8250, true},
    };
    for (const auto& c : cases) {
        ChartState chart;
        InitAspectTables(chart);
        chart.OrbFactor = c.orbFactor, chart.OrbPercent = c.orbPercent;
        SetRing(chart, 0, D(22) + 1800, {{AR, D(44)}, {MC, D(100)}, {SU, D(100) + c.offset}});
        PairRequest req;
        req.a = MC, req.b = AR;
        bool oneFactor = false;
        for (const auto& r : AnalysePair(chart, req).rows)
            if (r.type == PairMidpoint && r.i == MC && r.j == MC && r.k == SU) oneFactor = true;
        EXPECT_EQ(oneFactor, c.listed) << c.what;
    }
    // The picture row: MO/VE = 200 + x against AS at 200, with AS on the midpoint
    // widened to 1.25 x 7500 (OrbFactor widens one-factor rows only).
    for (auto [x, listed] : {std::pair{9375, true}, std::pair{9376, false}}) {
        ChartState chart;
        InitAspectTables(chart);
        SetRing(chart, 0, D(22) + 1800, {{AR, D(44)}, {AS, D(200)}, {MO, D(190)}, {VE, D(210) + 2 * x}});
        PairRequest req;
        req.a = AS, req.b = MO;
        bool found = false;
        for (const auto& r : AnalysePair(chart, req).rows)
            if (r.type == PairPicture && r.i == MO && r.j == VE && r.k == AS) {
                found = true;
                EXPECT_EQ(r.orb, x);
            }
        EXPECT_EQ(found, listed) << x;
    }
}

// The signed orb: across the module's end it keeps a small size and its true sign; a
// direct hit wider than 4 degrees (possible with OrbFactor 2) keeps its own sign too.
TEST(AnalysePair, SignedOrbAcrossTheModule) {
    using namespace engine;
    struct Case {
        const char* what;
        Angle mc, other;
        int orbFactor;
        Angle orb;
        const char* text;
    } cases[] = {
        {"MC 1000 before the module's end, AS 500 after it", 161000, 162500, 1, -1500, "-0.25"},
        {"MC 500 after the end, AS 1000 before it", 162500, 161000, 1, 1500, "0.25"},
        {"direct, 15000 apart, orb 16875", 161000, 146000, 2, 15000, "4.10"},
        {"direct the other way", 146000, 161000, 2, -15000, "-4.10"},
    };
    for (const auto& c : cases) {
        ChartState chart;
        InitAspectTables(chart);
        chart.OrbFactor = c.orbFactor;
        SetRing(chart, 0, D(22) + 1800, {{AR, D(300)}, {MC, c.mc}, {AS, c.other}});
        PairRequest req;
        req.a = MC, req.b = AR;
        bool found = false;
        for (const auto& r : AnalysePair(chart, req).rows)
            if (r.type == PairMidpoint && r.i == MC && r.j == MC && r.k == AS) {
                found = true;
                EXPECT_EQ(r.orb, c.orb) << c.what;
                EXPECT_EQ(r.columns[4], c.text) << c.what;
                EXPECT_EQ(r.columns[11], QString::number(c.orb + 648000).rightJustified(7, '0')) << c.what;
            }
        EXPECT_TRUE(found) << c.what;
    }
}

// In the 22.5-degree module an odd multiple of 22.5 is aspect 9 (level 9, orb 2100) and
// an even one is counted in 45-degree steps.
TEST(AnalysePair, Module2230Aspects) {
    using namespace engine;
    ChartState chart;
    InitAspectTables(chart);
    SetRing(chart, 0, D(22) + 1800,
            {{AR, D(300) + 1800}, {MC, D(100)}, {MO, D(100) + 81000 + 2625}, {ME, D(100) + 81000 + 2626},
             {NE, D(100) + 162000 + 500}});
    PairRequest req;
    req.a = MC, req.b = AR, req.module2230 = true;
    struct Seen { int n = -1, level = -1; QString sort2; };
    std::array<Seen, engine::kFactorCount> seen{};
    for (const auto& r : AnalysePair(chart, req).rows)
        if (r.type == PairMidpoint && r.i == MC && r.j == MC) seen[r.k] = {r.aspect, r.level, r.columns[9]};
    EXPECT_EQ(seen[MO].n, 9);
    EXPECT_EQ(seen[MO].level, 9);
    EXPECT_EQ(seen[MO].sort2, "00");
    EXPECT_EQ(seen[ME].n, -1) << "2100 x 1.25 = 2625 is the widest 22.5 orb";
    EXPECT_EQ(seen[NE].n, 1);
    EXPECT_EQ(seen[NE].level, 3);
}

TEST(AnalysePair, CaptionShorterArcAndHalf) {
    using namespace engine;
    struct Case { Angle a, b; int ring; const char* caption; } cases[] = {
        {0, D(180), 0, "R  AR-MC=180:00    /2=90:00"},          // a tie names A first
        {0, 7199, 0, "R  MC-AR=1:59    /2=1:00"},               // 3599.5 rounds to even
        {D(350), D(10), 1, "T  MC-AR=20:00    /2=10:00"},       // across 0
    };
    for (const auto& c : cases) {
        ChartState chart;
        chart.ChartPositions[c.ring][AR] = c.a;
        chart.ChartPositions[c.ring][MC] = c.b;
        EXPECT_EQ(PairCaption(chart, AR, MC, c.ring), c.caption) << c.caption;
    }
    ChartState chart;
    PairRequest bad;
    bad.ring = 2;
    EXPECT_TRUE(AnalysePair(chart, bad).rows.empty());
    bad.ring = 0, bad.a = 23;
    EXPECT_TRUE(AnalysePair(chart, bad).caption.isEmpty());
}

TEST(AnalysePair, OrbText) {
    struct Case { Angle s; const char* text; } cases[] = {
        {0, "0.00"}, {-30, "0.00"}, {-59, "0.00"}, {-60, "-0.01"}, {900, "0.15"}, {-9375, "-2.36"},
    };
    for (const auto& c : cases) EXPECT_EQ(PairOrbText(c.s), c.text) << c.s;
}

namespace {

// A reference table of two meanings: mode 2 answers for the codes it holds, mode 1 for
// SU/MO (codes 4, 5) only; every call is recorded.
struct FakeMeanings {
    std::vector<std::array<int, 4>> calls;
    picturetools::ReadingLookups lookups() {
        picturetools::ReadingLookups l;
        l.meaningPlain = [this](int mode, int c1, int c2, int c3) {
            calls.push_back({mode, c1, c2, c3});
            if (mode == 1) return c1 == 4 && c2 == 5 ? QStringLiteral("pair line 1\r\npair line 2") : QString();
            return QStringLiteral("picture %1 %2 %3\r\nsecond line").arg(c1).arg(c2).arg(c3);
        };
        l.meaning = [](int mode, int c1, int c2, int c3) {
            if (mode != 2 || c3 == 12) return QString();   // nothing for UR as third factor
            return c3 == 11 ? QStringLiteral("one line only") : QStringLiteral("head %1 %2 %3\r\nmore").arg(c1).arg(c2).arg(c3);
        };
        return l;
    }
};

QString N(int f) { return engine::Names().FactorNames[0][f]; }

PairRow Row(int type, int i, int j, int k) {
    PairRow r;
    r.type = type, r.i = i, r.j = j, r.k = k;
    return r;
}

}  // namespace

// The reading of a clicked row: the codes and heading of the picture block follow the
// row's type; the pair block is there only when the pair has a meaning.
TEST(PairReading, PictureAndPairBlocksByType) {
    using namespace engine;
    const QString pairBlock = N(SU) + "/" + N(MO) + "\r\npair line 1\r\npair line 2\r\n\r\n";
    struct Case {
        PairRow row;
        std::array<int, 4> pictureCall;
        QString heading;
        bool pair;
    } cases[] = {
        {Row(PairMidpoint, SU, MO, MA), {2, 4, 5, 9}, N(SU) + "/" + N(MO) + "=" + N(MA), true},
        {Row(PairPicture, MO, VE, SU), {2, 5, 8, 4}, N(MO) + "/" + N(VE) + "=" + N(SU), false},
        {Row(PairSum, SU, MO, MA), {2, 4, 5, 9}, N(SU) + "+" + N(MO) + "-" + N(MA), true},
        {Row(PairDifference, SU, MO, JU), {2, 10, 5, 4}, N(JU) + "+" + N(MO) + "-" + N(SU), true},
        {Row(PairReflection, SU, SU, SA), {2, 1, 1, 11}, N(AR) + "+" + N(AR) + "-" + N(SA), false},
    };
    for (const auto& c : cases) {
        FakeMeanings fake;
        const QString text = PairReadingText(c.row, fake.lookups());
        ASSERT_FALSE(fake.calls.empty());
        EXPECT_EQ(fake.calls.front(), c.pictureCall) << c.heading.toStdString();
        const auto [m, c1, c2, c3] = c.pictureCall;
        QString expect = c.heading + QString("\r\npicture %1 %2 %3\r\n\r\n").arg(c1).arg(c2).arg(c3);
        if (c.pair) expect += pairBlock;
        EXPECT_EQ(text, expect) << c.heading.toStdString();
    }
    picturetools::ReadingLookups none;
    none.meaningPlain = [](int, int, int, int) { return QString(); };
    EXPECT_TRUE(PairReadingText(Row(PairMidpoint, SU, MO, MA), none).isEmpty());
}

// The kept meanings and the report of button 2: an unticked row keeps nothing and a row
// whose meaning is missing keeps nothing either; the report writes one block per kept
// row, headed i/j=k for the midpoint type and k=i/j for the others.
TEST(PairReading, KeptMeaningsAndReport) {
    using namespace engine;
    FakeMeanings fake;
    const auto l = fake.lookups();
    const std::vector<PairRow> rows = {Row(PairMidpoint, SU, MO, MA), Row(PairPicture, MO, VE, SU),
                                       Row(PairSum, SU, MO, SA), Row(PairMidpoint, SU, MO, UR),
                                       Row(PairDifference, SU, MO, NE)};
    const std::vector<QString> kept = {PairCheckedMeaning(rows[0], true, l), PairCheckedMeaning(rows[1], false, l),
                                       PairCheckedMeaning(rows[2], true, l), PairCheckedMeaning(rows[3], true, l),
                                       PairCheckedMeaning(rows[4], true, l)};
    EXPECT_EQ(kept[0], "head 4 5 9\r\n");
    EXPECT_EQ(kept[1], "");
    EXPECT_EQ(kept[2], "one line only");
    EXPECT_EQ(kept[3], "");
    EXPECT_EQ(kept[4], "head 4 5 13\r\n");

    const auto doc = PairMeaningReport(rows, kept);
    EXPECT_EQ(listings::RenderText(doc),
              N(SU) + "/" + N(MO) + "=" + N(MA) + "\r\nhead 4 5 9\r\n\r\n\r\n" +          //
                  N(SA) + "=" + N(SU) + "/" + N(MO) + "\r\none line only\r\n\r\n" +      //
                  N(NE) + "=" + N(SU) + "/" + N(MO) + "\r\nhead 4 5 13\r\n\r\n\r\n");
    ASSERT_FALSE(doc.blocks.empty());
    const auto& first = doc.blocks.front().spans.front();
    EXPECT_TRUE(first.bold);
    EXPECT_EQ(first.text, N(SU) + "/" + N(MO) + "=" + N(MA));
    int regular = 0;
    for (const auto& b : doc.blocks)
        for (const auto& s : b.spans)
            if (s.kind == listings::Span::Text && s.text.startsWith("head")) regular += s.bold ? 100 : 1;
    EXPECT_EQ(regular, 2) << "the meanings are in normal weight";
    EXPECT_TRUE(PairMeaningReport(rows, {}).empty());
}

// The marks of a clicked row use the chosen ring's positions throughout (ring 1 here,
// ring 0 holds other positions): SU 10, MO 52, MA 100, so SU/MO is 31, SU+MO 62 and
// SU-MO 318.
TEST(PairReading, RowMarksOnTheChosenRing) {
    using namespace engine;
    ChartState chart;
    SetRing(chart, 0, D(5), {});
    SetRing(chart, 1, D(200), {{SU, D(10)}, {MO, D(52)}, {MA, D(100)}});
    using M = PairMark;
    const auto glyph = [](int index, int f) { return M{M::Glyph, index, f, 0, 0, 0}; };
    const auto point = [](int index, Angle p) { return M{M::Point, index, -1, p, p, 0}; };
    const auto line = [](int index, Angle from, Angle to) { return M{M::PictureLine, index, -1, from, to, 0}; };
    const auto aspect = [](Angle from, Angle to, int n) { return M{M::AspectLine, 1, -1, from, to, n}; };
    auto row = [](int type, int i, int j, int k, int n) {
        PairRow r = Row(type, i, j, k);
        r.aspect = n;
        return r;
    };
    struct Case {
        const char* what;
        PairRow row;
        std::vector<PairMark> marks;
    } cases[] = {
        {"midpoint", row(PairMidpoint, SU, MO, MA, 2),
         {glyph(0, SU), glyph(1, MO), glyph(3, MA), aspect(D(31), D(100), 2), line(6, D(10), D(52)),
          line(7, D(10), D(31)), line(8, D(52), D(31)), point(2, D(31))}},
        {"picture", row(PairPicture, MO, SU, MA, 1),
         {glyph(0, MO), glyph(1, SU), glyph(3, MA), aspect(D(31), D(100), 1), line(6, D(52), D(10)),
          line(7, D(52), D(31)), line(8, D(10), D(31)), point(2, D(31))}},
        {"one factor", row(PairMidpoint, MO, MO, MA, 3), {glyph(0, MO), glyph(1, MA), aspect(D(52), D(100), 3)}},
        {"reflection", row(PairReflection, SU, SU, MA, 0), {glyph(0, SU), glyph(1, MA), aspect(D(10), D(100), 0)}},
        {"sum", row(PairSum, SU, MO, MA, 4),
         {glyph(0, SU), glyph(1, MO), glyph(3, MA), point(2, D(62)), aspect(D(62), D(100), 4)}},
        {"difference", row(PairDifference, SU, MO, MA, 5),
         {glyph(0, SU), glyph(1, MO), glyph(3, MA), point(2, D(318)), aspect(D(318), D(100), 5)}},
    };
    for (const auto& c : cases) EXPECT_EQ(PairRowMarks(chart, c.row, 1), c.marks) << c.what;
    EXPECT_TRUE(PairRowMarks(chart, cases[0].row, 2).empty());
    EXPECT_TRUE(PairRowMarks(chart, row(PairSum, SU, MO, 23, 0), 1).empty());
}
