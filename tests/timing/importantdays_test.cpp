// The important-day finder against Debian's swetest: the culmination times, the
// day's solar arc at its progressed moment, and a whole year's scan (every day on
// which a picture is clearly met is listed, no day clearly outside its orb is), in
// the 45-degree and the 22.5-degree module. Then the rows' cells, the year box and
// the scans that do not run to the end.
#include "timing/importantdays.h"

#include "../engine/swetest_longitude.h"
#include "engine/aspects.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"
#include "engine/nametables.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QProcess>

#include <cmath>
#include <map>
#include <set>

using namespace engine;
using enginetest::ArcDiff;
using enginetest::HaveSwetest;
using enginetest::SwetestLongitude;

namespace {

constexpr double kLat = 13.75, kLon = 100.5167, kZone = 7;

// The radix of 17 May 1980 06:30 at Bangkok, swetest -b16.5.1980 -ut23:30:00 -p0 and
// -house100.5167,13.75,P (-true): Sun 56.2263257, MC 325.5775577 degrees; the transit
// chart's Sun (15 March 2024 10:20:30) 355.0401275.
ChartState BangkokChart() {
    ChartState s;
    InitAspectTables(s);
    for (int r = 0; r < 2; ++r) {
        s.ChartPlaceLatitude[r] = kLat;
        s.ChartPlaceLongitude[r] = kLon;
        s.ChartTimeZone[r] = kZone;
    }
    s.ChartPositions[0][SU] = 202415;
    s.ChartPositions[0][MC] = 1172079;
    s.ChartPositions[1][SU] = 1278144;
    s.ChartHour[0] = 6;
    s.ChartMinute[0] = 30;
    return s;
}
const int32_t kBirth = PickerSerial(QDate(1980, 5, 17));

double JdOf(int32_t serial, int64_t secondsOfDay, double zone = kZone) {
    return JulianDayFromSerial(serial, 0, 0, 0, zone) + double(secondsOfDay) / 86400.0;
}

// swetest's Placidus MC in degrees at a UT Julian day; NaN when it gives none.
double SwetestMC(double jd, double lat, double lon) {
    QProcess p;
    p.start(QStringLiteral("swetest"), {QStringLiteral("-bj%1").arg(jd, 0, 'f', 8), QStringLiteral("-ut"),
                                        QStringLiteral("-p"), QStringLiteral("-house%1,%2,P").arg(lon).arg(lat),
                                        QStringLiteral("-fPl"), QStringLiteral("-head"), QStringLiteral("-true")});
    p.waitForFinished(20000);
    for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String("MC "))) return line.section(u' ', -1).toDouble();
    return NAN;
}

// The Sun in degrees at n moments from jd, step days apart (one swetest run).
std::vector<double> SwetestSunSeries(double jd, int n, double step) {
    QProcess p;
    p.start(QStringLiteral("swetest"),
            {QStringLiteral("-bj%1").arg(jd, 0, 'f', 8), QStringLiteral("-ut"), QStringLiteral("-p0"),
             QStringLiteral("-fl"), QStringLiteral("-head"), QStringLiteral("-n%1").arg(n),
             QStringLiteral("-s%1").arg(step, 0, 'f', 10), QStringLiteral("-true")});
    p.waitForFinished(60000);
    std::vector<double> out;
    for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split(u'\n')) {
        bool ok = false;
        const double v = line.trimmed().toDouble(&ok);
        if (ok) out.push_back(v);
    }
    return out;
}

// The finder's progressed moment of a day: the age in years, its whole years as days
// after the birth date, its fraction as seconds from the culmination time.
struct Progressed {
    int days;
    int64_t seconds;
};
Progressed ProgressedMoment(int32_t birth, int32_t day, int64_t culminationSeconds) {
    const double y = double(day - birth) / 365.242199074;
    Progressed p{int(std::floor(y)), 0};
    p.seconds = int64_t(std::nearbyint((y - p.days) * 86400.0)) + culminationSeconds;
    if (p.seconds > 86399) {
        p.days += 1;
        p.seconds -= 86400;
    }
    return p;
}

}  // namespace

TEST(ImportantDays, CulminationTimeAndDaySolarArcAgainstSwetest) {
    if (!HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    ChartState state = BangkokChart();
    const QDate days[] = {QDate(2024, 2, 11), QDate(2024, 5, 14), QDate(2024, 7, 26), QDate(2024, 11, 3)};
    for (const QDate& date : days) {
        const int32_t d = PickerSerial(date);
        const std::string what = date.toString(Qt::ISODate).toStdString();
        const MeridianNoon noon = timing::DayMeridianSunTime(state, d);
        ASSERT_TRUE(noon.InWindow) << what;
        // The time is one second after the first second with the MC on the Sun:
        // the MC (15 arc-seconds a second) stands on or just past the Sun a
        // second earlier and short of it a second before that.
        const int64_t found = noon.Hour * 3600 + noon.Minute * 60 + noon.Second - 1;
        auto lead = [&](int64_t s) {
            const double jd = JdOf(d, s);
            return ArcDiff(SwetestMC(jd, kLat, kLon), SwetestLongitude(0, jd));
        };
        EXPECT_GE(lead(found), -1.0) << what;
        EXPECT_LT(lead(found), 17.0) << what;
        EXPECT_LT(lead(found - 1), 1.0) << what;

        // The arc at the finder's progressed moment (the clock starting at the
        // culmination), the Sun asked of swetest at the natal place.
        for (int meridianProgress : {0, 1}) {
            state.DefaultMeridianProgress = meridianProgress;
            const timing::DaySolarArc arc = timing::CalcDaySolarArc(state, kBirth, d, noon);
            const Progressed p = ProgressedMoment(kBirth, d, found + 1);
            EXPECT_EQ(arc.moment.days, p.days) << what;
            EXPECT_EQ(arc.moment.hour * 3600 + arc.moment.minute * 60 + arc.moment.second, p.seconds) << what;
            const double jd = JdOf(kBirth + p.days, p.seconds);
            const double progressedSun = SwetestLongitude(0, jd) * 3600.0;
            const double a = std::fmod(progressedSun - 202415 + 1296000.0, 1296000.0);
            EXPECT_NEAR(arc.arc, a, 1.0) << what;
            if (meridianProgress == 1) {
                // Within a fifth of a second of the MC's travel.
                EXPECT_NEAR(arc.progressedMC, SwetestMC(jd, kLat, kLon) * 3600.0, 3.0) << what;
            } else {
                // Natal MC + A + the shown transit Sun - the natal Sun.
                EXPECT_EQ(arc.progressedMC, (1172079 + arc.arc + 1278144 - 202415) % 1296000) << what;
            }
        }
    }

    // East of the zone's meridian the Sun culminates before 11:00: the scan's first
    // minute already stands past it and the time is 11:0:1.
    state.ChartPlaceLongitude[1] = 140.0;
    const MeridianNoon early = timing::DayMeridianSunTime(state, PickerSerial(QDate(2024, 5, 14)));
    EXPECT_FALSE(early.InWindow);
    EXPECT_EQ(early.Text.toStdString(), "11:0:1");
}

TEST(ImportantDays, AYearScanListsTheDaysOnWhichEachPictureIsMet) {
    if (!HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    const ChartState state = BangkokChart();
    const int32_t first = PickerSerial(QDate(2024, 1, 1));
    // The oracle's day values at the mean culmination (12:18 at this longitude):
    // the true one lies within 17 minutes, which moves the transit and the
    // progressed Sun by under 45 arc-seconds each; days within a 150 arc-second
    // margin of an orb's edge may go either way.
    const int64_t meanNoon = 12 * 3600 + 18 * 60;
    const std::vector<double> transit = SwetestSunSeries(JdOf(first, meanNoon), 367, 1.0);
    const Progressed p0 = ProgressedMoment(kBirth, first, meanNoon);
    const std::vector<double> progressed =
        SwetestSunSeries(JdOf(kBirth + p0.days, p0.seconds), 367, 1.0 / 365.242199074);
    ASSERT_EQ(transit.size(), 367u);
    ASSERT_EQ(progressed.size(), 367u);

    const double R = 202415, MCr = 1172079, shownSun = 1278144;
    auto mod = [](double x, double m) { return std::fmod(std::fmod(x, m) + m, m); };
    // A midpoint taken modulo a module of 45 or 22.5 degrees is the same on either
    // side of the circle (the two differ by 180 degrees).
    auto mid = [](double a, double b) { return (a + b) / 2; };

    for (const bool use2230 : {false, true}) {
        const double m = use2230 ? 81000 : 162000;
        timing::ImportantDayRequest request{QStringLiteral("2567"), use2230, kBirth};
        const timing::ImportantDayScan scan = timing::ScanImportantDays(state, request);
        ASSERT_EQ(scan.status, timing::ScanStatus::Done);
        EXPECT_EQ(scan.firstDay, first);

        std::set<std::pair<int, int>> listed;  // (day index, formula)
        for (size_t k = 0; k < scan.rows.size(); ++k) {
            const auto& row = scan.rows[k];
            listed.insert({row.dayIndex, row.formula});
            EXPECT_EQ(row.day, first + row.dayIndex);
            if (k > 0) {
                const auto& before = scan.rows[k - 1];
                EXPECT_LT(std::make_pair(before.dayIndex, before.formula), std::make_pair(row.dayIndex, row.formula))
                    << "rows in day order, then formula order";
            }
        }

        int clearlyMet = 0;
        for (int j = 0; j < 367; ++j) {
            const double St = transit[size_t(j)] * 3600, A = mod(progressed[size_t(j)] * 3600 - R, 1296000);
            const double Dv = mod(R + A, 1296000), P = mod(MCr + A + shownSun - R, 1296000);
            const std::pair<double, double> sides[7] = {
                {St, A},           {St, Dv},           {St, mod(-A, 1296000)},     {mid(0, Dv), mid(R, St)},
                {mid(0, R), mid(Dv, St)}, {mid(0, St), mid(R, Dv)}, {mid(MCr, R), mid(P, St)},
            };
            for (int i = 0; i < 7; ++i) {
                const double orb = i < 3 ? 1910 : 955;
                const double l = std::fabs(mod(sides[i].first, m) - mod(sides[i].second, m));
                const double off = std::min(l, m - l);  // distance from a whole class
                const bool isListed = listed.count({j, i}) > 0;
                const std::string what = "2230 " + std::to_string(use2230) + " day " + std::to_string(j) +
                                         " formula " + std::to_string(i) + " off " + std::to_string(off);
                if (off <= orb - 150) {
                    ++clearlyMet;
                    EXPECT_TRUE(isListed) << what;
                } else if (off >= orb + 150) {
                    EXPECT_FALSE(isListed) << what;
                }
            }
        }
        // About one day in each 22.5 or 45 degrees of relative motion for each picture.
        EXPECT_GT(clearlyMet, use2230 ? 50 : 25);
    }
}

TEST(ImportantDays, TheClassOfARowIsTheRoundedDistanceWithoutAllowance) {
    // AspectGlyphs45: 0..8 the multiples of 45 degrees, 9 the odd multiples of 22.5.
    struct Case { Angle a, b, module; int aspect; } cases[] = {
        {100000, 100500, 162000, 0},          // conjunction within the orb
        {100000, 100000 + 648000, 162000, 4}, // opposition
        {0, 1296000 - 1000, 162000, 8},       // 359:43 away counts as class 8, not wrapped
        {0, 1210000, 162000, 7},              // 336:06: 7.47 rounds to 7
        {0, 85000, 81000, 9},                 // the 22.5 family
        {0, 162000 * 3, 81000, 3},            // 135 degrees: class 6 of 22.5
        {0, 81000 * 18, 81000, 1},            // 405 would be 18: after 16 is taken, 45 degrees
        {0, 81000 + 1000, 162000, 1},         // 50.6 degrees: 0.506 rounds to class 1
        {0, 81000 - 7000, 162000, 0},         // 44.6 degrees: 0.459 rounds to 0 (with 7200 added it would be 1)
    };
    for (const auto& c : cases)
        EXPECT_EQ(timing::DayAspectIndex(c.a, c.b, c.module), c.aspect) << c.a << " " << c.b << " " << c.module;

    // The orb test in the module, across its end.
    EXPECT_TRUE(timing::DayFormulaMet(1000, 1000 + 162000 + 1910, 162000, 1910));
    EXPECT_FALSE(timing::DayFormulaMet(1000, 1000 + 162000 + 1911, 162000, 1910));
    EXPECT_TRUE(timing::DayFormulaMet(100, 161000 + 100 - 955 + 1000, 162000, 955));
    EXPECT_TRUE(timing::DayFormulaMet(81000 - 500, 81000 * 3 + 455, 81000, 955));
}

TEST(ImportantDays, RowCellsAndFormulaTexts) {
    ChartState state;
    InitAspectTables(state);
    const auto& names = Names();
    timing::ImportantDayRow row;
    row.formula = 6;
    row.hour = 12;
    row.minute = 7;
    row.second = 9;
    row.aspect = 9;
    row.formulaText = timing::DayFormulaText(6, 9);
    struct Case { int dayIndex; QDate date; const char* id; const char* dateText; const char* ymd; } cases[] = {
        {5, QDate(2024, 1, 6), "05", "06/01/2567", " 2567 1 6"},
        {123, QDate(2024, 5, 3), "123", "03/05/2567", " 2567 5 3"},
        {366, QDate(2025, 1, 1), "366", "01/01/2568", " 2568 1 1"},
    };
    for (const auto& c : cases) {
        row.dayIndex = c.dayIndex;
        row.day = PickerSerial(c.date);
        const QStringList cells = row.cells();
        ASSERT_EQ(cells.size(), 11);
        EXPECT_EQ(cells[0], QString());
        EXPECT_EQ(cells[1].toStdString(), c.id);
        EXPECT_EQ(cells[2], row.formulaText);
        EXPECT_EQ(cells[3].toStdString(), c.dateText);
        EXPECT_EQ(cells[4].toStdString(), "12:07");
        EXPECT_EQ(cells[5].toInt(), c.date.day());
        EXPECT_EQ(cells[6].toInt(), c.date.month());
        EXPECT_EQ(cells[7].toInt(), c.date.year());
        EXPECT_EQ(cells[8].toStdString(), c.ymd);
        EXPECT_EQ(cells[9].toStdString(), "12:07:09");
        EXPECT_EQ(cells[10].toStdString(), "6");
    }
    // Glyphs: factor, then ring mark (0 radix, 1 transit, 2 directed); 216 and
    // 217 after the directed mark for the first and second directed ring.
    const QString su = names.FactorGlyphs[SU], ar = names.FactorGlyphs[AR], mc = names.FactorGlyphs[MC];
    const QString r = names.RingGlyphs[0], t = names.RingGlyphs[1], v = names.RingGlyphs[2];
    const QString conj = Aspects().AspectGlyphs45[0], slash = QStringLiteral("/");
    EXPECT_EQ(timing::DayFormulaText(0, 0), su + t + conj + ar + v + QChar(0xF0D8));
    EXPECT_EQ(timing::DayFormulaText(2, 0), su + t + conj + ar + v + QChar(0xF0D9));
    EXPECT_EQ(timing::DayFormulaText(3, 0), ar + slash + su + v + conj + su + r + slash + su + t);
    EXPECT_EQ(row.formulaText, mc + r + slash + su + r + QStringLiteral("*Mp/") + su + t);
}

TEST(ImportantDays, AYearThatIsNoNumberScansNothingAndAStoppedScanEndsThere) {
    const ChartState state = BangkokChart();
    for (const char* text : {"", "  ", "abc", "25x7", "543"}) {
        ResetEphemerisCallCount();
        const timing::ImportantDayScan scan =
            timing::ScanImportantDays(state, {QString::fromLatin1(text), false, kBirth});
        EXPECT_EQ(scan.status, timing::ScanStatus::NoYear) << text;
        EXPECT_TRUE(scan.rows.empty()) << text;
        EXPECT_EQ(EphemerisCallCount(), 0u) << text;
    }

    int heard = 0;
    const timing::ImportantDayScan stopped =
        timing::ScanImportantDays(state, {QStringLiteral("2567"), true, kBirth}, [&](int done, int total) {
            EXPECT_EQ(total, 367);
            heard = done;
            return done < 40;
        });
    EXPECT_EQ(stopped.status, timing::ScanStatus::Stopped);
    EXPECT_EQ(heard, 40);
    for (const auto& row : stopped.rows) EXPECT_LT(row.dayIndex, 40);

    // Without a transit place the culmination is the natal place's; the chart is not written.
    ChartState noTransit = BangkokChart();
    noTransit.ChartPlaceLatitude[1] = 0;
    noTransit.ChartPlaceLongitude[1] = 0;
    noTransit.ChartTimeZone[1] = 0;
    const int32_t d = PickerSerial(QDate(2024, 8, 1));
    const MeridianNoon natal = LocalApparentNoon(noTransit, d, kLat, kLon, kZone, false);
    EXPECT_EQ(timing::DayMeridianSunTime(noTransit, d).Text, natal.Text);
    EXPECT_EQ(noTransit.ChartPlaceLatitude[1], 0);
}

// A year no ephemeris covers (the analytic one ends about AD 3000): BE 9000 (AD 8457)
// and the date typed by mistake "15/3/2570" read as the year 1532570. Nothing is
// scanned and no row listed, where it listed a picture on every day from the old
// positions; the ephemeris reports no failure (the window says it once, not once a
// day). BE 2567 still scans the whole year.
TEST(ImportantDays, AYearOutsideTheEphemerisListsNothing) {
    const ChartState state = BangkokChart();
    std::vector<QString> said;
    SetEphemerisFailureHandler([&said](const QString& text) { said.push_back(text); });
    for (const char* year : {"9000", "1532570"}) {
        int heard = 0;
        const uint64_t failures = EphemerisFailureCount();
        const timing::ImportantDayScan scan =
            timing::ScanImportantDays(state, {QString::fromLatin1(year), false, kBirth}, [&](int done, int) {
                heard = done;
                return true;
            });
        EXPECT_EQ(scan.status, timing::ScanStatus::Uncovered) << year;
        EXPECT_TRUE(scan.rows.empty()) << year;
        EXPECT_EQ(heard, 0) << year << ": no day was scanned";
        EXPECT_EQ(EphemerisFailureCount(), failures) << year;
    }
    EXPECT_TRUE(said.empty());
    EXPECT_TRUE(timing::ImportantDayUncoveredMessage(9000).contains(QStringLiteral("9000")));
    const timing::ImportantDayScan covered = timing::ScanImportantDays(state, {QStringLiteral("2567"), false, kBirth});
    EXPECT_EQ(covered.status, timing::ScanStatus::Done);
    EXPECT_TRUE(said.empty());
    SetEphemerisFailureHandler({});
}

TEST(ImportantDays, YearBoxRules) {
    const int birth = 2523;
    EXPECT_EQ(timing::DefaultImportantYear(2567, birth), 2567);
    EXPECT_EQ(timing::DefaultImportantYear(2523, birth), 2524);
    struct Case { const char* text; bool accepted; const char* onLeave; } cases[] = {
        {"2567", true, "2567"}, {"2524", true, "2524"}, {"2523", false, "2524"},
        {"2400", false, "2524"}, {"", false, "2524"}, {"x", false, "2524"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timing::ImportantYearAccepted(QString::fromLatin1(c.text), birth), c.accepted) << c.text;
        EXPECT_EQ(timing::ImportantYearOnLeave(QString::fromLatin1(c.text), birth).toStdString(), c.onLeave) << c.text;
    }
}
