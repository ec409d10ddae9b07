// The special formulas tab: listed by factors, added once, edited and deleted with
// their questions, over the fixture reference database.
#include "search/ui/specialpage.h"
#include "shell/ui/mainmenus.h"
#include "store/lookups.h"
#include "store/special.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

using namespace testsupport;

namespace {

class SpecialPageWindow : public WindowFixture {
protected:
    searchui::SpecialFormulaPage& page() { return *main().part<searchui::SpecialFormulaPage>(); }
    QStringList codes() {
        QStringList out;
        for (int i = 0; i < page().lvwMidpoint->topLevelItemCount(); ++i)
            out << page().lvwMidpoint->topLevelItem(i)->text(2);
        return out;
    }
};

}  // namespace

TEST_F(SpecialPageWindow, ListsAddsOnceEditsAndDeletes) {
    WindowDriver d(&main());
    QTabBar* tabs = main().part<shellui::MainMenus>()->SSTab1;
    ASSERT_TRUE(tabs->isTabEnabled(3));
    tabs->setCurrentIndex(3);
    EXPECT_TRUE(page().isVisible());

    ASSERT_TRUE(d.click(QStringLiteral("cmdMidpoint")));
    EXPECT_EQ(codes().size(), 3);
    EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblRecCount(1)"))->text(), QStringLiteral("3 แถว"));

    // SU, MO = MA with the fourth box on "-": a pair on a factor.
    answer = QMessageBox::Yes;
    ASSERT_TRUE(d.click(QStringLiteral("cmdAddSpecial(0)")));
    EXPECT_TRUE(page().frameAddSpecial->isVisible());
    d.find<QComboBox>(QStringLiteral("cboMidPointS"), 0)->setCurrentIndex(4);
    d.find<QComboBox>(QStringLiteral("cboMidPointS"), 1)->setCurrentIndex(5);
    d.find<QComboBox>(QStringLiteral("cboMidPointS"), 2)->setCurrentIndex(9);
    page().txtMidPoint->setPlainText(QStringLiteral("หนึ่ง"));
    page().cmdAddSpecial_Click(3);
    EXPECT_EQ(asked.last(), QStringLiteral("บันทึกข้อมูลสูตรดาวพิเศษ?"));
    d.find<QComboBox>(QStringLiteral("cboMidPointS"), 3)->setCurrentIndex(0);
    page().txtMidPoint->setPlainText(QStringLiteral("สอง"));
    page().cmdAddSpecial_Click(3);
    EXPECT_EQ(asked.last(), QStringLiteral("สูตรดาวนี้มีแล้วในฐานข้อมูล  ต้องการแก้ไขหรือไม่ ?"));
    const QList<store::SpecialRow> stored = store::ListSpecialByCodes({4, 5, 9, 9});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].Mean, QStringLiteral("สอง"));
    EXPECT_EQ(codes().size(), 4);

    // Edit the first row's meaning, then delete it (asked with No preselected).
    page().lvwMidpoint_ItemClick(0);
    const QString first = page().SelectedSpecial[4];
    page().cmdAddSpecial_Click(1);
    EXPECT_EQ(page().cmdAddSpecial[1]->text(), QStringLiteral("Save"));
    page().txtMidPoint->setPlainText(QStringLiteral("  ใหม่ "));
    page().cmdAddSpecial_Click(1);
    EXPECT_EQ(asked.last(), QStringLiteral("แก้ไขข้อมูลเสร็จสิ้น"));
    page().lvwMidpoint_ItemClick(0);
    EXPECT_EQ(page().SelectedSpecial[4], first);
    EXPECT_TRUE(page().txtMidPoint->toPlainText().endsWith(QStringLiteral("\nใหม่")));
    page().cmdAddSpecial_Click(2);
    EXPECT_EQ(asked.last(), QStringLiteral("ลบข้อมูลเสร็จสิ้น"));
    EXPECT_EQ(codes().size(), 3);
    EXPECT_FALSE(codes().contains(first));
}

// The fixture holds SU/AS = MC/AR (4.3.2.1). An add of AR/MC = AS/SU is the same
// formula in another order: it asks as for the same codes and overwrites that row,
// which is the one the lookups read, instead of adding a second row.
TEST_F(SpecialPageWindow, AnAddOfTheSamePairsInAnotherOrderAsksAndOverwrites) {
    WindowDriver d(&main());
    main().part<shellui::MainMenus>()->SSTab1->setCurrentIndex(3);
    answer = QMessageBox::Yes;
    ASSERT_TRUE(d.click(QStringLiteral("cmdAddSpecial(0)")));
    for (int k = 0; k < 4; ++k) d.find<QComboBox>(QStringLiteral("cboMidPointS"), k)->setCurrentIndex(k + 1);
    page().txtMidPoint->setPlainText(QStringLiteral("ความหมายของผู้ใช้"));
    page().cmdAddSpecial_Click(3);
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked.mid(asked.size() - 2),
              (QStringList{QStringLiteral("บันทึกข้อมูลสูตรดาวพิเศษ?"),
                           QStringLiteral("สูตรดาวนี้มีแล้วในฐานข้อมูล  ต้องการแก้ไขหรือไม่ ?")}));
    EXPECT_EQ(codes().size(), 3);
    const QList<store::SpecialRow> stored = store::ListSpecialByCodes({4, 3, 2, 1});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].Mean, QStringLiteral("ความหมายของผู้ใช้"));
    EXPECT_EQ(store::LookupSpecialMeaning(1, 2, 3, 4), QStringLiteral("ความหมายของผู้ใช้"));
}
