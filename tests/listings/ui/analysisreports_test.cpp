// The two reports of the Analysis menu. The points report: every shown special and
// user point's hits as a formula chain in the report pane. The temporary formula
// table's report: each checked formula evaluated, the hits that pass the table's
// filter code written into the report pane, the summary on top and the formulas with
// hits marked in the table.
#include "analysis/ui/frmmemoformula.h"
#include "listings/document.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/analysisreports.h"
#include "search/ui/hitlistpanel.h"
#include "shell/registry.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/wheelattach.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

using namespace testsupport;

namespace {

// The table window as the report reads it: its rows written straight into its list.
struct MemoTable {
    explicit MemoTable(analysisui::frmMemoFormula* w) : window(w), txtFormula(w->txtFormula) {}
    void Add(const QString& formula, bool checked, const QString& mark = QString()) {
        auto* item = new QTreeWidgetItem(window->lvwFormula);
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        item->setText(1, formula);
        item->setText(4, mark);
    }
    QString Mark(int row) const { return window->lvwFormula->topLevelItem(row)->text(4); }
    void close() { window->close(); }
    analysisui::frmMemoFormula* window;
    QLineEdit* txtFormula;
};

class AnalysisReports : public WindowFixture {
protected:
    void Start() override {
        analysisui::RegisterMemoFormulaWindow(tools());
        WindowFixture::Start();
        menus = main().part<shellui::MainMenus>();
        ASSERT_TRUE(menus);
        // The item shows in the program's hidden mode only.
        menus->ShowHiddenItems(true);
    }
    void EnterKnownChart() { testsupport::EnterKnownRadix(main()); }
    MemoTable* OpenTable() {
        auto* w = qobject_cast<analysisui::frmMemoFormula*>(tools().Show(QStringLiteral("frmMemoFormula")));
        if (!w) return nullptr;
        opened.emplace(w);
        return &*opened;
    }
    bool Shown(int set, int index) {
        wheel::ChartPicture* picture = main().part<wheel::ChartPicture>();
        return picture && wheel::GlyphShown(main().view(), picture->wheelState(), set, index);
    }
    void Hide(int set, int index) {
        wheel::ChartPicture* picture = main().part<wheel::ChartPicture>();
        wheel::SetGlyphShown(main().view(), picture->wheelState(), set, index, false);
    }
    bool ItemEnabled() {
        menus->RefreshItems();
        QAction* item = menus->Item(QStringLiteral("mnuAnalysis"), 31);
        return item && item->isEnabled();
    }
    QString Pane() { return listingsui::ReportPane(main())->toPlainText(); }

    shellui::MainMenus* menus = nullptr;
    std::optional<MemoTable> opened;
};

}  // namespace

TEST_F(AnalysisReports, ItemRunsOnlyWithTheTableOpenAndFilled) {
    EXPECT_FALSE(ItemEnabled()) << "no table window";
    MemoTable* table = OpenTable();
    ASSERT_TRUE(table);
    EXPECT_FALSE(ItemEnabled()) << "an empty table";
    table->Add(QStringLiteral("MCr"), false);
    EXPECT_TRUE(ItemEnabled());

    // Nothing checked: the pane holds the summary alone.
    listingsui::ReportPane(main())->setPlainText(QStringLiteral("old text"));
    menus->Click(QStringLiteral("mnuAnalysis"), 31);
    const QString name = main().lblShow[0]->text();
    EXPECT_EQ(Pane(), name + QStringLiteral(" 0 pts.\n\nFormula=0, 0 formulas 0 items "));
    EXPECT_TRUE(table->Mark(0).isEmpty());
    // The run leaves the hit list on the radix ring alone, the local axes shown.
    searchui::HitListPanel* panel = main().part<searchui::HitListPanel>();
    EXPECT_TRUE(panel->Toolbar2Buttons[1]->isChecked());
    EXPECT_FALSE(panel->Toolbar2Buttons[2]->isChecked());
    EXPECT_FALSE(panel->Toolbar2Buttons[3]->isChecked());
    EXPECT_TRUE(Shown(wheel::SetO, 10) && Shown(wheel::SetO, 11));
    table->close();
    EXPECT_FALSE(ItemEnabled()) << "the table closed";
}

TEST_F(AnalysisReports, CheckedFormulasListTheirOwnHitsUnderTheSummary) {
    EnterKnownChart();
    MemoTable* table = OpenTable();
    ASSERT_TRUE(table);
    // With an empty filter code only MC or AS alone pass: the point of MCr has MC on
    // it (0 degrees), the point of ASr has AS. AS and MC are 96.4 degrees apart, no
    // hard aspect; the Sun squares AS (89.7) but a single Sun fails the filter, and so
    // do the pairs.
    table->Add(QStringLiteral("MCr"), true, QStringLiteral("stale"));
    table->Add(QStringLiteral("JUr"), false, QStringLiteral("stale"));   // not checked: not run, mark cleared
    table->Add(QStringLiteral("SAr"), true);                             // no MC or AS on Saturn (40.33)
    table->Add(QStringLiteral("ASr"), true);
    menus->Click(QStringLiteral("mnuAnalysis"), 31);

    const QString name = main().lblShow[0]->text();
    const QString expected = name + QStringLiteral(" 4 pts.\n\nFormula=3, 2 formulas 2 items ") +
                             QStringLiteral("\n\nMCr\n=r MC[0]\n\nASr\n=r AS[0]");
    EXPECT_EQ(Pane().toStdString(), expected.toStdString());
    const QString marks[] = {QStringLiteral("1"), QString(), QString(), QStringLiteral("1")};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(table->Mark(r), marks[r]) << r;
    const auto counts = main().part<listingsui::MemoFormulaRun>()->counts;
    EXPECT_EQ(counts.formulas, 2);
    EXPECT_EQ(counts.items, 2);

    // The pane says what the report's document says.
    const QString document = listings::RenderText(listings::MemoFormulaReport(
        name, 3, 2, {{QStringLiteral("MCr"), QStringLiteral("=r MC[0]")}, {QStringLiteral("ASr"), QStringLiteral("=r AS[0]")}}));
    EXPECT_EQ(Pane(), QString(document).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// A formula that gives no point lists nothing: not the hits of the formula before it.
TEST_F(AnalysisReports, FormulaWithoutAPointListsNothing) {
    EnterKnownChart();
    MemoTable* table = OpenTable();
    table->Add(QStringLiteral("MCr"), true);
    table->Add(QStringLiteral("QQr+"), true);
    answer = QMessageBox::Ok;
    menus->Click(QStringLiteral("mnuAnalysis"), 31);
    EXPECT_EQ(table->Mark(0), QStringLiteral("1"));
    EXPECT_TRUE(table->Mark(1).isEmpty());
    EXPECT_EQ(Pane().count(QStringLiteral("=r MC[0]")), 1) << Pane().toStdString();
    EXPECT_TRUE(Pane().contains(QStringLiteral("Formula=2, 1 formulas 1 items "))) << Pane().toStdString();
    EXPECT_FALSE(asked.isEmpty()) << "the formula box reports its own input error";
}

// The filter code "3" lets the Sun and Jupiter pass; the point of the Sun has the Sun on it.
TEST_F(AnalysisReports, FilterCodeOfTheTable) {
    EnterKnownChart();
    MemoTable* table = OpenTable();
    table->txtFormula->setText(QStringLiteral("3"));
    table->Add(QStringLiteral("SUr"), true);
    table->Add(QStringLiteral("MCr"), true);
    Hide(wheel::SetR, 9);
    menus->Click(QStringLiteral("mnuAnalysis"), 31);
    EXPECT_TRUE(Pane().endsWith(QStringLiteral("\n\nSUr\n=r SU[0]"))) << Pane().toStdString();
    EXPECT_EQ(table->Mark(1), QString()) << "MC alone does not pass the code 3";
    // The code 3 shows the radix Jupiter.
    EXPECT_TRUE(Shown(wheel::SetR, 9));
}

// Two stored user points, at 291:40 and at 28:05: the report lists the first point's
// chain, then the second's.
TEST_F(AnalysisReports, PointsReportListsEachShownUserPoint) {
    shell::RegSetString(shell::OptionKey, QStringLiteral("StringUserFormula"),
                        QStringLiteral("291.40,28.05,,,,,,,,My points,__,,__"));
    shell::RegSetString(shell::OptionKey, QStringLiteral("IntUserFormula"), QStringLiteral("1,1,0,0,0,0,0,0,0,__"));
    shell::RegSetString(shell::OptionKey, QStringLiteral("PositionUserFormula"),
                        QStringLiteral("0,0,2,2,2,2,2,2,2,__"));
    Start();
    EnterKnownChart();
    QTextEdit* pane = listingsui::ReportPane(main());
    pane->setPlainText(QStringLiteral("old text"));
    // The user points hidden: the report finds no point, says so and leaves the pane
    // as it was.
    asked.clear();
    menus->Click(QStringLiteral("mnuAnalysis"), 25);
    EXPECT_EQ(Pane(), QStringLiteral("old text"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("ไม่มีสมการกำหนดเองที่แสดงบนดวง ไม่มีข้อมูลให้อ่าน")});

    main().part<wheel::LayerControls>()->SwitchUserPoints(true);
    ASSERT_TRUE(Shown(wheel::SetO, 0) && Shown(wheel::SetO, 1));
    menus->Click(QStringLiteral("mnuAnalysis"), 25);
    // Each point's chain under its heading (the degree it stands on), in slot order;
    // its rows are those with a stored meaning, none while nothing is ticked.
    const QString text = Pane();
    const int first = text.indexOf(QStringLiteral("Manual 291.40")), second = text.indexOf(QStringLiteral("Manual 28.05"));
    EXPECT_GE(first, 0) << text.toStdString();
    EXPECT_GT(second, first) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Manual ")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("old text")));
    EXPECT_TRUE(pane->isVisible()) << "the report page comes to the front";
}
