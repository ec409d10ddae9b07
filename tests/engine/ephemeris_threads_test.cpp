// The ephemeris from two threads: a search on a worker thread over its own chart
// copy (sidereal, as the options may ask) while the date of another chart is
// stepped on this thread (tropical) gives each the positions it gets alone: the
// worker has its data path and its Lahiri mode whatever the other thread set, and
// the library's calls never interleave.
#include "engine/chartmoments.h"
#include "engine/chartstate.h"
#include "engine/ephemeris.h"

#include <gtest/gtest.h>

#include <QDate>

#include <thread>
#include <vector>

using namespace engine;

namespace {

const MomentPlace kBangkok{13.75, 100.5, 7};

// The sidereal solar returns of twelve years after a birth, with the ayanamsa of
// each found moment.
struct Returns {
    std::vector<int64_t> moments;
    bool operator==(const Returns&) const = default;
};

Returns SearchReturns() {
    ChartState state;
    state.Persession = 1;
    const int32_t birth = PickerSerial(QDate(1975, 6, 14));
    const Angle sun = CalcBodyLongitude(state, SU, birth, 10, 0, 0, kBangkok.Latitude, kBangkok.Longitude, kBangkok.Zone);
    Returns out;
    for (int year = 2000; year < 2012; ++year) {
        const MomentSearch r = SearchSolarReturn(state, PickerSerial(QDate(year, 6, 11)), sun, kBangkok);
        out.moments.push_back(int64_t(r.At.Serial) * 86400 + r.At.Hour * 3600 + r.At.Minute * 60 + r.At.Second);
        out.moments.push_back(state.Ayanamsa);
    }
    return out;
}

// A tropical chart stepped a day at a time: positions and declinations of each day.
std::vector<RingTable<Angle>::value_type> StepDays() {
    ChartState state;
    std::vector<RingTable<Angle>::value_type> out;
    const int32_t start = PickerSerial(QDate(2012, 7, 19));
    for (int day = 0; day < 300; ++day) {
        CalcChartPositions(state, 1, start + day, 12, 0, 0, kBangkok.Latitude, kBangkok.Longitude, kBangkok.Zone);
        CalcChartDeclinations(state, 1, start + day, 12, 0, 0, kBangkok.Latitude, kBangkok.Longitude, kBangkok.Zone);
        out.push_back(state.ChartPositions[1]);
        out.push_back(state.Declinations[1]);
    }
    return out;
}

}  // namespace

TEST(EphemerisThreads, SearchOnAWorkerAndDateStepsGiveWhatEachGivesAlone) {
    const Returns searchAlone = SearchReturns();
    const auto stepsAlone = StepDays();
    ASSERT_NE(searchAlone.moments[1], 0) << "the search is sidereal";

    for (int round = 0; round < 3; ++round) {
        Returns searchTogether;
        std::thread worker([&searchTogether] { searchTogether = SearchReturns(); });
        const auto stepsTogether = StepDays();
        worker.join();
        EXPECT_EQ(searchTogether, searchAlone) << "round " << round;
        EXPECT_EQ(stepsTogether, stepsAlone) << "round " << round;
    }
}
