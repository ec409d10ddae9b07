// The transit-tools window's pick handed back to the main window: each moment type
// against the steps of its return, picks the plan must refuse, and the composed main
// window, whose table plans the pick as the program's does (the season rows run the
// main window's own search; the listed rows set the transit chart to their moment).
#include "timing/solarreturnhandback.h"

#include "handback_plans.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/dtpicker.h"
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace handbacktest;
using timing::SolarReturnPick;

namespace {

class SolarReturnPlans : public HandBackPlans {
protected:
    void SetUp() override {
        HandBackPlans::SetUp();
        velmarapp::RegisterHandBackKinds();   // the transit tools' among them
    }
};

SolarReturnPick PickOf(int row, const char* year, std::optional<shell::TransitMoment> moment = std::nullopt) {
    return SolarReturnPick{row, QString::fromLatin1(year), std::move(moment)};
}

const QString kPickedLine = QStringLiteral("SetTransitMoment 2021-03-04 10:00:00");

}  // namespace

TEST_F(SolarReturnPlans, EveryTypeRunsTheStepsOfItsReturn) {
    struct Case {
        const char* what;
        SolarReturnPick pick;
        QStringList steps;
    };
    const std::vector<Case> cases = {
        // The return or season of the year typed, searched from that year's own start:
        // nothing is written before the search.
        {"solar return of 2560", PickOf(0, "2560"), {"Finder 0 of 2017"}},
        {"winter solstice of 2560", PickOf(2, "2560"), {"Finder 13 of 2017"}},
        {"spring equinox of 2560", PickOf(3, "2560"), {"Finder 10 of 2017"}},
        {"summer solstice", PickOf(4, "2560"), {"Finder 11 of 2017"}},
        {"autumn equinox", PickOf(5, "2560"), {"Finder 12 of 2017"}},
        // The listed rows: the search from the row's moment just written.
        {"lunar return row", PickOf(1, "2564", Picked()),
         {kPickedLine, "SetTransitCaption ดวงจันทรวรรษ", "OldYearStep", "Finder 1 from the date"}},
        {"new moon row", PickOf(6, "2564", Picked()),
         {kPickedLine, "OldYearStep", "Finder 2 from the date", "FocusControl SliderDay"}},
        {"full moon row", PickOf(7, "2564", Picked()),
         {kPickedLine, "OldYearStep", "Finder 3 from the date", "FocusControl SliderDay"}},
        {"synodic row", PickOf(8, "2564", Picked()),
         {kPickedLine, "OldYearStep", "PickerChange 1", "SetTransitCaption Synodic Return"}},
        {"lunar ingress row", PickOf(9, "2564", Picked()),
         {kPickedLine, "OldYearStep", "PickerChange 1", "SetTransitCaption Lunar Ingression"}},
        {"solar ingress row", PickOf(11, "2564", Picked()),
         {kPickedLine, "OldYearStep", "PickerChange 1", "SetTransitCaption Solar Ingression"}},
        // The hand-made chart: the radix Ascendant (2001) and the transit Moon (104001)
        // stand in the same sign.
        {"Moon on the Ascendant row", PickOf(10, "2564", Picked()),
         {kPickedLine, "OldYearStep", "PickerChange 1", "FocusControl picStar", "SetTransitCaption จันทร์จรทับลัคนา"}},
        {"mansion row: the moment and the transit chart recomputed", PickOf(12, "", Picked()),
         {kPickedLine, "PickerChange 1"}},
    };
    for (const Case& c : cases) {
        state = HandBackState{};
        entry.date = {kBirth, kTransit};
        EXPECT_EQ(Run(c.pick), c.steps) << c.what;
        EXPECT_TRUE(pending.Empty()) << c.what << ": the flag is cleared";
    }
}

TEST_F(SolarReturnPlans, PicksItCannotApplyChangeNothing) {
    struct Case { const char* what; SolarReturnPick pick; };
    const std::vector<Case> cases = {
        {"season without a year", PickOf(2, "abc")},
        {"solar return with an empty year box", PickOf(0, "")},
        {"type 13", PickOf(13, "2560", Picked())},
        {"type -1", PickOf(-1, "2560", Picked())},
        {"a listed type without its row", PickOf(6, "2560")},
        {"a listed type with no date", PickOf(8, "2560", shell::TransitMoment{QDate(), QStringLiteral("10:00:00")})},
    };
    for (const Case& c : cases) ExpectChangesNothing(c.pick, c.what);
}

// With the typed-date frames on, the main window has no search for the lunar return
// and the seasons: their rows plan nothing rather than move the date without a chart.
// The solar return and the lunations have typed searches, the listed rows their moment.
TEST_F(SolarReturnPlans, TypedDatesTakeOnlyTheTypesWithATypedSearch) {
    view.TypedDateMode = true;
    struct Case { const char* what; SolarReturnPick pick; };
    const std::vector<Case> refused = {
        {"lunar return row", PickOf(1, "2564", Picked())},
        {"winter solstice", PickOf(2, "2560")},
        {"spring equinox", PickOf(3, "2560")},
        {"summer solstice", PickOf(4, "2560")},
        {"autumn equinox", PickOf(5, "2560")},
    };
    for (const Case& c : refused) ExpectChangesNothing(c.pick, c.what);
    entry.date = {kBirth, kTransit};
    EXPECT_EQ(Run(PickOf(0, "2560")), (QStringList{"Finder 0 of 2017"}));
    EXPECT_EQ(Run(PickOf(6, "2564", Picked())),
              (QStringList{kPickedLine, "OldYearStep", "Finder 2 from the date", "FocusControl SliderDay"}));
    EXPECT_EQ(Run(PickOf(12, "", Picked())), (QStringList{kPickedLine, "PickerChange 1"}));
}

// ---------------------------------------------------------------- in the main window

namespace {

class SolarReturnPickWindow : public testsupport::WindowFixture {
protected:
    shellui::HandBackDispatcher& dispatcher() { return main().handBack(); }
    void Post(const SolarReturnPick& p) { main().PendingPicks.Post(p); }
};

int Distance(engine::Angle a, engine::Angle b) {
    const int d = std::abs(int(a % engine::kFullCircle) - int(b % engine::kFullCircle));
    return std::min(d, int(engine::kFullCircle) - d);
}

}  // namespace

TEST_F(SolarReturnPickWindow, ReturnChartsSetTheTransitDate) {
    struct Case {
        const char* what;
        int row;
        QString year;
        std::optional<shell::TransitMoment> moment;
        QDate date;
        bool recomputed;
        QString caption;
    };
    const std::vector<Case> cases = {
        {"winter solstice of 2560: nothing written before the search", 2, QStringLiteral("2560"), std::nullopt,
         kTransit, false, {}},
        {"spring equinox: nothing written before the search", 3, QStringLiteral("2560"), std::nullopt, kTransit, false,
         {}},
        {"lunar return from 15 February 2480: a year back", 1, QStringLiteral("2480"),
         shell::TransitMoment{QDate(1937, 2, 15), QStringLiteral("12:00:00")}, QDate(1936, 2, 15), false,
         QStringLiteral("ดวงจันทรวรรษ")},
        {"lunar return from 15 February 2485: no change", 1, QStringLiteral("2485"),
         shell::TransitMoment{QDate(1942, 2, 15), QStringLiteral("12:00:00")}, QDate(1942, 2, 15), false,
         QStringLiteral("ดวงจันทรวรรษ")},
        {"synodic return: the listed moment", 8, QStringLiteral("2560"),
         shell::TransitMoment{QDate(2017, 6, 1), QStringLiteral("06:30:00")}, QDate(2017, 6, 1), true,
         QStringLiteral("Synodic Return")},
        {"mansion: the listed moment, recomputed", 12, QString(),
         shell::TransitMoment{QDate(2017, 6, 9), QStringLiteral("07:15:20")}, QDate(2017, 6, 9), true, {}},
    };
    // The plans' own steps; the finders they end with move the chart further and
    // are tested with the chart moments.
    main().SetChartMoments(nullptr);   // the finders run nothing
    main().entry().SetRingMoment(1, kTransit, QStringLiteral("12:00:00"));
    for (const Case& c : cases) {
        main().RedrawLog.clear();
        Post(SolarReturnPick{c.row, c.year, c.moment});
        main().DispatchHandBacks();
        EXPECT_EQ(main().dtPicker[1]->value(), c.date) << c.what;
        EXPECT_EQ(!main().RedrawLog.empty(), c.recomputed) << c.what;
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(main().lblShow[1]->text(), c.caption) << c.what;
        }
        if (c.moment) {
            EXPECT_EQ(main().txtTime[1]->text(), c.moment->time) << c.what;
        }
    }
}

TEST_F(SolarReturnPickWindow, SeasonRowRunsTheMainWindowsSearch) {
    main().entry().SetRingMoment(0, QDate(1975, 6, 14), QStringLiteral("10:00:00"));
    main().entry().RingDateChanged(0);
    main().entry().SetRingMoment(1, QDate(2024, 8, 1), QStringLiteral("12:00:00"));
    main().entry().RingDateChanged(1);
    // The winter row of 2560: the season search finds the solstice of 2017 (21
    // December 2017, 16:28 UT), years before the transit shown.
    Post(SolarReturnPick{2, QStringLiteral("2560"), std::nullopt});
    main().DispatchHandBacks();
    const QDate date = main().dtPicker[1]->value();
    EXPECT_TRUE(date == QDate(2017, 12, 21) || date == QDate(2017, 12, 22)) << date.toString().toStdString();
    EXPECT_EQ(main().lblShow[1]->text(), QStringLiteral("ดวงเหมายัน"));
    EXPECT_LE(Distance(main().state().ChartPositions[1][engine::SU], 972021), 2);
}

TEST_F(SolarReturnPickWindow, BecomingActiveRunsThePass) {
    // Another window takes the focus, the pick is posted, the main window is activated.
    QWidget other;
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other, 1000)) GTEST_SKIP() << "no window activation on this platform";
    main().SetChartMoments(nullptr);  // the row's moment the plan writes, no search after it
    Post(SolarReturnPick{8, QStringLiteral("2560"), shell::TransitMoment{QDate(2017, 6, 1), QStringLiteral("06:30:00")}});
    EXPECT_NE(main().dtPicker[1]->value(), QDate(2017, 6, 1));
    main().activateWindow();
    if (!QTest::qWaitForWindowActive(&main(), 1000)) GTEST_SKIP() << "no window activation on this platform";
    EXPECT_TRUE(QTest::qWaitFor([this] { return main().PendingPicks.Empty(); }, 2000));
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2017, 6, 1));
}
