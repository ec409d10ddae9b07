#pragma once
// The hand-back dispatcher over a chart entry panel that only keeps what it is told
// and a hand-made chart whose every position, reflection and midpoint tells its
// indices: the step log of one pass, for the tests of each library's picks.
#include "app/compose.h"
#include "engine/chartring.h"
#include "engine/directions.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/chartdate.h"
#include "shell/handback.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/frmrelocation.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/toolcontextparts.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/transitmenu.h"
#include "wheelspy.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace handbacktest {

using namespace shellui;
using shell::Pick;

const QDate kBirth(1980, 5, 10);
const QDate kTransit(2020, 1, 1);
const QDate kPicked(2021, 3, 4);
const QString kPickedTime = QStringLiteral("10:00:00");

// A chart entry panel that only keeps what it is told.
class FakeEntry : public ChartEntry {
public:
    explicit FakeEntry(engine::ChartState& chart) : chart_(chart) {}
    std::array<QDate, 2> date{kBirth, kTransit};
    std::array<QString, 2> time{QStringLiteral("08:00:00"), QStringLiteral("12:00:00")};
    std::array<QString, 2> caption;
    QStringList calls;
    int slider = -1;

    QDate RingDate(int ring) const override { return ring == 0 || ring == 1 ? date[size_t(ring)] : QDate(); }
    QString RingTime(int ring) const override { return ring == 0 || ring == 1 ? time[size_t(ring)] : QString(); }
    bool SetRingMoment(int ring, const QDate& d, const QString& t) override {
        if ((ring != 0 && ring != 1) || !d.isValid()) return false;
        date[size_t(ring)] = d;
        if (!t.isEmpty()) time[size_t(ring)] = t;
        return true;
    }
    void RingDateChanged(int ring) override { calls << QStringLiteral("changed %1").arg(ring); }
    bool SelectRingPlace(int, int) override { return true; }
    bool SetRingPlace(int, int, const std::array<QString, engine::kPlaceFieldCount>&) override { return true; }
    QString RingCaption(int ring) const override { return caption[size_t(ring)]; }
    // What the panel shows beside the headings.
    std::array<QString, 2> captionData;
    QString name;
    QString RingCaptionData(int ring) const override { return ring == 0 || ring == 1 ? captionData[size_t(ring)] : QString(); }
    QString ChartName() const override { return name; }
    void SetRingCaption(int ring, const QString& c) override { caption[size_t(ring)] = c; }
    void SetChartName(const QString&) override {}
    void RedrawRing(int ring) override { calls << QStringLiteral("redraw %1").arg(ring); }
    void RecomputeDirected() override { calls << QStringLiteral("directed"); }
    void SetSliderRange() override {}
    void SetSliderDays(int days) override { slider = days; }
    void SelectDirection(int index) override {
        calls << QStringLiteral("direction %1").arg(index);
        static const int modes[5] = {0, 1, 2, 2, 6};
        if (index >= 0 && index < 5) chart_.DirectionMode = modes[index];
    }
    void EnterSolarArc(const QString& arc) override { calls << QStringLiteral("arc ") + arc; }
    void RefillCategories() override { calls << QStringLiteral("categories"); }
    void FocusControl(const QString& name) override { calls << QStringLiteral("focus ") + name; }

private:
    engine::ChartState& chart_;
};

// The wheel of the plan tests: every command does nothing, so that the step log
// shows each step; it answers the factors the steps read (the directed pair's first
// factor Venus, the radix pair just composed Sun and Moon) and the formula box's
// text. A test puts its own action in for the formula box's Enter or a pair.
class PlanWheel : public testsupport::WheelSpy {
public:
    PlanWheel() { formulaText = QStringLiteral("SUr/MOr"); }
    int DirectedFirstFactor() const override { return engine::VE; }
    std::pair<int, int> ComposedRadixPair() const override { return {engine::SU, engine::MO}; }
    void FormulaEnter(const QString& text) override {
        if (formulaEnter) formulaEnter(text);
    }
    void PlotFormulaPointPair(int kind, int ring, int a, int b, int c, bool refocus) override {
        if (plotPair) plotPair(kind, ring, a, b, c, refocus);
    }
    std::function<void(const QString& text)> formulaEnter;
    std::function<void(int kind, int ring, int a, int b, int c, bool refocus)> plotPair;
};

// Chart-moment routines that are all there and do nothing.
class NoMoments : public ChartMomentRoutines {
public:
    bool Offers(Routine) const override { return true; }
    bool Run(Routine, int, const engine::MomentAsk&) override { return true; }
};

// The main window's side of the pass: nothing to apply, a hit list that lists nothing.
class PlanWindow : public HandBackHost {
public:
    void ApplyFontSize() override {}
    void ResetPointer() override {}
    ChartMomentRoutines* ChartMoments() override { return &moments; }
    HitListAccess* Hits() override { return &hits; }
    NoMoments moments;
    NoHitList hits;
};

// A hand-made chart: every position, reflection and midpoint tells its indices.
inline engine::Angle P(int ring, int f) { return ring * 100000 + f * 1000 + 1; }
inline engine::Angle M(int ring, int f) { return engine::kFullCircle - P(ring, f); }
inline engine::Angle Mid(int ring, int a, int b) { return ring * 100000 + a * 100 + b + 7; }

inline QString Tip(shell::TipForm form, int a, int b, int c, engine::Angle pos) { return shell::ManualTip(form, a, b, c, pos); }
inline QString Pos(engine::Angle a) { return engine::FormatPosTriple(a); }

class HandBackPlans : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitNameTables(engine::MutableNames());
        engine::InitPointNames(engine::MutableNames());
        velmarapp::RegisterHandBackKinds();   // every library's kinds, as the program has them
        for (int r = 0; r < engine::kRingCount; ++r)
            for (int a = 0; a < engine::kFactorCount; ++a) {
                chart.ChartPositions[size_t(r)][size_t(a)] = P(r, a);
                chart.MirrorPositions[size_t(r)][size_t(a)] = M(r, a);
                for (int b = 0; b < engine::kFactorCount; ++b)
                    chart.MidpointTable[size_t(r)][size_t(a)][size_t(b)] = Mid(r, a, b);
            }
        view.DTPicker[0] = shell::DaySerial(kBirth);
        view.imgStarR[22] = true;
        view.imgStarT[22] = true;
        view.imgStarV[22] = false;
        velmarapp::RegisterHandBackSteps();   // the libraries' steps by name
        dispatcher.SetWheel(shellui::WheelRoles::Of(wheel));
        dispatcher.SetHost(&window);
    }
    // The steps of one pass after the pick's entry line (the pointer reset left out).
    QStringList Run(const Pick& pick) {
        pending.Post(pick);
        dispatcher.StepLog.clear();
        dispatcher.Dispatch();
        QStringList steps = dispatcher.StepLog;
        if (!steps.isEmpty() && steps.first().startsWith(QLatin1String("Entry "))) steps.removeFirst();
        steps.removeAll(QStringLiteral("ResetPointer"));
        return steps;
    }

    // A pick a plan refuses: the pass only gives the focus back; the date, the panel,
    // the hit list's request and the chart stay, and the flag is cleared all the same.
    void ExpectChangesNothing(const Pick& pick, const char* what) {
        state = HandBackState{};
        state.HitListRequest = {1, 5, 6, 0};
        entry.date = {kBirth, kTransit};
        entry.calls.clear();
        const engine::ChartState before = chart;
        const QStringList steps = Run(pick);
        for (const QString& s : steps) EXPECT_TRUE(s.startsWith(QLatin1String("FocusBack"))) << what << ": " << s.toStdString();
        EXPECT_EQ(entry.date[1], kTransit) << what;
        EXPECT_TRUE(entry.calls.isEmpty()) << what;
        EXPECT_EQ(state.HitListRequest, (std::array<int, 4>{1, 5, 6, 0})) << what;
        EXPECT_EQ(chart.ChartPositions, before.ChartPositions) << what;
        EXPECT_TRUE(pending.Empty()) << what << ": the flag is cleared all the same";
    }

    engine::ChartState chart;
    engine::ChartView view;
    FakeEntry entry{chart};
    shell::PendingPicks pending;
    HandBackState state;
    PlanWheel wheel;
    PlanWindow window;
    HandBackDispatcher dispatcher{entry, chart, view, pending, state};
};

inline shell::TransitMoment Picked() { return {kPicked, kPickedTime}; }

// The shared date road: the moment, then the recomputation in its order.
inline QStringList Dated(bool resetFirst = false) {
    QStringList s{QStringLiteral("SetTransitMoment 2021-03-04 10:00:00")};
    if (resetFirst) s << QStringLiteral("ResetFormulaPoints");
    s << QStringLiteral("DateRecompute") << QStringLiteral("CalcDirection") << QStringLiteral("SetSliderRange")
      << QStringLiteral("SliderDay %1").arg(kBirth.daysTo(kPicked)) << QStringLiteral("RedrawChart 1")
      << QStringLiteral("RedrawChart 2");
    return s;
}

inline QStringList operator+(QStringList a, const char* b) { return a << QString::fromUtf8(b); }
inline QStringList operator+(QStringList a, const QString& b) { return a << b; }

}  // namespace handbacktest
