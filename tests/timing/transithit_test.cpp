// Transit hits: the dial target, synthetic bodies worked out by hand (a target
// just after 0 degrees Aries, one of exactly 0 degrees, the node moving
// backwards, a body that never arrives) and real hits checked against Debian's
// swetest (a separate program, asked by Julian day in universal time).
#include "timing/transithit.h"

#include "../engine/swetest_longitude.h"
#include "engine/chartmoments.h"
#include "engine/ephemeris.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cmath>
#include <optional>

namespace {

using engine::Angle;
using timing::HitStatus;

constexpr int64_t kDay = 86400;

// A body moving at a constant speed: x(t) = x0 + speed * (t - t0) arc-seconds,
// written as the ephemeris writes it (rounded, reduced, 0 read as 1296000).
class LinearBody final : public engine::PositionSource {
public:
    LinearBody(int64_t t0, double x0, double arcsecPerDay) : t0_(t0), x0_(x0), rate_(arcsecPerDay) {}
    engine::BodyPosition position(int, int64_t t) override {
        ++asked;
        double x = std::fmod(x0_ + rate_ * double(t - t0_) / double(kDay), 1296000.0);
        if (x < 0) x += 1296000.0;
        engine::BodyPosition p;
        p.value = Angle(std::lround(x)) % 1296000;
        if (p.value == 0) p.value = 1296000;
        p.degrees = x / 3600.0;
        p.speed = rate_ / 3600.0;
        return p;
    }
    int asked = 0;

private:
    int64_t t0_;
    double x0_, rate_;
};

// swetest's longitude in degrees of the body letter (0 Sun .. 9 Pluto, t true node)
// at a UT Julian day; NaN when it gives no number.
double swetestLongitude(char body, double jdUt) {
    QProcess p;
    p.start(QStringLiteral("swetest"), {QStringLiteral("-bj%1").arg(jdUt, 0, 'f', 8), QStringLiteral("-ut"),
                                        QStringLiteral("-p") + QLatin1Char(body), QStringLiteral("-fl"),
                                        QStringLiteral("-head"), QStringLiteral("-true")});
    p.waitForFinished(20000);
    bool ok = false;
    const double v = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? v : NAN;
}

TEST(TransitHit, DialTargetIsTheNextPointInTheDirectionSearched) {
    struct Case {
        Angle natal, L;
        int dir;
        Angle expect;
    } cases[] = {
        {90000, 100000, 1, 171000},      // R 9000 ahead of L's module start 81000
        {90000, 85000, 1, 90000},        // the contact in the same module
        {90000, 90000, 1, 171000},       // on the point: the next module
        {7200, 1290000, 1, 7200},        // just after 0 Aries
        {162000, 1294200, 1, 0},         // exactly 0 Aries
        {162000, 1296000, 1, 81000},     // a body stored at 1296000 stands on 0 Aries
        {0, 1800, -1, 0},                // the node: the point behind it
        {90000, 90000, -1, 9000},        // the node on its point: the one behind
        {7200, 3600, -1, 1222200},       // behind 0 Aries
    };
    for (const auto& c : cases)
        EXPECT_EQ(timing::DialTarget(c.natal, c.L, c.dir), c.expect) << c.natal << " " << c.L << " " << c.dir;
}

// Worked by hand: the body starts at 0:00 of the day after day 45000 at x0 and
// moves 360" a day; the rounded longitude first stands on the target at the
// minute given (the minute before it is 0.25" short after rounding).
TEST(TransitHit, SyntheticBodiesOverZeroAries) {
    const int32_t d0 = 45000;
    const int64_t t0 = int64_t(d0 + 1) * kDay;
    struct Case {
        const char* what;
        int body;
        double x0, rate;
        Angle natal, target;
        int32_t day;
        int hour, minute;
    } cases[] = {
        // 359:30 + 0.2", natal 69:00 (dial point 0:30): 3599.3" to go, 9.99806 days.
        {"target 0:30 Aries", engine::SA, 1294200.2, 360, 244800, 1800, d0 + 10, 23, 58},
        // natal on a 22.5-degree point: the target is 0 Aries itself, 1799.3" away.
        {"target exactly 0 Aries", engine::SA, 1294200.2, 360, 162000, 0, d0 + 5, 23, 58},
        // the node at 0:30 + 0.2" moving back 360" a day to its point behind, 0 Aries.
        {"node backwards onto 0 Aries", engine::NO, 1800.2, -360, 0, 0, d0 + 5, 23, 59},
        // 0.375" nearer: the rounded longitude reaches the target only at 24:00,
        // minute 60 of hour 23, which is 0:0:0 of the day after (never 23:60:0).
        {"the top of the hour carried into the next day", engine::SA, 1294199.625, 360, 244800, 1800, d0 + 11, 0, 0},
        // the same natal point just below its module boundary (80820 and above):
        // the minute scan finds the same minute.
        {"natal in the last 180\" of its module", engine::SA, 1294200.2, 360, 80900, 1295900, d0 + 5, 17, 18},
    };
    for (const auto& c : cases) {
        LinearBody body(t0, c.x0, c.rate);
        const timing::TransitHit hit = timing::FindTransitHit(body, c.natal, c.body, d0, 0);
        ASSERT_EQ(hit.Status, HitStatus::Found) << c.what;
        EXPECT_EQ(hit.Target, c.target) << c.what;
        EXPECT_EQ(hit.At.Serial, c.day) << c.what;
        EXPECT_EQ(hit.At.Hour, c.hour) << c.what;
        EXPECT_EQ(hit.At.Minute, c.minute) << c.what;
        EXPECT_EQ(hit.At.Second, 0) << c.what;
        EXPECT_EQ(hit.Moment.Time, QStringLiteral("%1:%2:0").arg(c.hour).arg(c.minute)) << c.what;
    }
}

TEST(TransitHit, EveryPathEndsAndSaysWhy) {
    const int32_t d0 = 45000;
    // A body that never moves: the horizon ends the search long before a daily stepping would.
    LinearBody still(int64_t(d0 + 1) * kDay, 500000, 0);
    const timing::TransitHit none = timing::FindTransitHit(still, 90000, engine::SA, d0, 0);
    EXPECT_EQ(none.Status, HitStatus::NotFound);
    EXPECT_FALSE(none.Moment.Found);
    EXPECT_LT(still.asked, 200);

    LinearBody any(0, 0, 360);
    EXPECT_EQ(timing::FindTransitHit(any, 90000, engine::AR, d0, 0).Status, HitStatus::NotMoving);
    for (int body : {int(engine::MC), int(engine::AS), int(engine::Vx), 23, -1})
        EXPECT_EQ(timing::FindTransitHit(any, 90000, body, d0, 0).Status, HitStatus::BadFactor) << body;
    EXPECT_FALSE(timing::TransitHitMessage(HitStatus::NotFound).isEmpty());

    // On a chart copy: the caller's chart is not touched, a bad index is a status.
    engine::ChartState state;
    engine::ChartView view;
    EXPECT_EQ(timing::FindTransitHitOnChart(state, view, 30, engine::SU).Status, HitStatus::BadFactor);
}

// A body that loops like a planet (or swings like the true node): a mean motion
// and one sine term, within the greatest speeds and station gaps of the body it
// stands for.
class LoopingBody final : public engine::PositionSource {
public:
    LoopingBody(double x0, double meanPerDay, double swingPerDay, double periodDays)
        : x0_(x0), mean_(meanPerDay), swing_(swingPerDay), w_(2 * M_PI / periodDays) {}
    double at(int64_t t) const {
        const double d = double(t) / double(kDay);
        return x0_ + mean_ * d + swing_ / w_ * std::sin(w_ * d);
    }
    engine::BodyPosition position(int, int64_t t) override {
        double x = std::fmod(at(t), 1296000.0);
        if (x < 0) x += 1296000.0;
        engine::BodyPosition p;
        p.value = Angle(std::lround(x)) % 1296000;
        if (p.value == 0) p.value = 1296000;
        p.degrees = x / 3600.0;
        p.speed = (mean_ + swing_ * std::cos(w_ * double(t) / double(kDay))) / 3600.0;
        return p;
    }

private:
    double x0_, mean_, swing_, w_;
};

// The stepping the search stands for, point by point: days from the day after
// the start, then the hour, then the minute; reached by circular difference.
std::optional<int64_t> SteppedHit(engine::PositionSource& body, int factor, Angle natal, int32_t d0, int dir,
                                  int64_t horizon) {
    auto lon = [&](int64_t t) { return int64_t(body.position(factor, t).value); };
    auto reached = [&](int64_t T, int64_t t) {
        const int64_t g = ((dir * (T - lon(t))) % 1296000 + 1296000) % 1296000;
        return g == 0 || g > 648000;
    };
    const int64_t day = (d0 + 1) * kDay;
    const int64_t T = timing::DialTarget(natal, Angle(lon(day)), dir);
    for (int64_t k = 1; k <= horizon; ++k) {
        if (!reached(T, day + k * kDay)) continue;
        const int64_t D = day + (k - 1) * kDay;
        for (int64_t h = 0; h <= 24; ++h) {
            if (!reached(T, D + h * 3600)) continue;
            for (int64_t m = 0; m <= 60; ++m)
                if (reached(T, D + (h - 1) * 3600 + m * 60)) return D + (h - 1) * 3600 + m * 60;
        }
    }
    return std::nullopt;
}

// The skipped points and the core's bisection give the point stepping gives,
// also where the body turns close to its target, stands still on it or swings
// round it several times a month.
TEST(TransitHit, LoopingBodiesGiveTheSteppedMoment) {
    struct Body {
        const char* what;
        int factor, dir;
        double meanPerDay, swingPerDay, periodDays;
    } bodies[] = {
        // Saturn-like: forward at most 480"/day, back at most 240"/day, retrograde 148 days a year.
        {"looping planet", engine::SA, 1, 120.6, 360, 378},
        // a planet whose stations stand still (mean equal to the swing): it halts without turning.
        {"planet halting", engine::SA, 1, 200, 200, 378},
        // node-like: back 190"/day on average, swinging forward for hours at a time.
        {"swinging node", engine::NO, -1, -190, 340, 13.6},
    };
    for (const auto& b : bodies) {
        for (int start = 0; start < 100; ++start) {
            const int32_t d0 = 45000 + start * 11;
            LoopingBody body(1250000.3, b.meanPerDay, b.swingPerDay, b.periodDays);
            const Angle natal = Angle((start * 7919 + 1234) % 81000);
            const auto expect = SteppedHit(body, b.factor, natal, d0, b.dir, timing::MotionOf(b.factor)->HorizonDays);
            const timing::TransitHit hit = timing::FindTransitHit(body, natal, b.factor, d0, 0);
            ASSERT_TRUE(expect.has_value()) << b.what << " " << start;
            ASSERT_EQ(hit.Status, HitStatus::Found) << b.what << " " << start;
            EXPECT_EQ(engine::moments::LocalSecond(hit.At.Serial, hit.At.Hour, hit.At.Minute, 0), *expect)
                << b.what << " start " << start << " natal " << natal;
        }
    }

    // Targets the body only grazes as it turns: just inside its turning point
    // (reached for hours or days, then left again) and just beyond it (never
    // reached there, so the contact comes a loop later).
    for (const auto& b : bodies) {
        if (b.swingPerDay <= std::fabs(b.meanPerDay)) continue;  // no turning point
        const double w = 2 * M_PI / b.periodDays;
        // The station that ends the run toward the target: speed falling through 0.
        const double phase = b.dir > 0 ? std::acos(-b.meanPerDay / b.swingPerDay)
                                        : 2 * M_PI - std::acos(-b.meanPerDay / b.swingPerDay);
        for (int loop = 0; loop < 6; ++loop) {
            const double cycles = std::ceil((45100 * w - phase) / (2 * M_PI)) + loop;
            const double station = (phase + 2 * M_PI * cycles) / w;
            LoopingBody body(1250000.3, b.meanPerDay, b.swingPerDay, b.periodDays);
            const double turn = body.at(int64_t(station * kDay));
            for (double inside : {0.4, 3.0, 40.0, 600.0, -2.0, -40.0}) {
                const double x = turn - b.dir * inside;
                const Angle natal = Angle(std::lround(std::fmod(x, 1296000.0) + 1296000.0)) % 1296000;
                const int32_t d0 = int32_t(station) - (b.dir > 0 ? 40 : 4);
                const auto expect =
                    SteppedHit(body, b.factor, natal, d0, b.dir, timing::MotionOf(b.factor)->HorizonDays);
                const timing::TransitHit hit = timing::FindTransitHit(body, natal, b.factor, d0, 0);
                ASSERT_TRUE(expect.has_value()) << b.what << " " << loop << " " << inside;
                ASSERT_EQ(hit.Status, HitStatus::Found) << b.what << " " << loop << " " << inside;
                EXPECT_EQ(engine::moments::LocalSecond(hit.At.Serial, hit.At.Hour, hit.At.Minute, 0), *expect)
                    << b.what << " loop " << loop << " inside " << inside;
            }
        }
    }
}

// The ephemeris itself, point by point, as the oracle of the skipping: Mercury
// and Venus through their retrograde loops, the planets out to Uranus, the true
// node and Cupido, in the tropical zodiac and the sidereal one (whose rounded
// ayanamsa steps the positions back by an arc-second now and then).
TEST(TransitHit, EphemerisBodiesGiveTheSteppedMoment) {
    for (int sidereal : {0, 1}) {
        engine::ChartState state;
        state.Persession = sidereal;
        const engine::MomentPlace place{13.75, 100.5, 7};
        for (int body : {int(engine::ME), int(engine::VE), int(engine::MA), int(engine::JU), int(engine::SA),
                         int(engine::UR), int(engine::NO), int(engine::CU)}) {
            const int dir = body == engine::NO ? -1 : 1;
            for (int start = 0; start < 6; ++start) {
                const int32_t d0 = 45292 + start * 61;
                const Angle natal = Angle((start * 30011 + body * 7013) % 1296000);
                engine::EphemerisPositions stepped(state, place);
                const auto expect =
                    SteppedHit(stepped, body, natal, d0, dir, timing::MotionOf(body)->HorizonDays);
                engine::EphemerisPositions positions(state, place);
                const timing::TransitHit hit = timing::FindTransitHit(positions, natal, body, d0, 0);
                ASSERT_TRUE(expect.has_value()) << body << " " << start;
                ASSERT_EQ(hit.Status, HitStatus::Found) << body << " " << start;
                EXPECT_EQ(engine::moments::LocalSecond(hit.At.Serial, hit.At.Hour, hit.At.Minute, 0), *expect)
                    << "body " << body << " start " << start << " sidereal " << sidereal;
            }
        }
    }
}

// Real hits from a Bangkok transit chart: at the found minute the body stands on
// its dial point (no more than half an arc-second short, so that the rounded
// longitude reads it), a minute earlier it does not; F9 finds the
// contact one module further on.
TEST(TransitHit, RealHitsAgainstSwetest) {
    if (!enginetest::HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    engine::ChartState state;
    state.ChartPlaceLatitude = {13.75, 13.75};
    state.ChartPlaceLongitude = {100.5, 100.5};
    state.ChartTimeZone = {7, 7};
    state.ChartPositions[0][engine::SU] = 1000000;  // natal points on the dial: R = 28000
    state.ChartPositions[0][engine::MO] = 300123;   // R = 57123
    state.ChartPositions[0][engine::AR] = 0;        // R = 0: the dial points are the 22.5-degree marks
    engine::ChartView view;
    view.DTPicker[1] = 46023;  // 1 January 2026
    view.txtTime[1] = QStringLiteral("10:30:0");

    struct Case {
        int natal, transit;
        char sweBody;
        int dir;
    } cases[] = {
        {engine::SU, engine::SU, '0', 1}, {engine::MO, engine::MO, '1', 1},  {engine::SU, engine::SA, '6', 1},
        {engine::AR, engine::PL, '9', 1}, {engine::MO, engine::NO, 't', -1},
    };
    auto jdOf = [](const engine::SearchMoment& m, int minutesBack) {
        return 2415018.5 + m.Serial + (m.Hour * 60 + m.Minute - minutesBack) / 1440.0 - 7 / 24.0;
    };
    for (const auto& c : cases) {
        const timing::TransitHit hit = timing::FindTransitHitOnChart(state, view, c.natal, c.transit);
        ASSERT_EQ(hit.Status, HitStatus::Found) << c.transit;
        EXPECT_EQ(hit.Natal, c.natal);
        EXPECT_EQ(hit.Transit, c.transit);
        EXPECT_EQ(hit.Target % 81000, state.ChartPositions[0][c.natal] % 81000) << c.transit;
        const double target = hit.Target / 3600.0;
        const double on = c.dir * enginetest::ArcDiff(swetestLongitude(c.sweBody, jdOf(hit.At, 0)), target);
        const double before =
            c.dir * enginetest::ArcDiff(swetestLongitude(c.sweBody, jdOf(hit.At, 1)), target);
        EXPECT_GE(on, -0.51) << c.transit << " at the hit";
        EXPECT_LT(before, -0.49) << c.transit << " a minute earlier";
        if (c.transit == engine::MO) {
            // searched from the transit hour plus one
            EXPECT_GE(int64_t(hit.At.Serial) * 1440 + hit.At.Hour * 60 + hit.At.Minute, 46023LL * 1440 + 11 * 60);
        } else {
            EXPECT_GT(hit.At.Serial, 46023);
        }

        // F9: from the hit the next contact, one module on in the body's direction.
        engine::ChartView after = view;
        after.DTPicker[1] = hit.At.Serial;
        after.txtTime[1] = hit.Moment.Time;
        const timing::TransitHit next = timing::FindTransitHitOnChart(state, after, c.natal, c.transit);
        ASSERT_EQ(next.Status, HitStatus::Found) << c.transit;
        EXPECT_EQ(next.Target, engine::Angle(((hit.Target + c.dir * 81000) % 1296000 + 1296000) % 1296000))
            << c.transit;
        const double nextOn =
            c.dir * enginetest::ArcDiff(swetestLongitude(c.sweBody, jdOf(next.At, 0)), next.Target / 3600.0);
        EXPECT_GE(nextOn, -0.51) << c.transit << " next contact";
    }
}

}  // namespace
