// The chart's houses on the 360-degree wheel and the progressed points, for a
// known chart, pinned against Debian's swetest and hand calculations.
#include "engine/chartring.h"
#include "engine/directions.h"
#include "engine/nametables.h"
#include "wheel/charttables.h"
#include "wheel/housesystem.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <map>
#include <vector>

using namespace wheel;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLatitude = 13.75, kLongitude = 100.5167;

// swetest's longitudes (degrees) by its names: "Sun", "Moon", "house  1".., "MC",
// "Ascendant", "Vertex", for a universal-time moment at the test place.
std::map<QString, double> Swetest(const QString& date, const QString& ut, char houseSystem = 'P') {
    QProcess p;
    p.start(QStringLiteral("swetest"),
            {QStringLiteral("-b") + date, QStringLiteral("-ut") + ut, QStringLiteral("-p01"), QStringLiteral("-fPl"),
             QStringLiteral("-g,"), QStringLiteral("-head"), QStringLiteral("-true"),
             QStringLiteral("-house%1,%2,%3").arg(kLongitude).arg(kLatitude).arg(QLatin1Char(houseSystem))});
    p.waitForFinished(30000);
    std::map<QString, double> values;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char(','));
        if (cells.size() >= 2) values[cells[0].trimmed()] = cells[1].trimmed().toDouble();
    }
    return values;
}

double Cusp(const std::map<QString, double>& s, int k) { return s.at(QStringLiteral("house %1").arg(k, 2)); }

// The drawn point of an angle and radius before the picture's rounding.
Pt Exact(double deg, double r) {
    return {250 - r * std::sin(deg * kPi / 180), 250 - r * std::cos(deg * kPi / 180)};
}

bool Within(Pt a, Pt b, double tol) { return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol; }

std::vector<DrawOp> Lines(const Canvas& pic, Rgb colour) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : pic.ops)
        if (op.kind == OpKind::Line && op.colour == colour) out.push_back(op);
    return out;
}

// Every expected cusp has one violet line from radius 70 to 200 at its angle (to
// the picture's whole units), and the wheel draws no other violet line.
void ExpectCuspLines(const Canvas& pic, const std::vector<double>& cuspsDeg, const std::string& what) {
    const auto violet = Lines(pic, colour::Violet);
    EXPECT_EQ(violet.size(), cuspsDeg.size()) << what;
    for (size_t k = 0; k < cuspsDeg.size(); ++k) {
        int found = 0;
        for (const DrawOp& op : violet)
            found += Within(op.a, Exact(cuspsDeg[k], 70), 1.0) && Within(op.b, Exact(cuspsDeg[k], 200), 1.0);
        EXPECT_EQ(found, 1) << what << " cusp " << k + 1 << " at " << cuspsDeg[k];
    }
}

// Birth 17 May 1990 10:30 at Bangkok (zone 7): 03:30 UT.
struct KnownChart {
    engine::ChartState chart;
    engine::ChartView view;
    WheelState w;
    ChartTables tables;
    ChartRedraw redraw{chart, view, w, tables};
    explicit KnownChart(QDate transit = QDate(1990, 5, 17)) {
        view.PlaceTable = {engine::PlaceRow{}, engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"),
                                                                kLatitude, QStringLiteral("7"), kLongitude,
                                                                QStringLiteral("Bangkok")}};
        view.cboPlace = {0, 0};
        view.DTPicker = {engine::PickerSerial(QDate(1990, 5, 17)), engine::PickerSerial(transit)};
        view.txtTime = {QStringLiteral("10:30:00"), QStringLiteral("10:30:00"), {}, {}};
        view.imgStarR.fill(true);
        engine::CalcChart(chart, view, 0);
        engine::CalcChart(chart, view, 1);
    }
    WheelContext c() { return {chart, view, w}; }
};

}  // namespace

TEST(HouseWheelTurn, FaceAngleAndArmOfEachFocus) {
    engine::ChartState chart;
    auto& r = chart.ChartPositions;
    r[0][1] = 350 * 3600;   // MC
    r[0][2] = 120 * 3600;   // AS
    r[0][3] = 300 * 3600;   // Sun
    r[0][4] = 100 * 3600;   // Moon
    r[0][5] = 5 * 3600;     // node
    r[0][7] = 10 * 3600;    // Venus
    r[1][1] = 200 * 3600;   // transit MC
    struct Case { int ring, factor, houseStar, world; double angle; int arm; };
    const Case cases[] = {
        {0, 1, 0, 2, 80, 1},  {0, 4, 0, 2, 190, 1}, {0, 2, 0, 2, 120, 0}, {0, 5, 0, 2, 5, 0},
        {0, 3, 0, 2, 210, 3}, {0, 7, 0, 2, 280, 3}, {0, 7, 1, 2, 10, 0},  {0, 3, 1, 2, 210, 3},
        {0, 0, 0, 2, 180, 4}, {0, 0, 0, 0, 0, 4},   {1, 1, 0, 2, 290, 1},
        {7, 1, 0, 2, 0, 4},   {0, 23, 0, 2, 0, 4},  // outside the tables
    };
    for (const Case& c : cases) {
        chart.DefaultHouseStar = c.houseStar;
        chart.HouseWorld = c.world;
        const FaceTurn t = HouseWheelTurn(chart, c.ring, c.factor);
        EXPECT_DOUBLE_EQ(t.angle, c.angle) << c.ring << "/" << c.factor << " star " << c.houseStar;
        EXPECT_EQ(t.frameKind, c.arm) << c.ring << "/" << c.factor;
    }
}

// The real cusps drawn for the focused radix MC are the library's cusps of the
// chosen system, as swetest gives them; Thai houses are whole signs from the
// Ascendant's sign whatever is focused.
TEST(HouseWheel, CuspsOfTheChosenSystemAgreeWithSwetest) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("swetest")).isEmpty());
    struct System { int listIndex; char letter; };
    for (const System s : {System{1, 'P'}, System{2, 'K'}, System{6, 'R'}}) {
        KnownChart k;
        k.view.cboHouseSystem = s.listIndex;
        k.view.LastGlyphCode = 1;
        engine::CalcChart(k.chart, k.view, 0);
        DrawHouseWheel(k.c(), 100, 1);
        const auto sw = Swetest(QStringLiteral("17.5.1990"), QStringLiteral("3:30:00"), s.letter);
        std::vector<double> cusps;
        for (int i = 1; i <= 12; ++i) cusps.push_back(Cusp(sw, i));
        EXPECT_TRUE(k.w.CuspHousesDrawn);
        ExpectCuspLines(k.w.picStar, cusps, std::string("system ") + s.letter);
        // House 1's number in the middle of house 1 (radius 85 with the radix shown).
        const double mid = cusps[0] + (cusps[1] - cusps[0] + (cusps[1] < cusps[0] ? 360 : 0)) / 2;
        const Pt at = k.w.lblHouse[1].centre();
        EXPECT_TRUE(Within(at, Pt{Exact(mid, 85).x + 1, Exact(mid, 85).y + 2}, 1.0)) << s.letter;
    }

    KnownChart thai;
    thai.view.cboHouseSystem = 16;
    engine::CalcChart(thai.chart, thai.view, 0);
    DrawHouseWheel(thai.c(), 180, 0);
    const double asc = Swetest(QStringLiteral("17.5.1990"), QStringLiteral("3:30:00")).at(QStringLiteral("Ascendant"));
    std::vector<double> signs;
    for (int i = 0; i < 12; ++i) signs.push_back(std::fmod(std::floor(asc / 30) * 30 + 30 * i, 360));
    ExpectCuspLines(thai.w.picStar, signs, "Thai");
}

// A choice in the house system combo while nothing is focused turns the wheel to
// the radix MC and draws the system's cusps; another choice redraws them; Equal
// then divides from the MC; a cardinal label turns the face and its readouts.
TEST(HouseWheel, HouseSystemChoiceRedrawsTheHouses) {
    KnownChart k;
    const auto placidus = Swetest(QStringLiteral("17.5.1990"), QStringLiteral("3:30:00"), 'P');
    const auto koch = Swetest(QStringLiteral("17.5.1990"), QStringLiteral("3:30:00"), 'K');
    const double mc = placidus.at(QStringLiteral("MC"));
    auto cuspsOf = [](const std::map<QString, double>& s) {
        std::vector<double> v;
        for (int i = 1; i <= 12; ++i) v.push_back(Cusp(s, i));
        return v;
    };

    EXPECT_EQ(HouseSystem_Click(k.redraw, 1), QStringLiteral("Placidus Houses"));
    EXPECT_EQ(k.view.cboHouseSystem, 1);
    EXPECT_EQ(k.w.HouseListFocus, 1);
    EXPECT_EQ(k.view.LastGlyphCode, 1);
    EXPECT_EQ(k.w.FocusFrameKind, 1);
    EXPECT_NEAR(k.w.FaceAngle, mc + 90, 1e-3);
    ExpectCuspLines(k.w.picStar, cuspsOf(placidus), "Placidus");

    EXPECT_EQ(HouseSystem_Click(k.redraw, 2), QStringLiteral("Koch Houses"));
    ExpectCuspLines(k.w.picStar, cuspsOf(koch), "Koch");

    // Equal: twelve light grey divisions from MC + 90, none in violet; the engine's
    // equal cusps start from the MC too.
    EXPECT_EQ(HouseSystem_Click(k.redraw, 0), QStringLiteral("Equal Houses"));
    EXPECT_FALSE(k.w.CuspHousesDrawn);
    EXPECT_TRUE(Lines(k.w.picStar, colour::Violet).empty());
    for (int j = 0; j < 12; ++j) {
        const double a = std::fmod(mc + 90 + 30 * j, 360);
        int found = 0;
        for (const DrawOp& op : Lines(k.w.picStar, colour::LightGrey))
            found += Within(op.a, Exact(a, 70), 1.0) && Within(op.b, Exact(a, 200), 1.0);
        EXPECT_GE(found, 1) << "equal division " << j;
    }
    EXPECT_NEAR(k.chart.HouseCusps[0][10] / 3600.0, mc, 1.0 / 3600);

    // Out of the list: nothing changes.
    EXPECT_TRUE(HouseSystem_Click(k.redraw, 17).isEmpty());
    EXPECT_EQ(k.view.cboHouseSystem, 0);

    // Cardinal label 3: the face at 270 with all four arms marked.
    HouseSystem_Click(k.redraw, 1);
    AxisLabel_Click(k.redraw, 3);
    EXPECT_EQ(k.w.FaceAngle, 270);
    EXPECT_EQ(k.w.FocusFrameKind, 4);
    EXPECT_EQ(k.w.lblAngleO[0], QStringLiteral("270:00"));
    EXPECT_EQ(k.w.lblAngleO[1], QStringLiteral("270.00"));
    // The focus stays on the MC: the Placidus cusps stay, the pointer cross turns.
    ExpectCuspLines(k.w.picStar, cuspsOf(placidus), "Placidus after the axis label");
    for (int a : {0, 90, 180, 270}) {
        int found = 0;
        for (const DrawOp& op : Lines(k.w.picStar, colour::Silver))
            found += Within(op.a, Exact(a, 120), 0.5) && Within(op.b, Exact(a, 200), 0.5);
        EXPECT_GE(found, 1) << "cross arm " << a;
    }
    AxisLabel_Click(k.redraw, 4);   // no such label
    EXPECT_EQ(k.w.FaceAngle, 270);

    // A new chart (two hours later) turns the focused houses with it: the face
    // follows the new MC and the cusps are the new chart's.
    k.view.txtTime[0] = QStringLiteral("12:30:00");
    k.redraw.RedrawChart(0);
    const auto later = Swetest(QStringLiteral("17.5.1990"), QStringLiteral("5:30:00"), 'P');
    EXPECT_NEAR(k.w.FaceAngle, std::fmod(later.at(QStringLiteral("MC")) + 90, 360), 1e-3);
    EXPECT_EQ(k.w.FocusFrameKind, 1);
    ExpectCuspLines(k.w.picStar, cuspsOf(later), "Placidus two hours later");
}

// The directions put the progressed points on the wheel at their positions and
// hand the directed Vertex on. Birth 17 May 1990 10:30, transit 17 May 2028 10:30,
// Bangkok. Hand calculation of the progressed moment: 13880 days of life are
// 38.0021806 tropical years, so 38 days after birth at 10:30 plus
// round(0.0021806 * 86400) = 188 seconds: 24 June 1990 10:33:08 local, 03:33:08 UT.
TEST(ProgressedPoints, PlacedOnTheWheelAtTheirPositions) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("swetest")).isEmpty());
    KnownChart k(QDate(2028, 5, 17));
    k.chart.DefaultMeridianProgress = 1;   // the progressed MC is the progressed chart's MC
    k.chart.DirectionMode = engine::SolarArcV1;
    const engine::RingChanges changes = engine::CalcDirection(k.chart, k.view);
    PlaceProgressedPoints(k.c(), changes);

    const auto birth = Swetest(QStringLiteral("17.5.1990"), QStringLiteral("3:30:00"));
    const auto transit = Swetest(QStringLiteral("17.5.2028"), QStringLiteral("3:30:00"));
    const auto progressed = Swetest(QStringLiteral("24.6.1990"), QStringLiteral("3:33:08"));
    const double sun = birth.at(QStringLiteral("Sun"));
    const double solarDay = std::fmod(transit.at(QStringLiteral("Sun")) - sun + 360, 360);
    const double pMC = progressed.at(QStringLiteral("MC"));
    const double pMoon = progressed.at(QStringLiteral("Moon"));
    // The Ascendant whose MC is pMC at the transit place (Bangkok): from the right
    // ascension of the MC with the obliquity of 2028.
    const double eps = 23.4367 * kPi / 180, phi = kLatitude * kPi / 180;
    auto ascendantOf = [&](double mcDeg) {
        const double m = mcDeg * kPi / 180;
        const double ramc = std::atan2(std::sin(m) * std::cos(eps), std::cos(m));
        const double a = std::atan2(std::cos(ramc), -(std::sin(ramc) * std::cos(eps) + std::tan(phi) * std::sin(eps)));
        return std::fmod(a * 180 / kPi + 360, 360);
    };
    // The formula reproduces swetest's radix Ascendant to a few arc-seconds.
    EXPECT_NEAR(ascendantOf(birth.at(QStringLiteral("MC"))), birth.at(QStringLiteral("Ascendant")), 0.01);
    const double pAS = ascendantOf(pMC);

    struct Point { int glyph; double deg; double radius; const char* name; };
    const Point points[] = {{3, solarDay, 200, "solar day"}, {6, pMC, 205, "progressed MC"},
                            {4, pAS, 205, "progressed AS"}, {5, pMoon, 200, "progressed Moon"}};
    for (const Point& p : points) {
        EXPECT_TRUE(GlyphShown(k.view, k.w, SetUraT, p.glyph)) << p.name;
        // A unit of the picture is a third of a degree at these radii.
        EXPECT_TRUE(Within(GlyphItem(k.w, SetUraT, p.glyph)->centre(), Exact(p.deg, p.radius), 1.0))
            << p.name << " expected at " << p.deg;
    }

    // The directed Vertex: the radix Vertex carried by the solar arc (progressed Sun
    // less radix Sun).
    const double arc = progressed.at(QStringLiteral("Sun")) - sun;
    ASSERT_TRUE(changes.directedVertex.has_value());
    EXPECT_NEAR(*changes.directedVertex / 3600.0, std::fmod(birth.at(QStringLiteral("Vertex")) + arc + 360, 360),
                2.0 / 3600);
    EXPECT_EQ(*changes.directedVertex, k.chart.LocalAxes[2][5]);
}

// The directions alone compute the points but move no glyph.
TEST(ProgressedPoints, TheComputationLeavesTheWheelAlone) {
    KnownChart k(QDate(2020, 5, 17));
    engine::CalcDirection(k.chart, k.view);
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(GlyphItem(k.w, SetUraT, i)->left, -100) << i;
    EXPECT_NE(k.chart.ProgressedMoon, 0);
}
