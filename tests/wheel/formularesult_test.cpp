// The explanations of the formula result points as texts over a chart built by
// hand: partial values and arc lines worked out here by hand arithmetic, the
// meanings and special formulas through lookups that name what they were asked, the
// special transit points' titles, the cross-ring and reflected texts, and the turn of
// a double-click.
#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "wheel/formularesult.h"

#include <gtest/gtest.h>

using namespace wheel;
using engine::Angle;

namespace {

// Angles are whole arc seconds, 3600 to the degree and 1296000 to the circle, so Deg(25) is 90000.
// This is why the expected Sabian texts below end in such numbers.
constexpr Angle Deg(double d) { return Angle(d * 3600); }
const QString kCrLf = QStringLiteral("\r\n");

// Each lookup answers with its own arguments, so comparing a text also proves which meaning row
// was asked for, without a meaning database.
MeaningLookups Echo() {
    MeaningLookups l;
    // The codes asked for are one above the factor index, with 0 for an absent factor: SU (3) and
    // MO (4) arrive as 4 and 5, so a midpoint reads "M2:4,5,0".
    l.FormulaMeaning = [](int mode, int a, int b, int c) { return QStringLiteral("M%1:%2,%3,%4").arg(mode).arg(a).arg(b).arg(c); };
    l.SabianSymbol = [](Angle lon) { return QStringLiteral("S%1").arg(lon); };
    // The order of the codes matters: 5,4 or any third factor gets an empty string.
    l.SpecialMeaning = [](int a, int b, int c, int d) {
        // Only SU/MO (database codes 4 and 5) has a special formula here.
        return a == 4 && b == 5 && c == 0 && d == 0 ? QStringLiteral("SPECIAL") : QString();
    };
    return l;
}

// The result texts are expected with names, the tool tips with glyphs; taking both from the
// engine's tables keeps the tests free of the tables' wording.
QString Name(int f) { return engine::Names().FactorNames[0][size_t(f)]; }
QString Glyph(int f) { return engine::FactorGlyph(engine::Names(), f); }

// A chart with the Sun at 10 degrees, the Moon at 40, Mars at 100, every other
// factor of every ring far away at 200 + k degrees.
engine::ChartState KnownChart() {
    engine::ChartState chart;
    // The filler step is 3.7 degrees, so factor 10 stands at 237. It has to run before the known
    // places are set, or it would overwrite them.
    for (auto& ring : chart.ChartPositions)
        for (size_t k = 0; k < ring.size(); ++k) ring[k] = Deg(200 + double(k) * 3.7);
    for (int ring = 0; ring < 4; ++ring) {
        chart.ChartPositions[size_t(ring)][engine::SU] = Deg(10);
        chart.ChartPositions[size_t(ring)][engine::MO] = Deg(40);
        chart.ChartPositions[size_t(ring)][engine::MA] = Deg(100);
    }
    // Has to follow the loop, which puts the Sun of ring 1 at 10 as well. With 70 here a text that
    // reads the transit ring differs from one that reads the radix: 70 - 40 = 30 instead of 10 -
    // 40 = 330.
    chart.ChartPositions[1][engine::SU] = Deg(70);   // the transit Sun
    // The midpoint table is not filled from the positions, so (10 + 40) / 2 = 25 is entered by
    // hand, in both orders, so that SU/MO and MO/SU find the same value.
    chart.MidpointTable[0][engine::SU][engine::MO] = Deg(25);
    chart.MidpointTable[0][engine::MO][engine::SU] = Deg(25);
    return chart;
}

// The row number is the formula kind passed to the functions under test: 0 is A/B, 1 is A+B-C and
// 2 is A/B//C. Kinds 1 and 2 get the same three factors here; a midpoint leaves its third place 0.
FormulaRows Rows(std::array<int, 3> midpoint, std::array<int, 3> picture) {
    FormulaRows rows{};
    rows[0] = midpoint;
    rows[1] = picture;
    rows[2] = picture;
    return rows;
}

}  // namespace

// The value is first brought into the circle, then reduced by the module, and the step is added
// twice. 345 mod 22.5 (81000 seconds) is 7:30, then 30:00 and 52:30. Module and step are separate:
// 30 mod 45 with a step of 22.5 gives 30:00, 52:30 and 75:00.
TEST(FormulaResultTexts, ArcTripleReducesIntoTheModule) {
    struct Case { Angle d, module, step; bool rounded; const char* expect; } cases[] = {
        {Deg(15), 81000, 81000, false, "15:00|37:30|60:00"},
        {Deg(345), 81000, 81000, false, "7:30|30:00|52:30"},
        {Deg(-15), 81000, 81000, false, "7:30|30:00|52:30"},   // a negative value counts from the circle
        {Deg(300), 162000, 162000, true, "30:00|75:00|120:00"},
        {Deg(30), 162000, 81000, true, "30:00|52:30|75:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArcTriple(c.d, c.module, c.step, c.rounded), QString::fromLatin1(c.expect)) << c.expect;
}

// The midpoint SU/MO of SU 10 and MO 40: V = 25 degrees; every value below is
// worked out by hand from those three longitudes.
TEST(FormulaResultTexts, RadixMidpointPartialValuesMeaningsAndArcs) {
    const engine::ChartState chart = KnownChart();
    const MeaningLookups look = Echo();
    const ExplainInputs in{chart, look, {}, 0, false};
    // The numbers after the inputs are the ring and the formula kind, so 0, 0 is the radix
    // midpoint; the last argument is the point's longitude.
    const FormulaPointText t =
        ExplainFormulaPoint(in, 0, 0, Rows({engine::SU, engine::MO, 0}, {}), Deg(25));
    // The order of the blocks is part of the check: partial values, names and meaning, special
    // formula, arc lines, Sabian symbol. A-B is 10 - 40 = -30, shown as 330:00; its half is 165:00
    // and its double, 660 less 360, is 300:00.
    const QString expected =
        "A-B=330:00 /2=165:00 x2=300:00" + kCrLf + "B-A=30:00 /2=15:00 x2=60:00" + kCrLf +
        Name(engine::SU) + u'/' + Name(engine::MO) + kCrLf + "M2:4,5,0" +
        kCrLf + kCrLf + Name(engine::SU) + u'.' + Name(engine::MO) + "=SPECIAL" +
        kCrLf + kCrLf + "MOr/SUr=SUv = 15:00|37:30|60:00" +      // V - SU = 15
        kCrLf + "SUr/MOr=MOv = 7:30|30:00|52:30" + kCrLf +      // V - MO = 345
        "SU-MO=330:00 | 15:00|37:30|60:00" + kCrLf +             // 330 mod 22.5
        "MOr/MOv=SUr = 30:00|75:00|120:00" + kCrLf +             // 2 x (SU - MO) = 300 mod 45
        "MO-SU=30:00 | 30:00|52:30|75:00" + kCrLf +              // 30 mod 45, step 22.5
        "SUr/SUv=MOr = 15:00|60:00|105:00" + kCrLf +             // 2 x (MO - SU) = 60 mod 45
        kCrLf + "S90000";
    // A prefix check, because the text may go on after the Sabian symbol.
    EXPECT_TRUE(t.result.startsWith(expected)) << t.result.toStdString();
    // The hit request carries plain factor indexes, not the codes raised by one that the meaning
    // lookup receives.
    EXPECT_EQ(t.hits.mode, 1);
    EXPECT_EQ(t.hits.a, engine::SU);
    EXPECT_EQ(t.hits.b, engine::MO);
    EXPECT_EQ(t.hits.degree, Deg(25));
    EXPECT_EQ(t.hits.ring, 0);
    // The memo gets the arc lines with widened bars, without their first character.
    EXPECT_TRUE(t.memoWritten);
    EXPECT_TRUE(t.memo.contains(QStringLiteral("MOr/SUr=SUv = 15:00 | 37:30 | 60:00")));
}

TEST(FormulaResultTexts, PictureArcBlockHasLinesForEachFactorPairWithC) {
    const engine::ChartState chart = KnownChart();
    const MeaningLookups look = Echo();
    const ExplainInputs in{chart, look, {}, 0, false};
    // SU+MO-MA = 10 + 40 - 100 = -50 -> 310 degrees.
    const FormulaPointText sum =
        ExplainFormulaPoint(in, 0, 1, Rows({engine::SU, engine::MO, 0}, {engine::SU, engine::MO, engine::MA}), Deg(310));
    EXPECT_TRUE(sum.result.startsWith(Name(engine::SU) + u'+' + Name(engine::MO) + u'-' + Name(engine::MA) + kCrLf + "M2:4,5," + QString::number(engine::MA + 1)));
    // v MA=SU+MO-MA: V - MA = 210 -> 210 mod 22.5 = 7.5
    EXPECT_TRUE(sum.result.contains(QStringLiteral("v MA=SU+MO-MA 7:30|30:00|52:30")));
    // v MA=SU/MO: M - MA = 25 - 100 = -75 -> 285 mod 22.5 = 15
    EXPECT_TRUE(sum.result.contains(QStringLiteral("v MA=SU/MO 15:00|37:30|60:00")));
    // 10 - 100 = -90 and 40 - 100 = -60 are shown from the circle as 270:00 and 300:00. The arcs
    // after the bar are left open here.
    EXPECT_TRUE(sum.result.contains(QStringLiteral("SU-MA=270:00 | ")));
    EXPECT_TRUE(sum.result.contains(QStringLiteral("MO-MA=300:00 | ")));
    EXPECT_EQ(sum.hits.mode, 2);
    EXPECT_EQ(sum.hits.c, engine::MA);

    // MO+MO-SU: A equals B, so no second pair of difference lines.
    const FormulaPointText twice =
        ExplainFormulaPoint(in, 0, 1, Rows({engine::SU, engine::MO, 0}, {engine::MO, engine::MO, engine::SU}), Deg(70));
    // With A and B both MO, the pairs A,C and B,C are the same, so each direction may appear once.
    // The leading line break restricts the count to lines that begin with the pair.
    EXPECT_EQ(twice.result.count(kCrLf + "MO-SU="), 1);
    EXPECT_EQ(twice.result.count(kCrLf + "SU-MO="), 1);

    // A/B//C: names, its meaning and the Sabian symbol only (directed: meaning mode 3).
    const FormulaRows rows = Rows({}, {engine::SU, engine::MO, engine::MA});
    const QString head = Name(engine::SU) + u'/' + Name(engine::MO) + "//" + Name(engine::MA) + kCrLf;
    // The whole text is compared, so a partial value or arc line for this kind would fail. The
    // longitude shows up in the Sabian symbol alone: 62 * 3600 = 223200.
    EXPECT_EQ(ExplainFormulaPoint(in, 0, 2, rows, Deg(62)).result, head + "M2:4,5," + QString::number(engine::MA + 1) + kCrLf + kCrLf + "S223200");
    EXPECT_EQ(ExplainFormulaPoint(in, 2, 2, rows, Deg(62)).result, head + "M3:4,5," + QString::number(engine::MA + 1) + kCrLf + kCrLf + "S223200");
}

TEST(FormulaResultTexts, TransitAndDirectedMidpointsShowTheirHalfAfterTheNames) {
    const engine::ChartState chart = KnownChart();
    const MeaningLookups look = Echo();
    const ExplainInputs in{chart, look, {}, 0, false};
    // Transit SU 70, MO 40: A-B = 30, half 15. Directed: the radix factors, 330 and 165.
    const FormulaRows rows = Rows({engine::SU, engine::MO, 0}, {});
    const QString names = Name(engine::SU) + u'/' + Name(engine::MO);
    const FormulaPointText transit = ExplainFormulaPoint(in, 1, 0, rows, Deg(55));
    // Outside the radix the difference and its half stand on the line of the names, without the
    // doubled value and without a B-A line between names and meaning.
    EXPECT_TRUE(transit.result.startsWith(names + " A-B=30:00 /2=15:00" + kCrLf + "M2:4,5,0")) << transit.result.toStdString();
    EXPECT_TRUE(transit.result.endsWith(kCrLf + kCrLf + "S198000"));
    EXPECT_EQ(transit.hits.ring, 1);
    const FormulaPointText directed = ExplainFormulaPoint(in, 2, 0, rows, Deg(25));
    // 10 - 40 = -30, shown as 330:00, with half 165:00.
    EXPECT_TRUE(directed.result.startsWith(names + " A-B=330:00 /2=165:00" + kCrLf));
    EXPECT_EQ(directed.hits.ring, 2);
}

TEST(FormulaResultTexts, SpecialTransitPointTitlesFollowTheOptions) {
    engine::ChartState chart = KnownChart();
    chart.ProgressedAS = Deg(123);
    const MeaningLookups look = Echo();
    struct Case { int meridian, aspJorn; const char* title; } cases[] = {
        {1, 0, "ลัคนาจรสุริยคติ (Progressed Ascendant)"},
        {1, 1, "ลัคนาจรสุริยคติ (Progressed Ascendant)"},
        {0, 1, "ลัคนาจรสุริยคติ (Non-Linear Factor)"},
        {0, 0, "ลัคนาจรสุริยคติ (ASv+SOt-SOr)"},
    };
    for (const Case& c : cases) {
        // Both options are set anew for each case because the chart is shared. The meridian option
        // wins: with it at 1 the title is the same whatever the other one says.
        chart.DefaultMeridianProgress = c.meridian;
        chart.DefaultCheckASPjorn = c.aspJorn;
        const ExplainInputs in{chart, look, {}, 0, false};
        // Kind 4 on the transit ring is the progressed ascendant. The longitude passed is 0, yet
        // the symbol and the hit degree are expected at 123, so the point takes its place from
        // ProgressedAS.
        const FormulaPointText t = ExplainFormulaPoint(in, 1, 4, {}, 0);
        // The titles are Thai in a plain char array and need fromUtf8; fromLatin1, enough for the
        // arcs above, would garble them.
        EXPECT_EQ(t.result, QString::fromUtf8(c.title) + kCrLf + QStringLiteral("ใช้อ่านเหตุการณ์ประจำวัน") + kCrLf + kCrLf +
                                QStringLiteral("S%1").arg(Deg(123)))
            << c.meridian << c.aspJorn;
        EXPECT_EQ(t.hits.mode, 51);
        EXPECT_EQ(t.hits.a, engine::AS);
        EXPECT_EQ(t.hits.degree, Deg(123));
    }
}

TEST(FormulaResultTexts, CrossRingTextsAndRequests) {
    const engine::ChartState chart = KnownChart();
    const MeaningLookups look = Echo();
    const ExplainInputs in{chart, look, {}, 0, false};
    const QString names = Name(engine::SU) + u'/' + Name(engine::MO);
    struct Case { int glyph; QString head; int mode, ring; } cases[] = {
        // transit SU 70 - radix MO 40 = 30 degrees
        {0, names + " = 30:00" + kCrLf, 6, 0},
        {1, names + kCrLf, 6, 2},
        {2, names + kCrLf, 4, 0},
    };
    for (const Case& c : cases) {
        // The glyph number selects the pair of rings. Number 0 alone shows the difference after
        // the names, and the longitude passed, 55, appears in none of the three texts.
        const FormulaPointText t = ExplainDirToRadixPoint(in, c.glyph, {engine::SU, engine::MO}, Deg(55));
        EXPECT_EQ(t.result, c.head + "M2:4,5,0") << c.glyph;
        EXPECT_EQ(t.hits.mode, c.mode) << c.glyph;
        EXPECT_EQ(t.hits.ring, c.ring) << c.glyph;
    }
    // A glyph number past 2 or a factor outside the table gives an empty text instead of a read
    // beyond the tables.
    EXPECT_TRUE(ExplainDirToRadixPoint(in, 3, {engine::SU, engine::MO}, 0).result.isEmpty());
    EXPECT_TRUE(ExplainDirToRadixPoint(in, 0, {engine::SU, 99}, 0).result.isEmpty());
    EXPECT_EQ(CrossRingToolTip(1, engine::SU, engine::MO, 0, Deg(55)),
              Glyph(engine::SU) + engine::Names().RingGlyphs[1] + u'/' + Glyph(engine::MO) + "r " + engine::FormatPosTriple(Deg(55)));
}

TEST(FormulaResultTexts, ReflectedTwinsValuesTipsAndClicks) {
    engine::ChartState chart = KnownChart();
    // The reflected places are 180 less the position: 10 becomes 170, 40 becomes 140 and 100
    // becomes 80. They are set by hand because KnownChart fills ChartPositions alone.
    chart.MirrorPositions[2][engine::SU] = Deg(170);
    chart.MirrorPositions[2][engine::MO] = Deg(140);
    chart.MirrorPositions[2][engine::MA] = Deg(80);
    const FormulaRows rows = Rows({engine::SU, engine::MO, 0}, {engine::SU, engine::MO, engine::MA});
    // Radix and transit twins mirror the value across the Aries axis; the directed
    // twin is composed from the reflected directed positions.
    EXPECT_EQ(MirrorFormulaPointValue(chart, 0, 0, rows, Deg(25)), Deg(335));
    // The value passed is mirrored, 360 - 310 = 50; the transit positions are not consulted, else
    // the Sun at 70 would lead to another result.
    EXPECT_EQ(MirrorFormulaPointValue(chart, 1, 1, rows, Deg(310)), Deg(50));
    EXPECT_EQ(MirrorFormulaPointValue(chart, 2, 0, rows, 0), Deg(155));
    EXPECT_EQ(MirrorFormulaPointValue(chart, 2, 1, rows, 0), Deg(230));
    // A/B//C has no reflected twin; -1 says so and cannot be mistaken for a longitude.
    EXPECT_EQ(MirrorFormulaPointValue(chart, 0, 2, rows, 0), -1);
    EXPECT_EQ(MirrorFormulaPointTip(0, 0, rows, Deg(335)),
              "(" + Glyph(engine::SU) + "r/" + Glyph(engine::MO) + "r) " + engine::FormatPosTriple(Deg(335)));

    const MeaningLookups look = Echo();
    const ExplainInputs in{chart, look, {}, 0, false};
    const FormulaPointText m0 = ReflectedFormulaPointClick(in, 0, 0, rows, Deg(335));
    EXPECT_EQ(m0.result, "(" + Name(engine::SU) + "/" + Name(engine::MO) + ")สะท้อน" + kCrLf + "M2:4,5,0" + kCrLf +
                             kCrLf + Name(engine::SU) + "." + Name(engine::MO) + "=SPECIAL");
    EXPECT_EQ(m0.hits.mode, 14);
    // The closing bracket is left off because the two heads differ after it: the radix picture
    // breaks the line at once, the transit one adds the word for reflected.
    const QString picture = "(" + Name(engine::SU) + "+" + Name(engine::MO) + "-" + Name(engine::MA);
    EXPECT_TRUE(ReflectedFormulaPointClick(in, 0, 1, rows, 0).result.startsWith(picture + ")" + kCrLf));
    const FormulaPointText t1 = ReflectedFormulaPointClick(in, 1, 1, rows, Deg(50));
    EXPECT_TRUE(t1.result.startsWith(picture + ")สะท้อน" + kCrLf + "M2:4,5," + QString::number(engine::MA + 1)));
    // The modes checked here fit 14 + 2 * ring + kind: 14 for 0,0, then 17 for 1,1 and 18 for 2,0.
    EXPECT_EQ(t1.hits.mode, 17);
    EXPECT_EQ(ReflectedFormulaPointClick(in, 2, 0, rows, 0).hits.mode, 18);
    EXPECT_TRUE(ReflectedFormulaPointClick(in, 0, 2, rows, 0).result.isEmpty());
}

TEST(FormulaResultTexts, TransitConditionAddsTheReportInsteadOfPersonalHits) {
    engine::ChartState chart = KnownChart();
    const MeaningLookups look = Echo();
    const FormulaRows rows = Rows({engine::SU, engine::MO, 0}, {});
    const ExplainInputs transit{chart, look, {}, 0, true};
    // Taken while DirectionMode still has its starting value. The report function itself supplies
    // the expected words, so this test fixes the report's place at the end of the text, not its
    // wording.
    const QString report = FormulaPointReport(chart, {}, engine::SU, engine::MO, -1, 1, 0);
    const FormulaPointText t = ExplainFormulaPoint(transit, 0, 0, rows, Deg(25));
    // An empty report leaves nothing to look for at the end of the text.
    if (!report.isEmpty()) EXPECT_TRUE(t.result.endsWith(kCrLf + kCrLf + report));
    // Another direction method than the solar arc leaves the report out.
    chart.DirectionMode = 2;
    const ExplainInputs lunar{chart, look, {}, 0, true};
    // S90000 is the symbol of 25 degrees; as the last thing in the text it shows that no report
    // follows.
    EXPECT_TRUE(ExplainFormulaPoint(lunar, 0, 0, rows, Deg(25)).result.endsWith(QStringLiteral("S90000")));
}

TEST(FormulaResultTurn, FaceAngleAndFrameKindOfADoubleClick) {
    engine::ChartState chart;
    WheelState w;
    // No rule in the table yields 7, so a 7 in the result means the frame was kept.
    w.FocusFrameKind = 7;
    // The first four rows are one point at 200: it turns by 270 and takes kind 3 on the plain
    // wheel, and each of the next three rows changes one setting, which is enough to drop the
    // turn. The chart-wheel face does not keep the frame for every set, as the SetUraVM row shows.
    // Angles are in degrees here, not arc seconds.
    struct Case { int set, index; double harmonic; int houseStar; bool face; double angle; int kind; } cases[] = {
        {SetUra, 0, 1, 0, false, 470, 3},      // 200 + 270, not reduced
        {SetUra, 0, 4, 0, false, 200, 0},      // a dial
        {SetUra, 0, 1, 1, false, 200, 0},      // DefaultHouseStar
        {SetUra, 0, 1, 0, true, 200, 7},       // the chart-wheel face keeps the kind
        {SetUraT, 4, 1, 0, false, 200, 0},     // the progressed ascendant itself
        {SetUraT, 5, 1, 0, false, 290, 1},
        {SetUraT, 1, 4, 0, false, 200, 3},
        {SetUraVR, 2, 1, 0, false, 200, 0},
        {SetUraVM, 1, 1, 0, true, 200, 3},
    };
    for (const Case& c : cases) {
        chart.DialHarmonic = c.harmonic;
        chart.DefaultHouseStar = c.houseStar;
        w.UseChartWheelFace = c.face;
        const FocusTurn t = FormulaPointTurn(chart, w, c.set, c.index, 200);
        EXPECT_DOUBLE_EQ(t.angle, c.angle) << c.set << "/" << c.index;
        // frameKind counts only when keepFrame is false, so the kind that would be in force
        // afterwards is compared.
        EXPECT_EQ(t.keepFrame ? w.FocusFrameKind : t.frameKind, c.kind) << c.set << "/" << c.index;
    }
}

TEST(FormulaResultTexts, PictureStarsOfAMidpoint) {
    const std::array<bool, 5> visible{true, true, true, true, false};
    // Slots 0 to 4 try AR, MC, AS, SU and MO as C in A+B-C, and a C equal to A or B leaves its
    // slot empty. Slots 5 and 6 double one factor and subtract the other, and slot 7 is the plain
    // difference. Ring 0 puts the r after each factor.
    const auto stars = PictureStarTexts(0, engine::SU, engine::MO, visible);
    EXPECT_EQ(stars[0], QStringLiteral("SUr+MOr-ARr"));
    EXPECT_EQ(stars[1], QStringLiteral("SUr+MOr-MCr"));
    EXPECT_EQ(stars[2], QStringLiteral("SUr+MOr-ASr"));
    EXPECT_TRUE(stars[3].isEmpty());   // SU is A
    EXPECT_TRUE(stars[4].isEmpty());   // MO is B
    EXPECT_EQ(stars[5], QStringLiteral("SUr+SUr-MOr"));
    EXPECT_EQ(stars[6], QStringLiteral("MOr+MOr-SUr"));
    EXPECT_EQ(stars[7], QStringLiteral("SUr-MOr"));
}
