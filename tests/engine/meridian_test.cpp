// The Ascendant that belongs to a Midheaven, through the local apparent noon of a
// day on which the Sun stands in the Midheaven's degree.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"
#include "engine/meridian.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>

using namespace engine;

namespace {

struct MeridianFixture : ::testing::Test {
    ChartState state;
    ChartView view;
    void SetUp() override {
        view.DTPicker[0] = PickerSerial(QDate(1975, 6, 14));
        for (int r = 0; r < 2; ++r) {
            state.ChartPlaceLatitude[r] = r == 0 ? 13.75 : 51.5;
            state.ChartPlaceLongitude[r] = r == 0 ? 100.5 : -0.12;
            state.ChartTimeZone[r] = r == 0 ? 7 : 0;
        }
    }
};

TEST_F(MeridianFixture, AscendantBelongsToAMidheavenInTheSameDegree) {
    // Midheavens around the circle, including 0 and late Pisces where the Sun
    // search starts near the year's equinox.
    for (int ring : {0, 1}) {
        // (Degrees the morning search misses have their own test below.)
        for (Angle mc : {Angle(3600 * 15 + 100), Angle(3600 * 100), Angle(3600 * 200 + 59),
                         Angle(3600 * 300), Angle(3600 * 359 + 3599)}) {
            Angle arg = mc;
            const Angle as = AscendantForMC(state, view, arg, ring);
            EXPECT_EQ(arg, mc);
            EXPECT_EQ(as, SetMeridianSolarTime(state, view, mc, ring));
            // Recover the moment: the Ascendant must be that of a moment whose MC
            // lies within a degree of the given one (the Sun moves on a little
            // between 10:00 and noon).
            const int degree = mc / 3600;
            const int32_t base = PickerSerial(QDate(1975, 1, 1)) + degree + 80;
            bool matched = false;
            for (int i = 0; i <= 11 && !matched; ++i) {
                const MeridianNoon noon = LocalApparentNoon(state, base + i, state.ChartPlaceLatitude[ring],
                                                            state.ChartPlaceLongitude[ring],
                                                            state.ChartTimeZone[ring], false);
                const double lat = state.ChartPlaceLatitude[ring], lon = state.ChartPlaceLongitude[ring];
                const double zone = state.ChartTimeZone[ring];
                const Angle a = CalcBodyLongitude(state, AS, base + i, noon.Hour, noon.Minute, noon.Second + 1, lat, lon, zone);
                if (a != as) continue;
                const Angle m = CalcBodyLongitude(state, MC, base + i, noon.Hour, noon.Minute, noon.Second + 1, lat, lon, zone);
                int diff = std::abs(m - mc);
                if (diff > kHalfCircle) diff = kFullCircle - diff;
                EXPECT_LE(diff, 2 * 3600) << "ring " << ring << " mc " << mc;
                matched = true;
            }
            EXPECT_TRUE(matched) << "ring " << ring << " mc " << mc;
        }
    }
}

TEST_F(MeridianFixture, NoonTextHasNoLeadingZerosAndCarriesSixtySeconds) {
    const MeridianNoon noon = LocalApparentNoon(state, PickerSerial(QDate(2024, 2, 11)), 13.75, 100.5, 7, false);
    EXPECT_TRUE(noon.InWindow);
    EXPECT_EQ(noon.Text, QStringLiteral("%1:%2:%3").arg(noon.Hour).arg(noon.Minute).arg(noon.Second));
    EXPECT_GE(noon.Second, 0);
    EXPECT_LT(noon.Second, 60);
    EXPECT_LT(noon.Minute, 60);
    EXPECT_EQ(noon.Hour, 12);
    // Same routine under both names, and a ring outside 0..1 reads the transit place.
    EXPECT_EQ(CalMeridianSolar(state, 11, 2, 2567, 0), CalMeridianSolar_J(state, 11, 2, 2567, 0));
    EXPECT_EQ(CalMeridianSolar(state, 11, 2, 2567, 5), CalMeridianSolar(state, 11, 2, 2567, 1));
}

// The noon search stepped one grid point at a time, two one-body calls a point:
// the result the bracketing search must reproduce to the second. The minute scan
// steps 11:01:00 .. 15:01:00 under the plain rule (MC >= SU, or the MC in Aries
// with the Sun in Pisces); when its stop (the last minute when none passed) has
// the Sun in Aries and the MC in Pisces it steps again under the waiting rule (MC
// >= SU with the MC in Aries). The second scan steps h:m:0 .. h:m:60 of the minute
// before the stop, under the plain rule (the waiting one when keepWrap and the
// minute scan waited).
MeridianNoon SteppedNoon(ChartState& state, int32_t serial, double lat, double lon, double zone, bool keepWrap) {
    Angle mc = 0, su = 0;
    auto at = [&](int h, int m, int s) {
        mc = CalcBodyLongitude(state, MC, serial, h, m, s, lat, lon, zone);
        su = CalcBodyLongitude(state, SU, serial, h, m, s, lat, lon, zone);
    };
    auto plain = [&] { return mc >= su || (mc / kSign == 0 && su / kSign == 11); };
    auto wait = [&] { return mc >= su && mc / kSign == 0; };
    int m = 1;
    for (; m <= 241; ++m) {
        at(11, m, 0);
        if (plain()) break;
    }
    bool wrapped = false;
    if (su / kSign == 0 && mc / kSign == 11) {
        wrapped = true;
        for (m = 1; m <= 241; ++m) {
            at(11, m, 0);
            if (wait()) break;
        }
    }
    MeridianNoon noon;
    noon.InWindow = m <= 241;
    int hour = 11, minute = m - 1;
    if (minute >= 60) {
        hour = 11 + minute / 60;
        minute %= 60;
    }
    int s = 0;
    for (; s <= 60; ++s) {
        at(hour, minute, s);
        if (wrapped && keepWrap ? wait() : plain()) break;
    }
    if (s > 60 || (m == 1 && s == 0)) noon.InWindow = false;
    int second = s + 1;
    if (second >= 60) {
        second -= 60;
        if (++minute == 60) {
            minute = 0;
            ++hour;
        }
    }
    noon.Hour = hour;
    noon.Minute = minute;
    noon.Second = second;
    noon.Text = QStringLiteral("%1:%2:%3").arg(hour).arg(minute).arg(second);
    return noon;
}

// The search and the stepping on one day: every field the same.
void ExpectSteppedNoon(int32_t serial, double lat, double lon, double zone, int persession, bool keepWrap) {
    ChartState state;
    state.Persession = persession;
    const MeridianNoon stepped = SteppedNoon(state, serial, lat, lon, zone, keepWrap);
    const MeridianNoon noon = LocalApparentNoon(state, serial, lat, lon, zone, keepWrap);
    const auto what = [&] {
        return PickerDate(serial).toString(Qt::ISODate).toStdString() + " lat " + std::to_string(lat) + " lon " +
               std::to_string(lon) + " zone " + std::to_string(zone) + " sidereal " + std::to_string(persession) +
               " keepWrap " + std::to_string(keepWrap);
    };
    EXPECT_EQ(noon.Text.toStdString(), stepped.Text.toStdString()) << what();
    EXPECT_EQ(noon.Hour, stepped.Hour) << what();
    EXPECT_EQ(noon.Minute, stepped.Minute) << what();
    EXPECT_EQ(noon.Second, stepped.Second) << what();
    EXPECT_EQ(noon.InWindow, stepped.InWindow) << what();
}

TEST(LocalApparentNoon, SameSecondAsSteppingEveryPoint) {
    // Places whose noon falls early, mid and late in the window or outside it,
    // days through a year (the Sun crossing 0 degrees Aries among them, tropical
    // and sidereal), and both second-scan rules.
    struct Place { double lat, lon, zone; } places[] = {
        {13.75, 100.5, 7}, {51.5, -0.12, 0}, {-33.9, 151.2, 10}, {35.0, 140.0, 7}, {64.1, -21.9, -1},
        {13.75, 43.0, 7},
    };
    struct Span { QDate from; int days, every, persession; } spans[] = {
        {QDate(2024, 1, 3), 365, 13, 0},
        {QDate(2024, 3, 18), 5, 1, 0},   // the Sun enters tropical Aries
        {QDate(2024, 4, 11), 6, 1, 1},   // ... and sidereal Aries
        {QDate(1650, 3, 8), 4, 1, 0},
    };
    for (const auto& span : spans) {
        for (int d = 0; d < span.days; d += span.every) {
            const int32_t serial = PickerSerial(span.from.addDays(d));
            for (const auto& p : places) {
                // The waiting rule of the second scan only matters on the Aries days.
                for (int rule = 0; rule < (span.every == 1 ? 2 : 1); ++rule)
                    ExpectSteppedNoon(serial, p.lat, p.lon, p.zone, span.persession, rule == 1);
            }
        }
    }
}

// Consecutive days through a year at places whose noon lies mid-window (Bangkok,
// 60 degrees north, two southern places, a half-hour zone) and at places whose
// noon crosses the window's edges in the year (11:00 when the Sun is early, 15:01
// when it is late), tropical and sidereal, with both second-scan rules over the
// weeks when the Sun enters Aries. The first look of the search lands on a new
// second every day, so the days cover its guesses one second off either way, its
// brackets on the minute point, and the days it cannot bracket.
TEST(LocalApparentNoon, SameAsSteppingDayAfterDayThroughAYear) {
    struct Place { double lat, lon, zone; int every; } places[] = {
        {13.75, 100.5, 7, 1},     // Bangkok
        {60.17, 24.94, 2, 2},     // Helsinki
        {-33.87, 151.21, 10, 3},  // Sydney
        {-53.16, -70.91, -3, 5},  // Punta Arenas
        {28.61, 77.21, 5.5, 5},   // Delhi
        {13.75, 120.0, 7, 1},     // noon about 10:45 .. 11:15
        {13.75, 60.0, 7, 1},      // noon about 14:45 .. 15:15
    };
    const QDate first(2024, 1, 1);
    for (int persession : {0, 1}) {
        // The days of the year when the Sun enters Aries, tropical and sidereal.
        const QDate ariesFrom = persession == 0 ? QDate(2024, 3, 10) : QDate(2024, 4, 6);
        for (const auto& p : places) {
            for (int d = 0; d < 366; ++d) {
                const QDate day = first.addDays(d);
                const bool aries = day >= ariesFrom && day < ariesFrom.addDays(45);
                if (!aries && d % (p.every * (persession + 1)) != 0) continue;
                for (int rule = 0; rule < (aries ? 2 : 1); ++rule)
                    ExpectSteppedNoon(PickerSerial(day), p.lat, p.lon, p.zone, persession, rule == 1);
            }
        }
    }
}

// The library computations of one search (a house call and a Sun a sample).
int SamplesOfNoon(int32_t serial, double lat, double lon, double zone, int persession) {
    ChartState state;
    state.Persession = persession;
    const uint64_t before = EphemerisCallCount();
    LocalApparentNoon(state, serial, lat, lon, zone, false);
    return int(EphemerisCallCount() - before) / 2;
}

TEST(LocalApparentNoon, ThreeSamplesOnAnOrdinaryDay) {
    // The first look from 11:01:00 lands on the second of the crossing: three
    // samples (11:01:00 and the two seconds around the crossing) settle both
    // scans; a fourth when the guess was a second off or a sign may change before
    // the next minute. The days after the Sun enters Aries, when the MC is still in
    // Pisces at 11:01, wait for it and search (tropical and sidereal Aries weeks).
    for (int persession : {0, 1}) {
        const QDate ariesFrom = persession == 0 ? QDate(1990, 3, 20) : QDate(1990, 4, 13);
        int total = 0, days = 0, three = 0;
        for (QDate day(1990, 1, 1); day.year() == 1990; day = day.addDays(1)) {
            const int samples = SamplesOfNoon(PickerSerial(day), 13.75, 100.5, 7, persession);
            if (day >= ariesFrom && day < ariesFrom.addDays(25)) {
                EXPECT_LE(samples, 10) << day.toString(Qt::ISODate).toStdString();
                continue;
            }
            EXPECT_LE(samples, 4) << day.toString(Qt::ISODate).toStdString() << " sidereal " << persession;
            total += samples;
            three += samples == 3;
            ++days;
        }
        EXPECT_GE(three, days * 95 / 100) << "sidereal " << persession;
        EXPECT_LE(total, days * 31 / 10) << "sidereal " << persession;
    }
}

// swetest's Midheaven and Ascendant (true positions, Placidus) in degrees at a
// local moment; sidereal asks for Lahiri. False when swetest cannot be run.
bool SwetestAngles(int32_t serial, int hour, int minute, int second, double lat, double lon,
                   double zone, bool sidereal, double& mc, double& asc) {
    const QString swetest = QStandardPaths::findExecutable(QStringLiteral("swetest"));
    if (swetest.isEmpty()) return false;
    const QDateTime ut = QDateTime(PickerDate(serial), QTime(0, 0), Qt::UTC)
                             .addSecs(qint64(hour) * 3600 + minute * 60 + second - qint64(zone * 3600));
    QStringList args = {QStringLiteral("-b") + ut.date().toString(QStringLiteral("d.M.yyyy")),
                        QStringLiteral("-ut") + ut.time().toString(QStringLiteral("H:mm:ss")),
                        QStringLiteral("-p"),
                        QStringLiteral("-house%1,%2,P").arg(lon, 0, 'f', 4).arg(lat, 0, 'f', 4),
                        QStringLiteral("-fPl"), QStringLiteral("-head"), QStringLiteral("-true")};
    if (sidereal) args << QStringLiteral("-sid1");
    QProcess p;
    p.start(swetest, args);
    if (!p.waitForFinished(20000)) return false;
    mc = asc = -1;
    for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split(u'\n')) {
        const QString value = line.section(u' ', -1);
        if (line.startsWith(QLatin1String("Ascendant"))) asc = value.toDouble();
        if (line.startsWith(QLatin1String("MC "))) mc = value.toDouble();
    }
    return mc >= 0 && asc >= 0;
}

TEST_F(MeridianFixture, MidheavenDegreesTheMorningSearchMissed) {
    // Degrees for which none of the eleven mornings from 1 January + degree + 80
    // has the Sun in the degree: spring degrees (the Sun passed them earlier),
    // degrees the Sun steps over between two mornings in winter, and sidereal
    // degrees (24 days behind). They used to take the eleventh day, whose
    // Midheaven lies up to 12 degrees (18 sidereal) off. The expected days are
    // the first morning with swetest's Sun in the degree, or the last morning
    // before it steps over it; the last rows the morning search always found.
    struct Case { int birthYear, ring, degree, persession; QDate day; } cases[] = {
        {1953, 0, 0, 0, QDate(1953, 3, 21)},   {1953, 0, 9, 0, QDate(1953, 3, 30)},
        {1953, 0, 16, 0, QDate(1953, 4, 6)},   {1975, 1, 5, 0, QDate(1975, 3, 26)},
        {1953, 0, 270, 0, QDate(1953, 12, 22)}, {1953, 0, 339, 0, QDate(1954, 2, 28)},
        {1992, 0, 231, 0, QDate(1992, 11, 13)}, {1975, 0, 0, 1, QDate(1975, 4, 14)},
        {1975, 0, 100, 1, QDate(1975, 7, 28)},  {1975, 0, 100, 0, QDate(1975, 7, 3)},
        {1975, 1, 200, 0, QDate(1975, 10, 14)},
    };
    for (const auto& c : cases) {
        state.Persession = c.persession;
        view.DTPicker[0] = PickerSerial(QDate(c.birthYear, 6, 14));
        const Angle mc = c.degree * 3600 + 1234;
        const std::string what = std::to_string(c.birthYear) + " ring " + std::to_string(c.ring) +
                                 " degree " + std::to_string(c.degree) + " sidereal " +
                                 std::to_string(c.persession);
        const MeridianMoment m = MomentForMC(state, view, mc, c.ring);
        EXPECT_TRUE(m.Found) << what;
        EXPECT_EQ(PickerDate(m.Day), c.day) << what;
        Angle arg = mc;
        const Angle as = AscendantForMC(state, view, arg, c.ring);

        const double lat = state.ChartPlaceLatitude[c.ring], lon = state.ChartPlaceLongitude[c.ring];
        double sweMc = 0, sweAsc = 0;
        if (!SwetestAngles(m.Day, m.Hour, m.Minute, m.Second, lat, lon, state.ChartTimeZone[c.ring],
                           c.persession == 1, sweMc, sweAsc))
            GTEST_SKIP() << "swetest not installed";
        // Noon's Midheaven is the Sun's place some two hours after the morning
        // sample, so it may run a tenth of a degree past the degree's end.
        EXPECT_GE(sweMc, c.degree - 0.01) << what;
        EXPECT_LT(sweMc, c.degree + 1.15) << what;
        // The sidereal values differ from swetest's by the ayanamsa's nutation.
        const double tolerance = c.persession == 1 ? 30.0 : 1.0;
        EXPECT_NEAR(as, sweAsc * 3600.0, tolerance) << what;
    }
}

}  // namespace

