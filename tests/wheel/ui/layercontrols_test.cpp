// The wheel's layer buttons, option boxes and chart tables page in the main window,
// driven through their controls.
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "store/seed.h"
#include "test_support.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/charttablesview.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/wheelattach.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace wheel;
using engine::Angle;

namespace {

// The main window as the program starts it (window_fixture.h), with the wheel's
// parts; each Start (a restart on the stored options) finds them anew.
class LayerControlsTest : public testsupport::WindowFixture {
protected:
    void Start() override {
        WindowFixture::Start();
        picture = window->part<wheel::ChartPicture>();
        link = window->part<wheel::MainWheelLink>();
        layers = window->part<wheel::LayerControls>();
        ASSERT_TRUE(picture && link && layers);
    }
    void SetOption(const char* name, const QString& value) {
        shell::RegSetString(shell::OptionKey, QString::fromLatin1(name), value);
    }
    void EnterKnownChart() { testsupport::EnterKnownChart(main()); }
    engine::ChartState& chart() { return window->state(); }
    engine::ChartView& view() { return window->view(); }
    WheelState& wheel() { return picture->wheelState(); }
    QToolButton* button(int i) {
        return window->findChild<QToolButton*>(QStringLiteral("imgCircle(%1)").arg(i));
    }
    QLabel* rectangle(int i) { return window->findChild<QLabel*>(QStringLiteral("lblRectangle(%1)").arg(i)); }

    // Every glyph of every set with its visibility, and the aspect lines and signs.
    std::map<std::pair<int, int>, bool> Glyphs() {
        std::map<std::pair<int, int>, bool> shown;
        for (int set = 0; set < kGlyphSetCount; ++set)
            for (int i = 0; i < GlyphSetSize(set); ++i) shown[{set, i}] = GlyphShown(view(), wheel(), set, i);
        for (int i = 0; i < 21; ++i) {
            shown[{100, i}] = wheel().LineAspect[size_t(i)].visible;
            shown[{101, i}] = wheel().lblAspectSign[size_t(i)].visible;
        }
        return shown;
    }
    // The sets (100 aspect lines, 101 aspect signs) in which some glyph changed.
    static std::set<int> ChangedSets(const std::map<std::pair<int, int>, bool>& a,
                                     const std::map<std::pair<int, int>, bool>& b) {
        std::set<int> sets;
        for (const auto& [key, shown] : a)
            if (b.at(key) != shown) sets.insert(key.first);
        return sets;
    }

    ChartPicture* picture = nullptr;
    MainWheelLink* link = nullptr;
    LayerControls* layers = nullptr;
};

}  // namespace

TEST_F(LayerControlsTest, ControlsCarryTheirNames) {
    for (int i = 6; i <= 18; ++i) ASSERT_NE(button(i), nullptr) << i;
    for (const char* name : {"chkOrb2230", "CheckBirthMirror(0)", "CheckBirthMirror(1)", "CheckRahu(3)",
                             "CheckRahu(14)", "CheckRahu(16)", "CheckTransNep", "lblHouseText(2)", "rtfText",
                             "lvwDeclination", "FrameJaturang(0)", "FrameJaturang(7)", "lblRectangle(55)"})
        EXPECT_NE(window->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(window->findChildren<QTreeWidget*>(QStringLiteral("lvwDeclination")).size(), 1);
    EXPECT_EQ(window->findChildren<QCheckBox*>(QStringLiteral("CheckRahu(3)")).front()->text(), QStringLiteral("22.5"));
    // The buttons stand on the picture, off the wheel's rim (radius 200 about 250, 250),
    // with the window at its preferred size, where the picture has its design size.
    window->resize(window->sizeHint());
    ASSERT_EQ(picture->geometry(), QRect(0, 0, 500, 500));
    for (int i : {6, 7, 9, 10, 13, 14, 15, 16, 17, 18}) {
        EXPECT_FALSE(button(i)->isHidden()) << i;
        EXPECT_EQ(button(i)->parentWidget(), window->picStar) << i;
        EXPECT_GT(button(i)->x(), 450) << i;
    }
}

TEST_F(LayerControlsTest, EachLayerButtonTogglesExactlyItsGlyphSets) {
    EnterKnownChart();
    ASSERT_NE(chart().ChartPositions[3][0], 0) << "the second directed ring exists";
    struct Case { int index; std::set<int> on, off; };
    const Case cases[] = {
        {6, {}, {}},
        {7, {SetStarLabel}, {SetStarLabel}},
        // The second-directed labels re-focus the wheel, and a re-focus hides the aspect lines.
        {9, {SetV2, 100, 101}, {SetV2, 100, 101}},
        {13, {100, 101}, {100, 101}},
        {14, {100, 101}, {100, 101}},
        {15, {}, {100, 101}},
        // Showing the aspect circle re-focuses the wheel, which hides the aspect lines.
        {16, {100, 101}, {}},
        {17, {SetSpacial}, {SetSpacial}},
        {18, {SetSpacial}, {SetSpacial}},
    };
    for (const Case& c : cases) {
        for (int pass = 0; pass < 2; ++pass) {
            // Something for the buttons to hide: an aspect line and the formula stars.
            wheel().LineAspect[3].visible = wheel().lblAspectSign[3].visible = true;
            for (int s = 0; s < 8; ++s) SetGlyphShown(view(), wheel(), SetSpacial, s, true);
            const auto before = Glyphs();
            button(c.index)->click();
            EXPECT_EQ(ChangedSets(before, Glyphs()), pass == 0 ? c.on : c.off) << c.index << " pass " << pass;
            EXPECT_EQ(button(c.index)->isChecked(), pass == 0) << c.index << " shows its on or off picture";
            EXPECT_EQ(wheel().LayerOn[size_t(c.index)], pass == 0) << c.index;
        }
    }
    // The window flags the buttons switch.
    button(6)->click();
    EXPECT_EQ(wheel().CompanionPointLayer, 1);
    button(14)->click();
    EXPECT_TRUE(wheel().DateChangeFollow[0]);
    button(13)->click();   // one of the group at a time
    EXPECT_TRUE(wheel().DateChangeFollow[1]);
    EXPECT_FALSE(wheel().DateChangeFollow[0]);
    EXPECT_FALSE(button(14)->isChecked());
}

TEST_F(LayerControlsTest, SecondDirectedButtonRefusesWithoutTheTransitRing) {
    EnterKnownChart();
    link->CheckTransit->click();   // natal-only display: the inner rings grow
    ASSERT_EQ(wheel().RingRadiusOffset, 80);
    const auto before = Glyphs();
    button(9)->click();
    EXPECT_TRUE(ChangedSets(before, Glyphs()).empty());
    EXPECT_FALSE(button(9)->isChecked()) << "the off picture stays";
    EXPECT_EQ(wheel().SecondDirectedInset, 0);
}

TEST_F(LayerControlsTest, DoubleClickActsOnceAndDoesNotSwitchTheLayerBack) {
    EnterKnownChart();
    for (int i = 0; i < 18; ++i) wheel().FreestyleRadius[size_t(i)] = 5;
    QTest::mouseDClick(button(10), Qt::LeftButton);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(wheel().FreestyleRadius[size_t(i)], 0) << "parked " << i;
    // A double-click on the special points' button: the click switches the layer on,
    // the second press of the double-click does not switch it off again.
    QTest::mouseClick(button(7), Qt::LeftButton);
    ASSERT_TRUE(button(7)->isChecked());
    QTest::mouseClick(button(7), Qt::LeftButton);
    ASSERT_FALSE(button(7)->isChecked());
    QTest::mousePress(button(7), Qt::LeftButton);
    QTest::mouseRelease(button(7), Qt::LeftButton);
    QTest::mouseDClick(button(7), Qt::LeftButton);
    EXPECT_TRUE(button(7)->isChecked());
    EXPECT_EQ(wheel().SpecialPointLayer, 1);
}

TEST_F(LayerControlsTest, AspectClassBoxesKeepOneOfZeroAndNinety) {
    auto box = [&](int i) { return window->findChild<QCheckBox*>(QStringLiteral("CheckRahu(%1)").arg(i)); };
    struct Step { int click; bool b3, b14, b16; };
    const Step steps[] = {{14, false, true, false}, {16, false, false, true}, {16, false, true, false},
                          {3, true, false, false}, {16, true, false, true}, {3, false, false, false}};
    for (const Step& s : steps) {
        box(s.click)->click();
        EXPECT_EQ(box(3)->isChecked(), s.b3) << s.click;
        EXPECT_EQ(box(14)->isChecked(), s.b14) << s.click;
        EXPECT_EQ(box(16)->isChecked(), s.b16) << s.click;
    }
}

TEST_F(LayerControlsTest, BirthMirrorBoxes) {
    QCheckBox* natal = layers->CheckBirthMirror[0];
    EXPECT_FALSE(natal->isEnabled()) << "usable only while reflected factors show";
    link->CheckMirror->click();
    EXPECT_TRUE(natal->isEnabled());
    link->CheckMirror->click();
    EXPECT_FALSE(natal->isEnabled());

    // (1): the directed reflections are the natal reflections plus the arc, the
    // second directed ones the natal reflections less the arc.
    EnterKnownChart();
    const Angle arc = chart().ChartPositions[2][0];
    ASSERT_GT(arc, 9 * 3600) << "ten years of solar arc";
    chart().MirrorPositions[2].fill(0);
    layers->CheckBirthMirror[1]->click();
    ASSERT_TRUE(view().CheckBirthMirror[1]);
    for (int j : {3, 4, 13}) {
        const Angle natal = chart().MirrorPositions[0][size_t(j)];
        EXPECT_EQ(natal, (engine::kFullCircle - chart().ChartPositions[0][size_t(j)]) % engine::kFullCircle)
            << "reflected about 0 Aries " << j;
        EXPECT_EQ(chart().MirrorPositions[2][size_t(j)] % engine::kFullCircle, (natal + arc) % engine::kFullCircle) << j;
        EXPECT_EQ(chart().MirrorPositions[3][size_t(j)] % engine::kFullCircle,
                  (natal + engine::kFullCircle - arc) % engine::kFullCircle) << j;
    }
}

TEST_F(LayerControlsTest, Orb2230BoxFollowsTheStoredOptionAcrossARestart) {
    // The default (stored MinAspect 1 on the first start): ticked, the face shows the
    // 22.5-degree marks.
    QCheckBox* box = layers->chkOrb2230;
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_TRUE(wheel().chkOrb2230);

    struct Case { const char* stored; Qt::CheckState state; bool used; };
    const Case cases[] = {{"0", Qt::Unchecked, false}, {"1", Qt::Checked, true}, {"2", Qt::PartiallyChecked, false},
                          {"5", Qt::Unchecked, false}};
    // The 22.5-degree marks: grey dots on the scale (orange radials too, while an
    // outer ring shows).
    auto marks = [this] {
        return std::count_if(wheel().picStar.ops.begin(), wheel().picStar.ops.end(), [](const DrawOp& op) {
            return (op.kind == OpKind::Dot && op.colour == colour::Grey) ||
                   (op.kind == OpKind::Line && op.colour == colour::Orange);
        });
    };
    for (const Case& c : cases) {
        SetOption("MinAspect", QString::fromLatin1(c.stored));
        Start();
        EXPECT_EQ(layers->chkOrb2230->checkState(), c.state) << c.stored;
        EXPECT_EQ(wheel().chkOrb2230, c.used) << c.stored;
        EXPECT_EQ(marks() > 0, c.used) << c.stored << ": the face carries the 22.5-degree marks only while ticked";
    }
    // A click by the user switches the module and redraws the face with the marks.
    layers->chkOrb2230->click();
    EXPECT_TRUE(wheel().chkOrb2230);
    EXPECT_GT(marks(), 0);
}

TEST_F(LayerControlsTest, StoredUserPointsAppearOnTheWheelAfterARestart) {
    SetOption("StringUserFormula", QStringLiteral("123.30 Mark,SOr,SOr,,,,,,,My points,__,,__"));
    SetOption("IntUserFormula", QStringLiteral("1,1,0,0,0,0,0,0,0,__"));
    SetOption("PositionUserFormula", QStringLiteral("0,1,2,2,2,2,2,2,2,__"));
    Start();
    EnterKnownChart();
    const formula::FormulaState& points = link->formulaState;
    EXPECT_EQ(points.UserPointFormulas[0], QStringLiteral("123.30 Mark"));
    EXPECT_EQ(points.UserPointFormulas[9], QStringLiteral("My points"));
    EXPECT_EQ(points.UserPointKinds[1], 1);
    EXPECT_EQ(points.UserPointKinds[2], 0);
    EXPECT_EQ(points.UserPointRings[1], 1);

    layers->SwitchUserPoints(true);
    // 123.30 is 123 deg 30 min, on the inner circle (radius 120); the radix Sun
    // (swetest 298.4149571 at 05:00 UT) on the middle circle; slot 2 is switched off.
    ASSERT_TRUE(GlyphShown(view(), wheel(), SetO, 0));
    ASSERT_TRUE(GlyphShown(view(), wheel(), SetO, 1));
    EXPECT_FALSE(GlyphShown(view(), wheel(), SetO, 2));
    const Pt p0 = GlyphItem(wheel(), SetO, 0)->centre();
    const Pt e0 = WheelPoint(123.5, 120);
    EXPECT_NEAR(p0.x, e0.x, 1e-9);
    EXPECT_NEAR(p0.y, e0.y, 1e-9);
    const Pt p1 = GlyphItem(wheel(), SetO, 1)->centre();
    const Pt e1 = WheelPoint(298.4149571, 160);
    EXPECT_NEAR(p1.x, e1.x, 0.01);
    EXPECT_NEAR(p1.y, e1.y, 0.01);
    // The points follow the next redraw of the chart (the Sun of 19 July 2000, 05:00
    // UT: swetest 116.8305065) and go with the layer.
    window->dtPicker[0]->setValue(QDate(2000, 7, 19));
    window->entry().RingDateChanged(0);
    ASSERT_TRUE(GlyphShown(view(), wheel(), SetO, 1));
    const Pt moved = GlyphItem(wheel(), SetO, 1)->centre();
    const Pt expectMoved = WheelPoint(116.8305065, 160);
    EXPECT_NEAR(moved.x, expectMoved.x, 0.01);
    EXPECT_NEAR(moved.y, expectMoved.y, 0.01);
    layers->SwitchUserPoints(false);
    EXPECT_FALSE(GlyphShown(view(), wheel(), SetO, 0));
}

// Positions of 19 January 2000 05:00 UT from swetest (-p0123456789tJKLMNOPQ -fPld,
// -house100.5,13.75,E): AS 28.08, MC 291.67; SU 298.41 MO 90.62 NO 123.69 ME 300.47
// VE 263.12 MA 341.68 JU 26.48 SA 40.33 UR 315.76 NE 303.85 PL 252.03; CU 244.26
// HA 77.93 ZE 185.36 KR 87.58 AP 201.35 AD 49.02 VU 110.23 PO 214.64. The counts
// below are taken by hand from these.
TEST_F(LayerControlsTest, DistributionPanelOfAKnownChart) {
    // Placidus houses (swetest -house100.5,13.75,P): 1 28.08, 2 59.03, 3 85.81,
    // 4 111.67, 5 139.75, 6 172.28, 7 208.08, 8 239.03, 9 265.81, 10 291.67,
    // 11 319.75, 12 352.28.
    if (auto* houses = window->findChild<QComboBox*>(QStringLiteral("cboHouseSystem"))) houses->setCurrentIndex(1);
    view().cboHouseSystem = 1;
    EnterKnownChart();
    struct Label { int index; int count; const char* what; };
    const Label radix[] = {
        // MC-AS: SU ME MA JU UR NE; DS-MC: VE PL; AS-IC: MO SA; IC-DS: NO.
        {0, 6, "houses 10-12"}, {1, 2, "houses 7-9"}, {2, 2, "houses 1-3"}, {3, 1, "houses 4-6"},
        {4, 8, "above"}, {5, 3, "below"}, {6, 8, "east"}, {7, 3, "west"},
        {24, 4, "fire: NO VE JU PL"}, {26, 2, "earth: SU SA"}, {28, 3, "air: ME UR NE"}, {30, 2, "water: MO MA"},
        {32, 3, "cardinal"}, {34, 5, "fixed"}, {36, 3, "mutable"}, {38, 7, "polarity 0"}, {40, 4, "polarity 1"},
        // A house starts at its cusp less the house-start orb (7500 + 30 arc-seconds,
        // 2:05:30), so JU (1.6 degrees before AS) stands in house 1. SU ME UR NE in
        // house 10, NO in 4, SA JU in 1 (angular); VE PL in 8, MA in 11; MO in 3.
        {47, 7, "angular"}, {45, 3, "succedent"}, {43, 1, "cadent"},
        {55, 2, "1-5-9"}, {53, 2, "3-7-11"}, {51, 4, "2-6-10"}, {49, 3, "4-8-12"},
    };
    for (const Label& l : radix) {
        ASSERT_NE(rectangle(l.index), nullptr) << l.index;
        EXPECT_EQ(rectangle(l.index)->text(), QString::number(l.count)) << l.index << " " << l.what;
    }
    // The transit ring is shown: its own labels are filled as well.
    EXPECT_FALSE(rectangle(8)->text().isEmpty());
    EXPECT_FALSE(rectangle(16)->text().isEmpty());

    // With the hypothetical planets: CU is fire, AD earth, HA ZE KR AP air, VU PO water.
    window->findChild<QCheckBox*>(QStringLiteral("CheckTransNep"))->click();
    const Label withHypothetical[] = {{24, 5, "fire"}, {26, 3, "earth"}, {28, 7, "air"}, {30, 4, "water"}};
    for (const Label& l : withHypothetical)
        EXPECT_EQ(rectangle(l.index)->text(), QString::number(l.count)) << l.index << " " << l.what;
}

TEST_F(LayerControlsTest, DeclinationListOfAKnownChart) {
    EnterKnownChart();
    QTreeWidget* list = window->findChild<QTreeWidget*>(QStringLiteral("lvwDeclination"));
    ASSERT_EQ(list->topLevelItemCount(), 19);
    EXPECT_FALSE(list->isHidden());
    // swetest declinations: SU -20.4771501, MO 20.5413563, JU 9.1224110, PO -13.0743285.
    struct Row { int row; const char* radix; const char* key; };
    const Row rows[] = {{0, "-20:28", "03"}, {1, "20:32", "04"}, {6, "9:07", "09"}, {18, "-13:04", "21"}};
    for (const Row& r : rows) {
        QTreeWidgetItem* item = list->topLevelItem(r.row);
        EXPECT_EQ(item->text(2), QString::fromLatin1(r.radix)) << r.row;
        EXPECT_EQ(item->text(4), QString::fromLatin1(r.key)) << r.row;
        EXPECT_EQ(item->text(1), engine::Names().FactorNames[1][size_t(r.row + 3)]) << r.row;
        EXPECT_FALSE(item->text(3).isEmpty()) << "the transit column is filled while the transit shows";
    }
    // The Radix heading sorts by the absolute declination: KR (23:26) is the
    // greatest, ZE (2:08) the least. Every click flips the order, the first from the
    // list's ascending to descending.
    // The clicks are the mouse's on the header, after the list's refreshes.
    QHeaderView* header = list->header();
    const auto click = [header](int column) {
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    click(2);
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("17"));
    click(2);
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("16"));
    // One order for the whole list: the glyph column's click after those two gives
    // the factor numbers descending.
    click(1);
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("21"));
    EXPECT_EQ(list->topLevelItem(18)->text(4), QStringLiteral("03"));

    // A refresh keeps the chosen order, in the rows the list already has, and sets
    // no cell whose text is unchanged.
    const QTreeWidgetItem* first = list->topLevelItem(0);
    layers->RefreshTables();
    EXPECT_EQ(list->topLevelItem(0), first);
    EXPECT_EQ(first->text(4), QStringLiteral("21"));
    for (int r = 0; r < 19; ++r)
        EXPECT_EQ(list->topLevelItem(r)->font(1).family(), QString(shell::kGlyphFontFamily)) << r;
    int cellsSet = 0;
    auto counting = QObject::connect(list->model(), &QAbstractItemModel::dataChanged, list, [&] { ++cellsSet; });
    layers->RefreshTables();
    EXPECT_EQ(cellsSet, 0);
    QObject::disconnect(counting);

    // Sorted by the radix declination (the next click flips the order to ascending),
    // the rows of another radix moment come in that order too.
    click(2);
    main().dtPicker[0]->setValue(QDate(2000, 7, 19));
    main().entry().RingDateChanged(0);
    QCoreApplication::processEvents();
    ASSERT_EQ(list->topLevelItemCount(), 19);
    for (int r = 1; r < 19; ++r)
        EXPECT_LE(list->topLevelItem(r - 1)->text(5), list->topLevelItem(r)->text(5)) << r;
    // The rows hold the new moment (swetest: the Sun at +20:47 on 19 July 2000, 5:00 UT).
    const QList<QTreeWidgetItem*> sun = list->findItems(QStringLiteral("03"), Qt::MatchExactly, 4);
    ASSERT_EQ(sun.size(), 1);
    EXPECT_EQ(sun[0]->text(2), QStringLiteral("20:47"));
}

// The declination list's Transit column is filled exactly while the sign grid shows
// a transit (its row 1, column 5), whichever road led to the moment: the start, a
// transit day stepped forward and back on its label, a transit moved off the birth's
// moment and back onto it. Both roads to one moment give one list.
TEST_F(LayerControlsTest, TheTransitDeclinationsFollowTheShownTransitOnEveryRoad) {
    QTreeWidget* list = window->findChild<QTreeWidget*>(QStringLiteral("lvwDeclination"));
    ASSERT_NE(list, nullptr);
    auto snapshot = [&] {
        QStringList rows;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            rows << list->topLevelItem(r)->text(2) + u'|' + list->topLevelItem(r)->text(3) + u'|' +
                        list->topLevelItem(r)->text(6);
        return rows;
    };
    auto expectRule = [&](const char* road) {
        const bool transit = !picture->tables().flxStar[1][1][5].isEmpty();
        ASSERT_EQ(list->topLevelItemCount(), 19) << road;
        for (int r = 0; r < 19; ++r) {
            EXPECT_EQ(list->topLevelItem(r)->text(3).isEmpty(), !transit) << road << ", row " << r;
            EXPECT_EQ(list->topLevelItem(r)->text(6).isEmpty(), !transit) << road << ", row " << r;
        }
    };
    auto step = [&](Qt::MouseButton button) {
        QTest::mouseClick(window->findChild<QLabel*>(QStringLiteral("lblJorn(0)")), button);
        QCoreApplication::processEvents();
    };
    // The start.
    expectRule("start");
    const QStringList started = snapshot();
    const bool startTransit = !picture->tables().flxStar[1][1][5].isEmpty();
    // One day forward and back: the moment the start showed, and its list.
    step(Qt::RightButton);
    EXPECT_TRUE(!picture->tables().flxStar[1][1][5].isEmpty()) << "a day on, the transit shows";
    expectRule("a day forward");
    step(Qt::LeftButton);
    EXPECT_EQ(!picture->tables().flxStar[1][1][5].isEmpty(), startTransit);
    expectRule("forward and back");
    EXPECT_EQ(snapshot(), started) << "the stepped road and the start at one moment";

    // A transit on the birth's moment shows none; moved off it and back, the same.
    testsupport::EnterKnownChart(main());
    expectRule("the known chart");
    EXPECT_FALSE(list->topLevelItem(0)->text(3).isEmpty());
    main().dtPicker[1]->setValue(main().dtPicker[0]->value());
    main().txtTime[1]->setText(main().txtTime[0]->text());
    main().entry().RingDateChanged(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(picture->tables().flxStar[1][1][5].isEmpty()) << "one moment: no transit";
    expectRule("the transit onto the birth's moment");
    const QStringList oneMoment = snapshot();
    step(Qt::RightButton);
    expectRule("one moment, a day forward");
    EXPECT_FALSE(list->topLevelItem(0)->text(3).isEmpty());
    step(Qt::LeftButton);
    ASSERT_TRUE(picture->tables().flxStar[1][1][5].isEmpty());
    expectRule("one moment, forward and back");
    EXPECT_EQ(snapshot(), oneMoment) << "stepped back onto the birth's moment";
}

TEST_F(LayerControlsTest, PlanetsInSignsFromTheSignLabel) {
    EnterKnownChart();
    QLabel* label = window->findChild<QLabel*>(QStringLiteral("lblHouseText(2)"));
    QTextEdit* pane = window->findChild<QTextEdit*>(QStringLiteral("rtfText"));
    ASSERT_TRUE(label && pane);
    const auto& names = engine::Names();
    // The reference rows hold one text of a planet in a sign: the Moon in Cancer. The
    // radix Moon (90.62) stands there, the directed Moon (about ten degrees on) too,
    // the transit Moon of 19 January 2010 (341.22, Pisces) does not.
    const QString moonInCancer = names.FactorNames[0][4] + QStringLiteral("%1 สถิตย์") +
                                 engine::PointName(names, engine::NameThai, 38) +
                                 QStringLiteral("\nดวงจันทร์สถิตราศีกรกฎ ความอ่อนโยน รักบ้าน");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(pane->toPlainText().trimmed().toStdString(), moonInCancer.arg(QStringLiteral("กำเนิด")).toStdString());
    QTabWidget* tabs = layers->tabWheelTables;
    EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(pane)) << "the report page comes to the front";
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_TRUE(pane->toPlainText().isEmpty());
    QTest::mouseClick(label, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(pane->toPlainText().trimmed().toStdString(), moonInCancer.arg(QStringLiteral("โค้ง")).toStdString());

    // While the report page shows, the list and counts wait; they catch up when the
    // tables page comes back.
    picture->tables().lblRectangle[0] = QStringLiteral("stale");
    tabs->setCurrentIndex(0);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblRectangle(0)"))->text(), QStringLiteral("6"));
}

// A stored user point whose text cannot be evaluated is reported once, after the
// redraw, however many redraws follow; the other points stay on the wheel.
TEST_F(LayerControlsTest, BadStoredPointIsReportedOnceNotOnEveryRedraw) {
    asked.clear();   // the boxes from here on
    SetOption("StringUserFormula", QStringLiteral("[SOr]*[MOr],SOr,,,,,,,,My points,__,,__"));
    SetOption("IntUserFormula", QStringLiteral("1,1,0,0,0,0,0,0,0,__"));
    SetOption("PositionUserFormula", QStringLiteral("0,1,2,2,2,2,2,2,2,__"));
    Start();
    EnterKnownChart();
    layers->SwitchUserPoints(true);
    for (int day = 20; day < 25; ++day) {
        window->dtPicker[1]->setValue(QDate(2010, 1, day));
        window->entry().RingDateChanged(1);
    }
    EXPECT_TRUE(asked.isEmpty()) << "no box inside a redraw";
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1) << asked.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("[SOr]*[MOr]"))) << asked[0].toStdString();
    EXPECT_TRUE(GlyphShown(view(), wheel(), SetO, 1)) << "the sound point is placed";
    window->dtPicker[1]->setValue(QDate(2010, 2, 1));
    window->entry().RingDateChanged(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked.size(), 1);
}

// The captions of the distribution views switch each pair; the polarity view has none.
TEST_F(LayerControlsTest, DistributionCaptionsSwitchTheirPairOfViews) {
    auto frame = [&](int i) { return window->findChild<QWidget*>(QStringLiteral("FrameJaturang(%1)").arg(i)); };
    auto caption = [&](int i) { return window->findChild<QLabel*>(QStringLiteral("lblRadixTransit(%1)").arg(i)); };
    for (int i = 0; i < 7; ++i) ASSERT_NE(caption(i), nullptr) << i;
    EXPECT_EQ(caption(0)->text(), QStringLiteral("Radix-Transit"));
    EXPECT_EQ(caption(6)->text(), QStringLiteral("ตรีโกณ"));
    // The upper views start hidden, the lower ones show.
    auto hidden = [&] {
        std::vector<bool> h;
        for (int f = 0; f <= 7; ++f) h.push_back(frame(f)->isHidden());
        return h;
    };
    const std::vector<bool> start{true, false, false, false, false, false, true, true};
    EXPECT_EQ(hidden(), start);
    struct Case { int label; int frame; bool shown; } cases[] = {
        {0, 0, true}, {1, 0, false}, {2, 7, true}, {6, 7, false}, {3, 6, true}, {5, 6, false},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(caption(c.label), Qt::LeftButton);
        EXPECT_EQ(!frame(c.frame)->isHidden(), c.shown) << "label " << c.label;
    }
    EXPECT_EQ(hidden(), start);
    QTest::mouseClick(caption(4), Qt::LeftButton);
    EXPECT_EQ(hidden(), start) << "the polarity caption changes nothing";
    // A count stays readable behind an upper view: each view keeps its labels.
    QTest::mouseClick(caption(2), Qt::LeftButton);
    EXPECT_EQ(rectangle(55)->parentWidget(), frame(7));
    EXPECT_EQ(rectangle(24)->parentWidget(), frame(2));
}

// Entering a grid row shows that factor's radix position with seconds and, once a
// transit is shown, its transit position; before that the placeholder.
TEST_F(LayerControlsTest, EnteredGridRowShowsThePositions) {
    ChartTablesView* tables = window->part<wheel::ChartTablesView>();
    ASSERT_TRUE(tables);
    QLabel* radix = window->findChild<QLabel*>(QStringLiteral("lblTransit(2)"));
    QLabel* transit = window->findChild<QLabel*>(QStringLiteral("lblTransit(0)"));
    ASSERT_TRUE(radix && transit);
    // No transit yet: the sign grid's transit cell of row 1 is empty.
    picture->tables().flxStar[1][1][5].clear();
    tables->flxStar[1]->setCurrentCell(3, 1);
    EXPECT_EQ(radix->text(), engine::FormatDegMinSec(chart().ChartPositions[0][3]));
    EXPECT_EQ(transit->text(), QStringLiteral("ดวงจร"));

    // The known chart's radix Sun: swetest -true gives 298.4207396 (298:25:14.66),
    // stored as whole arc-seconds.
    EnterKnownChart();
    ASSERT_FALSE(picture->tables().flxStar[1][1][5].isEmpty());
    tables->flxStar[0]->setCurrentCell(3, 2);   // another column of row 3 enters again
    EXPECT_EQ(radix->text(), QStringLiteral("298:25:15"));
    EXPECT_EQ(transit->text(), engine::FormatDegMinSec(chart().ChartPositions[1][3]));
    tables->flxStar[0]->setCurrentCell(4, 1);
    EXPECT_EQ(radix->text(), engine::FormatDegMinSec(chart().ChartPositions[0][4]));
}
