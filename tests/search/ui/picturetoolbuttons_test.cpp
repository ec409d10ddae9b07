// The picture tools' buttons beside the hit list: each shows once its window is in the
// program, opens and closes it, keeps the flags the windows read, and follows the
// window when the user closes it himself.
#include "picturetools/picturetoolflags.h"
#include "picturetools/ui/picturetoolwindows.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QToolButton>

using namespace testsupport;

namespace {

const QString kSensitive = QString(shell::windows::frmSensitivePoint);
const QString kCircuit = QString(shell::windows::frmCloseCircuit);
const QString kPlus = QString(shell::windows::frmSensitivePointPLus);

class PictureToolButtons : public WindowFixture {
protected:
    // Stand-ins for the tool windows, registered before the window is composed as the
    // program registers its libraries.
    void StartWith(const QStringList& names) {
        for (const QString& name : names)
            ASSERT_TRUE(tools().Register({name, 1, shellui::OnMinimise::Hide, [](const shellui::ToolContext& context) { return new shellui::ToolWindow(context); }}));
        Start();
    }
    searchui::HitListPanel& panel() { return *main().part<searchui::HitListPanel>(); }
    picturetools::PictureToolFlags& flags() { return picturetoolsui::ToolFlags(); }
    QToolButton* sensitive() { return panel().findChild<QToolButton*>(QStringLiteral("cmdSensitivePoint")); }
    QToolButton* circuit(int i) { return panel().findChild<QToolButton*>(QStringLiteral("cmdCloseCircuit(%1)").arg(i)); }
    bool shown(QWidget* w) { return w && w->isVisibleTo(&panel()); }
};

}  // namespace

TEST_F(PictureToolButtons, AButtonShowsOnlyWhileItsWindowIsInTheProgram) {
    ASSERT_NE(sensitive(), nullptr);
    EXPECT_FALSE(shown(sensitive()));
    EXPECT_FALSE(shown(circuit(0)));
    EXPECT_FALSE(shown(circuit(1)));

    StartWith({kSensitive, kPlus});
    EXPECT_TRUE(shown(sensitive()));
    EXPECT_FALSE(shown(circuit(0)));
    EXPECT_TRUE(shown(circuit(1)));
    EXPECT_EQ(sensitive()->text(), QStringLiteral("+"));
    EXPECT_EQ(sensitive()->toolTip(), QStringLiteral("แสดงจุดอิทธิพล"));
    EXPECT_EQ(circuit(1)->toolTip(), QStringLiteral("ระบบการกรองจุดอิทธิพล"));
}

TEST_F(PictureToolButtons, TheSensitivePointButtonOpensAndClosesItsWindow) {
    StartWith({kSensitive});
    sensitive()->click();
    EXPECT_EQ(sensitive()->text(), QStringLiteral("-"));
    EXPECT_TRUE(tools().IsOpen(kSensitive));
    EXPECT_TRUE(flags().SensitivePointOpen);
    EXPECT_TRUE(flags().SensitivePointStale);

    // The window's lock was ticked meanwhile: the second press clears all three flags.
    flags().SensitivePointAuto = true;
    sensitive()->click();
    EXPECT_EQ(sensitive()->text(), QStringLiteral("+"));
    EXPECT_FALSE(tools().IsOpen(kSensitive));
    EXPECT_FALSE(flags().SensitivePointOpen);
    EXPECT_FALSE(flags().SensitivePointStale);
    EXPECT_FALSE(flags().SensitivePointAuto);
}

TEST_F(PictureToolButtons, ClosingTheWindowItselfTurnsTheButtonBack) {
    StartWith({kSensitive, kCircuit, kPlus});
    sensitive()->click();
    circuit(0)->click();
    circuit(1)->click();
    flags().SensitivePointAuto = true;
    for (const QString& name : {kSensitive, kCircuit, kPlus}) {
        ASSERT_TRUE(tools().IsOpen(name)) << name.toStdString();
        tools().Window(name)->close();
    }
    EXPECT_EQ(sensitive()->text(), QStringLiteral("+"));
    EXPECT_FALSE(circuit(0)->isChecked());
    EXPECT_FALSE(circuit(1)->isChecked());
    EXPECT_FALSE(flags().SensitivePointOpen);
    EXPECT_FALSE(flags().SensitivePointStale);
    EXPECT_FALSE(flags().SensitivePointAuto);
    EXPECT_FALSE(flags().CloseCircuitToggle);
    EXPECT_FALSE(flags().SensitivePointPlusOpen);
    EXPECT_FALSE(flags().SensitivePointPlusPicked);

    // So the next press opens the window again instead of closing a closed one.
    sensitive()->click();
    circuit(1)->click();
    EXPECT_TRUE(tools().IsOpen(kSensitive));
    EXPECT_TRUE(tools().IsOpen(kPlus));
    EXPECT_EQ(sensitive()->text(), QStringLiteral("-"));
    EXPECT_TRUE(circuit(1)->isChecked());
}

TEST_F(PictureToolButtons, TheCircuitButtonsToggleTheirOwnWindow) {
    StartWith({kCircuit, kPlus});
    struct Case {
        int index;
        QString window, other;
    };
    for (const Case& c : {Case{0, kCircuit, kPlus}, Case{1, kPlus, kCircuit}}) {
        SCOPED_TRACE(c.index);
        circuit(c.index)->click();
        EXPECT_TRUE(tools().IsOpen(c.window));
        EXPECT_FALSE(tools().IsOpen(c.other));
        EXPECT_TRUE(circuit(c.index)->isChecked());
        EXPECT_EQ(flags().CloseCircuitToggle, c.index == 0);
        // The filter's button also marks a pick as waiting (the window clears it on load).
        EXPECT_EQ(flags().SensitivePointPlusOpen, c.index == 1);
        EXPECT_EQ(flags().SensitivePointPlusPicked, c.index == 1);

        circuit(c.index)->click();
        EXPECT_FALSE(tools().IsOpen(c.window));
        EXPECT_FALSE(circuit(c.index)->isChecked());
        EXPECT_FALSE(flags().CloseCircuitToggle);
        EXPECT_FALSE(flags().SensitivePointPlusOpen);
        EXPECT_FALSE(flags().SensitivePointPlusPicked);
    }
}

TEST_F(PictureToolButtons, ANewPointMarksTheOpenWindowStaleUnlessLocked) {
    StartWith({kSensitive});
    const engine::Angle sun = main().state().ChartPositions[0][engine::SU];
    auto listSun = [&] { panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, sun, 0); };

    // Closed: a new point leaves the flags alone.
    listSun();
    EXPECT_FALSE(flags().SensitivePointStale);

    sensitive()->click();
    flags().SensitivePointStale = false;   // the window rescanned on its activation
    listSun();
    EXPECT_TRUE(flags().SensitivePointStale);

    flags().SensitivePointStale = false;
    flags().SensitivePointAuto = true;
    listSun();
    EXPECT_FALSE(flags().SensitivePointStale);
}
