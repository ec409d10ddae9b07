// Tool windows made on a context of the test's own (FakeToolContext) instead of the
// main window's: what they post, mark, caption and set goes to the fakes, and the main
// window that stands beside them is never reached.
#include "analysis/analysishandback.h"
#include "analysis/ui/frmdominance.h"
#include "analysis/ui/frmmemoformula.h"
#include "analysis/ui/frmrandommean.h"
#include "analysis/ui/frmsingle.h"
#include "fake_tool_context.h"
#include "picturetools/picturehandback.h"
#include "picturetools/picturetoolflags.h"
#include "picturetools/ui/picturetoolwindows.h"
#include "picturetools/ui/frmsensitivepoint.h"
#include "shell/ui/toolcontextparts.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using testsupport::FakeToolContext;

namespace {

class ToolContextWindows : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        fake = std::make_unique<FakeToolContext>();
        fake->Install();
    }
    void TearDown() override {
        fake.reset();
        WindowFixture::TearDown();
    }
    // Nothing reached the main window's hand-back.
    void ExpectMainUntouched() {
        EXPECT_TRUE(main().PendingPicks.Empty());
        EXPECT_FALSE(main().PendingPicks.CategoriesChanged);
    }
    std::unique_ptr<FakeToolContext> fake;
};

// A double-click on a formula of the table posts its pick to the context's sink, which
// is asked to bring the main window up once; the formula was evaluated on the
// context's session.
TEST_F(ToolContextWindows, APickGoesToTheContextsSink) {
    analysisui::RegisterMemoFormulaWindow(tools());
    auto* w = tools().Show(shell::windows::frmMemoFormula) ? tools().WindowAs<analysisui::frmMemoFormula>(
                                                                 shell::windows::frmMemoFormula)
                                                           : nullptr;
    ASSERT_NE(w, nullptr);
    // SU 10 degrees, SA 50 degrees in the context's radix: SU/SA at 30 degrees.
    auto& radix = fake->session.state().ChartPositions[0];
    radix[3] = 10 * 3600;
    radix[10] = 50 * 3600;
    w->txtFormula->setText(QStringLiteral("SUr/SAr"));
    w->cmdEdit_Click(0);
    ASSERT_EQ(w->lvwFormula->topLevelItemCount(), 1);
    EXPECT_TRUE(w->lvwFormula->topLevelItem(0)->text(2).startsWith(QStringLiteral("30")))
        << w->lvwFormula->topLevelItem(0)->text(2).toStdString();

    w->lvwFormula_ItemClick(0);
    w->lvwFormula_DblClick();
    const shell::Pick* pick = fake->picks.Peek(analysis::MemoFormulaPick::kEntry);
    ASSERT_NE(pick, nullptr);
    const auto* p = pick->As<analysis::MemoFormulaPick>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::tie(p->Ring, p->A, p->B, p->C), std::make_tuple(0, 3, 10, -1));
    EXPECT_EQ(fake->picks.activations, 1);
    ExpectMainUntouched();
}

// A row pressed in the single-factor list marks its pair on the context's wheel; the
// release takes the marks away.
TEST_F(ToolContextWindows, AWheelMarkGoesToTheContextsWheel) {
    analysisui::RegisterSingleWindow(tools());
    // Every glyph shown; SU at 0, MO at 1 degree: a conjunction in the radix.
    fake->wheel.shown = [](int, int) { return true; };
    auto& radix = fake->session.state().ChartPositions[0];
    for (int f = 0; f < engine::kFactorCount; ++f) radix[size_t(f)] = engine::Angle(f * 17 * 3600 + 7 * 3600);
    radix[3] = 0;
    radix[4] = 3600;
    auto* w = qobject_cast<analysisui::frmSingle*>(tools().Show(shell::windows::frmSingle));
    ASSERT_NE(w, nullptr);
    w->findChild<QAction*>(QStringLiteral("Toolbar2(1)"))->trigger();
    ASSERT_FALSE(w->rows().empty());
    w->show();
    auto* list = w->findChild<QTreeView*>(QStringLiteral("lvwAspect"));
    const QRect rect = list->visualRect(list->model()->index(0, 1));
    fake->wheel.calls.clear();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rect.center());
    const auto& r = w->rows()[0];
    ASSERT_GE(fake->wheel.calls.size(), 2);
    EXPECT_TRUE(fake->wheel.calls[0].startsWith(QStringLiteral("HighlightGlyph %1 0 ").arg(r.i)))
        << fake->wheel.calls.join(u'|').toStdString();
    EXPECT_TRUE(fake->wheel.calls[1].startsWith(QStringLiteral("HighlightGlyph %1 0 ").arg(r.j)));
    fake->wheel.calls.clear();
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(fake->wheel.calls.contains(QStringLiteral("HideMarkers"))) << fake->wheel.calls.join(u'|').toStdString();
    ExpectMainUntouched();
}

// The dominance window takes its caption from the name the context's panel shows.
TEST_F(ToolContextWindows, ACaptionComesFromTheContextsPanel) {
    analysisui::RegisterDominanceWindow(tools());
    fake->entry.name = QStringLiteral("สมชาย");
    main().entry().SetChartName(QStringLiteral("มานี"));
    QWidget* w = tools().Show(shell::windows::frmDominance);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("สมชาย"))) << w->windowTitle().toStdString();
    EXPECT_FALSE(w->windowTitle().contains(QStringLiteral("มานี")));
}

// The sensitive point window clears its waiting pick on the context's fakes, and the
// stale mark on opening and its lock in the picture tools' own flags: the main window
// is not touched.
TEST_F(ToolContextWindows, AHitListStateIsSetOnTheContextsList) {
    picturetoolsui::RegisterSensitivePointWindow(tools());
    picturetools::PictureToolFlags& flags = picturetoolsui::ToolFlags();
    flags.SensitivePointStale = true;
    auto* w = qobject_cast<picturetoolsui::frmSensitivePoint*>(tools().Show(shell::windows::frmSensitivePoint));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(flags.SensitivePointStale);
    EXPECT_TRUE(fake->picks.calls.contains(QStringLiteral("Clear %1").arg(picturetools::SensitivePointPick::kEntry)));

    w->CheckAuto->setChecked(true);
    w->CheckAuto_Click();
    EXPECT_TRUE(flags.SensitivePointAuto);
    w->CheckAuto->setChecked(false);
    w->CheckAuto_Click();
    EXPECT_FALSE(flags.SensitivePointAuto);
    ExpectMainUntouched();
}

// A window made without the registry, as its factory makes it, works on the context
// its constructor was handed: its opening clears the context's waiting pick and the tools' stale
// mark, and the registry and the main window know nothing of it.
TEST_F(ToolContextWindows, AWindowMadeDirectlyWorksOnTheContextItIsHanded) {
    picturetoolsui::ToolFlags().SensitivePointStale = true;
    QPointer<picturetoolsui::frmSensitivePoint> w = fake->Make<picturetoolsui::frmSensitivePoint>();
    w->Load();
    EXPECT_FALSE(picturetoolsui::ToolFlags().SensitivePointStale);
    EXPECT_TRUE(fake->picks.calls.contains(QStringLiteral("Clear %1").arg(picturetools::SensitivePointPick::kEntry)));
    EXPECT_FALSE(tools().IsOpen(shell::windows::frmSensitivePoint));
    ExpectMainUntouched();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// The windows that make room for themselves below the main window move it by the
// context's command alone, and the program's main window stays put. On the test
// programs' 800 x 800 screen both lift it to the top, keeping its left edge: the memo
// to 10 twips (1 pixel), the reader to 100 twips (7 pixels) below the screen's top.
TEST_F(ToolContextWindows, TheMainWindowMovesOnlyByTheContextsCommand) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen != QRect(0, 0, 800, 800))
        GTEST_SKIP() << "the placements asked for are those of an 800 x 800 screen, not " << screen.width() << " x "
                     << screen.height();
    analysisui::RegisterRandomMeanWindow(tools());
    const struct {
        QString name;
        const char* moved;
    } cases[] = {
        {QString(shell::windows::frmMemo), "MoveMainWindow 37 1"},
        {QString(shell::windows::frmRandomMean), "MoveMainWindow 37 7"},
    };
    for (const auto& c : cases) {
        fake->anchor.setGeometry(37, 250, 300, 200);
        fake->picks.calls.clear();
        const QRect mainAt = main().geometry();
        ASSERT_NE(tools().Show(c.name), nullptr) << c.name.toStdString();
        EXPECT_EQ(fake->picks.calls.filter(QStringLiteral("MoveMainWindow")), QStringList{c.moved})
            << c.name.toStdString() << ": " << fake->picks.calls.join(u'|').toStdString();
        EXPECT_EQ(main().geometry(), mainAt) << c.name.toStdString();
        tools().CloseAll();
    }
    ExpectMainUntouched();
}

// The main window's own sink moves the main window's frame to the point asked and
// keeps its size, without activating anything.
TEST_F(ToolContextWindows, TheMainWindowsSinkMovesItsFrame) {
    QWidget window;
    window.setGeometry(300, 200, 240, 160);
    shell::PendingPicks pending;
    shellui::WindowPickSink sink(pending, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    sink.MoveMainWindow(QPoint(40, 30));
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(window.size(), QSize(240, 160));
    EXPECT_TRUE(pending.Empty());
}

}  // namespace
