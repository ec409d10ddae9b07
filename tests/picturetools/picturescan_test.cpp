// The picture scanner on hand-made charts: the texts of a row worked out by hand, the
// family pictures of the directed ring, the cross-chart and double-hit marks, the
// Aries-point sums and the glyphs the main wheel hides.
#include "picturetools/picturescan.h"
#include "picturetools/sensitivepoint.h"

#include "platform/encoding.h"
#include "scanfixture.h"

#include <gtest/gtest.h>

using namespace picturetools;
using namespace scanfixture;

namespace {

constexpr Angle D(double degrees) { return Angle(degrees * 3600 + 0.5); }
constexpr int AR = 0, SU = 3, MO = 4, MA = 8, JU = 9;

// Factors spread far apart (17 degrees plus a little), so that only the factors a case
// places and shows take part.
engine::ChartState SpreadChart() {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    for (int r = 0; r < 4; ++r)
        for (int f = 0; f < engine::kFactorCount; ++f) chart.ChartPositions[r][f] = D(17.3 * f + 3.1 * r + 1);
    chart.ChartPositions[0][AR] = chart.ChartPositions[1][AR] = 0;
    return chart;
}

PictureScanRequest Showing(std::initializer_list<int> factors) {
    PictureScanRequest q;
    for (int f : factors) q.glyphs.imgStarR[f] = q.glyphs.imgStarT[f] = q.glyphs.imgStarV[f] = true;
    q.chartYears = {1980, 1980};
    return q;
}

const PictureRow* Find(const PictureScanResult& list, int a, int b, int c) {
    for (const PictureRow& r : list.rows)
        if (r.a == a && r.b == b && r.c == c) return &r;
    return nullptr;
}

QString G(int code) { return QString(platform::GlyphChar(code)); }

}  // namespace

TEST(PictureScan, RowTextsWorkedByHand) {
    struct Case {
        const char* what;
        Angle su, mo, ma;   // SU + MO - MA is the picture
        Angle point;
        int cls, orb;
        // expected columns 1, 3, 4, 11, 16, 21, 22
        QString glyph, position, orb4, sort3, sort5, aspAngle, cpSort;
        int32_t orbColour;
        bool bold;
    } cases[] = {
        {"0:01 against 359:59 through the wrap", D(10), D(20), D(30) - 60, D(359) + 3540, 0, 30, G(226), "0.01",
         "0.02", "0648120", "0", "0", "001010648120", kRowColourRed, false},
        {"class 4, 22.5 degrees after the point", D(10), 500000, 36000 + 500000 - D(122.5), D(100), 4, 30, "*",
         "122.30", "0.00", "0648000", "22.5", "22.5", "0070022.5010648000", kRowColourRed, true},
        {"135 degrees before the point", D(10), D(100), D(45), D(200), 3, 30, G(232), "65.00", "0.00", "0648000",
         "135", "-135", "0060135.0110648000", kRowColourRed, true},
        {"225 degrees after the point", D(10), D(300), D(75), D(10), 3, 30, G(232), "235.00", "0.00", "0648000",
         "-135", "-135", "0061135.0110648000", kRowColourRed, true},
        {"15 minutes before the point", D(10), D(20), D(20) + 900, D(10), 0, 30, G(226), "9.45", "-0.15", "0647100",
         "0", "0", "001000647100", kRowColourBlue, false},
        {"half a minute before reads 0.00", D(10), D(20), D(20) + 30, D(10), 0, 30, G(226), "9.59", "0.00",
         "0647970", "0", "0", "001000647970", kRowColourRed, true},
        {"25 minutes after, orb 30", D(10), D(20), D(20) - 1500, D(10), 0, 30, G(226), "10.25", "0.25", "0649500",
         "0", "0", "001010649500", kRowColourDefault, false},
    };
    for (const Case& c : cases) {
        engine::ChartState chart = SpreadChart();
        chart.ChartPositions[0][SU] = c.su;
        chart.ChartPositions[0][MO] = c.mo;
        chart.ChartPositions[0][MA] = c.ma;
        PictureScanRequest q = Showing({SU, MO, MA});
        q.point = c.point;
        q.orbMinutes = c.orb;
        PictureScanResult list;
        ScanFamily(chart, q, FamilySumMinus, 0, c.cls, false, list);
        const PictureRow* row = Find(list, SU, MO, MA);
        ASSERT_NE(row, nullptr) << c.what;
        EXPECT_EQ(row->cell(SpGlyph), c.glyph) << c.what;
        EXPECT_EQ(row->cell(SpPosition), c.position) << c.what;
        EXPECT_EQ(row->cell(SpOrb), c.orb4) << c.what;
        EXPECT_EQ(row->cell(SpSort3), c.sort3) << c.what;
        EXPECT_EQ(row->cell(SpSort5), c.sort5) << c.what;
        EXPECT_EQ(row->cell(SpAspAngle), c.aspAngle) << c.what;
        EXPECT_EQ(row->cell(SpCPsort), c.cpSort) << c.what;
        EXPECT_EQ(row->orbColour, c.orbColour) << c.what;
        EXPECT_EQ(row->orbBold, c.bold) << c.what;
        // Two personal points of three: blue; the factors by role and the picture's keys.
        EXPECT_EQ(row->formulaColour, kRowColourBlue) << c.what;
        EXPECT_TRUE(row->cell(SpFormula).startsWith(Glyph(SU) + RingMark(0) + "+" + Glyph(MO) + RingMark(0) + "-" +
                                                    Glyph(MA) + RingMark(0)))
            << c.what;
        EXPECT_EQ(row->cell(SpLastPoint), "080403") << c.what;
        EXPECT_EQ(row->cell(SpI) + row->cell(SpJ) + row->cell(SpK), "438") << c.what;
        // The mirror MO+SU-MA is the same picture: one row.
        EXPECT_EQ(Find(list, MO, SU, MA), nullptr) << c.what;
    }
}

TEST(PictureScan, FamilyPicturesOfTheRings) {
    engine::ChartState chart = SpreadChart();
    const Angle radix[3] = {D(10), D(20), D(30)}, directed[3] = {D(11), D(21), D(33)};
    const int f[3] = {SU, MO, MA};
    for (int i = 0; i < 3; ++i) {
        chart.ChartPositions[0][f[i]] = radix[i];
        chart.ChartPositions[2][f[i]] = directed[i];
    }
    chart.ChartPositions[2][AR] = D(1);   // the direction arc
    struct Case {
        const char* what;
        const FamilyRule& rule;
        int ring;
        Angle expect;
    } cases[] = {
        {"A+B-C radix", SensitiveFamilyRule(FamilySumMinus), 0, D(0)},
        {"A+B-C directed", SensitiveFamilyRule(FamilySumMinus), 2, D(359)},
        {"A+B+C directed: radix A and B, directed C", SensitiveFamilyRule(FamilySumPlus), 2, D(63)},
        {"A+B+C directed in the multi-ring list", MultiRingFamilyRule(FamilySumPlus), 2, D(65)},
        {"A-B-C directed: the arc and the radix", SensitiveFamilyRule(FamilyMinusMinus), 2, D(321)},
        {"A-B-C directed in the multi-ring list", MultiRingFamilyRule(FamilyMinusMinus), 2, D(317)},
        {"A/B//C radix", SensitiveFamilyRule(FamilyMidpointOfMidpoint), 0, D(22.5)},
        {"A/B//C directed", SensitiveFamilyRule(FamilyMidpointOfMidpoint), 2, D(24.5)},
    };
    for (const Case& c : cases) EXPECT_EQ(FamilyPicture(chart, c.rule, c.ring, SU, MO, MA), c.expect) << c.what;
    // Halves: 1/2 is 1.5 seconds, rounded to 2; its midpoint with 5 is 3.5, rounded to 4.
    chart.ChartPositions[0][SU] = 1;
    chart.ChartPositions[0][MO] = 2;
    chart.ChartPositions[0][MA] = 5;
    EXPECT_EQ(FamilyPicture(chart, SensitiveFamilyRule(FamilyMidpointOfMidpoint), 0, SU, MO, MA), 4);
}

TEST(PictureScan, CrossChartAndDoubleHitMarks) {
    // The request: SU of the radix at 100 degrees. Transit MO + MA - JU falls on it.
    struct Case {
        const char* what;
        int rowRing, requestRing;
        Angle radixJU;   // radix MO + MA - JU against transit SU (200 degrees)
        Angle transitPictureShift;   // the radix picture's transit twin, off SU_t by this
        int orb;
        bool yearsDiffer;
        QString marks;
    } cases[] = {
        {"transit row, radix request: radix picture half a degree from transit SU", 1, 0, D(10.5), 0, 30, true, " !"},
        {"the same five degrees away", 1, 0, D(15), 0, 30, true, ""},
        {"directed row against a radix request: never", 2, 0, D(10.5), 0, 30, true, ""},
        {"radix row, radix request: transit twin within 1830", 0, 0, D(10.5), 900, 30, true, " !!"},
        {"the same in one year", 0, 0, D(10.5), 900, 30, false, ""},
        {"transit twin 2700 away, orb box 30", 0, 0, D(10.5), 2700, 30, true, ""},
        {"transit twin 2700 away, orb box 45", 0, 0, D(10.5), 2700, 45, true, " !!"},
    };
    for (const Case& c : cases) {
        engine::ChartState chart = SpreadChart();
        auto& pos = chart.ChartPositions;
        pos[0][SU] = D(100);
        pos[1][SU] = D(200);
        // The scanned ring's picture MO + MA - JU lies on the point (100 degrees).
        pos[c.rowRing][MO] = D(50);
        pos[c.rowRing][MA] = D(20);
        pos[c.rowRing][JU] = D(330);
        if (c.rowRing == 0) {
            // Double hit: the transit picture against transit SU.
            pos[1][MO] = D(150);
            pos[1][MA] = D(60);
            pos[1][JU] = D(10) - c.transitPictureShift;
        } else {
            // Cross chart: the radix picture against SU of the row's ring (transit SU at 200).
            pos[0][MO] = D(150);
            pos[0][MA] = D(60);
            pos[0][JU] = c.radixJU;
            pos[2][SU] = D(200);
        }
        FillMidpoints(chart);
        PictureScanRequest q = Showing({SU, MO, MA, JU});
        q.point = D(100);
        q.orbMinutes = c.orb;
        q.hitListRequest = {0, SU, 0, 0, 0, int16_t(c.requestRing)};
        q.chartYears = {1980, c.yearsDiffer ? 2026 : 1980};
        PictureScanResult list;
        ScanFamily(chart, q, FamilySumMinus, c.rowRing, 0, false, list);
        const PictureRow* row = Find(list, MO, MA, JU);
        ASSERT_NE(row, nullptr) << c.what;
        EXPECT_EQ(row->marks, c.marks) << c.what;
        const QString plain = Glyph(MO) + RingMark(c.rowRing) + "+" + Glyph(MA) + RingMark(c.rowRing) + "-" +
                              Glyph(JU) + RingMark(c.rowRing);
        EXPECT_TRUE(row->cell(SpFormula).startsWith(plain + c.marks)) << c.what;
        EXPECT_EQ(row->cell(SpMark), c.marks.isEmpty() ? "1" : "0") << c.what;
    }
}

TEST(PictureScan, AriesSumsAndHiddenGlyphs) {
    engine::ChartState chart = SpreadChart();
    chart.ChartPositions[0][SU] = D(10);
    chart.ChartPositions[0][MO] = D(20);
    PictureScanRequest q = Showing({AR, SU, MO, MA});
    q.point = D(30);
    PictureScanResult list;
    ScanFamily(chart, q, FamilySumMinus, 0, 0, false, list);
    const PictureRow* sum = Find(list, SU, MO, AR);
    ASSERT_NE(sum, nullptr);
    EXPECT_TRUE(sum->cell(SpFormula).startsWith(Glyph(SU) + RingMark(0) + "+" + Glyph(MO) + RingMark(0)));
    EXPECT_FALSE(sum->cell(SpFormula).contains("-"));
    EXPECT_EQ(sum->formulaColour, kRowColourRed);   // AR, SU and MO are all personal points

    // "A+B only": every row has C the Aries point.
    q.CheckAR[0] = true;
    ScanFamily(chart, q, FamilySumMinus, 0, 4, false, list);
    ASSERT_FALSE(list.rows.empty());
    for (const PictureRow& r : list.rows) EXPECT_EQ(r.c, AR);
    q.CheckAR[0] = false;

    // A hidden glyph takes its factor out of every picture of that ring only.
    q.glyphs.imgStarR[MO] = false;
    ScanFamily(chart, q, FamilySumMinus, 0, 4, false, list);
    for (const PictureRow& r : list.rows) EXPECT_TRUE(r.a != MO && r.b != MO && r.c != MO);
    q.glyphs.imgStarT.fill(false);
    ScanFamily(chart, q, FamilySumMinus, 1, 4, false, list);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.headerBoxes[4], "0");
    // t=r/v needs the glyphs of all three rings.
    q.harmonicClass = 4;
    q.orbMinutes = 120;
    EXPECT_TRUE(ScanTransitRadixVerso(chart, q).rows.empty());
    q.glyphs.imgStarT = q.glyphs.imgStarR;
    EXPECT_FALSE(ScanTransitRadixVerso(chart, q).rows.empty());
}

TEST(PictureScan, RequestsOutOfRange) {
    // A point beyond the circle reads as its place on it; a class beyond 4 as class 4;
    // request rings, modes and factors outside the tables give no marks and no crash.
    engine::ChartState chart = SpreadChart();
    chart.ChartPositions[0][SU] = D(10);
    chart.ChartPositions[0][MO] = D(20);
    PictureScanRequest q = Showing({AR, SU, MO, MA, JU});
    q.point = D(30);
    PictureScanResult inRange, beyond;
    ScanFamily(chart, q, FamilySumMinus, 0, 4, false, inRange);
    q.point = D(30) + 2 * 1296000;
    q.hitListRequest = {77, 40, -3, 99, 0, 9};
    ScanFamily(chart, q, FamilySumMinus, 0, 12, false, beyond);
    ASSERT_FALSE(inRange.rows.empty());
    ASSERT_EQ(beyond.rows.size(), inRange.rows.size());
    for (size_t i = 0; i < inRange.rows.size(); ++i) EXPECT_EQ(beyond.rows[i].cells, inRange.rows[i].cells);
    // A ring the list has no glyphs for lists nothing.
    ScanFamily(chart, q, FamilySumMinus, 5, 4, false, beyond);
    EXPECT_TRUE(beyond.rows.empty());
    // Before any point-hit request the lists stay empty and count 0.
    q.point = D(30);
    q.pointKnown = false;
    const PictureScanResult none = RunSensitiveScan(chart, q);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.headerBoxes[4], "0");
}
