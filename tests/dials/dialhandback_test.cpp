// The point record and its hand-back: what each kind of pick hands to the main
// window, when nothing is handed back, and the chart-return button's one pick.
#include "dialtest_support.h"

#include "dials/dialhandback.h"
#include "shell/chartdate.h"

#include <gtest/gtest.h>

using namespace dials;
using dialtest::Dial;
using dialtest::Recorder;

TEST(DialHandBack, EachKindOfRecordIsHandedBackAsItsRequest) {
    struct Case {
        const char* what;
        std::array<const char*, 5> record;
        std::array<int, 4> cells;
        const char* degree;
    };
    // Box 4 of a glyph pick is what the record held before ("12:00" here).
    const Case cases[] = {
        {"glyph of the transit ring", {"1", "3", "-1", "-1", "12:00"}, {1, 3, -1, -1}, "12:00"},
        {"marker A+B-C of the radix", {"0", "3", "4", "9", "1"}, {0, 3, 4, 9}, "1"},
        {"extra point LAr", {"4", "6", "-1", "-1", "6"}, {4, 6, -1, -1}, "6"},
        {"degree", {"5", "23", "-1", "0", "12:34"}, {5, 23, -1, 0}, "12:34"},
        {"user point", {"7", "2", "-1", "-1", "2"}, {7, 2, -1, -1}, "2"},
    };
    Dial d;
    for (const Case& c : cases) {
        Recorder act;
        const auto& r = c.record;
        SetPointRecord(d.s, QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]),
                       QString::fromLatin1(r[3]), QString::fromLatin1(r[4]));
        SendPointToMain(d.s, d.src, act);
        // The stay-on-top state is set again before the main window takes the focus.
        EXPECT_EQ(act.calls, (QStringList{"SetStayOnTop 1", "SendPick"})) << c.what;
        ASSERT_EQ(act.picks.size(), 1u) << c.what;
        const DialPick& p = act.picks[0];
        EXPECT_EQ(p.DoubleDialReturn, c.cells) << c.what;
        EXPECT_EQ(p.DialPointerDegree, QString::fromLatin1(c.degree)) << c.what;
        EXPECT_EQ(p.Instance, 2) << c.what;
        EXPECT_FALSE(p.FromDoubleDial) << c.what;
        EXPECT_FALSE(p.charts) << c.what;
    }
    d.s.StayOnTop = false;
    Recorder act;
    SendPointToMain(d.s, d.src, act);
    EXPECT_EQ(act.calls, (QStringList{"SetStayOnTop 0", "SendPick"}));
}

TEST(DialHandBack, NothingIsHandedBackBeforeAPickOrFromChartsTheMainWindowLeft) {
    {
        Dial d;   // no pick yet: the record is empty
        Recorder act;
        SendPointToMain(d.s, d.src, act);
        EXPECT_TRUE(act.calls.isEmpty());
        SetPointRecord(d.s, "0", "abc", "-1", "-1", "");
        SendPointToMain(d.s, d.src, act);
        EXPECT_TRUE(act.calls.isEmpty()) << "a box that is no number";
    }
    {
        Dial d;
        SetPointRecord(d.s, "0", "3", "-1", "-1", "");
        d.MainMoves();
        Recorder act;
        SendPointToMain(d.s, d.src, act);
        EXPECT_TRUE(act.calls.isEmpty()) << "the main window shows another transit date";
    }
}

TEST(DialHandBack, ChartButtonSendsOnePickWithTheDialsChartsNameAndRecord) {
    Dial d;
    d.chart.ChartPlaceFields[1][0] = QStringLiteral("เชียงใหม่");
    RefreshDial(d.s, d.src);
    d.s.ChartLocked = true;
    SetPointRecord(d.s, "0", "3", "4", "9", "2");
    {
        Recorder act;   // the charts are still the main window's: nothing, not even a hand-back
        ChartBackToMain(d.s, d.src, act);
        EXPECT_TRUE(act.calls.isEmpty());
    }
    d.MainMoves();
    Recorder act;
    ChartBackToMain(d.s, d.src, act);
    EXPECT_EQ(act.calls, (QStringList{"SetStayOnTop 1", "SendPick"}));
    ASSERT_EQ(act.picks.size(), 1u);
    const DialPick& p = act.picks[0];
    EXPECT_EQ(p.DoubleDialReturn, (std::array<int, 4>{0, 3, 4, 9}));
    EXPECT_EQ(p.DialPointerDegree, QStringLiteral("2"));
    EXPECT_EQ(p.Instance, 2);
    EXPECT_EQ(p.Name, QStringLiteral("Radix"));
    ASSERT_TRUE(p.charts);
    const auto& c = *p.charts;
    EXPECT_EQ(c[0].moment.date, QDate(1980, 5, 17));
    EXPECT_EQ(c[0].moment.time, QStringLiteral("6:30:00"));
    EXPECT_EQ(c[1].moment.date, QDate(2024, 3, 15)) << "the dial's date, not the main window's";
    EXPECT_EQ(c[1].moment.time, QStringLiteral("10:20:30"));
    EXPECT_EQ(c[0].placePosition, 3);
    EXPECT_EQ(c[1].placePosition, 5);
    EXPECT_EQ(c[1].place[0], QStringLiteral("เชียงใหม่"));

    // Before any pick the charts go back alone: a request that replays nothing.
    Dial fresh;
    fresh.s.ChartLocked = true;
    fresh.MainMoves();
    Recorder act2;
    ChartBackToMain(fresh.s, fresh.src, act2);
    ASSERT_EQ(act2.picks.size(), 1u);
    EXPECT_TRUE(act2.picks[0].charts);
    const shell::Plan plan = PlanDial(act2.picks[0]);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].op, shell::Op::WriteCharts);
    EXPECT_EQ(plan[1].op, shell::Op::PickerChange);
    EXPECT_EQ(plan[1].a, 1);
    EXPECT_EQ(plan[2].op, shell::Op::PickerChange);
    EXPECT_EQ(plan[2].a, 0);
}
