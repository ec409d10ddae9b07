// The multi-ring sensitive-point window on the known chart, opened from the hit list's
// cmdCloseCircuit(1) on the radix Sun: its start, the settings that rescan (family,
// class, orb, rings, personal pictures), the orb box's double-click, the header boxes,
// the repeated-picture filter and its report, a row's click, drag and double-click.
#include "picturetools/picturetoolflags.h"
#include "picturetools/ui/picturetoolwindows.h"
#include "picturetools/ui/frmsensitivepointplus.h"

#include "engine/nametables.h"
#include "app/compose.h"
#include "picturetools/picturehandback.h"
#include "picturetools/ui/picturelist.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/picturedisplay.h"
#include "store/database.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/divadudozu.h"
#include "wheel/ui/dialcontrols.h"
#include "wheelspy.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTextCursor>
#include <QTreeView>

#include <functional>

#include <map>
#include <set>
#include <tuple>

using namespace testsupport;
using picturetools::PictureRow;
using picturetoolsui::frmSensitivePointPLus;

namespace {

const QString kPlus = QString(shell::windows::frmSensitivePointPLus);
constexpr int kCircle = 1296000;

class SensitivePointPlusWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        picturetoolsui::RegisterSensitivePointPlusWindow(tools());
        panel().RefreshPictureToolButtons();
        EnterKnownChart(main());
    }
    searchui::HitListPanel& panel() { return *main().part<searchui::HitListPanel>(); }
    picturetools::PictureToolFlags& flags() { return picturetoolsui::ToolFlags(); }
    engine::Angle sun() { return main().state().ChartPositions[0][engine::SU]; }
    void listSun() { panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, sun(), 0); }
    frmSensitivePointPLus* open() {
        panel().cmdCloseCircuit[1]->click();
        return tools().WindowAs<frmSensitivePointPLus>(kPlus);
    }
    std::vector<PictureRow> rows() { return window_->ListedRows(); }
    void press(QAction* a) {
        ASSERT_TRUE(a);
        a->trigger();
    }
    void enterOrb(const QString& text) {
        window_->list->txtFormula->setText(text);
        QTest::keyClick(window_->list->txtFormula, Qt::Key_Return);
    }
    QPoint cell(QTreeView* view, int row) {
        view->scrollTo(view->model()->index(row, picturetools::PlFormula));
        return view->visualRect(view->model()->index(row, picturetools::PlFormula)).center();
    }

    // Every row lies within orb minutes (+ 30 seconds) of the point in the module of
    // the class, by its factors' positions in its ring.
    void expectOnThePoint(int orbMinutes, int module, const char* what) {
        const engine::ChartState& chart = main().state();
        const engine::Angle point = sun();
        const int tolerance = orbMinutes * 60 + 30;
        for (const PictureRow& r : rows()) {
            const auto& pos = chart.ChartPositions[size_t(r.ring)];
            ASSERT_EQ(r.family, window_->Family()) << what;
            if (r.family == picturetools::FamilySumMinus) {
                const int64_t x = (int64_t(pos[size_t(r.a)]) + pos[size_t(r.b)] - pos[size_t(r.c)] + 2 * kCircle) % kCircle;
                EXPECT_EQ(r.longitude, x) << what << " " << r.a << "+" << r.b << "-" << r.c;
            }
            const int d = std::abs(int(r.longitude % module) - int(point % module));
            EXPECT_TRUE(d <= tolerance || d >= module - tolerance)
                << what << ": " << r.a << " " << r.b << " " << r.c << " ring " << r.ring << " d " << d;
        }
    }

    frmSensitivePointPLus* window_ = nullptr;
};

}  // namespace

// The hit list's button opens it beside the main window with its start: family
// A+B-C, class 3 (the 45-degree family), orb "60", the radix only, the rows on the
// Sun in the order of their factor keys and their count in box 4.
TEST_F(SensitivePointPlusWindow, OpensFromTheHitListWithItsStartList) {
    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(window_->windowTitle(), QString::fromUtf8("กรองจุดอิทธิพล"));
    EXPECT_TRUE(flags().SensitivePointPlusOpen);
    EXPECT_FALSE(flags().SensitivePointPlusPicked) << "the load clears the pick flag";
    EXPECT_TRUE(window_->OptFormula[0]->isChecked());
    EXPECT_TRUE(window_->list->OptionHarmo[3]->isChecked());
    EXPECT_EQ(window_->list->txtFormula->text(), QStringLiteral("60"));
    EXPECT_TRUE(window_->Toolbar1Buttons[1]->isChecked());
    EXPECT_FALSE(window_->Toolbar1Buttons[2]->isChecked());
    EXPECT_FALSE(window_->Toolbar1Buttons[3]->isChecked());
    EXPECT_LE(window_->x(), std::max(0, main().frameGeometry().left()));

    ASSERT_FALSE(rows().empty());
    expectOnThePoint(60, 162000, "start");
    QString lastKey;
    for (const PictureRow& r : rows()) {
        EXPECT_EQ(r.ring, 0);
        EXPECT_LE(r.aspect, 8) << "class 3 keeps no 22.5-degree pictures";
        EXPECT_LE(lastKey, r.cell(picturetools::PlSortStar)) << "sorted by the factor key";
        lastKey = r.cell(picturetools::PlSortStar);
    }
    EXPECT_EQ(window_->HeaderBoxes()[4], QString::number(rows().size()));
    EXPECT_EQ(window_->list->zavIzidado[4]->text(), QString::number(rows().size())) << "box 4 over the orb column";
    EXPECT_EQ(window_->HeaderBoxes()[8], QString::number(sun())) << "the main window's boxes copied";

    // A second press of the button closes it.
    panel().cmdCloseCircuit[1]->click();
    EXPECT_FALSE(tools().IsOpen(kPlus));
    EXPECT_FALSE(flags().SensitivePointPlusOpen);
}

// Opened while the main window's box 8 holds no point: an empty list with the count
// 0 and no crash.
TEST_F(SensitivePointPlusWindow, BeforeAnyPointTheListIsEmpty) {
    panel().state.zavIzidado[8].clear();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(window_->HeaderBoxes()[4], QStringLiteral("0"));
    press(window_->Toolbar2Buttons[3]);
    EXPECT_TRUE(window_->FilteredRows().empty());
    EXPECT_EQ(window_->HeaderBoxes()[2], QStringLiteral("0"));
}

// Every setting rescans with what it sets: the family, the class, the orb on Enter,
// the ring switches and the personal-picture switch.
TEST_F(SensitivePointPlusWindow, SettingsRescanTheList) {
    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);

    struct Case {
        const char* what;
        std::function<void()> act;
        int orb, module;
        std::function<bool(const PictureRow&)> holds;
    } cases[] = {
        {"family A/B//C", [&] { window_->OptFormula[3]->click(); }, 60, 162000,
         [](const PictureRow& r) { return r.family == 3 && r.a < r.b; }},
        {"class 0", [&] { window_->list->OptionHarmo[0]->click(); }, 60, 162000,
         [](const PictureRow& r) { return r.aspect == 0 || r.aspect == 8; }},
        {"class 4", [&] { window_->list->OptionHarmo[4]->click(); }, 60, 81000,
         [](const PictureRow&) { return true; }},
        {"orb 500 -> 120", [&] { enterOrb(QStringLiteral("500")); }, 120, 81000,
         [](const PictureRow&) { return true; }},
        {"orb empty -> 30", [&] { enterOrb(QString()); }, 30, 81000, [](const PictureRow&) { return true; }},
        {"family A+B-C", [&] { window_->OptFormula[0]->click(); }, 30, 81000,
         [](const PictureRow& r) { return r.family == 0; }},
        {"personal pictures", [&] { press(window_->Toolbar2Buttons[1]); }, 30, 81000,
         [](const PictureRow& r) {
             return picturetools::IsPersonalPoint(r.a) || picturetools::IsPersonalPoint(r.b) ||
                    picturetools::IsPersonalPoint(r.c);
         }},
    };
    size_t before = rows().size();
    for (const Case& c : cases) {
        c.act();
        expectOnThePoint(c.orb, c.module, c.what);
        for (const PictureRow& r : rows()) EXPECT_TRUE(c.holds(r)) << c.what << " " << r.a << " " << r.b << " " << r.c;
        EXPECT_EQ(window_->HeaderBoxes()[4], QString::number(rows().size())) << c.what;
        EXPECT_NE(rows().size(), before) << c.what << " lists anew";
        before = rows().size();
    }
    EXPECT_EQ(window_->list->txtFormula->text(), QStringLiteral("30"));
}

// The ring switches: the transit ring joins the radix; without the radix only the
// transit is left; with none the list is empty and box 4 shows 0.
TEST_F(SensitivePointPlusWindow, RingSwitches) {
    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    auto ringsListed = [&] {
        std::set<int> rings;
        for (const PictureRow& r : rows()) rings.insert(r.ring);
        return rings;
    };
    press(window_->Toolbar1Buttons[3]);
    EXPECT_EQ(ringsListed(), (std::set<int>{0, 1}));
    expectOnThePoint(60, 162000, "radix and transit");
    press(window_->Toolbar1Buttons[1]);
    EXPECT_EQ(ringsListed(), (std::set<int>{1}));
    press(window_->Toolbar1Buttons[3]);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(window_->HeaderBoxes()[4], QStringLiteral("0"));
}

// The orb box's double-click steps the presets and leaves a value outside them; it
// never lists again (Enter does).
TEST_F(SensitivePointPlusWindow, OrbDoubleClickStepsWithoutRescan) {
    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    int rebuilds = 0;
    QObject::connect(window_->list, &picturetoolsui::PictureList::rebuilt, [&] { ++rebuilds; });
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {{"60", "15"}, {"15", "30"}, {"45", "60"}, {"20", "20"}, {"", ""}};
    for (const Case& c : cases) {
        window_->list->txtFormula->setText(QString::fromLatin1(c.before));
        QTest::mouseDClick(window_->list->txtFormula, Qt::LeftButton);
        EXPECT_EQ(window_->list->txtFormula->text(), QString::fromLatin1(c.after)) << c.before;
    }
    EXPECT_EQ(rebuilds, 0);
}

// Header boxes: box 1 sorts by position (Sort1), box 2 by the signed offset, box 9
// only focuses the list and keeps the order; a scan sorts by the factor key again.
TEST_F(SensitivePointPlusWindow, HeaderBoxesSortTheList) {
    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    press(window_->Toolbar1Buttons[3]);
    ASSERT_GT(rows().size(), 2u);
    auto expectSortedBy = [&](auto key, const char* what) {
        const std::vector<PictureRow> listed = rows();
        for (size_t i = 1; i < listed.size(); ++i) EXPECT_LE(key(listed[i - 1]), key(listed[i])) << what << " row " << i;
    };
    window_->list->zavIzidado_Click(1);
    expectSortedBy([](const PictureRow& r) { return r.longitude / 60; }, "box 1 (whole minutes)");
    window_->list->zavIzidado_Click(2);
    expectSortedBy([](const PictureRow& r) { return r.offset; }, "box 2");
    const std::vector<PictureRow> before = rows();
    window_->list->zavIzidado_Click(9);
    const std::vector<PictureRow> after = rows();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].longitude, before[i].longitude) << "box 9 row " << i;
    window_->OptFormula[0]->click();
    expectSortedBy([](const PictureRow& r) { return r.cell(picturetools::PlSortStar); }, "after a scan");
}

// The filter: the repeated triples of the radix and transit list, each group in
// full, counted once per group in box 2; it follows every scan while its button is
// down, and hides with box 2 empty when it comes up.
TEST_F(SensitivePointPlusWindow, FilterKeepsTheRepeatedTriples) {
    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    press(window_->Toolbar1Buttons[3]);
    window_->list->OptionHarmo[4]->click();
    enterOrb(QStringLiteral("120"));
    press(window_->Toolbar2Buttons[3]);

    std::map<std::tuple<int, int, int>, int> times;
    for (const PictureRow& r : rows()) ++times[{r.a, r.b, r.c}];
    std::multiset<std::tuple<int, int, int>> expected;
    int groups = 0;
    for (const PictureRow& r : rows())
        if (times[{r.a, r.b, r.c}] > 1) expected.insert({r.a, r.b, r.c});
    for (const auto& [key, n] : times) groups += n > 1 ? 1 : 0;
    ASSERT_GT(groups, 0) << "the known chart repeats a picture in radix and transit at 2 degrees";

    std::multiset<std::tuple<int, int, int>> got;
    for (const PictureRow& r : window_->FilteredRows()) got.insert({r.a, r.b, r.c});
    EXPECT_EQ(got, expected) << "a single-factor point takes nothing in the first pass";
    EXPECT_EQ(window_->HeaderBoxes()[2], QString::number(groups));
    QTreeView* filtered = window_->findChild<QTreeView*>(QStringLiteral("revAzideveFilter"));
    ASSERT_NE(filtered, nullptr);
    EXPECT_TRUE(filtered->isVisibleTo(window_));

    // A double-click in the filtered list picks the filtered row.
    const std::vector<PictureRow> shown = window_->FilteredRows();
    const PictureRow& last = shown.front();
    main().PendingPicks.Clear(picturetools::SensitivePointPlusPick::kEntry);
    QTest::mouseClick(filtered->viewport(), Qt::LeftButton, {}, cell(filtered, 0));
    QTest::mouseDClick(filtered->viewport(), Qt::LeftButton, {}, cell(filtered, 0));
    const shell::Pick* pick = main().PendingPicks.Peek(picturetools::SensitivePointPlusPick::kEntry);
    ASSERT_NE(pick, nullptr);
    const auto* p = pick->As<picturetools::SensitivePointPlusPick>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::tie(p->A, p->B, p->C, p->Ring, p->Longitude), std::tie(last.a, last.b, last.c, last.ring, last.longitude));
    EXPECT_EQ(window_->txtStar()[7], QString::number(last.longitude)) << "its row click wrote the hand-back boxes";

    window_->OptFormula[2]->click();
    for (const PictureRow& r : window_->FilteredRows()) EXPECT_EQ(r.family, 2) << "refiltered by the scan";

    press(window_->Toolbar2Buttons[3]);
    EXPECT_FALSE(filtered->isVisibleTo(window_));
    EXPECT_TRUE(window_->HeaderBoxes()[2].isEmpty());
}

// The report: nothing while the filter is off (the clipboard keeps its text); with it,
// three headed sections appended to the report pane and the last body on the clipboard.
TEST_F(SensitivePointPlusWindow, ReportOfTheFilteredRows) {
    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    press(window_->Toolbar1Buttons[3]);
    window_->list->OptionHarmo[4]->click();
    enterOrb(QStringLiteral("120"));
    QTextEdit* pane = main().findChild<QTextEdit*>(QStringLiteral("rtfText"));
    ASSERT_NE(pane, nullptr);
    pane->setPlainText(QStringLiteral("before"));
    QApplication::clipboard()->setText(QStringLiteral("kept"));

    press(window_->Toolbar2Buttons[4]);
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("before"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));

    press(window_->Toolbar2Buttons[3]);
    ASSERT_FALSE(window_->FilteredRows().empty());
    QTextCursor end(pane->document());
    end.movePosition(QTextCursor::End);
    pane->setTextCursor(end);
    press(window_->Toolbar2Buttons[4]);
    const QString text = pane->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("before"))) << "appended at the caret";
    // The point's heading: the radix suffix and the Sun's code, before each section.
    EXPECT_EQ(text.count(QStringLiteral("r SU =")), 3) << qPrintable(text);
    const QString body = QApplication::clipboard()->text();
    EXPECT_TRUE(body.endsWith(QStringLiteral("\r\n")));
    // Every filtered row is an entry of the last section, its factors with the
    // window's operators.
    const PictureRow last = window_->FilteredRows().back();
    const QString entry = engine::FactorCode(engine::Names(), last.a) + u'+' +
                          engine::FactorCode(engine::Names(), last.b) + u'-' +
                          engine::FactorCode(engine::Names(), last.c) + u'[';
    EXPECT_TRUE(body.contains(entry)) << qPrintable(body) << qPrintable(entry);
}

// A row's click fills SelectedPicture and the hand-back boxes from the row; the
// right button then drags with kind 20 + the row's ring; the double-click posts the
// pick with the row's picture and raises the panel's pick flag.
TEST_F(SensitivePointPlusWindow, ClickDragAndPickOfARow) {
    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    press(window_->Toolbar1Buttons[1]);
    press(window_->Toolbar1Buttons[3]);
    ASSERT_FALSE(rows().empty());
    QTreeView* view = window_->list->revAzideve;
    const PictureRow row = rows().front();
    ASSERT_EQ(row.ring, 1);

    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cell(view, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell(view, 0));
    const auto& selected = main().part<searchui::PictureDisplay>()->SelectedPicture;
    EXPECT_EQ(selected[0], QString::number(row.a));
    EXPECT_EQ(selected[1], QString::number(row.b));
    EXPECT_EQ(selected[2], QString::number(row.c));
    EXPECT_EQ(selected[6], QStringLiteral("1"));
    EXPECT_EQ(selected[7], QStringLiteral("0"));
    EXPECT_EQ(window_->txtStar()[0], QStringLiteral("0"));
    EXPECT_EQ(window_->txtStar()[4], QStringLiteral("1"));
    EXPECT_EQ(window_->txtStar()[7], QString::number(row.longitude));

    window_->list->revAzideve_MouseDown(0, Qt::RightButton);
    EXPECT_EQ(window_->list->DragSourceKind, 21);
    EXPECT_EQ(window_->list->PictureDragSource, 2);
    window_->list->revAzideve_MouseDown(0, Qt::LeftButton);

    main().PendingPicks.Clear(picturetools::SensitivePointPlusPick::kEntry);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell(view, 0));
    const shell::Pick* pick = main().PendingPicks.Peek(picturetools::SensitivePointPlusPick::kEntry);
    ASSERT_NE(pick, nullptr);
    const auto* p = pick->As<picturetools::SensitivePointPlusPick>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::tie(p->A, p->B, p->C, p->Ring, p->Longitude), std::tie(row.a, row.b, row.c, row.ring, row.longitude));
    EXPECT_EQ(p->Kind, QStringLiteral("0"));
    EXPECT_TRUE(flags().SensitivePointPlusPicked);

    // A double-click on a bad row posts nothing.
    main().PendingPicks.Clear(picturetools::SensitivePointPlusPick::kEntry);
    window_->list->revAzideve_DblClick(int(rows().size()) + 5);
    EXPECT_EQ(main().PendingPicks.Peek(picturetools::SensitivePointPlusPick::kEntry), nullptr);
}

// A row's marks are all in the row's ring: the midpoint of B and A rounded to the
// nearest second, a half to the even one (B at 1000", A at 1103": 1051.5" is 1052"),
// circle 2 on the row's value, the circles on B, A and C and the lines 6 to 10 only,
// whatever the family.
TEST_F(SensitivePointPlusWindow, ClickMarksTheRowsRingAtTheRoundedMidpoint) {
    // A wheel that records the marks, in place of the window's before the tool opens.
    testsupport::WheelSpy spy;
    struct Restore {
        shellui::divAdudozu& main;
        shellui::WheelRoles wheel;
        ~Restore() { main.SetWheel(wheel); }
    } restore{main(), main().wheel()};
    main().SetWheel(shellui::WheelRoles::Of(spy));

    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    window_->OptFormula[3]->click();
    press(window_->Toolbar1Buttons[1]);
    press(window_->Toolbar1Buttons[3]);
    ASSERT_FALSE(rows().empty());
    const PictureRow row = rows().front();
    ASSERT_EQ(row.ring, 1);
    ASSERT_EQ(row.family, 3);
    auto& transit = main().state().ChartPositions[1];
    transit[size_t(row.b)] = 1000;
    transit[size_t(row.a)] = 1103;
    const int c = int(transit[size_t(row.c)]);

    spy.calls.clear();
    QTreeView* view = window_->list->revAzideve;
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cell(view, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell(view, 0));
    const QString p = QString::number(row.longitude);
    const QStringList expected = {
        QStringLiteral("HighlightGlyph %1 1 0 0").arg(row.b),
        QStringLiteral("HighlightGlyph %1 1 1 0").arg(row.a),
        QStringLiteral("HighlightGlyph %1 1 3 0").arg(row.c),
        QStringLiteral("MarkPicturePointOnRing 1052 5 1"),
        QStringLiteral("MarkPicturePointOnRing %1 2 1").arg(p),
        QStringLiteral("DrawPictureLineOnRing 6 1000 1103 1"),
        QStringLiteral("DrawPictureLineOnRing 7 1000 1052 1"),
        QStringLiteral("DrawPictureLineOnRing 8 1103 1052 1"),
        QStringLiteral("DrawPictureLineOnRing 9 %1 1052 1").arg(c),
        QStringLiteral("DrawPictureLineOnRing 10 %1 1052 1").arg(p),
    };
    EXPECT_EQ(spy.calls.mid(0, int(expected.size())), expected) << spy.calls.join(u'\n').toStdString();
}

// The meaning pane's switch hides the result box and gives the list its room.
TEST_F(SensitivePointPlusWindow, MeaningSwitchHidesTheResultBox) {
    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    const int listMax = window_->list->revAzideve->maximumHeight();
    press(window_->Toolbar2Buttons[5]);
    EXPECT_TRUE(window_->MeaningsHidden());
    EXPECT_FALSE(window_->txtResult->isVisibleTo(window_));
    EXPECT_GE(window_->list->revAzideve->maximumHeight(), listMax);
    press(window_->Toolbar2Buttons[5]);
    EXPECT_TRUE(window_->txtResult->isVisibleTo(window_));
}

// In the program: the composition registers the window, the hit list's button shows
// and opens it on the point listed; the window hides with a minimised main window.
TEST_F(SensitivePointPlusWindow, TheProgramOpensItFromTheHitListButton) {
    tools().Clear();
    velmarapp::RegisterLibraries();
    Start();
    EnterKnownChart(main());
    listSun();
    QToolButton* button = panel().findChild<QToolButton*>(QStringLiteral("cmdCloseCircuit(1)"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisibleTo(&panel()));
    QTest::mouseClick(button, Qt::LeftButton);
    window_ = tools().WindowAs<frmSensitivePointPLus>(kPlus);
    ASSERT_NE(window_, nullptr);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(rows().empty());
    tools().HideAll();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(tools().IsOpen(kPlus));
    tools().RestoreAll();
    EXPECT_TRUE(window_->isVisible());
}

// A row's click reads its picture into txtResult: the picture's meaning under A+B-C,
// and, the point being one factor (the Sun), the meanings of A/B and of Sun/C.
TEST_F(SensitivePointPlusWindow, ClickReadsTheRowsMeanings) {
    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    window_->OptFormula[1]->click();   // A+B+C: the reading still writes "+" and "-"
    ASSERT_FALSE(rows().empty());
    const PictureRow row = rows().front();
    const int sunCode = engine::SU + 1;
    struct Meaning {
        int cid, c1, c2, c3;
        const char* text;
    } meanings[] = {{990001, row.a + 1, row.b + 1, row.c + 1, "PICTURE"},
                    {990002, row.b + 1, row.a + 1, 0, "PAIR"},
                    {990003, row.c + 1, sunCode, 0, "POINT"}};
    for (const Meaning& m : meanings)
        ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Formula (cid, code1, code2, code3, Mean, Type) "
                                                 "VALUES (?, ?, ?, ?, ?, 1)"),
                                  store::Db::Reference, {m.cid, m.c1, m.c2, m.c3, QString::fromLatin1(m.text)}));

    QTreeView* view = window_->list->revAzideve;
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cell(view, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell(view, 0));
    const auto name = [](int f) { return engine::Names().FactorNames[0][size_t(f)]; };
    const QString text = window_->txtResult->toPlainText();
    EXPECT_TRUE(text.startsWith(name(row.a) + u'+' + name(row.b) + u'-' + name(row.c) + QStringLiteral("\nPICTURE")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("\n\n") + name(row.a) + u'/' + name(row.b) + QStringLiteral("\nPAIR")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("\n\n") + name(engine::SU) + u'/' + name(row.c) + QStringLiteral("\nPOINT")))
        << qPrintable(text);
    ASSERT_TRUE(store::RunSQL(QStringLiteral("DELETE FROM Formula WHERE cid >= 990001 AND cid <= 990003"),
                              store::Db::Reference, {}));
}

// A point that is a picture (the hit list's request for SU+MO-MA): the filter's first
// pass takes the list's own row of that picture, found exactly on the point, though
// it does not repeat in another ring.
TEST_F(SensitivePointPlusWindow, FilterTakesThePointsOwnPicture) {
    const auto& radix = main().state().ChartPositions[0];
    const engine::Angle picture =
        engine::Angle((int64_t(radix[engine::SU]) + radix[engine::MO] - radix[engine::MA] + 2 * kCircle) % kCircle);
    panel().ShowPointHits(2, engine::SU, engine::MO, engine::MA, picture, 0);
    ASSERT_EQ(panel().state.SelectedFactors, (std::array<int16_t, 3>{engine::SU, engine::MO, engine::MA}));
    window_ = open();
    ASSERT_NE(window_, nullptr);
    press(window_->Toolbar2Buttons[3]);
    const std::vector<PictureRow> filtered = window_->FilteredRows();
    ASSERT_EQ(filtered.size(), 1u);
    EXPECT_EQ(std::set<int>({filtered[0].a, filtered[0].b}), std::set<int>({engine::SU, engine::MO}));
    EXPECT_EQ(filtered[0].c, engine::MA);
    EXPECT_EQ(filtered[0].longitude, picture);
    EXPECT_EQ(filtered[0].offset, 0);
    EXPECT_EQ(window_->HeaderBoxes()[2], QStringLiteral("1"));
}

// The directed and the transit button list their ring while the main wheel has that
// ring on, whether the hypothetical bodies are shown or not (their box hides the
// ring's glyph 22, not the ring); a ring switched off on the wheel lists nothing.
TEST_F(SensitivePointPlusWindow, ARingButtonListsItsRingWhileTheWheelHasItOn) {
    listSun();
    window_ = open();
    ASSERT_NE(window_, nullptr);
    auto* dial = main().part<wheel::DialControls>();
    ASSERT_NE(dial, nullptr);
    WindowDriver driver(&main());
    struct Case { int button; int ring; };   // the window's button and the wheel's Toolbar8 button
    for (bool hypo : {false, true}) {
        if (main().view().chkTransNeptune != hypo) driver.click(QStringLiteral("chkTransNeptune"));
        ASSERT_EQ(main().view().chkTransNeptune, hypo);
        for (const Case c : {Case{2, picturetools::kRingDirected}, Case{3, picturetools::kRingTransit}}) {
            for (bool wheelOn : {true, false}) {
                const std::string what = std::string(hypo ? "hypotheticals on" : "hypotheticals off") +
                                         (c.button == 2 ? ", directed" : ", transit") +
                                         (wheelOn ? " ring on" : " ring off");
                if (!wheelOn) dial->Toolbar8Buttons[size_t(c.button)]->trigger();
                // Only this window's button pressed.
                for (int b = 1; b <= 3; ++b)
                    if (window_->Toolbar1Buttons[size_t(b)]->isChecked()) press(window_->Toolbar1Buttons[size_t(b)]);
                press(window_->Toolbar1Buttons[size_t(c.button)]);
                int inRing = 0;
                for (const PictureRow& r : rows()) {
                    EXPECT_TRUE(r.ring == c.ring || (c.ring == picturetools::kRingDirected &&
                                                     r.ring == picturetools::kRingDirected2))
                        << what << ": ring " << r.ring;
                    inRing += r.ring == c.ring;
                }
                EXPECT_EQ(inRing > 0, wheelOn) << what << ": " << inRing << " rows";
                EXPECT_EQ(window_->HeaderBoxes()[4], QString::number(rows().size())) << what;
                if (!wheelOn) dial->Toolbar8Buttons[size_t(c.button)]->trigger();
                press(window_->Toolbar1Buttons[size_t(c.button)]);
                press(window_->Toolbar1Buttons[1]);
            }
        }
    }
}
