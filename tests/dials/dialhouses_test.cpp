// The house dials' cusps and the Lahiri ayanamsa of the captured charts, checked
// against Debian's swetest run as a separate program; the Thai dial's sidereal
// shift and its "Lahiri" line.
#include "dials/dialmodes.h"
#include "dials/positions.h"
#include "engine/angles.h"
#include "engine/texts.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>
#include <memory>

using namespace dials;

namespace {

// Blocks until swetest ends. A program that cannot start or runs past 60 seconds gives an empty
// string, which the parsing in Ask meets as text without matches: the cusps stay 0 and the
// ayanamsa stays NaN.
QString RunSwetest(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("swetest"), args);
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "-0° 0' 4.6835" or "24°11'37.7867" as degrees.
double DmsDegrees(const QString& text) {
    // The sign is a group of its own because "-0°" loses it as a number: -0° 0' 4.6835 is summed
    // as 0.001301 and negated afterwards. Blanks are allowed after the degree and minute signs, as
    // swetest pads its columns.
    static const QRegularExpression re(QStringLiteral("(-?)(\\d+)°\\s*(\\d+)'\\s*([\\d.]+)"));
    const auto m = re.match(text);
    // NaN carries on through the subtraction in Ask, where a 0 would look like a real angle.
    if (!m.hasMatch()) return NAN;
    const double v = m.captured(2).toDouble() + m.captured(3).toDouble() / 60 + m.captured(4).toDouble() / 3600;
    return m.captured(1).isEmpty() ? v : -v;
}

// What swetest says of one universal-time moment at one place.
struct Oracle {
    // Slot 0 is unused, so the house number swetest prints is the index.
    std::array<double, 13> cusps{};   // degrees, 1..12
    double ayanamsa = NAN;            // degrees, as the library's call gives it
};

// Runs swetest twice for the same moment: the house run gives the cusps and the nutation, the
// sidereal run the ayanamsa that the nutation then corrects. East longitudes and north latitudes
// are positive.
Oracle Ask(const QString& utDate, const QString& utTime, double latitude, double longitude, char letter) {
    Oracle o;
    // The T and P columns with the comma as gap make up the "UT,house" text that the cusp pattern
    // below looks for, so the format and the pattern have to change together.
    const QStringList common = {QStringLiteral("-b") + utDate, QStringLiteral("-ut") + utTime,
                                QStringLiteral("-p0"), QStringLiteral("-fTPl"), QStringLiteral("-g,")};
    // The -house option wants the longitude first, the reverse of this function's parameter order.
    const QString houses = RunSwetest(common + QStringList{QStringLiteral("-house%1,%2,%3")
                                                               .arg(longitude).arg(latitude).arg(QLatin1Char(letter))});
    double nutation = NAN;
    for (const QString& line : houses.split(QLatin1Char('\n'))) {
        // Cuts off the eight letters of "Nutation"; DmsDegrees then takes the first angle on the
        // row, the nutation in longitude.
        if (line.startsWith(QLatin1String("Nutation"))) nutation = DmsDegrees(line.mid(8));
        // Only rows with a numbered house match; rows with other text are passed over.
        static const QRegularExpression cusp(QStringLiteral("UT,house\\s+(\\d+)\\s*,\\s*([\\d.]+)"));
        const auto m = cusp.match(line);
        if (m.hasMatch()) o.cusps[size_t(m.captured(1).toInt())] = m.captured(2).toDouble();
    }
    // swetest prints the mean ayanamsa; the library's call includes the nutation.
    const QString sidereal = RunSwetest(common + QStringList{QStringLiteral("+head"), QStringLiteral("-sid1")});
    // Keeps what follows the first "ayanamsa =" up to the end of that line, so an angle printed
    // further down cannot be taken instead. Without that text the line is empty and the result
    // NaN.
    const QString line = sidereal.section(QLatin1String("ayanamsa ="), 1).section(QLatin1Char('\n'), 0, 0);
    // With a mean ayanamsa of 24°11'37.7867 and a nutation of -4.6835 seconds this gives
    // 24°11'42.4702.
    o.ayanamsa = DmsDegrees(line) - nutation;
    return o;
}

// Whole arc-seconds in 0 to 1295999. The remainder is taken after rounding, so 359.9999 degrees,
// rounded up to 1296000, becomes 0. C++ keeps the sign in a remainder, hence the added circle: -5
// becomes 1295995.
Angle Seconds(double degrees) {
    const int64_t v = engine::RoundHalfEven64(degrees * 3600.0) % 1296000;
    return Angle(v < 0 ? v + 1296000 : v);
}

// Two positions within one arc-second of each other across 0 (swetest prints
// seven decimals, so a rounding on a half second may fall either way).
::testing::AssertionResult Near(Angle actual, int64_t expected) {
    // The remainder also folds an expected value that lies outside the circle, such as the
    // negative drawn angles of the sidereal test. For 0 against 1295999 the difference is
    // -1295999, which becomes 1 and passes.
    int64_t d = (int64_t(actual) - expected) % 1296000;
    if (d < 0) d += 1296000;
    if (d <= 1 || d >= 1296000 - 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " against " << expected;
}

int32_t Serial(int y, int m, int d) { return engine::PickerSerial(QDate(y, m, d)); }

// The main chart as the dial captures it: chart 0 a listed place (Bangkok, the
// main computation's zone 7), chart 1 a typed place (New York, zone -5).
struct Main {
    engine::ChartState chart;
    engine::ChartView view;
    std::array<int32_t, 2> dates{Serial(2024, 3, 14), Serial(2024, 7, 1)};
    std::array<QString, 2> times{QStringLiteral("03:30:00"), QStringLiteral("10:00:00")};
    Main() {
        view.cboPlace = {1, 78};
        view.lblShowData = {QStringLiteral("data 0"), QStringLiteral("data 1")};
        chart.ChartPlaceLatitude = {13.75, 40 + 43 / 60.0};
        chart.ChartPlaceLongitude = {100.5, -74.0};
        // Hours east of UT: 10:00 at -5 is the 15:00 UT the tests ask swetest for.
        chart.ChartTimeZone = {7, -5};
        // The typed fields spell the same place as the numbers above, 40°43' N and 74° W at zone
        // -5; change both together.
        chart.ChartPlaceFields[1] = {QStringLiteral("New York"), QStringLiteral("40"), QStringLiteral("N"),
                                     QStringLiteral("43"), QStringLiteral("74"), QStringLiteral("W"),
                                     QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("0")};
    }
    // Built anew on each call, so a test can alter the dates or the chart and hand over the new
    // state with another Source(). The source points into this object, which must outlive its use.
    DialSource Source() {
        DialSource src;
        src.chart = &chart;
        src.view = &view;
        src.pickerDates = dates;
        src.timeTexts = times;
        return src;
    }
};

// 03:30 at zone +7 is 20:30 UT of the day before.
const char* const kRadixUtDate = "13.3.2024";
const char* const kRadixUtTime = "20:30:00";

class DialHouses : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a machine without swetest reports
    // this message rather than a row of wrong cusps.
    void SetUp() override {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("swetest")).isEmpty())
            << "swetest (Debian package swetest) is required";
    }
    // The mode is set before the capture, so PrepareRingPositions already runs for the dial under
    // test.
    std::unique_ptr<HarmonicDialState> Captured(Main& m, int mode) {
        auto s = std::make_unique<HarmonicDialState>();
        InitHarmonicTable(*s);
        s->mode = mode;
        PrepareRingPositions(*s, m.Source());
        return s;
    }
};

TEST_F(DialHouses, CuspsAndAyanamsaOfBothCapturedChartsAgreeWithSwetest) {
    Main m;
    auto s = Captured(m, kModeMcHouse);
    // Dates, times and places repeat those of Main in universal time; the oracle shares no input
    // with the dial, so a change in Main must be made here too.
    struct Chart { int c; const char* date; const char* time; double lat, lon; } charts[] = {
        {0, kRadixUtDate, kRadixUtTime, 13.75, 100.5},
        {1, "1.7.2024", "15:00:00", 40 + 43 / 60.0, -74.0},
    };
    for (const Chart& ch : charts) {
        for (char letter : {'X', 'P', 'K'}) {
            const Oracle o = Ask(QString::fromLatin1(ch.date), QString::fromLatin1(ch.time), ch.lat, ch.lon, letter);
            // The letter, not the record's mode, picks the house system here, so one captured
            // record serves all three.
            CalcHouseCusps(*s, ch.c, QLatin1Char(letter));
            for (int i = 1; i <= 12; ++i) {
                EXPECT_TRUE(Near(s->DialHouseCusps[ch.c][i], Seconds(o.cusps[i]))) << "chart " << ch.c << " " << letter << " cusp " << i;
                EXPECT_EQ(s->DialCuspAngles[ch.c][i], s->DialHouseCusps[ch.c][i]) << "tropical, not turned";
            }
            // Slot 13 repeats the first cusp, so house 12 also has an end at i + 1.
            EXPECT_EQ(s->DialHouseCusps[ch.c][13], s->DialHouseCusps[ch.c][1]);
            // The ayanamsa does not depend on the house system, so one check for each chart is
            // enough.
            if (letter == 'X') {
                EXPECT_TRUE(Near(LahiriAyanamsa(*s, ch.c), Seconds(o.ayanamsa))) << "chart " << ch.c;
            }
        }
    }
    s->ChartTimeTexts[0] = QStringLiteral("not a time");
    const Angle before = s->DialHouseCusps[0][1];
    // Makes a stray copy visible: if the call below took over houseChart's values in spite of the
    // bad time, cusp 1 would become 0 and differ from the saved value.
    s->houseChart.HouseCusps[0][1] = 0;
    CalcHouseCusps(*s, 0, QLatin1Char('P'));
    EXPECT_EQ(s->DialHouseCusps[0][1], before) << "an unreadable time keeps the cusps";
    CalcHouseCusps(*s, 2, QLatin1Char('P'));   // no such chart: nothing happens
}

TEST_F(DialHouses, HousesUseThePlaceCapturedWithTheCharts) {
    Main m;
    auto s = Captured(m, kModePlacidus);
    s->ChartLocked = true;
    // The main window moves on to Delhi; the locked dial keeps Bangkok.
    m.view.cboPlace[0] = 3;
    // Index, coordinates and zone all move, so cusps from a mixture of the two places would agree
    // with neither oracle.
    m.chart.ChartPlaceLatitude[0] = 28.61;
    m.chart.ChartPlaceLongitude[0] = 77.21;
    m.chart.ChartTimeZone[0] = 5.5;
    PrepareRingPositions(*s, m.Source());
    CalcHouseCusps(*s, 0, QLatin1Char('P'));
    const Oracle bangkok = Ask(QString::fromLatin1(kRadixUtDate), QString::fromLatin1(kRadixUtTime), 13.75, 100.5, 'P');
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(Near(s->DialHouseCusps[0][i], Seconds(bangkok.cusps[i]))) << "cusp " << i;

    // Unlocked, the listed place is taken with the zone its chart was computed in
    // (5.5 hours: 03:30 local is 22:00 UT of the day before, not 20:30).
    s->ChartLocked = false;
    // The source is the same as in the locked call; only the lock has changed.
    PrepareRingPositions(*s, m.Source());
    EXPECT_EQ(s->ChartPlaceIndexes[0], 3);
    CalcHouseCusps(*s, 0, QLatin1Char('P'));
    const Oracle delhi = Ask(QString::fromLatin1(kRadixUtDate), QStringLiteral("22:00:00"), 28.61, 77.21, 'P');
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(Near(s->DialHouseCusps[0][i], Seconds(delhi.cusps[i]))) << "cusp " << i;
}

TEST_F(DialHouses, UnderTheSiderealOptionEveryDrawnCuspIsSidereal) {
    Main m;
    m.chart.Persession = 1;
    m.chart.ChartPositions[0][engine::AS] = 1000000;   // the sidereal Ascendant the dial turns to
    const Oracle p = Ask(QString::fromLatin1(kRadixUtDate), QString::fromLatin1(kRadixUtTime), 13.75, 100.5, 'P');
    // One value serves all the cases, since they share the moment.
    const Angle ayanamsa = Seconds(p.ayanamsa);
    struct Case { int mode; char letter; bool world; } cases[] = {
        {kModeMcHouse, 'X', false}, {kModePlacidus, 'P', false}, {kModeKoch, 'K', false},
        {kModePlacidus, 'P', true}, {kModeKoch, 'K', true}, {kModeMcHouse, 'X', true},
    };
    for (const Case& c : cases) {
        // A new record for each case, so no cusps or flags carry over from the one before.
        auto s = Captured(m, c.mode);
        s->WorldHouses = c.world;
        CalcHouseCusps(*s, 0, QLatin1Char(c.letter));
        const Oracle o = Ask(QString::fromLatin1(kRadixUtDate), QString::fromLatin1(kRadixUtTime), 13.75, 100.5, c.letter);
        // Turned dials put the Ascendant at 90 degrees; the MC dial is never turned.
        const bool turned = c.world && c.mode != kModeMcHouse;
        for (int i = 1; i <= 12; ++i) {
            const int64_t tropical = Seconds(o.cusps[i]);
            // 324000 is 90 degrees in arc-seconds. A cusp whose sidereal place equals the
            // Ascendant's 1000000 is drawn at 324000 when turned. The sum may go below 0, which
            // the signed 64-bit type holds and Near folds back.
            const int64_t drawn = tropical - ayanamsa + (turned ? 324000 - 1000000 : 0);
            const std::string what = std::string(1, c.letter) + (c.world ? " world" : "") + " cusp " + std::to_string(i);
            // The library's value stays tropical under the option; shift and turn go only into
            // DialCuspAngles.
            EXPECT_TRUE(Near(s->DialHouseCusps[0][i], tropical)) << what << ": the library's value";
            EXPECT_TRUE(Near(s->DialCuspAngles[0][i], drawn)) << what << ": as drawn";
        }
    }
}

TEST_F(DialHouses, TheThaiDialShiftsByTheAyanamsaOfThisRedrawsCapture) {
    Main m;
    // The same Sun in all four charts, so the drawn values show directly which ayanamsa each ring
    // was shifted by.
    m.chart.ChartPositions[0][engine::SU] = 1000000;
    m.chart.ChartPositions[1][engine::SU] = 1000000;
    m.chart.ChartPositions[2][0] = 150000;
    m.chart.ChartPositions[2][engine::SU] = 1000000;
    m.chart.ChartPositions[3][engine::SU] = 1000000;
    m.chart.ChartPositions[0][engine::MO] = 10;        // below the ayanamsa: wraps past 0
    // A first redraw of another moment, thirty-four years before.
    const auto later = m.dates;
    // Precession runs at about 50 arc-seconds a year, so an ayanamsa left over from this first
    // capture would be some 1700 off, far beyond what Near allows.
    m.dates = {Serial(1990, 3, 14), Serial(1990, 7, 1)};
    auto s = Captured(m, kModeThai);
    m.dates = later;
    PrepareRingPositions(*s, m.Source());

    const Oracle r = Ask(QString::fromLatin1(kRadixUtDate), QString::fromLatin1(kRadixUtTime), 13.75, 100.5, 'P');
    const Oracle t = Ask(QStringLiteral("1.7.2024"), QStringLiteral("15:00:00"), 40 + 43 / 60.0, -74.0, 'P');
    const Angle a0 = LahiriAyanamsa(*s, 0), a1 = LahiriAyanamsa(*s, 1);
    // Checked against swetest first and fatally, because the exact comparisons below are built on
    // these two values.
    ASSERT_TRUE(Near(a0, Seconds(r.ayanamsa)));
    ASSERT_TRUE(Near(a1, Seconds(t.ayanamsa)));
    EXPECT_EQ(s->DialCharts[0][engine::SU], 1000000 - a0);
    EXPECT_EQ(s->DialCharts[1][engine::SU], 1000000 - a1);
    EXPECT_EQ(s->DialCharts[2][engine::SU], 1000000 - a0) << "directed rings by the radix ayanamsa";
    EXPECT_EQ(s->DialCharts[3][engine::SU], 1000000 - a0);
    // With an ayanamsa of 87100, for example, 10 - 87100 + 1296000 gives 1208910.
    EXPECT_EQ(s->DialCharts[0][engine::MO], 1296000 + 10 - a0);
    EXPECT_EQ(s->DialCharts[2][0], 150000) << "factor 0 is never shifted";
    EXPECT_EQ(s->lblShowData[0].text, QStringLiteral("data 0\nLahiri ") + engine::FormatDegMinSec(a0));
    EXPECT_EQ(s->lblShowData[1].text, QStringLiteral("data 1\nLahiri ") + engine::FormatDegMinSec(a1));

    // Under the sidereal option the positions are sidereal already.
    m.chart.Persession = 1;
    PrepareRingPositions(*s, m.Source());
    EXPECT_EQ(s->DialCharts[0][engine::SU], 1000000);
    // The label still names the ayanamsa although nothing was subtracted this time.
    EXPECT_TRUE(s->lblShowData[0].text.endsWith(engine::FormatDegMinSec(a0)));
}

}  // namespace
