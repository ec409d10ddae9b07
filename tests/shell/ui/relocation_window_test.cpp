// The relocation lists in the atlas window over the fixture's Thai places: the
// relocation box, the MC/AS and LM/LA buttons, re-making a list by the option and
// mirror boxes, and a chosen row of a midpoint list handed back to the main window.
#include "search/ui/hitlistpanel.h"
#include "shell/ui/frmatlas.h"
#include "shell/ui/frmrelocation.h"
#include "shell/ui/modmain.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using shellui::frmAtlas;
using shellui::RelocationPanel;
using shellui::App;

namespace {

class RelocationWindowTest : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        shellui::RegisterAtlasToolWindows(tools());
    }
    frmAtlas* Open() {
        QTest::keyClick(main().cboPlace[0], Qt::Key_Z, Qt::ControlModifier);
        frmAtlas* atlas = tools().WindowAs<frmAtlas>(QStringLiteral("frmAtlas"));
        if (atlas) atlas->cmdAll_Click();
        return atlas;
    }
    void Focus(engine::Angle point, int mode) {
        // The point hit list's boxes as a listing leaves them.
        searchui::HitListPanel* hits = main().part<searchui::HitListPanel>();
        hits->state.zavIzidado[8] = QString::number(point);
        hits->state.zavIzidado[7] = QString::number(mode);
    }
    static QString Header(const RelocationPanel& p) {
        return p.lvwAscendant->headerItem()->text(shellui::relPoint);
    }
};

TEST_F(RelocationWindowTest, BoxesButtonsAndRemadeLists) {
    frmAtlas* atlas = Open();
    ASSERT_NE(atlas, nullptr);
    RelocationPanel& p = *atlas->relocation;
    ASSERT_GT(atlas->lvwAtlas->topLevelItemCount(), 10);
    EXPECT_FALSE(p.cmdASMC[1]->isEnabled());
    EXPECT_FALSE(p.cboStar->isEnabled());
    EXPECT_TRUE(p.cmdASMC[3]->isEnabled());
    EXPECT_TRUE(p.lvwAscendant->isHidden());
    EXPECT_EQ(p.cboStar->count(), 23);
    EXPECT_EQ(p.cboStar->itemText(4), QStringLiteral("SU"));

    // An option chosen before any list only stores the option.
    p.OptionHarmo[2]->click();
    EXPECT_EQ(p.RelocationHarmonic, 2);
    EXPECT_TRUE(p.lvwAscendant->isHidden());
    // The mirror box with the relocation box off changes nothing.
    p.CheckMirror->click();
    EXPECT_TRUE(p.lvwAscendant->isHidden());
    p.CheckMirror->click();

    // The radix's own local meridian: the LM list holds the places near the radix
    // place's meridian, each within the conjunction orb.
    Focus(App().State.LocalAxes[0][1], 1);
    p.OptionHarmo[0]->click();
    p.cmdASMC[3]->click();
    EXPECT_FALSE(p.lvwAscendant->isHidden());
    EXPECT_EQ(Header(p), QStringLiteral("LM  "));
    ASSERT_GT(p.lvwAscendant->topLevelItemCount(), 0);
    for (int i = 0; i < p.lvwAscendant->topLevelItemCount(); ++i)
        EXPECT_LE(p.lvwAscendant->topLevelItem(i)->text(shellui::relOrbKey).toInt(), 7500);

    // Relocation on: the MC/SU list, then the option click makes the MC list alone.
    p.CheckReLocation->click();
    EXPECT_TRUE(p.cmdASMC[1]->isEnabled());
    p.cboStar->setCurrentIndex(4);
    Focus(App().State.MidpointTable[0][1][3], 2);
    p.cmdASMC[1]->click();
    EXPECT_EQ(Header(p), QStringLiteral("MC/SU"));
    EXPECT_GT(p.lvwAscendant->topLevelItemCount(), 0);
    p.OptionHarmo[4]->click();
    EXPECT_EQ(Header(p), QStringLiteral("MC "));
    p.CheckMirror->click();
    EXPECT_EQ(Header(p), QStringLiteral("-MC "));
    p.CheckMirror->click();

    // Sorting by the orb column orders by the nine-digit key.
    p.lvwAscendant_ColumnClick(shellui::relOrb);
    p.lvwAscendant_ColumnClick(shellui::relOrb);
    QStringList keys;
    for (int i = 0; i < p.lvwAscendant->topLevelItemCount(); ++i)
        keys << p.lvwAscendant->topLevelItem(i)->text(shellui::relOrbKey);
    QStringList sorted = keys;
    sorted.sort();
    EXPECT_EQ(keys, sorted);

    // The box off hides the list; a search hides it too.
    p.CheckReLocation->click();
    EXPECT_TRUE(p.lvwAscendant->isHidden());
}

TEST_F(RelocationWindowTest, MidpointRowHandsBackAndAngleRowDoesNot) {
    frmAtlas* atlas = Open();
    ASSERT_NE(atlas, nullptr);
    RelocationPanel& p = *atlas->relocation;
    p.CheckReLocation->click();
    Focus(App().State.ChartPositions[0][1], 1);
    p.cboStar->setCurrentIndex(0);
    p.cmdASMC[1]->click();
    ASSERT_GT(p.lvwAscendant->topLevelItemCount(), 0);
    p.lvwAscendant_ItemClick(p.lvwAscendant->topLevelItem(0));
    EXPECT_FALSE(main().PendingPicks.Picked(shellui::AtlasPick::kEntry)) << "the MC alone hands nothing back";
    EXPECT_EQ(atlas->ChosenPlaceId, p.lvwAscendant->topLevelItem(0)->text(shellui::relID).toInt());

    p.cboStar->setCurrentIndex(4);
    Focus(App().State.MidpointTable[0][1][3], 2);
    p.cmdASMC[1]->click();
    ASSERT_GT(p.lvwAscendant->topLevelItemCount(), 0);
    QTreeWidgetItem* row = p.lvwAscendant->topLevelItem(0);
    p.lvwAscendant_ItemClick(row);
    const shell::Pick* pick = main().PendingPicks.Peek(shellui::AtlasPick::kEntry);
    ASSERT_NE(pick, nullptr);
    const auto& atlasPick = *pick->As<shellui::AtlasPick>();
    EXPECT_EQ(atlasPick.FactorA, 1);
    EXPECT_EQ(atlasPick.FactorB, 3);
    EXPECT_EQ(atlasPick.PlaceTargetRing, 0);
    EXPECT_EQ(App().State.ChartPlaceFields[0][engine::LocationName].left(row->text(shellui::relCity).size()),
              row->text(shellui::relCity));
}

}  // namespace

namespace {

// With the relocation box on, a chosen place keeps the ring's universal moment:
// 02:30 in zone 7 is 19:30 of the day before in London (zone 0) and 01:00 in
// Mumbai (zone 5.5); the place's zone then stands for the ring.
TEST_F(RelocationWindowTest, RelocatedPlaceKeepsTheUniversalMoment) {
    ASSERT_TRUE(main().entry().SetRingMoment(0, QDate(2026, 12, 13), QStringLiteral("02:30:00")));
    main().entry().RingDateChanged(0);
    frmAtlas* atlas = Open();
    ASSERT_NE(atlas, nullptr);
    atlas->relocation->CheckReLocation->click();
    atlas->cboDbAtlas->setCurrentIndex(1);
    atlas->cboDbAtlas_Click();
    struct Case {
        const char* city;
        QDate date;
        const char* time;
        double zone;
    } cases[] = {
        {"London", QDate(2026, 12, 12), "19:30:00", 0},
        {"Mumbai", QDate(2026, 12, 13), "01:00:00", 5.5},
        {"Bangkok", QDate(2026, 12, 13), "02:30:00", 7},
    };
    for (const Case& c : cases) {
        atlas->cboContry->setCurrentIndex(0);   // a chosen row leaves its country in the box
        atlas->txtCity->setText(QString::fromLatin1(c.city));
        atlas->cmdSearch_Click();
        ASSERT_EQ(atlas->lvwAtlas->topLevelItemCount(), 1) << c.city;
        atlas->lvwAtlas_ItemClick(atlas->lvwAtlas->topLevelItem(0));
        EXPECT_EQ(main().entry().RingDate(0), c.date) << c.city;
        EXPECT_EQ(main().entry().RingTime(0), QString::fromLatin1(c.time)) << c.city;
        EXPECT_DOUBLE_EQ(App().State.ChartTimeZone[0], c.zone) << c.city;
    }
    // Without the box the clock stays.
    atlas->relocation->CheckReLocation->click();
    atlas->cboContry->setCurrentIndex(0);
    atlas->txtCity->setText(QStringLiteral("London"));
    atlas->cmdSearch_Click();
    atlas->lvwAtlas_ItemClick(atlas->lvwAtlas->topLevelItem(0));
    EXPECT_EQ(main().entry().RingTime(0), QStringLiteral("02:30:00"));
}

}  // namespace

namespace {

// The lists take their focus from the point hit list: the point and mode last listed.
TEST_F(RelocationWindowTest, FocusIsThePointLastListed) {
    searchui::HitListPanel* hits = main().part<searchui::HitListPanel>();
    ASSERT_NE(hits, nullptr);
    const shellui::RelocationFocusSource* source = main().part<shellui::RelocationFocusSource>();
    ASSERT_NE(source, nullptr);
    const engine::Angle sun = App().State.ChartPositions[0][3];
    hits->ShowPointHits(0, 3, 23, 23, sun, 0);
    const shellui::RelocationFocus focus = source->CurrentRelocationFocus();
    EXPECT_EQ(focus.point, sun);
    EXPECT_EQ(focus.mode, 0);
}

}  // namespace
