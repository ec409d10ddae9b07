// The random reader through the composed main window: opened by the help menu, its
// toolbar at opening, records read in the chosen ring, the draw and its timer, and
// the picture handed to the main wheel.
#include "analysis/ui/frmrandommean.h"

#include "engine/nametables.h"
#include "analysis/analysishandback.h"
#include "shell/handback.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/mainmenus.h"
#include "shell/windownames.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/wheelattach.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <map>

using analysisui::frmRandomMean;

namespace {

constexpr int kEntry = analysis::RandomMeanPick::kEntry;

analysis::TypedFormulaRecord Rec(int type, int c1, int c2, int c3, const char* mean) {
    analysis::TypedFormulaRecord r;
    r.record.code1 = c1;
    r.record.code2 = c2;
    r.record.code3 = c3;
    r.record.mean = QString::fromUtf8(mean);
    r.type = type;
    return r;
}

// Records by cid; codes are columns of the name table: 4 SU, 5 MO, 10 JU.
const std::map<int32_t, analysis::TypedFormulaRecord> kRecords = {
    {1, Rec(1, 4, 5, 10, "m1")},   // SU+MO-JU
    {2, Rec(1, 4, 5, 0, "m2")},    // SU/MO
    {3, Rec(1, 4, 0, 0, "m3")},    // SU alone
    {4, Rec(4, 4, 0, 0, "m4")},    // a factor alone: the formula box stays
};

class RandomMeanWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        analysisui::RegisterRandomMeanWindow(tools());
        testsupport::EnterKnownChart(main());
    }
    // The window on the records above, the draw giving the ids of `script` in turn.
    frmRandomMean* open(std::vector<int32_t> script = {}) {
        auto* w = qobject_cast<frmRandomMean*>(tools().Show(shell::windows::frmRandomMean));
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        const auto records = kRecords;
        w->source.read = [records](int32_t cid) -> std::optional<analysis::TypedFormulaRecord> {
            const auto it = records.find(cid);
            if (it == records.end()) return std::nullopt;
            return it->second;
        };
        script_ = std::move(script);
        next_ = 0;
        std::vector<int32_t> ids;
        for (const auto& [cid, r] : records) ids.push_back(cid);
        ids.push_back(99);   // an id without a record
        w->draw.emplace(ids, [this, ids](size_t) {
            const int32_t want = next_ < script_.size() ? script_[next_++] : 1;
            return size_t(std::find(ids.begin(), ids.end(), want) - ids.begin());
        });
        return w;
    }
    static void press(frmRandomMean* w, int button) {
        auto* b = qobject_cast<QToolButton*>(w->ToolbarNow->widgetForAction(w->ToolbarNowButtons[size_t(button)]));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    const analysis::RandomMeanPick* pick() {
        const shell::Pick* p = main().PendingPicks.Peek(kEntry);
        return p ? p->As<analysis::RandomMeanPick>() : nullptr;
    }
    QString mainFormula() {
        auto* bar = main().part<wheel::FormulaBar>();
        return bar ? bar->txtFormula->text() : QStringLiteral("<no formula bar>");
    }
    std::vector<int32_t> script_;
    size_t next_ = 0;
};

}  // namespace

TEST_F(RandomMeanWindow, OpensFromTheHelpMenuPlayingInTheRadixWithARecordShown) {
    auto* menus = main().part<shellui::MainMenus>();
    ASSERT_NE(menus, nullptr);
    menus->RefreshItems();
    menus->Click(QStringLiteral("mnuHelp"), 10);
    auto* w = tools().WindowAs<frmRandomMean>(shell::windows::frmRandomMean);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" อ่านพระเคราะห์สนธิ"));
    EXPECT_EQ(w->standing(), shellui::Standing::AboveMain);
    EXPECT_TRUE(w->ToolbarNowButtons[1]->isChecked()) << "auto-play pressed";
    EXPECT_FALSE(w->ToolbarNowButtons[4]->isChecked()) << "auto-evaluate off";
    EXPECT_TRUE(w->ToolbarNowButtons[5]->isChecked()) << "the radix ring";
    EXPECT_EQ(w->RingChoice(), 0);
    EXPECT_TRUE(w->Timer1.isActive());
    EXPECT_EQ(w->Timer1.interval(), 15000);
    EXPECT_EQ(w->ToolbarNowButtons[9]->toolTip(), QStringLiteral("หมุนจานไปตั้งแกนตามสมการ"));
    EXPECT_TRUE(w->txtFormula->isReadOnly());
    EXPECT_FALSE(w->cmdOK->isVisible());
    // The reference table of the program's database gives the first record.
    if (!w->draw->ids().empty()) {
        EXPECT_FALSE(w->txtResult->toPlainText().isEmpty());
    }
    // Auto-play off stops the timer; on again starts it.
    press(w, 1);
    EXPECT_FALSE(w->Timer1.isActive());
    press(w, 1);
    EXPECT_TRUE(w->Timer1.isActive());
    // Hidden while the main window is minimised, back on restore.
    tools().HideAll();
    EXPECT_FALSE(w->isVisible());
    tools().RestoreAll();
    EXPECT_TRUE(w->isVisible());
    // One instance: the menu again brings back the same window.
    menus->Click(QStringLiteral("mnuHelp"), 10);
    EXPECT_EQ(tools().WindowAs<frmRandomMean>(shell::windows::frmRandomMean), w);
}

TEST_F(RandomMeanWindow, RecordsReadInTheChosenRingAndTheFormulaBoxKeepsItsPicture) {
    frmRandomMean* w = open({1, 4, 3, 99, 2});
    ASSERT_NE(w, nullptr);
    // Button 7 is the transit ring: the next record reads in it; the shown formula stays.
    w->ShowMeaning(2);
    ASSERT_EQ(w->txtFormula->text(), QStringLiteral("SUr/MOr"));
    press(w, 7);
    EXPECT_EQ(w->RingChoice(), 1);
    EXPECT_EQ(w->txtFormula->text(), QStringLiteral("SUr/MOr")) << "a ring change reads nothing";
    press(w, 2);   // Refresh: record 1
    EXPECT_EQ(w->txtFormula->text(), QStringLiteral("SUt+MOt-JUt"));
    EXPECT_EQ(w->txtResult->toPlainText(), QStringLiteral("อาทิตย์+จันทร์-พฤหัส\nm1"));
    // A record of type 4 leaves the formula box as it was.
    w->Timer1_Timer();
    EXPECT_EQ(w->txtResult->toPlainText(), QStringLiteral("อาทิตย์\nm4"));
    EXPECT_EQ(w->txtFormula->text(), QStringLiteral("SUt+MOt-JUt"));
    // Button 6 is the directed ring; a lone code is written as it is.
    press(w, 6);
    EXPECT_EQ(w->RingChoice(), 2);
    press(w, 2);
    EXPECT_EQ(w->txtFormula->text(), QStringLiteral("SU"));
    press(w, 9);
    EXPECT_FALSE(main().PendingPicks.Picked(kEntry)) << "a lone code is not evaluated";
    // An id without a record shows an empty text.
    press(w, 2);
    EXPECT_EQ(w->txtResult->toPlainText(), QString());
    // A tick while the window is hidden shows nothing new.
    w->hide();
    w->Timer1_Timer();
    EXPECT_EQ(next_, 4u) << "nothing drawn while hidden";
    w->show();
    press(w, 5);
    press(w, 2);
    EXPECT_EQ(w->txtFormula->text(), QStringLiteral("SUr/MOr"));
}

TEST_F(RandomMeanWindow, EvaluationHandsThePointToTheMainWheel) {
    frmRandomMean* w = open();
    ASSERT_NE(w, nullptr);
    auto& p = main().state().ChartPositions;
    p[0][3] = 144000;   // SU radix 40:00
    p[0][4] = 36000;    // MO radix 10:00
    p[0][9] = 200000;   // JU radix 55:33:20
    p[1][3] = 360000;   // SU transit 100:00
    const auto& names = engine::Names();
    struct Case {
        const char* formula;
        engine::Angle position;
        std::array<int, 3> factors;
        const char* dm;
    } cases[] = {
        {"SUr+MOr-JUr", 1276000, {3, 4, 9}, "354:26"},   // 144000 + 36000 - 200000, less a circle
        {"SUt/MOr", 198000, {3, 4, 23}, "55:00"},        // (360000 + 36000) / 2
        {"SUr/MOr", 90000, {3, 4, 23}, "25:00"},
    };
    for (const Case& c : cases) {
        main().PendingPicks.Clear(kEntry);
        w->txtFormula->setText(QString::fromLatin1(c.formula));
        w->cmdOK_Click();
        const analysis::RandomMeanPick* got = pick();
        ASSERT_NE(got, nullptr) << c.formula;
        EXPECT_EQ(got->ManualPointPosition, c.position) << c.formula;
        EXPECT_EQ(got->ManualPointFactors, c.factors) << c.formula;
        EXPECT_EQ(got->txtCalculate, QString::fromLatin1(c.dm)) << c.formula;
        EXPECT_EQ(w->txtCalculate->text(), QString::fromLatin1(c.dm)) << c.formula;
        EXPECT_EQ(got->txtFormula, QString::fromLatin1(c.formula)) << c.formula;
    }
    EXPECT_EQ(w->lblCalculate->text(), names.FactorGlyphs[3] + names.RingGlyphs[0] + QLatin1Char('/') +
                                           names.FactorGlyphs[4] + names.RingGlyphs[0]);

    // The main window takes the pick: the manual point stands at the position, and
    // the focus goes back to this window.
    auto* link = main().part<wheel::MainWheelLink>();
    ASSERT_NE(link, nullptr);
    main().handBack().StepLog.clear();
    w->txtFormula->setText(QStringLiteral("SUr+MOr-JUr"));
    press(w, 9);
    main().DispatchHandBacks();
    EXPECT_FALSE(main().PendingPicks.Picked(kEntry));
    EXPECT_EQ(mainFormula(), QStringLiteral("SUr+MOr-JUr")) << "the pick writes its formula into the main box";
    EXPECT_EQ(link->formulaState.ManualPointPosition, 1276000);
    const QStringList steps = main().handBack().StepLog;
    EXPECT_EQ(steps.filter(QStringLiteral("Entry ")), QStringList{"Entry 32 frmRandomMean"});
    EXPECT_FALSE(steps.filter(QStringLiteral("FocusBack frmRandomMean")).isEmpty()) << steps.join(u'|').toStdString();

    // Auto-evaluate: every picture read moves the manual point; the others do not.
    main().PendingPicks.Clear(kEntry);
    press(w, 4);
    ASSERT_TRUE(w->AutoEvaluate());
    w->ShowMeaning(4);
    EXPECT_FALSE(main().PendingPicks.Picked(kEntry));
    w->ShowMeaning(1);
    ASSERT_NE(pick(), nullptr);
    EXPECT_EQ(pick()->ManualPointPosition, 1276000);
    EXPECT_EQ(pick()->txtFormula, QStringLiteral("SUr+MOr-JUr"));
    main().PendingPicks.Clear(kEntry);
    w->ShowMeaning(3);
    EXPECT_FALSE(main().PendingPicks.Picked(kEntry));
}
