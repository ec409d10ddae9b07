// The search tab in the main window: its tab shows the page, the search buttons
// fill lvwData from the fixture reference database, the work buttons hand their
// results back through ApplyListUpdate, and a refused statement is reported.
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/specialpage.h"
#include "shell/menutable.h"
#include "shell/registry.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/personpanel.h"
#include "store/database.h"
#include "store/lookups.h"
#include "wheel/ui/wheelattach.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

using namespace testsupport;

namespace {

class FormulaSearchWindow : public WindowFixture {
protected:
    searchui::FormulaSearchPage& page() { return *main().part<searchui::FormulaSearchPage>(); }
    QStringList column(int col) {
        QStringList out;
        for (const search::FormulaListRow& r : page().Rows()) out << r.cells[size_t(col)];
        return out;
    }
    void openTab() {
        QTabBar* tabs = main().part<shellui::MainMenus>()->SSTab1;
        ASSERT_TRUE(tabs->isTabEnabled(2));
        tabs->setCurrentIndex(2);
    }
};

}  // namespace

TEST_F(FormulaSearchWindow, TheTabShowsThePageAndAFactorSearchFillsTheList) {
    WindowDriver d(&main());
    openTab();
    EXPECT_TRUE(page().isVisible());
    EXPECT_FALSE(main().picStar->isVisible());
    // The option boxes stand with their tool tips and start states.
    auto* rahu9 = d.find<QCheckBox>(QStringLiteral("CheckRahu"), 9);
    ASSERT_NE(rahu9, nullptr);
    EXPECT_TRUE(rahu9->isChecked());
    EXPECT_EQ(rahu9->toolTip(), QStringLiteral("กรองเฉพาะสมการที่แสดงผลตามโค้งอายุ"));
    EXPECT_FALSE(d.find<QCheckBox>(QStringLiteral("CheckRahu"), 1)->isChecked());
    // The aspect-class boxes are the wheel's; the page reads them.
    EXPECT_EQ(page().OptionBox(16), d.find<QCheckBox>(QStringLiteral("CheckRahu"), 16));
    EXPECT_EQ(page().findChildren<QCheckBox*>(QStringLiteral("CheckRahu(16)")).size(), 0);
    EXPECT_FALSE(page().OptionBox(10)->isVisibleTo(&page()));

    // Planetary pictures, SU as the first factor.
    auto* kind = d.find<QComboBox>(QStringLiteral("cboFormula"));
    ASSERT_NE(kind, nullptr);
    kind->setCurrentIndex(0);
    page().cboFormula_Click();
    // The aspect page has a Frame3(4) of its own: the page's is meant.
    EXPECT_TRUE(page().findChild<QWidget*>(QStringLiteral("Frame3(4)"))->isVisible());
    d.find<QComboBox>(QStringLiteral("cboStar"), 0)->setCurrentIndex(4);   // SU
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(0)")));

    auto* list = d.find<QTreeView>(QStringLiteral("lvwData"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(column(search::FlCid), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}));
    EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblRecCount(0)"))->text(), QStringLiteral("3"));
    EXPECT_EQ(page().SelectedFormulaCid, 1);
    EXPECT_TRUE(d.find<QPlainTextEdit>(QStringLiteral("txtDetail"))->toPlainText().startsWith(QStringLiteral("SU+SU  ")));
    EXPECT_TRUE(list->isColumnHidden(search::FlCid));
    EXPECT_FALSE(list->isColumnHidden(search::FlCode));

    // Another tab gives the chart picture back.
    main().part<shellui::MainMenus>()->SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(page().isVisible());
    EXPECT_TRUE(main().picStar->isVisible());
}

// The search and special-formula pages take the chart picture's place on their tabs,
// and the place shows one of the three, whichever tab the user comes from: a page
// shown under the picture (or under the other page) would need the room of two and
// push the window past the screen.
TEST_F(FormulaSearchWindow, ThePicturesPlaceShowsOneThingFromAnyTabToAny) {
    QTabBar* tabs = main().part<shellui::MainMenus>()->SSTab1;
    QWidget* special = main().part<searchui::SpecialFormulaPage>();
    ASSERT_TRUE(special && tabs->isTabEnabled(2) && tabs->isTabEnabled(3));
    auto click = [tabs](int tab) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center()); };
    for (int from = 0; from < tabs->count(); ++from)
        for (int to = 0; to < tabs->count(); ++to) {
            if (from == to || !tabs->isTabEnabled(from) || !tabs->isTabEnabled(to)) continue;
            click(from);
            click(to);
            ASSERT_EQ(tabs->currentIndex(), to);
            const std::string step = "tab " + std::to_string(from) + " to " + std::to_string(to);
            EXPECT_EQ(page().isVisible(), to == 2) << step;
            EXPECT_EQ(special->isVisible(), to == 3) << step;
            EXPECT_EQ(main().picStar->isVisible(), to != 2 && to != 3) << step;
        }
}

TEST_F(FormulaSearchWindow, AKeywordWithAnApostropheAndTheEnterKey) {
    WindowDriver d(&main());
    openTab();
    // Thai text cannot be typed through key events offscreen; it is put into the box.
    d.find<QLineEdit>(QStringLiteral("txtSearch"), 0)->setText(QStringLiteral("'พิเศษ'"));
    ASSERT_TRUE(d.key(QStringLiteral("txtSearch(0)"), Qt::Key_Return));
    EXPECT_EQ(column(search::FlCid), QStringList{QStringLiteral("14")});
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(FormulaSearchWindow, ScanResultsComeInThroughTheListUpdate) {
    WindowDriver d(&main());
    openTab();
    d.find<QComboBox>(QStringLiteral("cboFormula"))->setCurrentIndex(0);
    page().cboFormula_Click();
    d.find<QComboBox>(QStringLiteral("cboStar"), 1)->setCurrentIndex(5);   // MO as B
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(0)")));
    ASSERT_EQ(page().Rows().size(), 5u);

    // A pair scan registered by its owner: it marks two rows.
    int ran = 0;
    page().Work[QStringLiteral("ScanFormulasPairs")] = [&](searchui::FormulaSearchPage& p, int) {
        ++ran;
        search::FormulaListUpdate u;
        u.updates = {{1, true, {{search::FlHitR, QStringLiteral("sumo")}, {search::FlCircuit, QStringLiteral("r")}}},
                     {3, true, {{search::FlCircuit, QStringLiteral("v")}}}};
        u.countText = QStringLiteral("2");
        p.ApplyListUpdate(u);
    };
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(5)")));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblRecCount(0)"))->text(), QStringLiteral("2"));
    auto* list = d.find<QTreeView>(QStringLiteral("lvwData"));
    EXPECT_EQ(list->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(list->model()->index(1, search::FlHitR).data().toString(), QStringLiteral("sumo"));
    EXPECT_FALSE(list->isColumnHidden(search::FlCircuit));   // the widths of the pair scan

    // The count label counts the marked rows; the tick-all box ticks every row.
    page().lblRecCount_DblClick(0);
    EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblRecCount(0)"))->text(), QStringLiteral("2"));
    ASSERT_TRUE(d.click(QStringLiteral("CheckLvwData")));
    EXPECT_EQ(search::CountChecked(page().Rows()), 5);
    EXPECT_TRUE(d.find<QPushButton>(QStringLiteral("cmdSaveBookFormulaMulti"))->isEnabled());

    // Button 10 switches the list's height and back.
    const int first = page().ListHeight();
    page().cmdSearch_Click(10);
    page().cmdSearch_Click(10);
    EXPECT_EQ(page().ListHeight(), first);
}

TEST_F(FormulaSearchWindow, ARowClickSelectsAndRecallsItsPoint) {
    WindowDriver d(&main());
    openTab();
    std::vector<std::array<int, 5>> recalled;
    page().RecallPoint = [&](int kind, int a, int b, int c, int ring) { recalled.push_back({kind, a, b, c, ring}); };
    d.find<QComboBox>(QStringLiteral("cboFormula"))->setCurrentIndex(0);
    page().cboFormula_Click();
    d.find<QComboBox>(QStringLiteral("cboStar"), 1)->setCurrentIndex(5);   // MO as B
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(0)")));
    // Row 3 is SU+MO-AR (cid 6); the transit ring from Toolbar7.
    page().Toolbar7Buttons[3]->trigger();
    EXPECT_EQ(page().FormulaRing, 1);
    page().lvwData_ItemClick(3);
    EXPECT_EQ(page().SelectedFormulaCid, 6);
    EXPECT_EQ(page().SelectedFormulaFactors, (std::array<int, 3>{3, 4, 0}));
    ASSERT_EQ(recalled.size(), 1u);
    EXPECT_EQ(recalled[0], (std::array<int, 5>{2, 3, 4, 0, 1}));
    EXPECT_TRUE(d.find<QPlainTextEdit>(QStringLiteral("txtDetail"))->toPlainText().endsWith(
        QStringLiteral("การพบกันของคู่ครองต่อหน้าผู้อื่น")));
    // Row 2 is SU/MO (cid 5), kept in two bookmark topics.
    page().lvwData_ItemClick(2);
    EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblBookMarks"))->text(), QStringLiteral("การงาน, ความรัก"));
    EXPECT_EQ(recalled.back(), (std::array<int, 5>{1, 3, 4, 0, 1}));
    EXPECT_TRUE(d.find<QPushButton>(QStringLiteral("cmdSaveBookFormula"))->isEnabled());
}

TEST_F(FormulaSearchWindow, TheMeaningEditorLoadsAsksAndSavesTheMeaning) {
    WindowDriver d(&main());
    openTab();
    d.find<QComboBox>(QStringLiteral("cboFormula"))->setCurrentIndex(0);
    page().cboFormula_Click();
    d.find<QComboBox>(QStringLiteral("cboStar"), 1)->setCurrentIndex(5);   // MO as B
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(0)")));
    page().lvwData_ItemClick(2);   // SU/MO, cid 5
    ASSERT_EQ(page().SelectedFormulaCid, 5);
    const QString stored = store::LookupFormulaByCID(5);
    auto* edit = d.find<QPushButton>(QStringLiteral("cmdEditMidpointData"));
    auto* detail = d.find<QPlainTextEdit>(QStringLiteral("txtDetail"));
    ASSERT_TRUE(edit && detail);
    ASSERT_EQ(edit->text(), QStringLiteral("Edit"));

    // "Edit": the stored meaning alone, unlocked.
    ASSERT_TRUE(d.click(QStringLiteral("cmdEditMidpointData")));
    EXPECT_EQ(edit->text(), QStringLiteral("Save"));
    EXPECT_FALSE(detail->isReadOnly());
    EXPECT_EQ(detail->toPlainText(), stored);

    // "Save" answered No: nothing written, the box stays unlocked.
    detail->setPlainText(QStringLiteral("  the pair's meaning '; DROP TABLE Formula; --  "));
    answer = QMessageBox::No;
    ASSERT_TRUE(d.click(QStringLiteral("cmdEditMidpointData")));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("ต้องการแก้ไขข้อมูลสูตรพระเคราะห์สนธิ ?\r\n") + page().SelectedFormulaThaiText);
    EXPECT_EQ(store::LookupFormulaByCID(5), stored);
    EXPECT_FALSE(detail->isReadOnly());
    EXPECT_EQ(edit->text(), QStringLiteral("Edit"));

    // Edit again and save with Yes: the trimmed text is stored as typed, quotes and all.
    ASSERT_TRUE(d.click(QStringLiteral("cmdEditMidpointData")));
    detail->setPlainText(QStringLiteral("  the pair's meaning '; DROP TABLE Formula; --  "));
    answer = QMessageBox::Yes;
    ASSERT_TRUE(d.click(QStringLiteral("cmdEditMidpointData")));
    EXPECT_EQ(store::LookupFormulaByCID(5), QStringLiteral("the pair's meaning '; DROP TABLE Formula; --"));
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[2], QStringLiteral("แก้ไขข้อมูลเสร็จสิ้น"));
    EXPECT_TRUE(detail->isReadOnly());
    EXPECT_EQ(edit->text(), QStringLiteral("Edit"));

    // A click on the row, after another row's, shows what is stored now: the list's
    // copy of the meaning is the saved one too.
    const auto clickRow = [&](int row) {
        QTreeView* list = page().lvwData;
        int column = 1;
        while (list->isColumnHidden(column) || list->columnWidth(column) == 0) ++column;
        const QModelIndex at = list->model()->index(row, column);
        list->scrollTo(at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
    };
    clickRow(3);
    EXPECT_FALSE(detail->toPlainText().endsWith(QStringLiteral("DROP TABLE Formula; --")));
    clickRow(2);
    ASSERT_EQ(page().SelectedFormulaCid, 5);
    EXPECT_TRUE(detail->toPlainText().endsWith(QStringLiteral("\r\nthe pair's meaning '; DROP TABLE Formula; --")) ||
                detail->toPlainText().endsWith(QStringLiteral("\nthe pair's meaning '; DROP TABLE Formula; --")))
        << detail->toPlainText().toStdString();
    EXPECT_FALSE(detail->toPlainText().contains(stored)) << "the old meaning is gone";

    // A refused write says so and keeps the edited text.
    ASSERT_TRUE(d.click(QStringLiteral("cmdEditMidpointData")));
    detail->setPlainText(QStringLiteral("kept"));
    ASSERT_TRUE(store::RunSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Formula BEGIN "
                                             "SELECT RAISE(ABORT, 'refused'); END"),
                              store::Db::Reference));
    ASSERT_TRUE(d.click(QStringLiteral("cmdEditMidpointData")));
    ASSERT_EQ(asked.size(), 5);
    EXPECT_EQ(asked[4], QStringLiteral("การแก้ไขข้อมูลผิดพลาด !"));
    EXPECT_EQ(detail->toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(store::LookupFormulaByCID(5), QStringLiteral("the pair's meaning '; DROP TABLE Formula; --"));
    ASSERT_TRUE(store::RunSQL(QStringLiteral("DROP TRIGGER refuse"), store::Db::Reference));
}

TEST_F(FormulaSearchWindow, ARefusedStatementIsReported) {
    WindowDriver d(&main());
    openTab();
    ASSERT_TRUE(store::RunSQL(QStringLiteral("ALTER TABLE Formula RENAME TO FormulaGone"), store::Db::Reference));
    answer = QMessageBox::Ok;
    d.find<QLineEdit>(QStringLiteral("txtSearch"), 0)->setText(QStringLiteral("ดวง"));
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(1)")));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("ค้นข้อมูลจากฐานข้อมูลไม่สำเร็จ")));
    EXPECT_TRUE(page().Rows().empty());
    ASSERT_TRUE(store::RunSQL(QStringLiteral("ALTER TABLE FormulaGone RENAME TO Formula"), store::Db::Reference));
}

TEST_F(FormulaSearchWindow, PersonalPointEvaluationMarksTheCompleteRowsInTheTransitSituation) {
    WindowDriver d(&main());
    openTab();
    d.find<QComboBox>(QStringLiteral("cboFormula"))->setCurrentIndex(0);
    page().cboFormula_Click();
    d.find<QComboBox>(QStringLiteral("cboStar"), 1)->setCurrentIndex(5);   // MO as B: five rows
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(0)")));
    ASSERT_EQ(page().Rows().size(), 5u);

    // The transit a year after the birth, transit shown.
    engine::ChartView& view = main().view();
    view.CheckTransit = true;
    view.DTPicker[1] = view.DTPicker[0] + 365;
    std::vector<QString> order;
    std::vector<int> vWidths;
    page().Work[QStringLiteral("EvaluateFormulaList")] = [&](searchui::FormulaSearchPage& p, int) {
        order.push_back(QStringLiteral("E"));
        search::FormulaListUpdate u;
        u.updates = {{0, true, {}}, {2, true, {}}};
        p.ApplyListUpdate(u);
    };
    page().Work[QStringLiteral("FillPointHitColumns")] = [&](searchui::FormulaSearchPage& p, int) {
        order.push_back(QStringLiteral("F"));
        vWidths.push_back(p.ColumnWidth(12));   // the "V" column: shown for the transit passes
        using search::FlHitR, search::FlHitV, search::FlHitT, search::FlCircuit, search::FlSort;
        search::FormulaListUpdate u;
        u.updates = {
            {0, std::nullopt, {{FlHitR, "su"}, {FlHitV, "mo"}, {FlHitT, "as"}, {FlCircuit, "r"}, {FlSort, "19"}}},
            {2, std::nullopt, {{FlHitR, "su"}, {FlHitT, "as"}, {FlCircuit, "v"}, {FlSort, "18"}}},
            {4, std::nullopt, {{FlHitR, "-mo"}, {FlHitV, "ar"}, {FlHitT, "mc"}, {FlCircuit, "w"}, {FlSort, "17"}}},
        };
        p.ApplyListUpdate(u);
    };
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(2)")));
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("E"), QStringLiteral("F")}));
    // Exactly the rows with R, V, T and a circuit mark are ticked, their grades lead with "1".
    std::vector<bool> ticks;
    for (const auto& r : page().Rows()) ticks.push_back(r.checked);
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(column(search::FlSort), (QStringList{QStringLiteral("119"), QStringLiteral("0"), QStringLiteral("018"),
                                                   QStringLiteral("0"), QStringLiteral("117")}));
    EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblRecCount(0)"))->text(), QStringLiteral("2"));

    // Column 14 brings the complete rows to the top.
    page().lvwData_ColumnClick(14);
    EXPECT_EQ(column(search::FlSort).mid(0, 2), (QStringList{QStringLiteral("119"), QStringLiteral("117")}));

    // The same moment: the radix evaluation, sorted by "R", the grades emptied.
    view.DTPicker[1] = view.DTPicker[0];
    view.txtTime[1] = view.txtTime[0];
    view.cboPlace[1] = view.cboPlace[0];
    ASSERT_TRUE(d.click(QStringLiteral("cmdSearch(2)")));
    EXPECT_EQ(page().FormulaRing, 0);
    EXPECT_EQ(page().ColumnWidth(12), 0);
    ASSERT_EQ(vWidths.size(), 2u);
    EXPECT_GT(vWidths[0], 0);
    EXPECT_EQ(vWidths[1], 0);
    EXPECT_EQ(column(search::FlHitR).first(), QStringLiteral("su"));
    EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblRecCount(0)"))->text(), QStringLiteral("2"));
}

// The program's hidden mode, stored, shows its controls of the page at the next start:
// the page is made before the window loads the stored options.
TEST_F(FormulaSearchWindow, HiddenModeShowsItsControls) {
    shell::RegSetString(shell::OptionKey, QStringLiteral("DefaultFormulaRVT"), QString::number(shell::kHiddenModeCode));
    Start();
    for (const char* name : {"CheckRahu(10)", "cmdSearch(14)", "cmdSearch(15)", "CheckPlanetEng"}) {
        QWidget* w = page().findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisibleTo(&page())) << name;
    }
}

// "วันเกิด" lists, in the data tab's person list, the persons born on the radix date's
// day and month in any year: ทองดี ปีเก่า (15 February 1940) for a radix of 15
// February, not O'Neil (15 April 1940) nor the others.
TEST_F(FormulaSearchWindow, TheBirthdayButtonListsThePersonsBornOnTheRadixDayAndMonth) {
    shellui::PersonPanel& person = main().person();
    ASSERT_EQ(person.lvwPerson->topLevelItemCount(), 4);
    ASSERT_TRUE(main().entry().SetRingMoment(0, QDate(1975, 2, 15), QStringLiteral("10:00:00")));
    openTab();
    QPushButton* birthday = page().cmdSearch[13];
    ASSERT_TRUE(birthday->isVisible() && birthday->isEnabled());
    QTest::mouseClick(birthday, Qt::LeftButton);
    ASSERT_EQ(person.lvwPerson->topLevelItemCount(), 1);
    EXPECT_EQ(person.lvwPerson->topLevelItem(0)->text(2), QStringLiteral("ทองดี ปีเก่า"));
    EXPECT_EQ(person.lblCountRecord->text(), QStringLiteral("1"));
}
