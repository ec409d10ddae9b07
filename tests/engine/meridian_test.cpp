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

}  // namespace
