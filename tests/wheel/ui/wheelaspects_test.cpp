// The aspect figure a hit row of a solar-arc search asks of the main wheel through
// its commands: which rings take part, and the lines drawn from PlotCounter 0 on the
// real wheel of the known chart.
//
// Expected aspect from swetest (born 17 May 1990 05:00 UT; transit 4 March 2021
// 03:00 UT, 30.798 years, so the progressed Sun stands at 85.568 degrees on 17 June
// 1990 00:09 UT and the solar arc is 85.568 - 56.043 = 29.525 degrees): natal Jupiter
// 99.867, directed Saturn 295.218 + 29.525 = 324.743, 224.876 degrees apart: a
// sesquiquadrate 0:07 from exact, inside every orb.
#include "engine/chartstate.h"
#include "known_chart_window.h"
#include "shell/ui/wheelroles.h"

#include <QCheckBox>
#include <QToolBar>
#include <QToolButton>

namespace {

using testsupport::KnownChartWindow;

class WheelAspects : public KnownChartWindow {
protected:
    shellui::WheelMarks& wheel() { return *main().wheel().marks; }
    shellui::WheelReadout& readout() { return *main().wheel().readout; }

    // Toolbar2(i) of the result list, as a user presses it.
    void PressRingButton(int i) {
        const QString name = QStringLiteral("Toolbar2(%1)").arg(i);
        for (QToolBar* bar : main().findChildren<QToolBar*>(QStringLiteral("Toolbar2")))
            if (QAction* a = bar->findChild<QAction*>(name)) {
                QWidget* button = bar->widgetForAction(a);
                ASSERT_TRUE(button) << name.toStdString();
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        FAIL() << name.toStdString() << " not found";
    }
    std::array<bool, 3> Chosen() {
        return {readout().RingAspectsChosen(0), readout().RingAspectsChosen(1), readout().RingAspectsChosen(2)};
    }
    // The aspect lines 0..19 shown (line 20 joins the rings).
    std::vector<int> ShownLines() {
        std::vector<int> shown;
        for (int i = 0; i < 20; ++i)
            if (w().LineAspect[size_t(i)].visible) shown.push_back(i);
        return shown;
    }
};

// A ring takes part while its Toolbar2 button is pressed (1 radix, 2 directed,
// 3 transit) and its factor-0 glyph is shown; no other ring ever does.
TEST_F(WheelAspects, RingsChosenByTheirButtonAndTheirGlyph) {
    EXPECT_EQ(Chosen(), (std::array<bool, 3>{true, false, false})) << "radix button pressed at start";
    PressRingButton(3);
    EXPECT_EQ(Chosen(), (std::array<bool, 3>{true, true, false})) << "transit button";
    PressRingButton(2);
    EXPECT_EQ(Chosen(), (std::array<bool, 3>{true, true, true})) << "directed button";
    PressRingButton(1);
    EXPECT_EQ(Chosen(), (std::array<bool, 3>{false, true, true})) << "radix button released";

    // The transit ring switched off hides its glyphs (and presses the radix button
    // alone): the transit button pressed again no longer counts.
    ASSERT_TRUE(link->CheckTransit && link->CheckTransit->isChecked());
    QTest::mouseClick(link->CheckTransit, Qt::LeftButton);
    ASSERT_FALSE(link->CheckTransit->isChecked());
    ASSERT_FALSE(main().view().imgStarT[0]);
    if (!w().Toolbar2Pressed[3]) PressRingButton(3);
    ASSERT_TRUE(w().Toolbar2Pressed[3]);
    EXPECT_FALSE(readout().RingAspectsChosen(1)) << "transit ring off";

    for (int ring : {-1, 3, 4}) EXPECT_FALSE(readout().RingAspectsChosen(ring)) << ring;
}

// The hit row's step: hide the old aspect lines, PlotCounter 0, the aspects of the
// directed Saturn against the natal factors 0..21. The lines start again at line 0
// after an earlier figure, the picture line the row drew before stays, and the
// expected sesquiquadrate to the natal Jupiter is among them, its sign naming the
// directed factor first.
TEST_F(WheelAspects, HitRowFigureStartsAtLineZero) {
    // An earlier figure moves the counter on.
    wheel().DrawWheelAspects(0, 21, 2, engine::SA);
    wheel().DrawWheelAspects(0, 21, 2, engine::SA);
    ASSERT_GT(w().PlotCounter, 0);
    wheel().DrawPictureLine(1, main().state().ChartPositions[0][engine::JU], main().state().ChartPositions[2][engine::SA]);
    ASSERT_TRUE(w().LineStar[1].visible);

    wheel().HideAspectLines();
    wheel().ResetPlotCounter();
    EXPECT_TRUE(w().LineStar[1].visible) << "picture lines stay";
    EXPECT_EQ(w().PlotCounter, 0);
    EXPECT_TRUE(ShownLines().empty());
    wheel().DrawWheelAspects(0, 21, 2, engine::SA);

    const int n = w().PlotCounter;
    ASSERT_GT(n, 0);
    ASSERT_LE(n, 20);
    std::vector<int> expected;
    for (int i = 0; i < n; ++i) expected.push_back(i);
    EXPECT_EQ(ShownLines(), expected);
    bool jupiter = false;
    for (int i = 0; i < n; ++i) {
        const QString tip = w().lblAspectSign[size_t(i)].toolTip;
        EXPECT_TRUE(w().lblAspectSign[size_t(i)].visible) << i;
        EXPECT_TRUE(tip.startsWith(QStringLiteral("SAv="))) << tip.toStdString();
        EXPECT_TRUE(tip.contains(QStringLiteral("r["))) << tip.toStdString();
        jupiter = jupiter || tip.startsWith(QStringLiteral("SAv=JUr["));
    }
    EXPECT_TRUE(jupiter) << "natal Jupiter sesquiquadrate the directed Saturn";

    // The release's hiding clears the figure and the picture lines; the counter stays
    // where the figure left it.
    wheel().HideAspectMarks();
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_FALSE(w().LineStar[1].visible);
    EXPECT_EQ(w().PlotCounter, n);
}

// A bad ring or factor draws nothing and leaves the counter.
TEST_F(WheelAspects, BadRingOrFactorDrawsNothing) {
    wheel().HideAspectMarks();
    wheel().ResetPlotCounter();
    const struct {
        int ringA, last, ringB, factor;
    } bad[] = {{-1, 21, 2, engine::SA}, {7, 21, 2, engine::SA}, {0, 21, -1, engine::SA},
               {0, 21, 7, engine::SA}, {0, 21, 2, -1},          {0, 21, 2, 99}};
    for (const auto& b : bad) {
        wheel().DrawWheelAspects(b.ringA, b.last, b.ringB, b.factor);
        EXPECT_EQ(w().PlotCounter, 0) << b.ringA << " " << b.ringB << " " << b.factor;
    }
    EXPECT_TRUE(ShownLines().empty());
}

}  // namespace
