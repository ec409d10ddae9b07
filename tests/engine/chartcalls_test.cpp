// One chart as the session computes it (radix, transit, directed ring and their
// captions) asks the library nothing twice: each moment is converted once, the
// positions, declinations and houses of a ring share their moment's answers, the
// directions take the progressed Sun and Moon from the progressed ring's moment,
// and the hypothetical bodies are computed by the adapter.
#include "engine/chartring.h"
#include "engine/directions.h"
#include "engine/ephemeris.h"
#include "engine/timetext.h"
#include "shell/ringcaptions.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

QString Describe(const ephe::TracedCall& call) {
    static const char* const kNames[] = {"JulDay", "RevJul", "CalcUt", "Calc", "DeltaT", "Houses", "Ayanamsa"};
    QString text = QString::fromLatin1(kNames[call.kind]);
    for (double a : call.args) text += QLatin1Char(' ') + QString::number(a, 'g', 15);
    return text;
}

}  // namespace

TEST(ChartLibraryCalls, OneChartAsksNothingTwice) {
    struct Case {
        const char* what;
        int houseSystem;   // index of the house-system list (0 Equal, 1 Placidus, 4 MC, 15 Bhava)
        int sidereal;
        int meridianProgress;
        int method;
    } cases[] = {
        {"solar arc V1", 0, 0, 0, SolarArcV1},
        {"solar arc V1, Placidus houses", 1, 0, 0, SolarArcV1},
        {"solar arc V1, sidereal", 1, 1, 0, SolarArcV1},
        {"solar arc V2, progressed meridian", 0, 0, 1, SolarArcV2},
        {"progression", 1, 0, 0, Progression},
        {"lunar arc of a year", 0, 0, 0, LunarArc},
        {"MC houses, sidereal", 4, 1, 0, MeridianArc},
        {"Hindu Bhava houses", 15, 0, 0, SolarArcV1},
    };
    for (const Case& c : cases) {
        ChartState state;
        ChartView view;
        view.PlaceTable = {PlaceRow{}, PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75,
                                                QStringLiteral("7"), 100.5167, QStringLiteral("Bangkok")}};
        view.cboPlace = {0, 0};
        view.DTPicker = {PickerSerial(QDate(1980, 5, 10)), PickerSerial(QDate(2024, 3, 15))};
        view.txtTime = {QStringLiteral("08:30:00"), QStringLiteral("10:20:30"), {}, {}};
        view.cboHouseSystem = c.houseSystem;
        state.Persession = c.sidereal;
        state.DefaultMeridianProgress = c.meridianProgress;
        state.DirectionMode = c.method;
        state.LunarArcType = 0;

        ephe::CallTrace trace;
        for (int ring = 0; ring < 3; ++ring) {
            RingChanges changes = ring < 2 ? CalcChart(state, view, ring) : CalcDirection(state, view);
            shell::ShowRingCaptions(state, view, changes);
        }
        const auto& calls = trace.calls();
        ASSERT_FALSE(calls.empty()) << c.what;
        QStringList repeated;
        for (size_t i = 0; i < calls.size(); ++i)
            if (std::find(calls.begin(), calls.begin() + ptrdiff_t(i), calls[i]) != calls.begin() + ptrdiff_t(i))
                repeated << Describe(calls[i]);
        EXPECT_EQ(trace.repeated(), 0u) << c.what << ": " << qPrintable(repeated.join(QStringLiteral("; ")));
        for (const ephe::TracedCall& call : calls)
            if (call.kind == ephe::TracedCall::CalcUt && HypotheticalBodyComputedHere(int(call.args[1])))
                ADD_FAILURE() << c.what << ": the library was asked " << qPrintable(Describe(call));
    }
}
