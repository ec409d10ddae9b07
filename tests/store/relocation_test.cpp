// The relocation lists: the aspect classes and orbs of a point against the focus,
// the moment re-expressed in a place's zone, and the MC and AS a place has at the
// chart moment, checked against Debian's swetest, also in the sidereal zodiac.
#include "store/relocation.h"

#include "engine/angles.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"
#include "engine/houses.h"
#include "engine/nametables.h"

#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <gtest/gtest.h>

using engine::Angle;
using store::AtlasRow;

namespace {
const std::array<Angle, 24> kOrbs = engine::ChartState{}.AspectOrbs;   // 7500, 3900, 5700 ... 2100

AtlasRow Place(const char* city, int lat, int latN, const char* ns, int lon, int lonN, const char* ew, double tz) {
    AtlasRow r;
    r.City = QString::fromLatin1(city);
    r.Lat = lat, r.LatN = latN, r.NS = QString::fromLatin1(ns);
    r.Long = lon, r.LongN = lonN, r.EW = QString::fromLatin1(ew);
    r.TZ = tz;
    return r;
}

// MC and Ascendant in degrees from swetest (Placidus), for 1 January 2000 12:00 UT.
struct Angles {
    double mc = NAN, asc = NAN;
};
Angles SwetestAngles(double latitude, double longitude) {
    QProcess p;
    p.start(QStringLiteral("swetest"),
            {QStringLiteral("-b1.1.2000"), QStringLiteral("-ut12:00"), QStringLiteral("-p"),
             QStringLiteral("-house%1,%2,P").arg(longitude, 0, 'f', 6).arg(latitude, 0, 'f', 6), QStringLiteral("-fPl"),
             QStringLiteral("-head")});
    p.waitForFinished(60000);
    Angles a;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList cells = line.simplified().split(QLatin1Char(' '));
        if (cells.size() == 2 && cells[0] == QLatin1String("MC")) a.mc = cells[1].toDouble();
        if (cells.size() == 2 && cells[0] == QLatin1String("Ascendant")) a.asc = cells[1].toDouble();
    }
    return a;
}
Angle ArcSec(double degrees) { return Angle(std::lround(degrees * 3600.0)) % 1296000; }
}  // namespace

// The levels of the option, the orb shown (the distance from the exact aspect, also
// across the module's end and exactly at the orb), the orb factor.
TEST(Relocation, AspectClassesAndOrbs) {
    struct Case {
        Angle point, focus;
        int option, multiplier;
        bool listed;
        Angle orb;
        const char* what;
    } cases[] = {
        {3600, 0, 0, 1, true, 3600, "conjunction 1 degree away"},
        {1292400, 0, 0, 1, true, 3600, "conjunction across 0 degrees (class 8)"},
        {648000 + 1200, 0, 0, 1, false, 0, "opposition refused at option 0"},
        {648000 + 1200, 0, 1, 1, true, 1200, "opposition at option 1"},
        {324000, 0, 1, 1, false, 0, "square refused at option 1"},
        {324000 - 600, 0, 2, 1, true, 600, "square at option 2"},
        {160200, 0, 2, 1, false, 0, "44:30 refused below option 3"},
        {160200, 0, 3, 1, true, 1800, "44:30 is the 45-degree aspect, orb 0:30"},
        {160200, 0, 4, 1, true, 1800, "44:30 in the 22.5-degree module"},
        {81000 + 2000, 0, 4, 1, true, 2000, "22.5 degrees, orb of the 22.5 family"},
        {81000 + 2200, 0, 4, 1, false, 0, "22.5 degrees beyond 2100"},
        {7500, 0, 0, 1, true, 7500, "exactly at the orb shows the orb"},
        {1296000 - 7500, 0, 0, 1, true, 7500, "exactly at the orb across 0 shows the orb, not 0"},
        {162000 - 3900, 0, 3, 1, true, 3900, "45-degree family at its orb from below"},
        {7501, 0, 0, 1, false, 0, "one second beyond the orb"},
        {12000, 0, 0, 2, true, 12000, "double orb of a single factor"},
        {16000, 0, 0, 2, false, 0, "beyond the double orb"},
    };
    for (const Case& c : cases) {
        const auto hit = store::MatchRelocationPoint(c.point, c.focus, c.option, kOrbs, c.multiplier);
        EXPECT_EQ(hit.has_value(), c.listed) << c.what;
        if (hit && c.listed) EXPECT_EQ(hit->orb, c.orb) << c.what;
    }
}

TEST(Relocation, MomentInAnotherZone) {
    struct Case {
        QDate date;
        int seconds;
        double from, to;
        QDate expectDate;
        const char* time;
    } cases[] = {
        {QDate(2026, 12, 13), 10 * 3600, 7, -5, QDate(2026, 12, 12), "22:00:00"},
        {QDate(2026, 12, 13), 10 * 3600, 7, 9, QDate(2026, 12, 13), "12:00:00"},
        {QDate(2026, 12, 31), 23 * 3600 + 1800, 7, 9.5, QDate(2027, 1, 1), "02:00:00"},
        {QDate(2026, 3, 1), 1800, 7, 5.5, QDate(2026, 2, 28), "23:00:00"},
        {QDate(2026, 6, 1), 86399, -12, 14, QDate(2026, 6, 3), "01:59:59"},
    };
    for (const Case& c : cases) {
        const store::ZoneMoment m = store::MomentInPlaceZone(c.date, c.seconds, c.from, c.to);
        EXPECT_EQ(m.date, c.expectDate) << c.time;
        EXPECT_EQ(m.timeText(), QString::fromLatin1(c.time));
    }
}

TEST(Relocation, Headers) {
    engine::InitNameTables(engine::MutableNames());
    engine::InitPointNames(engine::MutableNames());
    EXPECT_EQ(store::PlaceAngleHeader(1, -1, false), QStringLiteral("MC "));
    EXPECT_EQ(store::PlaceAngleHeader(2, 2, false), QStringLiteral("AS "));
    EXPECT_EQ(store::PlaceAngleHeader(1, 3, false), QStringLiteral("MC/SU"));
    EXPECT_EQ(store::PlaceAngleHeader(1, 3, true), QStringLiteral("-MC/SU"));
    EXPECT_EQ(store::LocalAxisHeader(0, 0, false), QStringLiteral("LM  "));
    EXPECT_EQ(store::LocalAxisHeader(1, 1, true), QStringLiteral("-LA  "));
    EXPECT_EQ(store::LocalAxisHeader(0, 1, false), QStringLiteral("LA/LM"));
}

class RelocationOracle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("swetest")).isEmpty())
            << "swetest (Debian package swetest) is required";
        engine::InitNameTables(engine::MutableNames());
        engine::InitPointNames(engine::MutableNames());
        chart.ChartTimeZone[0] = 7;
        greenwich = SwetestAngles(51 + 28 / 60.0, 0);
        newYork = SwetestAngles(40 + 43 / 60.0, -74);
        ASSERT_FALSE(std::isnan(greenwich.mc) || std::isnan(newYork.asc));
    }
    // The radix at 19:00 zone 7 on 1 January 2000: 12:00 UT.
    store::RelocationRequest Request(Angle focus, int option) const {
        store::RelocationRequest r;
        r.ring = 0;
        r.date = QDate(2000, 1, 1);
        r.daySeconds = 19 * 3600;
        r.focus = focus;
        r.focusKind = 1;
        r.option = option;
        return r;
    }
    engine::ChartState chart;
    const QList<AtlasRow> places{Place("Greenwich", 51, 28, "N", 0, 0, "E", 0),
                                 Place("New York", 40, 43, "N", 74, 0, "W", -5)};
    Angles greenwich, newYork;
};

// The MC and AS a place has at the chart moment: the list made with the focus on
// Greenwich's MC lists Greenwich with an orb under a second and leaves New York
// (tens of degrees away) out; the AS list finds New York by its Ascendant.
TEST_F(RelocationOracle, PlaceAnglesAtTheChartMoment) {
    const Angle mc = ArcSec(greenwich.mc);
    store::RelocationList list = store::ListPlaceAngleHits(chart, places, Request(mc, 0), 1, -1);
    EXPECT_EQ(list.header, QStringLiteral("MC "));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].atlasIndex, 0);
    EXPECT_LE(list.rows[0].orb, 1);
    EXPECT_LE(std::abs(list.rows[0].point - mc), 1);
    EXPECT_EQ(list.rows[0].pointKey.size(), 10);
    EXPECT_EQ(list.rows[0].orbKey.size(), 9);

    const Angle asc = ArcSec(newYork.asc);
    list = store::ListPlaceAngleHits(chart, places, Request(asc, 0), 2, 2);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].atlasIndex, 1);
    EXPECT_LE(std::abs(list.rows[0].point - asc), 1);

    // The midpoint with a factor of the ring, and the reflected point.
    chart.ChartPositions[0][3] = mc + 72000;   // the Sun 20 degrees past Greenwich's MC
    list = store::ListPlaceAngleHits(chart, places, Request(mc + 36000, 0), 1, 3);
    EXPECT_EQ(list.header, QStringLiteral("MC/SU"));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_LE(std::abs(list.rows[0].point - (mc + 36000)), 1);
    auto mirrored = Request(1296000 - mc, 0);
    mirrored.mirror = true;
    list = store::ListPlaceAngleHits(chart, places, mirrored, 1, -1);
    EXPECT_EQ(list.header, QStringLiteral("-MC "));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].atlasIndex, 0);

    // The orb factor doubles the orbs of a single-factor focus (modes 0, 5, 10) in
    // the MC and AS lists, never in the local-axis lists.
    chart.OrbFactor = 2;
    auto single = Request(mc + 10000, 0);
    single.focusKind = 0;
    EXPECT_EQ(store::ListPlaceAngleHits(chart, places, single, 1, -1).rows.size(), 1u);
    single.focusKind = 1;
    EXPECT_TRUE(store::ListPlaceAngleHits(chart, places, single, 1, -1).rows.empty());
    single.focusKind = 0;
    engine::ChartState probe;   // Greenwich's LM, found by the list itself at option 4
    probe.ChartTimeZone[0] = 7;
    Angle lm = -1;
    for (Angle f = 0; f < 1296000 && lm < 0; f += 3600) {
        auto any = Request(f, 0);
        for (const auto& row : store::ListLocalAxisHits(probe, places, any, 0, 0).rows)
            if (row.atlasIndex == 0) lm = row.point;
    }
    ASSERT_GE(lm, 0);
    single.focus = lm + 10000;
    EXPECT_TRUE(store::ListLocalAxisHits(chart, places, single, 0, 0).rows.empty());
    single.focus = lm + 7000;
    EXPECT_EQ(store::ListLocalAxisHits(chart, places, single, 0, 0).rows.size(), 1u);
}

// In the sidereal zodiac the place angles are sidereal too: the sidereal MC of the
// focus hits, the tropical one (about 24 degrees away) does not.
TEST_F(RelocationOracle, SiderealComparesWithSidereal) {
    chart.Persession = 1;
    const Angle ayanamsa = engine::CalcAyanamsa(engine::PickerSerial(QDate(2000, 1, 1)), 19, 0, 0, 0, 0, 7);
    ASSERT_GT(ayanamsa, 23 * 3600);
    const Angle tropical = ArcSec(greenwich.mc);
    const Angle sidereal = tropical - ayanamsa;
    store::RelocationList list = store::ListPlaceAngleHits(chart, places, Request(sidereal, 0), 1, -1);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_LE(std::abs(list.rows[0].point - sidereal), 1);
    list = store::ListPlaceAngleHits(chart, places, Request(tropical, 0), 1, -1);
    EXPECT_TRUE(list.rows.empty());

    // The local meridian of a place stands in the ring's zodiac as well: the LM list
    // of the sidereal chart at Greenwich gives the ring's own sidereal LM there,
    // whatever ayanamsa the chart tables held before.
    engine::ChartState own;
    own.Persession = 1;
    own.ChartHour[0] = 19;
    own.ChartTimeZone[0] = 7;
    engine::CalcChartLocalAxes(own, 0, 51 + 28 / 60.0, 0, 7, engine::PickerSerial(QDate(2000, 1, 1)));
    const Angle lm = own.LocalAxes[0][1];
    chart.Ayanamsa = 0;
    list = store::ListLocalAxisHits(chart, places, Request(lm, 0), 0, 0);
    EXPECT_EQ(list.header, QStringLiteral("LM  "));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].atlasIndex, 0);
    EXPECT_EQ(list.rows[0].point, lm);
    EXPECT_EQ(list.rows[0].orb, 0);
    list = store::ListLocalAxisHits(chart, places, Request((lm + ayanamsa) % 1296000, 0), 0, 0);
    EXPECT_TRUE(list.rows.empty());
}
