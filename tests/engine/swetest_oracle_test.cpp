// Checks the ephemeris adapter and the Placidus houses against Debian's swetest,
// run as a separate program: every factor, the angles and the cusps of 60 moments
// from 1800 to 2391 at ten places on both sides of the equator and of Greenwich,
// tropical and sidereal (Lahiri).
#include "engine/angles.h"
#include "engine/ephemeris.h"
#include "engine/houses.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

using namespace engine;

namespace {

// One swetest harvest feeds both tests: the fixture runs the program twice for each place,
// ParseBlocks turns the printed text into Moment records, and the tests only read them. Each
// moment is then shifted to its place's local clock, given to the engine, and the engine's whole
// arc-seconds are compared with swetest's degrees put through the same rounding, folding and
// ayanamsa subtraction. The harvest is matched to kPlaces by index alone, so both must keep the
// same order.
struct Place {
    const char* name;
    double latitude, longitude, zone;
};

// Zones include fractional and negative offsets so local times cross midnight
// in both directions.
const Place kPlaces[] = {
    {"Bangkok", 13.75, 100.5, 7},      {"Sydney", -33.87, 151.21, 10},
    {"London", 51.5, -0.12, 0},        {"Buenos Aires", -34.6, -58.38, -3},
    {"New York", 40.71, -74.0, -5},    {"Nairobi", -1.29, 36.82, 3},
    {"Delhi", 28.61, 77.21, 5.5},      {"Wellington", -41.29, 174.78, 12.75},
    {"Honolulu", 21.31, -157.86, -10}, {"Santiago", -33.45, -70.67, -4.5},
};
// Both the number of steps asked of swetest and the number of blocks the first test demands for
// each place.
constexpr int kMomentsPerPlace = 6;

// swetest's names for the factors 3..21, in factor order.
const char* const kBodyNames[] = {"Sun",     "Moon",   "true Node", "Mercury", "Venus",
                                  "Mars",    "Jupiter", "Saturn",   "Uranus",  "Neptune",
                                  "Pluto",   "Cupido", "Hades",     "Zeus",    "Kronos",
                                  "Apollon", "Admetos", "Vulcanus", "Poseidon"};

// Filled line by line in ParseBlocks; `ut` stays invalid until the block's first data line. In the
// tropical records the ayanamsa is overwritten from the sidereal run.
struct Moment {
    QDateTime ut;
    double nutationArcSec = 0;       // nutation in longitude
    double meanAyanamsaDeg = 0;      // from the sidereal run
    std::map<QString, double> value; // degrees by swetest name
};

// "-0° 0'13.9315" or "21° 8'25.1260" as degrees.
double DmsDegrees(const QString& text) {
    static const QRegularExpression re(QStringLiteral("(-?)(\\d+)°\\s*(\\d+)'\\s*([\\d.]+)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return NAN;
    // The sign is captured apart from the digits because "-0" as a number would lose it: "-0°
    // 0'13.9315" adds up to 0.00387 and is negated only at the end.
    const double v = m.captured(2).toDouble() + m.captured(3).toDouble() / 60 +
                     m.captured(4).toDouble() / 3600;
    return m.captured(1).isEmpty() ? v : -v;
}

QString RunSwetest(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("swetest"), args);
    // A program that cannot start or runs past 60 seconds gives an empty text, hence no blocks,
    // and the count check in RunsForEveryMoment fails.
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One block per step: the header (+head) and the data lines "date time UT,name,value".
std::vector<Moment> ParseBlocks(const QString& out) {
    std::vector<Moment> moments;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        // Each header line opens a new record; whatever is printed before the first one has no
        // record to go to and is dropped.
        if (line.startsWith(QLatin1String("date (dmy)"))) {
            moments.emplace_back();
            continue;
        }
        if (moments.empty()) continue;
        Moment& m = moments.back();
        if (line.startsWith(QLatin1String("Nutation"))) {
            // Skips the eight letters of the label and takes the first angle after it, turned from
            // degrees into arc-seconds.
            m.nutationArcSec = DmsDegrees(line.mid(8)) * 3600;
        } else if (line.contains(QLatin1String("ayanamsa ="))) {
            m.meanAyanamsaDeg = DmsDegrees(line.section(QLatin1String("ayanamsa ="), 1));
        } else if (line.contains(QLatin1String(" UT,"))) {
            const QStringList cells = line.split(QLatin1Char(','));
            if (cells.size() < 3) continue;
            // All data lines of a block share one moment, so the time is read from the first of
            // them only.
            if (!m.ut.isValid()) {
                const QString stamp = cells[0].section(QLatin1String(" UT"), 0, 0);
                m.ut = QDateTime::fromString(stamp, QStringLiteral("dd.MM.yyyy H:mm:ss"));
                // fromString yields a time in the computer's own zone; this relabels it as UTC
                // without moving the clock figures, so that ToLocal's shift does not depend on
                // where the test runs.
                m.ut.setTimeSpec(Qt::UTC);
            }
            // Names are trimmed of their padding, as the tests look them up by exact text; a name
            // that came twice would keep its last value.
            m.value[cells[1].trimmed()] = cells[2].trimmed().toDouble();
        }
    }
    return moments;
}

// swetest prints 7 decimals; a rounding that falls within that uncertainty of a
// half arc-second may go either way, so both neighbours of the printed value count.
bool Agrees(double degrees, int64_t actual, const std::function<int64_t(double)>& expected) {
    // In arc-seconds this is about 0.0002. A printed 10.0001389 is 36000.50004 arc-seconds and
    // rounds to 36001, but less eps it is 36000.49982 and rounds to 36000: either is accepted. The
    // whole conversion is repeated for each neighbour, so folding at the full circle is covered
    // too.
    const double eps = 6e-8;
    return actual == expected(degrees) || actual == expected(degrees - eps) ||
           actual == expected(degrees + eps);
}

// Not folded: 359.9999 degrees is 1295999.64 and becomes 1296000, so callers that need 0 there
// take the remainder themselves.
int64_t RoundedArcSec(double deg) { return RoundHalfEven64(deg * 3600.0); }

struct LocalMoment {
    int32_t serial;
    int year, month, day, hour, minute, second;
};

// The serial counts days from 30 December 1899, so 1 January 1900 is 2 and earlier dates go
// negative. It is taken after the shift: 20:00 UT in Sydney (+10) is 6:00 on the next day, with
// the next day's serial.
LocalMoment ToLocal(const QDateTime& ut, double zone) {
    const QDateTime local = ut.addSecs(qint64(std::llround(zone * 3600)));
    const QDate d = local.date();
    const QTime t = local.time();
    return {int32_t(QDate(1899, 12, 30).daysTo(d)), d.year(), d.month(), d.day(),
            t.hour(), t.minute(), t.second()};
}

class SwetestOracle : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the slow external runs are not repeated for
    // each test.
    static void SetUpTestSuite() {
        for (int i = 0; i < int(std::size(kPlaces)); ++i) {
            const Place& p = kPlaces[i];
            // Start between 1800 and 1881 at a different hour for each place; steps
            // of about a century (a whole number of eighths of a day) reach 2391.
            const QString begin = QStringLiteral("-b%1.%2.%3").arg(3 + 2 * i).arg(1 + i).arg(1800 + 9 * i);
            const QString time = QStringLiteral("-ut%1:%2:%3").arg((5 * i + 1) % 24).arg((7 * i) % 60, 2, 10, QLatin1Char('0')).arg((13 * i) % 60, 2, 10, QLatin1Char('0'));
            // The fraction of a day also moves the hour: the first place advances 0.375 day, nine
            // hours, at each step, while the sixth steps by exactly 36525 days and keeps its hour.
            const QString step = QStringLiteral("-s%1").arg(36524.375 + 0.125 * i, 0, 'f', 3);
            const QString n = QStringLiteral("-n%1").arg(kMomentsPerPlace);
            // Longitude goes before latitude here, the reverse of the order in Place.
            const QString house = QStringLiteral("-house%1,%2,P").arg(p.longitude).arg(p.latitude);
            auto tropical = ParseBlocks(RunSwetest({begin, time, n, step,
                                                    QStringLiteral("-pe0123456789tJKLMNOPQ"),
                                                    QStringLiteral("-fTPl"), QStringLiteral("-g,"),
                                                    QStringLiteral("+head"), QStringLiteral("-true"),
                                                    house}));
            // Only the header's ayanamsa is wanted from this run, so the Sun alone is asked.
            // Start, step and count equal the tropical run's, which makes the k-th blocks of both
            // the same moment.
            const auto sidereal = ParseBlocks(RunSwetest({begin, time, n, step, QStringLiteral("-p0"),
                                                          QStringLiteral("-fTPl"), QStringLiteral("-g,"),
                                                          QStringLiteral("+head"), QStringLiteral("-sid1")}));
            for (size_t k = 0; k < tropical.size() && k < sidereal.size(); ++k)
                tropical[k].meanAyanamsaDeg = sidereal[k].meanAyanamsaDeg;
            // Appended even when empty, so the index still names the place.
            moments_.push_back(tropical);
        }
    }

    static std::vector<std::vector<Moment>> moments_;
};

std::vector<std::vector<Moment>> SwetestOracle::moments_;

TEST_F(SwetestOracle, RunsForEveryMoment) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("swetest")).isEmpty())
        << "swetest (Debian package swetest) is required";
    int total = 0;
    for (const auto& place : moments_) {
        ASSERT_EQ(int(place.size()), kMomentsPerPlace);
        for (const Moment& m : place) {
            ASSERT_TRUE(m.ut.isValid());
            // 19 factors, 12 cusps and 8 further points, among them the Ascendant, MC and Vertex;
            // the next test's lookups with at() throw on a missing name.
            ASSERT_EQ(m.value.size(), 19u + 12u + 8u) << m.ut.toString(Qt::ISODate).toStdString();
            ++total;
        }
    }
    EXPECT_GE(total, 50);
    EXPECT_LE(moments_.front().front().ut.date().year(), 1800);
    EXPECT_GE(moments_.back().back().ut.date().year(), 2350);
}

// Tropical and sidereal: the whole ring in both date forms, the one-body function,
// the Placidus cusps and the ayanamsa.
TEST_F(SwetestOracle, PositionsAnglesAndCuspsAgreeToTheArcSecond) {
    for (int sidereal = 0; sidereal <= 1; ++sidereal) {
        for (size_t pi = 0; pi < moments_.size(); ++pi) {
            const Place& place = kPlaces[pi];
            for (const Moment& m : moments_[pi]) {
                const LocalMoment lm = ToLocal(m.ut, place.zone);
                const std::string where = std::string(place.name) + " " +
                                          m.ut.toString(Qt::ISODate).toStdString() +
                                          (sidereal ? " sidereal" : " tropical");
                // A fresh state for each moment and zodiac, so no result carries over from the one
                // before.
                ChartState s;
                s.Persession = sidereal;
                CalcChartPositions(s, 0, lm.serial, lm.hour, lm.minute, lm.second, place.latitude,
                                   place.longitude, place.zone);
                // The same moment goes into chart 1 by calendar date and into chart 0 by serial,
                // so the two rings can be compared entry by entry.
                CalcChartPositionsYMD(s, 1, lm.year, lm.month, lm.day, lm.hour, lm.minute,
                                      lm.second, place.latitude, place.longitude, place.zone);
                CalcChartHouseCusps(s, 0, lm.serial, lm.hour, lm.minute, lm.second, place.latitude,
                                    place.longitude, place.zone, QStringLiteral("P"), 0);

                // The ayanamsa the adapter subtracts: swetest's mean Lahiri value
                // less the nutation in longitude.
                const double ayanamsaDeg = m.meanAyanamsaDeg - m.nutationArcSec / 3600.0;
                const auto ayanamsa = [&](double deg) { return RoundedArcSec(deg) % kFullCircle; };
                if (sidereal) {
                    // Fatal on failure, because the engine's own ayanamsa is subtracted from every
                    // expected value below.
                    ASSERT_TRUE(Agrees(ayanamsaDeg, s.Ayanamsa, ayanamsa)) << where;
                    EXPECT_EQ(CalcAyanamsa(lm.serial, lm.hour, lm.minute, lm.second, 0, 0, place.zone),
                              s.Ayanamsa) << where;
                }
                const Angle ay = sidereal ? s.Ayanamsa : 0;
                // With an ayanamsa of 86400, 3600 becomes -82800 and wraps to 1213200; in the
                // tropical pass `ay` is 0 and nothing changes.
                const auto less = [&](int64_t v) { return v - ay < 0 ? v - ay + kFullCircle : v - ay; };
                // The ring's factors show a full circle in place of 0: a tropical 359.99999
                // degrees rounds to 1296000, folds to 0 and is expected as 1296000.
                const auto planet = [&](double deg) {
                    const int64_t v = less(RoundedArcSec(deg) % kFullCircle);
                    return v == 0 ? int64_t(kFullCircle) : v;
                };
                // Unlike the factors, the angles are not folded after rounding, and 0 stays 0.
                const auto angle = [&](double deg) { return less(RoundedArcSec(deg)); };
                // The one-body function drops the fraction of an angle where the ring rounds it:
                // 100.0002 degrees is 360000.72, expected as 360000 here and 360001 in the ring.
                const auto floored = [&](double deg) { return less(int64_t(FloorValue(deg * 3600.0))); };

                for (int f = SU; f <= PO; ++f) {
                    const double deg = m.value.at(QString::fromLatin1(kBodyNames[f - SU]));
                    EXPECT_TRUE(Agrees(deg, s.ChartPositions[0][f], planet)) << where << " factor " << f;
                    EXPECT_EQ(s.ChartPositions[1][f], s.ChartPositions[0][f]) << where << " typed date, factor " << f;
                    const Angle one = CalcBodyLongitude(s, f, lm.serial, lm.hour, lm.minute, lm.second,
                                                        place.latitude, place.longitude, place.zone);
                    // The one-body function keeps 1296000 for 0 before the sidereal step.
                    const auto oneBody = [&](double d) {
                        int64_t v = RoundedArcSec(d) % kFullCircle;
                        // The order shows when the longitude equals the ayanamsa: with both at
                        // 86400 this gives 0, where `planet` gives 1296000.
                        if (v == 0) v = kFullCircle;
                        return less(v);
                    };
                    EXPECT_TRUE(Agrees(deg, one, oneBody)) << where << " one body " << f;
                }
                const struct { int factor; const char* name; } angles[] = {
                    {MC, "MC"}, {AS, "Ascendant"}, {Vx, "Vertex"}};
                for (const auto& a : angles) {
                    const double deg = m.value.at(QString::fromLatin1(a.name));
                    EXPECT_TRUE(Agrees(deg, s.ChartPositions[0][a.factor], angle)) << where << " " << a.name;
                    EXPECT_TRUE(Agrees(deg, s.ChartPositions[1][a.factor], angle)) << where << " typed " << a.name;
                    const Angle one = CalcBodyLongitude(s, a.factor, lm.serial, lm.hour, lm.minute, lm.second,
                                                        place.latitude, place.longitude, place.zone);
                    EXPECT_TRUE(Agrees(deg, one, floored)) << where << " one body " << a.name;
                }
                EXPECT_EQ(s.LocalAxes[0][5], s.ChartPositions[0][Vx]) << where;
                const auto cusp = [&](double deg) {
                    const int64_t v = RoundedArcSec(deg);
                    // The circle is added before the remainder because % keeps a negative sign in
                    // C++.
                    return sidereal ? (v - ay + kFullCircle) % kFullCircle : v;
                };
                for (int i = 1; i <= 12; ++i) {
                    // The number is padded to two places, so cusp 1 is looked up with two blanks
                    // after "house" and cusp 12 with one.
                    const double deg = m.value.at(QStringLiteral("house %1").arg(i, 2));
                    EXPECT_TRUE(Agrees(deg, s.HouseCusps[0][i], cusp)) << where << " cusp " << i;
                }
                // Entry 13 repeats the first cusp, closing the circle after the twelfth.
                EXPECT_EQ(s.HouseCusps[0][13], s.HouseCusps[0][1]) << where;
            }
        }
    }
}

}  // namespace
