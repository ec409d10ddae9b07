// The pair analysis window through the composed main window, over hand-built rings:
// opened by mnuAnalysis(3), its state at opening, the rings and the reflection button,
// the caption, the header sort, a row's reading on the chosen ring, the ticked report
// and the double-click's pick. Positions are arc-seconds; the expected rows were
// worked out by hand (45-degree module 162000, default orbs).
#include "analysis/ui/frmbirthanalysis.h"

#include "analysis/analysishandback.h"
#include "engine/angles.h"
#include "engine/nametables.h"
#include "listings/ui/listingcommands.h"
#include "shell/handback.h"
#include "shell/ui/mainmenus.h"
#include "shell/windownames.h"
#include "store/lookups.h"
#include "wheelspy.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

using analysisui::frmBirthAnalysis;
using engine::Angle;
using namespace engine;

namespace {

constexpr Angle D(int degrees) { return Angle(degrees) * 3600; }

// Every factor of the ring at `quiet`, then the listed ones; the midpoint table is
// filled from the positions (shorter arc, halves to even).
void SetRing(ChartState& chart, int ring, Angle quiet, std::initializer_list<std::pair<int, Angle>> placed) {
    for (int f = 0; f < kFactorCount; ++f) chart.ChartPositions[ring][f] = quiet;
    for (auto [f, p] : placed) chart.ChartPositions[ring][f] = p;
    for (int f = 0; f < kFactorCount; ++f)
        for (int g = 0; g < kFactorCount; ++g)
            chart.MidpointTable[ring][f][g] =
                RoundHalfEven(Midpoint(chart.ChartPositions[ring][f], chart.ChartPositions[ring][g]));
}

// SU 10, MO 52 (midpoint 31, sum 62, difference 318, SU reflected 350); AR at 0 and the
// rest at 24, where nothing meets the pair. One row per family:
//   VE 58:33:20  SU = MO/VE (MO/VE 55:16:40 semi-square SU), s = +1000   type 1
//   ME 31:16:40  SU/MO = ME, conjunction, s = -1000                       type 0
//   MA 196:51:40 SU+MO = MA, sesquiquadrate, s = +500                     type 3
//   JU 318:25    SU-MO = JU, conjunction, s = -1500                       type 4
//   SA 350:33:20 SU = -SA, s = -2000 (button 7 only)                      type 2
// `ar` moves AR (on 31:16:40 it stands with ME on the midpoint).
void SetPairRing(ChartState& chart, int ring, Angle ar = 0) {
    SetRing(chart, ring, D(24),
            {{AR, ar}, {SU, D(10)}, {MO, D(52)}, {ME, D(31) + 1000}, {VE, D(58) + 2000},
             {MA, D(197) - 500}, {JU, D(318) + 1500}, {SA, D(350) + 2000}});
}

// A row as (type, i, j, k).
using RowKey = std::tuple<int, int, int, int>;

std::vector<RowKey> Keys(const frmBirthAnalysis* w) {
    std::vector<RowKey> out;
    for (const auto& r : w->rows()) out.emplace_back(r.type, r.i, r.j, r.k);
    return out;
}

int RowOf(const frmBirthAnalysis* w, int type, int k) {
    const auto& rows = w->rows();
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].type == type && rows[r].k == k) return int(r);
    return -1;
}

QString Name(int f) { return Names().FactorNames[0][f]; }
// The point codes are numbered from 1 (factor + 1).
QString Code(int f) { return Names().PointNameTable[0][f + 1]; }

// What a row click asks of the wheel.
class RecordingWheel : public testsupport::WheelSpy {
public:
    explicit RecordingWheel(shellui::divAdudozu& w) : WheelSpy(w, [](int) {}) {}
    void HighlightGlyph(int factor, int ring, int marker, bool) override { glyphs.push_back({marker, ring, factor}); }
    void MarkPicturePointOnRing(Angle position, int marker, int ring) override {
        points.push_back({marker, ring, int(position)});
    }
    void DrawAspectLine(int line, Angle a, Angle b, int ring, int aspect) override {
        aspects.push_back({line, ring, int(a), int(b), aspect});
    }
    std::vector<std::tuple<int, int, int>> glyphs, points;   // (marker, ring, factor or position)
    std::vector<std::tuple<int, int, int, int, int>> aspects;
};

class BirthAnalysisWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        analysisui::RegisterBirthAnalysisWindow(tools());
        Start();
        // The 45-degree module, as the rows below were worked out.
        auto* module2230 = main().findChild<QCheckBox*>(QStringLiteral("chkOrb2230"));
        ASSERT_NE(module2230, nullptr);
        if (module2230->isChecked()) module2230->click();
        ASSERT_FALSE(module2230->isChecked());
    }
    frmBirthAnalysis* open() {
        auto* menus = main().part<shellui::MainMenus>();
        EXPECT_NE(menus, nullptr);
        if (!menus) return nullptr;
        menus->RefreshItems();
        QAction* item = menus->Item(QStringLiteral("mnuAnalysis"), 3);
        EXPECT_TRUE(item && item->isEnabled());
        menus->Click(QStringLiteral("mnuAnalysis"), 3);
        return tools().WindowAs<frmBirthAnalysis>(shell::windows::frmBirthAnalysis);
    }
    // The pair SU/MO listed on ring `ring` (the other ring quiet).
    frmBirthAnalysis* openPair(int ring) {
        SetPairRing(main().state(), ring);
        return listPair(ring);
    }
    // SU 10, MO 52 and AR on their midpoint 31 (s = -1000); nothing else meets the pair.
    // The reference has a meaning for SU/MO=AR (codes 4, 5, 1).
    frmBirthAnalysis* openMidpointOnAr(int ring) {
        SetRing(main().state(), ring, D(24), {{SU, D(10)}, {MO, D(52)}, {AR, D(31) + 1000}});
        return listPair(ring);
    }
    frmBirthAnalysis* listPair(int ring) {
        SetRing(main().state(), 1 - ring, D(24), {});
        frmBirthAnalysis* w = open();
        if (!w) return nullptr;
        w->SetPair(SU, MO);
        w->Toolbar1Buttons[ring == 0 ? 4 : 5]->trigger();
        return w;
    }
};

}  // namespace

TEST_F(BirthAnalysisWindow, OpensFromTheAnalysisMenuWithArMcOnTheRadixAndReflectsOnlyMc) {
    // MC 100 reflected is 260: SA stands there; AR stands there too but is never a third
    // factor of a reflection.
    SetRing(main().state(), 0, D(22) + 1800, {{AR, D(260)}, {MC, D(100)}, {SA, D(260) + 100}});
    frmBirthAnalysis* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" วิเคราะห์ความสัมพันธ์ของ 2 ปัจจัย"));
    EXPECT_TRUE(w->Toolbar1Buttons[4]->isChecked());
    EXPECT_FALSE(w->Toolbar1Buttons[7]->isChecked());
    EXPECT_EQ(w->Toolbar1Buttons[7]->toolTip(), QStringLiteral("ปัจจัยเดี่ยวสะท้อน"));
    EXPECT_EQ(w->txtStar[6]->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtStar[7]->text(), QStringLiteral("1"));
    EXPECT_EQ(w->imgStar[0]->text(), Names().FactorGlyphs[AR]);
    EXPECT_EQ(w->imgStar[1]->text(), Names().FactorGlyphs[MC]);
    ASSERT_FALSE(w->rows().empty()) << "SA on AR is listed at opening";
    for (const auto& r : w->rows()) EXPECT_LE(r.type, 1) << "no reflections, and no sum or difference with AR";

    w->Toolbar1Buttons[7]->trigger();
    std::vector<RowKey> reflections;
    for (const RowKey& k : Keys(w))
        if (std::get<0>(k) == 2) reflections.push_back(k);
    EXPECT_EQ(reflections, (std::vector<RowKey>{{2, MC, MC, SA}}));

    // Only one instance.
    EXPECT_EQ(open(), w);
}

TEST_F(BirthAnalysisWindow, ListsTheChosenRingInFamilyOrderAndCaptionsTheShorterArc) {
    for (int ring : {0, 1}) {
        SCOPED_TRACE(ring);
        frmBirthAnalysis* w = openPair(ring);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ring(), ring);
        EXPECT_EQ(Keys(w), (std::vector<RowKey>{{1, MO, VE, SU}, {0, SU, MO, ME}, {3, SU, MO, MA}, {4, SU, MO, JU}}));
        // SU 10, MO 52: (MO - SU) 42:00 is shorter than (SU - MO) 318:00, so MO comes first.
        EXPECT_EQ(w->Label1->text(), Names().RingLabels[ring] + QLatin1Char(' ') + Code(MO) + QLatin1Char('-') +
                                         Code(SU) + QStringLiteral("=42:00    /2=21:00"));
        w->Toolbar1Buttons[7]->trigger();
        EXPECT_EQ(Keys(w).back(), (RowKey{2, SU, SU, SA}));
        w->Toolbar1Buttons[7]->trigger();
        EXPECT_EQ(w->rows().size(), 4u);
    }
}

TEST_F(BirthAnalysisWindow, CaptionOfAPairHalfACircleApartNamesAFirst) {
    SetRing(main().state(), 0, D(24), {{SU, D(10)}, {MO, D(190)}});
    frmBirthAnalysis* w = open();
    ASSERT_NE(w, nullptr);
    w->SetPair(MO, SU);
    w->Toolbar1_ButtonClick(1);
    EXPECT_EQ(w->Label1->text(), Names().RingLabels[0] + QLatin1Char(' ') + Code(MO) + QLatin1Char('-') + Code(SU) +
                                     QStringLiteral("=180:00    /2=90:00"));
}

TEST_F(BirthAnalysisWindow, HeaderClicksSortByTheirKeysAndToggleOnlyOnTheSameHeader) {
    frmBirthAnalysis* w = openPair(0);
    ASSERT_NE(w, nullptr);
    w->Toolbar1Buttons[7]->trigger();
    const auto ks = [w] {
        std::vector<int> out;
        for (const auto& r : w->rows()) out.push_back(r.k);
        return out;
    };
    QHeaderView* header = w->revAzideve->header();
    // The header's click (columns 1..15 are sections 0..14).
    const auto clickHeader = [&](int column) { emit header->sectionClicked(column - 1); };
    const std::vector<int> byOrb{SA, JU, ME, MA, SU};   // s -2000, -1500, -1000, +500, +1000 (SU = MO/VE)
    clickHeader(5);
    EXPECT_EQ(ks(), byOrb);
    clickHeader(5);
    EXPECT_EQ(ks(), (std::vector<int>{SU, MA, ME, JU, SA})) << "the same header again: descending";
    clickHeader(3);   // "Formula" sorts by column 8, j: MO (4) for the pair rows, VE 7, SU 3
    std::vector<int> js;
    for (const auto& r : w->rows()) js.push_back(r.j);
    EXPECT_TRUE(std::is_sorted(js.begin(), js.end())) << "another header: ascending";
    const std::vector<int> before = ks();
    clickHeader(1);
    EXPECT_EQ(ks(), before) << "the check column keeps the order";
    w->Toolbar1_ButtonClick(1);
    EXPECT_EQ(ks(), (std::vector<int>{SU, ME, MA, JU, SA})) << "a new analysis stands in its own order";
}

TEST_F(BirthAnalysisWindow, ARowClickMarksTheChosenRingAndReadsThePicture) {
    // Bound before the window is made: a window keeps the wheel's roles it was made with.
    RecordingWheel wheel(main());
    frmBirthAnalysis* w = openMidpointOnAr(1);
    ASSERT_NE(w, nullptr);
    wheel.glyphs.clear();
    wheel.points.clear();
    wheel.aspects.clear();
    const int row = RowOf(w, 0, AR);
    ASSERT_GE(row, 0);
    w->revAzideve_ItemClick(row);
    EXPECT_EQ(w->txtStar[0]->text(), QString::number(SU));
    EXPECT_EQ(w->txtStar[1]->text(), QString::number(MO));
    EXPECT_EQ(w->txtStar[2]->text(), QString::number(AR));
    // Transit positions throughout: circles on SU, MO, ME and the midpoint 31 of ring 1.
    using G = std::tuple<int, int, int>;
    std::sort(wheel.glyphs.begin(), wheel.glyphs.end());
    EXPECT_EQ(wheel.glyphs, (std::vector<G>{{0, 1, SU}, {1, 1, MO}, {3, 1, AR}}));
    EXPECT_EQ(wheel.points, (std::vector<G>{{2, 1, int(D(31))}}));
    ASSERT_EQ(wheel.aspects.size(), 1u);
    EXPECT_EQ(wheel.aspects[0], std::make_tuple(1, 1, int(D(31)), int(D(31) + 1000), 0));

    // The picture block: heading of names, then the first line of the store's meaning.
    const QString meaning = store::LookupFormulaMeaningPlain(2, SU + 1, MO + 1, AR + 1);
    ASSERT_FALSE(meaning.isEmpty());
    const QString text = w->txtResult->toPlainText();
    EXPECT_TRUE(text.startsWith(Name(SU) + QLatin1Char('/') + Name(MO) + QLatin1Char('=') + Name(AR) + QLatin1Char('\n')))
        << text.toStdString();
    EXPECT_TRUE(text.contains(meaning.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'))));
    w->revAzideve_ItemClick(99);   // a row past the end reads nothing
    EXPECT_EQ(w->txtStar[2]->text(), QString::number(AR));
}

TEST_F(BirthAnalysisWindow, TickedRowsGoToTheReportPaneAndCheck1TicksAndClearsAll) {
    SetPairRing(main().state(), 0, D(31) + 1000);
    frmBirthAnalysis* w = listPair(0);
    ASSERT_NE(w, nullptr);
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_NE(pane, nullptr);
    pane->setPlainText(QStringLiteral("former text"));
    const int ar = RowOf(w, 0, AR), me = RowOf(w, 0, ME);
    ASSERT_GE(ar, 0);
    ASSERT_GE(me, 0);
    // The reference has the picture SU/MO=AR, not SU/MO=ME: a ticked row without a
    // meaning keeps nothing and is not written.
    const QString meaning = store::LookupFormulaMeaningPlain(2, SU + 1, MO + 1, AR + 1);
    ASSERT_FALSE(meaning.isEmpty());
    ASSERT_TRUE(store::LookupFormulaMeaningPlain(2, SU + 1, MO + 1, ME + 1).isEmpty());
    auto* model = qobject_cast<shellui::RowTableModelBase*>(w->revAzideve->model());
    ASSERT_NE(model, nullptr);
    model->check(ar, true);   // as the user's click on the box
    EXPECT_EQ(w->txtStar[2]->text(), QString::number(AR)) << "the tick reads the row";
    model->check(me, true);
    const QString firstLine = meaning.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    EXPECT_TRUE(w->rows()[size_t(ar)].kept.startsWith(firstLine));
    EXPECT_TRUE(w->rows()[size_t(me)].kept.isEmpty());
    for (const auto& r : w->rows())
        if (r.type == 1) {
            EXPECT_TRUE(r.kept.isEmpty()) << "an unticked row keeps nothing";
        }
    w->Toolbar1Buttons[2]->trigger();
    const QString report = pane->toPlainText();
    EXPECT_FALSE(report.contains(QStringLiteral("former text")));
    // One block: type 0 is headed i/j=k, then the kept line.
    const QString heading = Name(SU) + QLatin1Char('/') + Name(MO) + QLatin1Char('=') + Name(AR);
    EXPECT_TRUE(report.trimmed().startsWith(heading + QLatin1Char('\n') + firstLine)) << report.toStdString();
    EXPECT_EQ(report.count(heading), 1);
    EXPECT_FALSE(report.contains(Name(SU) + QLatin1Char('/') + Name(MO) + QLatin1Char('=') + Name(ME)));

    w->Check1->click();
    for (const auto& r : w->rows()) EXPECT_TRUE(r.checked);
    w->Check1->click();
    for (const auto& r : w->rows()) {
        EXPECT_FALSE(r.checked);
        EXPECT_TRUE(r.kept.isEmpty());
    }
    model->check(me, true);
    w->Toolbar1_ButtonClick(1);
    EXPECT_FALSE(w->Check1->isChecked());
    for (const auto& r : w->rows()) EXPECT_TRUE(r.kept.isEmpty()) << "a new analysis forgets the kept meanings";
}

TEST_F(BirthAnalysisWindow, ADoubleClickPostsThePairOfTheRow) {
    frmBirthAnalysis* w = openPair(0);
    ASSERT_NE(w, nullptr);
    const int row = RowOf(w, 1, SU);   // SU = MO/VE: the pair handed back is MO, VE
    ASSERT_GE(row, 0);
    emit w->revAzideve->doubleClicked(w->revAzideve->model()->index(row, 2));
    const shell::Pick* pick = main().PendingPicks.Peek(analysis::BirthAnalysisPick::kEntry);
    ASSERT_NE(pick, nullptr);
    const auto* p = pick->As<analysis::BirthAnalysisPick>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::make_pair(p->A, p->B), std::make_pair(int(MO), int(VE)));
}
