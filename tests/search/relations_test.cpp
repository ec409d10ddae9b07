// Two-factor relations over a hand-made chart. Every position below is chosen by its
// remainder in the 22.5-degree module (81000 arc-seconds), so each hit and miss and
// each aspect class was worked out by hand:
//   radix      AR 0, MC 303000 (r 60000), AS 101000 (r 20000), SU 36000 (r 36000),
//              MO 475000 (r 70000), NO 860000 (r 50000), ME 167000 (r 5000),
//              VE 172000 (r 10000), MA 361000 (r 37000), JU 501000 (r 15000),
//              SA 724000 (r 76000); radix midpoints VE/JU 336500 (r 12500),
//              JU/SA 612500 (r 45500)
//   forward    ME 1008500 (r 36500), VE 466000 (r 61000), MO 101500 (r 20500),
//   (ring 2)   NO 362000 (r 38000), JU 28000, SA 693000 (r 45000)
//   converse   ME 55000, VE 362000 (r 38000), MO 65000, JU 43000,
//   (ring 3)   SA 104000 (r 23000)
//   reflected  ME forward 476000 (r 71000), converse 30000
// The listed point is the radix Sun at 36000 on a day after the birth date.
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "platform/encoding.h"
#include "search/relations.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace search;

namespace {

QString Gl(int f) { return Names().FactorNames[1][size_t(f)]; }
QString Nm(int f) { return Names().FactorNames[0][size_t(f)]; }
QString Sign(int cls) { return Aspects().AspectGlyphs45[size_t(cls)]; }
const QChar kDirected = platform::GlyphChar(214);

struct RelationChart {
    ChartState chart;
    HitListState state;
    std::array<int32_t, 2> dates{40000, 52000};

    RelationChart() {
        FillNameTables(MutableNames());
        InitAspectTables(chart);
        auto& r = chart.ChartPositions[0];
        r[AR] = 1296000; r[MC] = 303000; r[AS] = 101000; r[SU] = 36000; r[MO] = 475000; r[NO] = 860000;
        r[ME] = 167000; r[VE] = 172000; r[MA] = 361000; r[JU] = 501000; r[SA] = 724000;
        chart.MidpointTable[0][VE][JU] = 336500;
        chart.MidpointTable[0][JU][SA] = 612500;
        auto& f = chart.ChartPositions[2];
        f[AR] = 108000;   // the arc
        f[AS] = 209000;
        f[ME] = 1008500; f[VE] = 466000; f[MO] = 101500; f[NO] = 362000; f[JU] = 28000; f[SA] = 693000;
        auto& c = chart.ChartPositions[3];
        c[ME] = 55000; c[VE] = 362000; c[MO] = 65000; c[JU] = 43000; c[SA] = 104000;
        chart.MirrorPositions[2][ME] = 476000;
        chart.MirrorPositions[3][ME] = 30000;
        state.zavIzidado[8] = QStringLiteral("36000");
        state.zavIzidado[10] = QStringLiteral("0");
        state.SelectedFactors = {SU, SU, SU};
    }
};

HitRow Row(int i, int j, const char* k = "0", const char* ring = "0") {
    HitRow row;
    row.cells[ColNotation] = QStringLiteral("n%1/%2").arg(i).arg(j);
    row.cells[ColPosition] = QStringLiteral("356:57");
    row.cells[ColOrb] = QStringLiteral("0:10");
    row.cells[ColI] = QString::number(i);
    row.cells[ColJ] = QString::number(j);
    row.cells[ColK] = QString::fromLatin1(k);
    row.cells[ColStarType] = QString::fromLatin1(ring);
    row.cells[ColText2] = QStringLiteral("kept?");
    row.checked = true;
    row.notationColour = kColourMagenta;
    row.orbBold = true;
    return row;
}

QString Words(int from, const QString& to, const char* kind) {
    return QStringLiteral("  v1 ") + Nm(from) + QStringLiteral("=r ") + to + QString::fromUtf8(kind);
}

}  // namespace

TEST(TwoFactorRelations, RadixListKeepsTheRowsWorkingAtTheAge) {
    RelationChart t;
    const std::vector<HitRow> rows = {
        Row(VE, VE), Row(JU, JU), Row(ME, MA), Row(SA, SA), Row(JU, SA), Row(VE, JU), Row(ME, ME),
        Row(ME, ME, "-"), Row(MO, MO), Row(NO, MA),
        Row(VE, VE, "0", "2"), Row(100, 100, "100", "200"), Row(MO, MO, "v", "20"), Row(23, 23),
    };
    const RelationListing out = ListTwoFactorRelations(t.chart, t.state, rows, t.dates);
    ASSERT_EQ(out.run, RelationRun::Filtered);
    EXPECT_TRUE(t.state.RelationListShown);

    struct Kept {
        int i, j;
        const char* k;
        QString glyphs, words;
        int32_t colour;
    };
    const Kept expect[] = {
        // VE forward 45 degrees from the radix MC (1000 inside 3630).
        {VE, VE, "0", Gl(VE) + kDirected + Sign(1) + Gl(MC), Words(VE, Nm(MC), " (ปัจจัยจรถึงจุดเจ้าชะตา)"), kColourDefault},
        // ME forward opposite the radix MA: arm to arm wins over its hit on the point.
        {ME, MA, "0", Gl(ME) + kDirected + Sign(4) + Gl(MA), Words(ME, Nm(MA), " (แขนจรถึงแขน)"), kColourDefault},
        // The radix AS is struck by the converse SA.
        {SA, SA, "0", Gl(AS) + kDirected + Sign(0) + Gl(SA), Words(AS, Nm(SA), " (จุดเจ้าชะตาจรถึงปัจจัย)"), kColourDefault},
        // SA forward a 22.5-degree step from the radix JU/SA.
        {JU, SA, "0", Gl(SA) + kDirected + Sign(9) + QStringLiteral("/"),
         Words(SA, Nm(JU) + QStringLiteral("/") + Nm(SA), " (Bv=Ar/Br)"), kColourDefault},
        // The point directed (converse) square to the radix VE.
        {VE, JU, "0", QStringLiteral("X") + kDirected + Sign(2) + Gl(VE), Words(SU, Nm(VE), " (แกนจรถึงแขน)"),
         kColourDefault},
        // The plain ME forward on the Sun (270 degrees) ...
        {ME, ME, "0", Gl(ME) + kDirected + Sign(6) + Gl(SU), Words(ME, Nm(SU), " (ปัจจัยจรถึงจุดเจ้าชะตา)"), kColourDefault},
        // ... the reflected ME on the Moon.
        {ME, ME, "-", Gl(ME) + kDirected + Sign(0) + Gl(MO), Words(ME, Nm(MO), " (ปัจจัยจรถึงจุดเจ้าชะตา)"), kColourDefault},
        {MO, MO, "0", Gl(MO) + kDirected + Sign(0) + Gl(AS), Words(MO, Nm(AS), " (ปัจจัยจรถึงจุดเจ้าชะตา)"), kColourRed},
        {NO, MA, "0", Gl(NO) + kDirected + Sign(0) + Gl(MA), Words(NO, Nm(MA), " (แขนจรถึงแขน)"), kColourBlue},
    };
    // JU alone misses every personal point; rows of the directed ring, of a user point,
    // of a cross-ring pair and of the manual point are dropped.
    ASSERT_EQ(out.rows.size(), std::size(expect));
    for (size_t n = 0; n < std::size(expect); ++n) {
        const HitRow& row = out.rows[n];
        const Kept& e = expect[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(row.cells[ColI], QString::number(e.i));
        EXPECT_EQ(row.cells[ColJ], QString::number(e.j));
        EXPECT_EQ(row.cells[ColK], QString::fromLatin1(e.k));
        EXPECT_EQ(row.cells[ColPosition], e.glyphs);
        EXPECT_EQ(row.cells[ColText1], e.words);
        EXPECT_EQ(row.notationColour, e.colour);
        // A new row: sub-items 1..19 copied, 21..23 empty, no tick, no bold orb.
        EXPECT_EQ(row.cells[ColNotation], QStringLiteral("n%1/%2").arg(e.i).arg(e.j));
        EXPECT_EQ(row.cells[ColOrb], QStringLiteral("0:10"));
        EXPECT_TRUE(row.cells[ColText2].isEmpty());
        EXPECT_FALSE(row.checked);
        EXPECT_FALSE(row.orbBold);
    }
    EXPECT_EQ(t.state.zavIzidado[4], QStringLiteral("9"));
}

TEST(TwoFactorRelations, RunsThatFilterNothingLeaveTheListOrdinary) {
    const std::vector<HitRow> rows = {Row(VE, VE), Row(ME, MA)};
    struct Case {
        const char* ring;
        bool sameDay;
        RelationRun run;
        bool shown;
    } cases[] = {
        {"0", true, RelationRun::Unchanged, false},   // the birth date itself
        {"1", true, RelationRun::Unchanged, false},
        {"2", true, RelationRun::Unchanged, false},
        {"1", false, RelationRun::AnnotateTransit, true},
        {"2", false, RelationRun::AnnotateDirection, true},
        {"3", false, RelationRun::Unchanged, false},
        {"", false, RelationRun::Unchanged, false},
    };
    for (const Case& c : cases) {
        RelationChart t;
        t.state.zavIzidado[10] = QString::fromLatin1(c.ring);
        t.state.zavIzidado[4] = QStringLiteral("2");
        if (c.sameDay) t.dates[1] = t.dates[0];
        const RelationListing out = ListTwoFactorRelations(t.chart, t.state, rows, t.dates);
        SCOPED_TRACE(std::string(c.ring) + (c.sameDay ? " same day" : " later"));
        EXPECT_EQ(out.run, c.run);
        EXPECT_TRUE(out.rows.empty());
        EXPECT_EQ(t.state.RelationListShown, c.shown);
        EXPECT_EQ(t.state.zavIzidado[4], QStringLiteral("2"));
    }
}

TEST(TwoFactorRelations, OtherDirectionMethodsSwapTheForwardAndConverseRings) {
    RelationChart t;
    std::swap(t.chart.ChartPositions[2], t.chart.ChartPositions[3]);
    std::swap(t.chart.MirrorPositions[2], t.chart.MirrorPositions[3]);
    t.chart.DirectionMode = 1;
    const std::vector<HitRow> rows = {Row(VE, VE), Row(SA, SA), Row(ME, ME, "-"), Row(JU, JU)};
    const RelationListing out = ListTwoFactorRelations(t.chart, t.state, rows, t.dates);
    ASSERT_EQ(out.rows.size(), 3u);
    EXPECT_EQ(out.rows[0].cells[ColPosition], Gl(VE) + kDirected + Sign(1) + Gl(MC));
    EXPECT_EQ(out.rows[1].cells[ColPosition], Gl(AS) + kDirected + Sign(0) + Gl(SA));
    EXPECT_EQ(out.rows[2].cells[ColPosition], Gl(ME) + kDirected + Sign(0) + Gl(MO));
}

TEST(RelationArcLine, JoinsTheDirectedPositionAndTheRadixPositionItStrikes) {
    RelationChart t;
    struct Case {
        HitRow row;
        bool shown;
        Angle from, to;
        int cls;
    } cases[] = {
        {Row(VE, VE), true, 303000, 466000, 1},   // radix MC to the forward VE
        // The converse SA strikes the radix AS: drawn from the forward AS to the radix SA.
        {Row(SA, SA), true, 209000, 724000, 0},
        {Row(ME, MA), true, 1008500, 361000, 4},  // forward ME to the radix MA
        // The point and the converse VE: from the point plus the arc, not reduced.
        {Row(VE, JU), true, 36000 + 108000, 172000, 2},
        {Row(JU, SA), false, 0, 0, 0},            // nothing of the pair hits
        {Row(JU, JU), false, 0, 0, 0},
        {Row(99, 99), false, 0, 0, 0},            // not a chart factor
    };
    Case bad{Row(VE, VE), false, 0, 0, 0};
    bad.row.cells[ColI] = QStringLiteral("x");
    for (const Case& c : cases) {
        const ArcLine line = ArcLineForRow(t.chart, t.state, c.row, t.dates);
        SCOPED_TRACE(c.row.cells[ColNotation].toStdString());
        EXPECT_EQ(line.shown, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(line.from, c.from);
        EXPECT_EQ(line.to, c.to);
        EXPECT_EQ(line.aspectClass, c.cls);
    }
    EXPECT_FALSE(ArcLineForRow(t.chart, t.state, bad.row, t.dates).shown);
}

TEST(RelationArcLine, ATransitOrDirectedPointAfterTheBirthDateDrawsNone) {
    RelationChart t;
    for (const char* ring : {"1", "2"}) {
        t.state.zavIzidado[10] = QString::fromLatin1(ring);
        EXPECT_FALSE(ArcLineForRow(t.chart, t.state, Row(VE, VE), t.dates).shown) << ring;
        t.dates[1] = t.dates[0];
        EXPECT_TRUE(ArcLineForRow(t.chart, t.state, Row(VE, VE), t.dates).shown) << ring;
        t.dates[1] = t.dates[0] + 1;
    }
}
