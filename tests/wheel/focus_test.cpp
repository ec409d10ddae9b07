// The focus rules as data: how a focus turns the wheel, the houses laid from a
// focused factor (kept apart from the chart's own houses), the texts a focus
// writes, the selection mark and the aspect line slots.
#include "engine/nametables.h"
#include "wheel/charttables.h"
#include "wheel/focus.h"

#include <gtest/gtest.h>

using namespace wheel;

namespace {

constexpr engine::Angle Deg(double d) { return engine::Angle(d * 3600); }

// Lookups that name what they were asked, so a text shows which rows it read.
MeaningLookups Echo() {
    MeaningLookups l;
    l.FormulaMeaning = [](int mode, int a, int b, int c) { return QStringLiteral("M%1:%2,%3,%4").arg(mode).arg(a).arg(b).arg(c); };
    l.SabianSymbol = [](engine::Angle lon) { return QStringLiteral("S%1").arg(lon); };
    l.FormulaTriple = [](int a, int b, int c) { return QStringLiteral("T%1,%2,%3").arg(a).arg(b).arg(c); };
    l.FormulaPair = [](int a, int b) { return QStringLiteral("P%1,%2").arg(a).arg(b); };
    return l;
}

QString Thai(int column) { return engine::PointName(engine::Names(), engine::NameThai, column); }

}  // namespace

// The rotation rule by kind of factor, on the wheel, on a dial and while the
// chart-wheel face is held; the angles are worked out by hand from pos.
TEST(FocusTurn, RotationRuleByFactorKind) {
    engine::ChartState chart;
    WheelState w;
    w.FocusFrameKind = 7;
    struct Case {
        int set, index;
        double pos, harmonic;
        int houseWorld, defaultHouseStar;
        bool chartFace;
        double angle;
        int frame;
        bool keep;
        int axis;
    } cases[] = {
        {SetR, 3, 350, 1, 2, 0, false, 260, 3, false, -1},     // Sun: pos + 270 less 360
        {SetR, 1, 100, 1, 2, 0, false, 190, 1, false, -1},     // MC: pos + 90
        {SetT, 4, 300, 1, 2, 0, false, 30, 1, false, -1},      // Moon across 360
        {SetV, 2, 50, 1, 2, 0, false, 50, 0, false, -1},       // AS
        {SetR, 5, 10, 1, 2, 0, false, 10, 0, false, -1},       // node
        {SetR, 8, 40, 1, 2, 0, false, 310, 3, false, -1},      // Mars, house star 0
        {SetR, 8, 40, 1, 2, 1, false, 40, 0, false, -1},       // Mars, house star set
        {SetR, 0, 0, 1, 2, 0, false, 180, 4, false, 2},        // Aries: |2 - 1| * 180, axis label 2
        {SetT, 0, 0, 1, 0, 0, false, 180, 4, false, 0},        // |0 - 1| * 180, axis label 0
        {SetV, 0, 20, 1, 0, 0, false, 200, 4, false, -1},      // the arc with HouseWorld 0: + 180
        {SetV2, 0, 20, 1, 2, 0, false, 20, 4, false, -1},
        {SetRM, 0, 123, 1, 2, 0, false, 0, 4, false, -1},
        {SetTM, 0, 100, 1, 2, 0, false, 10, 3, false, -1},     // reflected transit Aries: as the planets
        {SetR, 3, 350, 4, 2, 0, false, 350, 0, false, -1},     // a dial turns by the position
        {SetR, 3, 350, 1, 2, 0, true, 350, 7, true, -1},       // the chart-wheel face keeps the frame
    };
    for (const Case& c : cases) {
        chart.DialHarmonic = c.harmonic;
        chart.HouseWorld = c.houseWorld;
        chart.DefaultHouseStar = c.defaultHouseStar;
        w.UseChartWheelFace = c.chartFace;
        const FocusTurn t = FocusTurnFor(chart, w, c.set, c.index, c.pos);
        EXPECT_DOUBLE_EQ(t.angle, c.angle) << c.set << "/" << c.index << " at " << c.pos;
        EXPECT_EQ(t.frameKind, c.frame) << c.set << "/" << c.index;
        EXPECT_EQ(t.keepFrame, c.keep) << c.set << "/" << c.index;
        EXPECT_EQ(t.axisLabel, c.axis) << c.set << "/" << c.index;
    }
}

// The houses of a focused factor go into their own table: the Sun at 350 degrees
// stands on cusp 4 with house 1 from 260; the chart's houses, which the
// distribution panel and HouseOfPlanet read, stay the house system's.
TEST(FactorHouses, KeptApartFromTheChartHouses) {
    engine::ChartState chart;
    for (int h = 1; h <= 13; ++h) {
        chart.HouseCusps[0][size_t(h)] = Deg(((h - 1) % 12) * 30 + 15);
        chart.HouseStarts[0][size_t(h)] = chart.HouseCusps[0][size_t(h)] - 60;
    }
    chart.ChartPositions[0][3] = Deg(350);
    chart.ChartPositions[0][8] = Deg(100);   // Mars
    const auto cuspsBefore = chart.HouseCusps;
    const auto startsBefore = chart.HouseStarts;
    const int marsBefore = HouseOfPlanet(chart, 8, 0, 0);

    FocusState f;
    LayFactorHouses(f, chart, 0, 3);
    EXPECT_EQ(f.FactorHouseStarts[0][1], Deg(260));
    EXPECT_EQ(f.FactorHouseStarts[0][4], Deg(350));
    EXPECT_EQ(f.FactorHouseStarts[0][13], f.FactorHouseStarts[0][1]);
    EXPECT_EQ(chart.HouseCusps, cuspsBefore);
    EXPECT_EQ(chart.HouseStarts, startsBefore);
    EXPECT_EQ(HouseOfPlanet(chart, 8, 0, 0), marsBefore);
    EXPECT_EQ(marsBefore, 3) << "Mars at 100 lies in the chart's house from 75 to 105";
    // In the Sun's houses (house n from 230 + 30n) Mars at 100 lies in house 7: 80..110.
    EXPECT_EQ(FactorHouseOf(f, chart, 8, 0, 0), 7);
    // A ring without laid factor houses is counted in the chart's houses.
    chart.ChartPositions[1][8] = Deg(100);
    EXPECT_EQ(FactorHouseOf(f, chart, 8, 1, 1), HouseOfPlanet(chart, 8, 1, 1));

    struct Start { int factor; int defaultHouseStar; engine::Angle start; } starts[] = {
        {0, 0, 1188000}, {22, 0, 540000},
        {1, 0, Deg(100 + 60)},           // MC and Moon on cusp 10
        {2, 0, Deg(100 + 330)},          // AS and node on cusp 1
        {3, 0, Deg(100 + 240)},          // Sun on cusp 4
        {9, 0, Deg(100 + 240)}, {9, 1, Deg(100 + 330)},
    };
    for (const Start& s : starts) {
        chart.ChartPositions[0][size_t(s.factor)] = Deg(100);
        chart.DefaultHouseStar = s.defaultHouseStar;
        EXPECT_EQ(FactorHouseStart(chart, 0, s.factor), s.start % 1296000) << s.factor;
    }
    // Rings and factors outside the tables lay nothing.
    FocusState none;
    LayFactorHouses(none, chart, 3, 3);
    LayFactorHouses(none, chart, 0, 23);
    EXPECT_FALSE(none.FactorHousesLaid[0]);
}

TEST(FocusTexts, MeaningsHousesSignsAndStars) {
    const MeaningLookups look = Echo();
    const auto& names = engine::Names();
    const QString sun = names.FactorNames[0][3];
    EXPECT_EQ(PlanetMeaningText(look, 3, 4000),
              sun + "\r\nM0:4,0,0\r\n\r\nความหมายทั่วไป\r\nM3:4,0,0\r\n\r\nS4000");
    // No Sabian symbol for the Aries point.
    EXPECT_FALSE(PlanetMeaningText(look, 0, 4000).contains(QStringLiteral("S4000")));
    EXPECT_TRUE(ReflectedMeaningText(look, 8).endsWith(names.FactorNames[0][0] + "+" + names.FactorNames[0][0] + "-" +
                                                       names.FactorNames[0][8] + "\r\nM2:1,1,9"));

    // Mars (8) in house 5: the Libra frame, the Aries frame, the Sun's houses.
    const QString head = Thai(9) + QStringLiteral("ใน") + Thai(27);
    EXPECT_EQ(FactorInHouseText(look, 8, 5, 22), head + QStringLiteral(" ของตุล\r\nT9,27,1"));
    EXPECT_EQ(FactorInHouseText(look, 8, 5, 0), head + QStringLiteral(" ของเมษ\r\nT9,27,1"));
    EXPECT_EQ(FactorInHouseText(look, 8, 5, 3), head + QStringLiteral(" ของ") + Thai(4) + QStringLiteral("\r\nT9,27,4"));
    EXPECT_TRUE(FactorInHouseText(look, 8, 13, 3).isEmpty());
    // Mars at 100 degrees stands in Cancer (column 38).
    EXPECT_EQ(FactorInSignText(look, 8, Deg(100)), Thai(9) + QStringLiteral("สถิตย์") + Thai(38) + QStringLiteral("\r\nP9,38"));

    struct Stars { int ring, factor; std::array<QString, 3> texts; } stars[] = {
        {0, 3, {"ARr/SUr", "SUr+SUr", "-SUr"}},
        {1, 1, {"ARt/MCt", "MCt+MCt", "-MCt"}},
        {2, 0, {"ARr/ARv", "ARv+ARv-ARr", "ARr+ARr-ARv"}},
        {0, 0, {}},
        {3, 3, {}},
    };
    for (const Stars& s : stars) EXPECT_EQ(FocusFormulaStars(s.ring, s.factor), s.texts) << s.ring << "/" << s.factor;
}

// Which handler a re-focus runs, where the selection mark goes, and the aspect
// line slots that never reach the reserved lines 18 to 20.
TEST(Refocus, HandlersMarksAndAspectLines) {
    EXPECT_EQ(RefocusFor(0), Refocus::DblClick);
    EXPECT_EQ(RefocusFor(11), Refocus::DblClick);
    EXPECT_EQ(RefocusFor(9), Refocus::ClickThenDblClick);
    EXPECT_EQ(RefocusFor(20), Refocus::AxisLabel);
    EXPECT_EQ(RefocusFor(-1), Refocus::AxisLabel);

    engine::ChartView view;
    view.imgStarR.fill(true);
    view.imgStarV.fill(true);
    WheelState w;
    Item* sun = GlyphItem(w, SetR, 3);
    sun->left = 100.4;
    sun->top = 50;
    Pt centre;
    ASSERT_TRUE(SelectionMark(view, w, 3, SetR, &centre));
    EXPECT_EQ(centre, (Pt{107, 57}));   // round(100.4 + 8 - 1), round(50 + 8 - 1)
    EXPECT_FALSE(SelectionMark(view, w, 0, SetR, nullptr)) << "the radix Aries point gets no mark";
    EXPECT_TRUE(SelectionMark(view, w, 0, SetV, nullptr)) << "the directed arc does";
    EXPECT_FALSE(SelectionMark(view, w, 3, SetO, nullptr));
    view.imgStarR[3] = false;
    EXPECT_FALSE(SelectionMark(view, w, 3, SetR, nullptr)) << "a hidden glyph";

    FocusState f;
    f.AspectLineCursor = 15;
    std::vector<int> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(TakeAspectLine(f));
    for (int l : lines) EXPECT_TRUE(l >= 0 && l <= 17) << l;
    EXPECT_EQ(lines[0], 15);
    EXPECT_EQ(lines[3], 0) << "after 17 the slots start again at 0";
    f.AspectLineCursor = 19;
    EXPECT_EQ(TakeAspectLine(f), 0);
}

// The memo forms of a point's formula: the radix form alone while the transit ring
// is off or at one moment, else the three rings' forms (solar arc only).
TEST(PointMemo, FormsOfTheFormula) {
    engine::ChartState chart;
    struct Case {
        QString formula;
        bool transitOff, same;
        int directionMode;
        QStringList forms;
    } cases[] = {
        {"SOt/JUt", true, false, 0, {"SOr/JUr"}},
        {"SOv/JUv", false, true, 0, {"SOr/JUr"}},
        {"SOr/JUr", false, false, 0, {"SOr/JUr", "SOt/JUt", "SOv/JUv"}},
        {"SOt/JUt", false, false, 0, {"SOr/JUr", "SOt/JUt", "SOv/JUv"}},
        {"SOr+MOr+JUr", false, false, 0, {"SOr+MOr+JUr", "SOr+MOr+JUv", "SOt+MOt+JUt"}},
        {"SOr/JUr", false, false, 1, {}},
        {"SOx/JUx", true, false, 0, {}},
    };
    for (const Case& c : cases) {
        chart.DirectionMode = c.directionMode;
        PointMemoInputs in;
        in.formula = c.formula;
        in.transitOff = c.transitOff;
        in.sameMoment = c.same;
        QStringList asked;
        const auto eval = [&asked](const QString& f) {
            asked << f;
            return engine::Angle(-999);
        };
        EXPECT_TRUE(PointMemoText(chart, {}, in, eval, eval).isEmpty());
        EXPECT_EQ(asked, c.forms) << c.formula.toStdString();
    }
    // Two forms at one value are in aspect: "F0 = F1"; 50000 seconds apart (13:53) is
    // no aspect in either module.
    PointMemoInputs in;
    in.formula = QStringLiteral("SOr/JUr");
    chart.DirectionMode = 0;
    const QString text = PointMemoText(chart, {}, in, [](const QString& f) { return f.contains(u'v') ? 51000 : 1000; },
                                       nullptr);
    EXPECT_TRUE(text.startsWith(QStringLiteral("SOr/JUr = SOt/JUt\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("SOr/JUr = SOv/JUv")));
}
