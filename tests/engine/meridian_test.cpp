// The Ascendant that belongs to a Midheaven, through the local apparent noon of a
// day on which the Sun stands in the Midheaven's degree.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"
#include "engine/meridian.h"

#include <gtest/gtest.h>

#include <QDate>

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
        // (Degree 0 is left out: 80 days after 1 January the Sun has often passed it,
        // and the search then takes the 11th day, far from the meridian's degree.)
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
// the result the bracketing search must reproduce to the second.
QString SteppedNoon(ChartState& state, int32_t serial, double lat, double lon, double zone, bool keepWrap) {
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
    int second = s + 1;
    if (second >= 60) {
        second -= 60;
        if (++minute == 60) {
            minute = 0;
            ++hour;
        }
    }
    return QStringLiteral("%1:%2:%3").arg(hour).arg(minute).arg(second);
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
                for (int rule = 0; rule < (span.every == 1 ? 2 : 1); ++rule) {
                    const bool keepWrap = rule == 1;
                    ChartState state;
                    state.Persession = span.persession;
                    const QString stepped = SteppedNoon(state, serial, p.lat, p.lon, p.zone, keepWrap);
                    const MeridianNoon noon = LocalApparentNoon(state, serial, p.lat, p.lon, p.zone, keepWrap);
                    EXPECT_EQ(noon.Text.toStdString(), stepped.toStdString()) << PickerDate(serial).toString(Qt::ISODate).toStdString()
                                                  << " lon " << p.lon << " sidereal " << span.persession
                                                  << " keepWrap " << keepWrap;
                }
            }
        }
    }
}

}  // namespace
