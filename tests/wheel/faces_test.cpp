/*
 * Draws the wheel's backgrounds into a canvas that records its operations, then looks for lines,
 * circles and dots by place, colour and pen. Angles start at the top of the picture and grow
 * anticlockwise round the centre (250, 250); expected ends come from WheelPoint, which the
 * geometry test first pins to fixed points. The background tests go through DrawWheelBackground,
 * which chooses a face, while most others call one drawing function directly. Each Face starts
 * with fresh state, so a count belongs to the draws made on that object.
 */
#include "wheel/faces.h"

#include "engine/aspects.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace wheel;

namespace {

struct Face {
    engine::ChartState chart;
    engine::ChartView view;
    WheelState w;
    Face() {
        // Radix ring on and displayed; transit and directed off.
        view.imgStarR[0] = view.imgStarR[22] = true;
    }
    WheelContext c() { return {chart, view, w}; }
    // Glyphs 0 and 22 are switched together, so that a ring's own flag and its displayed glyphs do
    // not disagree.
    void transit(bool on) { view.imgStarT[0] = view.imgStarT[22] = on; }
    void directed(bool on) { view.imgStarV[0] = view.imgStarV[22] = on; }
    void radix(bool on) { view.imgStarR[0] = view.imgStarR[22] = on; }
};

// WheelPoint gives whole pixels, so this tolerance absorbs floating-point noise but does not let a
// neighbouring pixel pass.
bool Near(Pt a, Pt b) { return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6; }

// Counts lines from r1 to r2 in that direction; the same line drawn from r2 to r1 does not count,
// so the radii must be given in drawing order. The count also shows a line that was drawn twice.
int CountRadial(const Canvas& pic, double angle, double r1, double r2, Rgb col) {
    const Pt a = WheelPoint(angle, r1), b = WheelPoint(angle, r2);
    int n = 0;
    for (const DrawOp& op : pic.ops)
        if (op.kind == OpKind::Line && op.colour == col && Near(op.a, a) && Near(op.b, b)) ++n;
    return n;
}

// The radius is compared exactly, so callers pass the very value that is drawn, such as 181.5.
int CountCircles(const Canvas& pic, double r, Rgb col) {
    int n = 0;
    for (const DrawOp& op : pic.ops)
        if (op.kind == OpKind::Circle && op.colour == col && op.radius == r && Near(op.a, {250, 250})) ++n;
    return n;
}

// Takes in operations of every kind, not just lines, so a result of 0 means that the colour is
// absent from the picture.
int CountColour(const Canvas& pic, Rgb col) {
    int n = 0;
    for (const DrawOp& op : pic.ops) n += op.colour == col;
    return n;
}

Pt ItemCentre(const Item& i) { return {i.left + i.width / 2, i.top + i.height / 2}; }
}  // namespace

TEST(WheelGeometry, PointsAndDialAngles) {
    struct Case { double angle, r; Pt expect; };
    const Case points[] = {
        {0, 120, {250, 130}}, {90, 120, {130, 250}}, {180, 120, {250, 370}}, {270, 120, {370, 250}},
        {45, 100, {179, 179}},
    };
    for (const Case& c : points) {
        const Pt p = WheelPoint(c.angle, c.r);
        EXPECT_EQ(p, c.expect) << c.angle << " / " << c.r;
    }
    // A dial of harmonic h repeats after 1296000 / h arc seconds. On H4 that is 324000, so 400000
    // leaves 76000, and 76000 * 4 / 3600 puts it at about 84.44 drawn degrees.
    struct Dial { int64_t lambda; double h; double expect; };
    const Dial dials[] = {
        {100000, 4, 100000 * 4 / 3600.0}, {324000, 1, 90}, {1295999, 1, 1295999 / 3600.0},
        {400000, 4, 76000 * 4 / 3600.0},
        // An arc dial whose modulus is zero draws on the full circle instead of failing.
        {400000, INFINITY, 400000 / 3600.0}, {400000, 0, 400000 / 3600.0},
    };
    for (const Dial& d : dials) EXPECT_NEAR(DialAngleDeg(d.lambda, d.h), d.expect, 1e-9) << d.lambda << " H" << d.h;
    // The face angle is multiplied by the harmonic: 10 degrees on H4 are drawn at 40, while H1
    // leaves 100 as it is.
    EXPECT_DOUBLE_EQ(DrawnFaceAngle(10, 4), 40);
    EXPECT_DOUBLE_EQ(DrawnFaceAngle(100, 1), 100);
}

TEST(WheelBackground, ReadoutsAndFaceChoice) {
    // The decimal readout rounds and the degree and minute readout cuts off, so 359.999 reads
    // 360.00 in one and 359:59 in the other. 545.12 loses a full turn and becomes 185.12; the .12
    // is 7.2 minutes, shown as 07. Exactly 360 is stored unchanged although its minutes readout is
    // 0:00.
    struct Case { double p; const char* decimal; const char* degMin; double stored; };
    const Case cases[] = {{-90, "270.00", "270:00", 270}, {360, "360.00", "0:00", 360},
                          {359.999, "360.00", "359:59", 359.999}, {10.5, "10.50", "10:30", 10.5},
                          // A turn past a full circle or below -360 is still an angle of the circle.
                          {545.12, "185.12", "185:07", 185.12}, {-400, "320.00", "320:00", 320}};
    for (const Case& c : cases) {
        Face f;
        // The angle is passed by reference and written back, so the constant table value needs a
        // copy.
        double p = c.p;
        DrawWheelBackground(f.c(), p);
        EXPECT_EQ(f.w.lblAngleO[1], QString::fromLatin1(c.decimal)) << c.p;
        EXPECT_EQ(f.w.lblAngleO[0], QString::fromLatin1(c.degMin)) << c.p;
        EXPECT_DOUBLE_EQ(f.w.FaceAngle, c.stored);
        EXPECT_DOUBLE_EQ(p, c.stored) << "the angle is passed back";
    }
    // The harmonic decides first: on H4 both flags are set and the dial still wins. On H1 either
    // flag leads away from the house wheel, which needs both to be off.
    struct Choice { double h; bool plain, chart; WheelState::Background expect; };
    const Choice choices[] = {
        {1, false, false, WheelState::Background::HouseWheel},
        {1, true, true, WheelState::Background::Wheel},
        {1, false, true, WheelState::Background::Wheel},
        {4, true, true, WheelState::Background::Dial},
    };
    for (const Choice& c : choices) {
        Face f;
        f.chart.DialHarmonic = c.h;
        f.w.PlainDialBackground = c.plain;
        f.w.UseChartWheelFace = c.chart;
        // Starts at 2 so that the house wheel's reset to 0 can be seen; the other faces must leave
        // it at 2.
        f.w.AspectCircleMode = 2;
        double p = 30;
        DrawWheelBackground(f.c(), p);
        EXPECT_EQ(f.w.background, c.expect) << c.h << c.plain << c.chart;
        // The plain background is the one with a white centre disc.
        const bool plainDisc = std::any_of(f.w.picStar.ops.begin(), f.w.picStar.ops.end(),
                                           [](const DrawOp& op) { return op.radius == 0 && op.pen == 200; });
        // The plain face and the chart wheel both report Background::Wheel, so the background
        // value cannot tell them apart. The disc can, being a zero-radius operation with a pen 200
        // wide.
        EXPECT_EQ(plainDisc, c.h == 1 && c.plain) << c.h << c.plain << c.chart;
        EXPECT_EQ(f.w.AspectCircleMode, c.h == 1 && !c.plain && !c.chart ? 0 : 2);
    }
}

TEST(ChartWheelFace, SpokesAndMarks) {
    struct Case { bool transit; bool orb2230; int spokes; int orangeOuter; };
    // With the transit ring shown, 8 of the 12 angles have a silver spoke from 120 to 200; with it
    // off, all 12 have one, ending at 160. The orb option adds eight orange lines, 45 degrees
    // apart and starting 22.5 past the face angle.
    const Case cases[] = {{true, false, 8, 0}, {false, false, 12, 0}, {false, true, 12, 8}};
    for (const Case& c : cases) {
        Face f;
        f.transit(c.transit);
        f.w.chkOrb2230 = c.orb2230;
        DrawChartWheel(f.c(), 20);
        int spokes = 0;
        for (int j = 0; j < 12; ++j)
            spokes += CountRadial(f.w.picStar, 20 + 30 * j, 120, c.transit ? 200 : 160, colour::Silver);
        EXPECT_EQ(spokes, c.spokes) << c.transit;
        int orange = 0;
        for (int j = 0; j < 8; ++j) orange += CountRadial(f.w.picStar, 20 + 22.5 + 45 * j, 0, 120, colour::Orange);
        EXPECT_EQ(orange, c.orangeOuter);
        EXPECT_TRUE(f.w.imgAspect[3].visible);
    }
    // The transit ring switched off: the lavender band and spokes to the rim.
    Face f;
    // With this offset the spokes end at 200, not at the 160 of the rows above, although the
    // transit ring is off here too.
    f.w.RingRadiusOffset = 80;
    DrawChartWheel(f.c(), 0);
    EXPECT_EQ(CountCircles(f.w.picStar, 181.5, colour::LavenderBand), 1);
    EXPECT_EQ(CountRadial(f.w.picStar, 30, 120, 200, colour::Silver), 1);
    // On a dial the chart wheel draws the dial face instead.
    Face d;
    d.chart.DialHarmonic = 8;
    DrawChartWheel(d.c(), 0);
    EXPECT_EQ(d.w.background, WheelState::Background::Dial);
}

TEST(HouseWheel, EqualHousesAndCusps) {
    Face f;
    DrawHouseWheel(f.c(), 100, 3);
    EXPECT_FALSE(f.w.CuspHousesDrawn);
    // House 1 spans 100..130, its number stands at 115 degrees on radius 85.
    const Pt expect = WheelPoint(115, 85);
    // The number's centre stands 1 pixel right of the computed point and 2 below it, so the centre
    // is compared and not the item's corner.
    EXPECT_DOUBLE_EQ(ItemCentre(f.w.lblHouse[1]).x, expect.x + 1);
    EXPECT_DOUBLE_EQ(ItemCentre(f.w.lblHouse[1]).y, expect.y + 2);
    EXPECT_EQ(CountRadial(f.w.picStar, 130, 70, 200, colour::LightGrey), 1);

    // Real cusps: a house whose next cusp lies across 0 Aries has its number at 5 degrees.
    Face g;
    g.view.cboHouseSystem = 1;
    // Cusp k lies at (k - 1) * 30 + 20 degrees, reduced to one turn. Entry 13 repeats cusp 1,
    // which gives house 12 an end like the other houses.
    for (int k = 1; k <= 13; ++k) g.chart.HouseCusps[0][size_t(k)] = ((k - 1) * 30 + 20) % 360 * 3600;
    g.chart.HouseCusps[0][12] = 350 * 3600;
    g.chart.HouseCusps[0][13] = g.chart.HouseCusps[0][1];
    DrawHouseWheel(g.c(), 0, 1);
    EXPECT_TRUE(g.w.CuspHousesDrawn);
    // House 12 runs from 350 to 20, which is 30 degrees across 0, so its middle is 350 + 15 - 360
    // = 5. The plain mean of 350 and 20 would be 185, on the opposite side of the wheel.
    const Pt twelve = WheelPoint(5, 85);
    EXPECT_DOUBLE_EQ(ItemCentre(g.w.lblHouse[12]).x, twelve.x + 1);
    // Real cusps are drawn in violet and equal houses in light grey, so the colour shows which
    // kind was used.
    EXPECT_EQ(CountRadial(g.w.picStar, 20, 70, 200, colour::Violet), 1);
}

TEST(HouseWheel, CuspChoiceByHouseSystem) {
    // The focus code has the ring in its hundreds and the glyph below that: 102 is glyph 2 on ring
    // 1. Which glyphs call for real cusps depends on the house system: system 1 takes glyphs 1 and
    // 2, systems 3 and 5 take 1 but not 2, whatever the ring.
    struct Case { int list; int focus; bool cusps; };
    const Case cases[] = {
        {0, 1, false},   {1, 1, true},    {1, 2, true},  {1, 3, false}, {3, 1, true},  {3, 2, false},
        {15, 3, true},   {16, 105, true}, {5, 301, true}, {5, 302, false}, {2, 102, true},
    };
    for (const Case& c : cases) EXPECT_EQ(UsesRealCusps(c.list, c.focus), c.cusps) << c.list << " / " << c.focus;

    struct Caption { int list; const char* text; };
    // The texts are compared exactly, and two of them have a double blank before "Houses". A
    // number outside the list, such as 17 or -1, gives an empty caption.
    const Caption captions[] = {{2, "Koch Houses"}, {9, "Whole sign  Houses"}, {8, "Vehlow equal  Houses"},
                                {16, "Thai Houses"}, {17, ""}, {-1, ""}};
    for (const Caption& c : captions) EXPECT_EQ(HouseSystemCaption(c.list), QString::fromLatin1(c.text)) << c.list;
}

TEST(HouseWheel, FocusOnAFormulaPointReadsTheRadixCusps) {
    Face f;
    f.view.cboHouseSystem = 16;
    for (int k = 1; k <= 13; ++k) f.chart.HouseCusps[0][size_t(k)] = ((k - 1) * 30) * 3600;
    // Focus 305 is glyph 5 on ring 3, while cusps are filled for ring 0 alone. A violet line at
    // cusp 2, 30 degrees, therefore shows that the radix cusps were read.
    DrawHouseWheel(f.c(), 0, 305);
    EXPECT_EQ(CountRadial(f.w.picStar, 30, 70, 200, colour::Violet), 1);
    Face bad;
    bad.view.cboHouseSystem = 16;
    DrawHouseWheel(bad.c(), 0, 905);   // no such ring: nothing read, nothing drawn in violet
    EXPECT_EQ(CountColour(bad.w.picStar, colour::Violet), 0);
}

TEST(DegreeScale, ArrowsTicksAndPentagon) {
    struct Case { int kind; double arm; Rgb colour; };
    // The arrow's arm: kind 0 at p, 3 at p + 90 (red), 2 at p + 180, 1 at p + 270 (green).
    const Case cases[] = {{0, 0, colour::Black}, {3, 90, colour::Red}, {1, 270, colour::Green}};
    for (const Case& c : cases) {
        Face f;
        f.w.FocusFrameKind = c.kind;
        DrawDegreeScale(f.c(), 40);
        const Pt tip = WheelPoint(40 + c.arm, 120);
        // One wing of the arrowhead is 3 degrees before the tip and 18 pixels further in. For kind
        // 3 at face angle 40 the tip is at 130 degrees and this wing at 127.
        const Pt wing = WheelPoint(40 + c.arm - 3, 102);
        bool found = false;
        for (const DrawOp& op : f.w.picStar.ops)
            found |= op.colour == c.colour && op.pen == 2 && Near(op.a, tip) && Near(op.b, wing);
        EXPECT_TRUE(found) << c.kind;
    }
    Face all;
    all.w.FocusFrameKind = 4;
    DrawDegreeScale(all.c(), 0);
    int arrowLines = 0;
    for (const DrawOp& op : all.w.picStar.ops) arrowLines += op.kind == OpKind::Line && op.pen == 2;
    EXPECT_EQ(arrowLines, 0) << "kind 4: arrows on every arm at pen 1";

    Face noAxis;
    // Without the axis setting the short 1-degree ticks go, but the longer ones every 5 degrees
    // stay.
    noAxis.chart.DefaultAxis45 = 0;
    DrawDegreeScale(noAxis.c(), 0);
    EXPECT_EQ(CountRadial(noAxis.w.picStar, 1, 118, 120, colour::Silver), 0);
    EXPECT_EQ(CountRadial(noAxis.w.picStar, 5, 114, 120, colour::Silver), 1);
    EXPECT_EQ(CountRadial(noAxis.w.picStar, 0, 114, 120, colour::Silver), 2) << "the tick at p twice";

    // Redraws at another face angle and back: the ticks follow the angle each time.
    Face first, turned, back;
    DrawDegreeScale(first.c(), 0);
    DrawDegreeScale(turned.c(), 42);
    DrawDegreeScale(back.c(), 0);
    // Ticks are counted from the face angle and not from 0: at 42 a long one stands at 47 and none
    // at 45.
    EXPECT_EQ(CountRadial(turned.w.picStar, 47, 114, 120, colour::Silver), 1);
    EXPECT_EQ(CountRadial(turned.w.picStar, 45, 114, 120, colour::Silver), 0);
    EXPECT_EQ(CountRadial(turned.w.picStar, 43, 118, 120, colour::Silver), 1) << "1-degree ticks";
    // Compares the operations one by one, so their order has to match as well as their places.
    EXPECT_TRUE(back.w.picStar.ops == first.w.picStar.ops);

    Face penta;
    penta.chart.PicPlot72 = 1;
    DrawPlot72(penta.c(), 10);
    std::vector<Pt> dots;
    for (const DrawOp& op : penta.w.picStar.ops)
        if (op.kind == OpKind::Dot && op.colour == colour::Rose) dots.push_back(op.a);
    // The dots stand at steps of 72 degrees from the face angle: 10 + 72 = 82, then 154, 226 and
    // 298. The fifth corner, at 10 itself, gets no dot. The size is asserted first because the
    // loop below reads four entries.
    ASSERT_EQ(dots.size(), 4u);
    const double expect[4] = {82, 154, 226, 298};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dots[size_t(i)], WheelPoint(expect[i], 115)) << i;
}

TEST(DialFace, OrbLinesCaptionsAndGraduation) {
    // On H4 a face angle of 10 is drawn at 40, and an orb of 1 degree becomes 4, giving 36 and 44,
    // repeated every 90 degrees. H8 gives 8 either side of 0 and 180. H64 and H40 do not follow
    // that rule: their lines lie 45 and 10 from the axes. An empty name means that the captions
    // are not compared.
    struct Case { double h; double p; std::vector<double> orbAngles; const char* name; const char* span; };
    const Case cases[] = {
        {4, 10, {36, 44, 126, 134, 216, 224, 306, 314}, "H4=90", "90"},
        {8, 0, {352, 8, 172, 188}, "H8=45", "45"},
        {64, 0, {315, 45, 135, 225}, "H64=5:37", "5:37:30"},
        {40, 0, {350, 10, 170, 190}, "", ""},
    };
    for (const Case& c : cases) {
        Face f;
        f.chart.DialHarmonic = c.h;
        DrawDialFace(f.c(), c.p);
        for (double a : c.orbAngles)
            EXPECT_EQ(CountRadial(f.w.picStar, a, 0, 120, colour::LightGrey), 1) << "H" << c.h << " at " << a;
        // Counts the light grey lines that start at the centre, so an orb line beyond the expected
        // angles fails too.
        int orbLines = 0;
        for (const DrawOp& op : f.w.picStar.ops)
            orbLines += op.kind == OpKind::Line && op.colour == colour::LightGrey && Near(op.a, {250, 250});
        EXPECT_EQ(orbLines, int(c.orbAngles.size())) << "H" << c.h;
        if (*c.name) {
            EXPECT_EQ(f.w.lblPersession[4].caption, QString::fromLatin1(c.name));
            EXPECT_EQ(f.w.lblPersession[5].caption, QString::fromLatin1(c.span));
        }
        EXPECT_TRUE(f.w.lblPersession[5].visible);
    }
    // The pointer stands at the drawn face angle: H4, face angle 10 -> 40.
    Face p;
    p.chart.DialHarmonic = 4;
    DrawDialFace(p.c(), 10);
    EXPECT_EQ(CountRadial(p.w.picStar, 40, 0, 120, colour::LightBlue), 1);
}

TEST(DialFace, ArcDialCaptions) {
    // The harmonic is 1296000 divided by the dial's span in arc seconds. Mode 101 spans the arc
    // itself, 102 half of it and 103 twice: an arc of 50:30 gives 50:30, 25:15 and 101:00. An arc
    // of exactly 60 degrees gives H6, and then the harmonic's own name is used instead of an arc
    // name.
    struct Case { double h; int mode; engine::Angle arc; const char* name; const char* span; };
    const Case cases[] = {
        {6, 101, 60 * 3600, "H6=60", "60"},
        {1296000.0 / (50 * 3600 + 30 * 60), 101, 50 * 3600 + 30 * 60, "จานโค้ง", "50:30"},
        {1296000.0 / (25 * 3600 + 15 * 60), 102, 50 * 3600 + 30 * 60, "จานครึ่งโค้ง", "25:15"},
        {1296000.0 / (101 * 3600), 103, 50 * 3600 + 30 * 60, "จาน 2 โค้ง", "101:00"},
    };
    for (const Case& c : cases) {
        engine::ChartState chart;
        chart.ChartPositions[2][0] = c.arc;
        QString name, span;
        ASSERT_TRUE(DialCaptions(chart, c.h, c.mode, name, span)) << c.name;
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_EQ(span, QString::fromLatin1(c.span));
    }
    engine::ChartState chart;
    QString name = QStringLiteral("old"), span;
    // When neither harmonic nor mode has a caption the function returns false and leaves the
    // caller's text as it was.
    EXPECT_FALSE(DialCaptions(chart, 41.5, 0, name, span));
    EXPECT_EQ(name, QStringLiteral("old"));
}

TEST(DialFace, GraduationRingsAndBand) {
    Face f;
    f.chart.DialHarmonic = 8;
    DrawDialFace(f.c(), 0);
    // H8: 15' ticks of length 3 on the radix ring at 120: 15' zodiacal = 2 drawn degrees.
    EXPECT_EQ(CountRadial(f.w.picStar, 2, 117, 120, colour::Silver), 1);
    // A whole zodiacal degree is 8 drawn degrees on H8, and its tick is 9 long against 3 for the
    // quarter degrees.
    EXPECT_EQ(CountRadial(f.w.picStar, 8, 111, 120, colour::Silver), 1);

    Face none;
    none.chart.DialHarmonic = 8;
    none.chart.DefaultAxis45 = 0;
    DrawDialFace(none.c(), 0);
    // On a dial the axis setting removes the silver graduation entirely, unlike the degree scale,
    // which keeps its 5-degree ticks.
    EXPECT_EQ(CountColour(none.w.picStar, colour::Silver), 0);

    Face transitOnly;
    transitOnly.radix(false);
    // With the transit ring alone the graduation moves out to radius 200, and nothing is left at
    // 120.
    transitOnly.transit(true);
    transitOnly.chart.DialHarmonic = 8;
    DrawDialFace(transitOnly.c(), 0);
    EXPECT_EQ(CountRadial(transitOnly.w.picStar, 2, 197, 200, colour::Silver), 1);
    EXPECT_EQ(CountRadial(transitOnly.w.picStar, 2, 117, 120, colour::Silver), 0);

    Face band;
    band.chart.DialHarmonic = 4;
    DrawDialFace(band.c(), 0);
    std::vector<int> dashes;
    // 360 is looked up as 0, so a dash at the top would be listed under both numbers.
    for (int i = 0; i <= 360; ++i)
        if (CountRadial(band.w.picStar, i % 360 == 0 && i ? 0 : i, 111, 112, colour::Grey) > 0) dashes.push_back(i);
    // Pins the ends of the dashed stretches. The first runs from 21 to 39 with 20 and 40 left out,
    // but a later one includes its start: 200 and 219 are in, 220 is not.
    for (int i : {21, 39, 61, 79, 141, 159, 200, 219, 320, 339}) EXPECT_NE(std::find(dashes.begin(), dashes.end(), i), dashes.end()) << i;
    for (int i : {20, 40, 160, 180, 220, 239, 340}) EXPECT_EQ(std::find(dashes.begin(), dashes.end(), i), dashes.end()) << i;
}

TEST(DialFace, ZeroModulusArcDialDrawsWithoutFailing) {
    // Infinity gives a span of zero, 1296000 a span of one arc second, and 2.0e12 less than one,
    // which is zero in whole arc seconds.
    for (double h : {double(INFINITY), 1296000.0 / 1, 2.0e12}) {
        Face f;
        f.chart.DialHarmonic = h;
        f.w.DialMode = 103;
        double p = 33;
        DrawWheelBackground(f.c(), p);
        EXPECT_EQ(f.w.background, WheelState::Background::Dial);
        // Graduation steps shrink with the span, so the limit catches a face that draws an
        // enormous number of ticks.
        EXPECT_LT(f.w.picStar.ops.size(), 20000u) << h;
        for (const DrawOp& op : f.w.picStar.ops) {
            EXPECT_TRUE(std::isfinite(op.a.x) && std::isfinite(op.a.y) && std::isfinite(op.b.x)) << h;
        }
    }
}

TEST(DialFace, PointerArrowsWhileMidpointLinesAreDrawn) {
    // tip, wing and the wings' spread of the arrow on arm 0; the dial pointer of a
    // drag also draws the bar between the wings.
    struct Case {
        const char* name;
        bool radix, hypo, button3, dragPointer;
        int inset;
        double tip, wing, spread;
        bool bar;
    };
    const Case cases[] = {
        {"rim pointer, centre kept free", false, true, false, false, 0, 200, 180, 2, false},
        {"inner pointer: tip at the arm radius", true, false, false, false, 24, 120, 102, 3, false},
        {"drag pointer at the rim", false, true, true, true, 0, 200, 180, 1, true},
        {"drag pointer inside", true, false, false, true, 0, 120, 103, 2, true},
    };
    for (const Case& c : cases) {
        Face f;
        f.radix(c.radix);
        f.transit(true);
        f.view.chkTransNeptune = c.hypo;
        f.chart.DialHarmonic = 8;
        // Set for every row, since the pointer arrows belong to the state in which midpoint lines
        // are drawn.
        f.w.MidpointLineRedraw = true;
        f.w.Toolbar2Pressed[3] = c.button3;
        f.w.SecondDirectedInset = c.inset;
        if (c.dragPointer)
            DrawDialPointer(f.c(), 0);
        else
            DrawDialFace(f.c(), 0);
        const Pt tip = WheelPoint(0, c.tip);
        // The left wing is given as 360 - spread, the same place as a negative angle: a spread of
        // 2 puts the wings at 358 and 2.
        const Pt w1 = WheelPoint(360 - c.spread, c.wing), w2 = WheelPoint(c.spread, c.wing);
        int tipLines = 0, bars = 0;
        for (const DrawOp& op : f.w.picStar.ops) {
            if (op.kind != OpKind::Line || op.colour != colour::Grey) continue;
            // Each wing has its own line from the tip, so exactly two are expected. The bar is
            // counted apart, as the line from w1 to w2 with pen 2.
            tipLines += Near(op.a, tip) && (Near(op.b, w1) || Near(op.b, w2));
            bars += Near(op.a, w1) && Near(op.b, w2) && op.pen == 2;
        }
        EXPECT_EQ(tipLines, 2) << c.name;
        EXPECT_EQ(bars, c.bar ? 1 : 0) << c.name;
    }
}
