// The formula listing window through the program's composition.
#include "midpointwindow_fixture.h"

#include <QComboBox>
#include <QTableView>

namespace {

using midpointstest::MidpointWindow;

TEST_F(MidpointWindow, OpensFromTheAnalysisMenuWithItsControls) {
    ASSERT_TRUE(menuItem());
    midpointsui::frmMidpoint* w = openListing();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Formular Listing"));
    for (const char* name : {"Toolbar7", "Toolbar1", "cboHarmonic", "Frame2", "OptFormula(0)", "OptFormula(20)",
                             "CheckMirror", "chkTransNeptune", "imgStar", "lblAngle", "lbl45", "lbl2230", "CheckMod",
                             "CheckFilter", "lblCount", "lblChkOrb(0)", "lblChkOrb(1)", "txtFormula", "cmdSpacial(0)",
                             "cmdSpacial(1)", "cmdSolarArc", "cmdCloseCircuit", "Command1", "lvwFormula", "lvwFilter",
                             "ProgressBar1", "txtResult"})
        EXPECT_TRUE(w->findChild<QObject*>(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(w->findChild<QObject*>(QStringLiteral("OptFormula(19)")));
}

}  // namespace
