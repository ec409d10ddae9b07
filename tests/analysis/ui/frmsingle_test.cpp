// The single-factor relations window through the composed main window: opened by
// Toolbar14(4), its ring at opening, the radix pairs of the known chart found by hand,
// the one-side and both-side lists, the ring buttons while the transit date equals the
// birth date, a row's marks and reading, the text listing and its copy.
#include "analysis/ui/frmsingle.h"

#include "engine/nametables.h"
#include "listings/ui/listingcommands.h"
#include "search/ui/relationsview.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/wheelstate.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "known_chart.h"
#include "wheelspy.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QColor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

using analysisui::frmSingle;

namespace {

const QString kName = QString(shell::windows::frmSingle);
constexpr engine::Angle kModule2230 = 81000;
// Well inside every conjunction-class orb: a pair this close is always listed.
constexpr engine::Angle kSureOrb = 600;

struct Mark {
    char kind;   // 'g' glyph circle, 'a' aspect line, 'h' hide
    int index, ring, factor;
    engine::Angle from, to;
};

class RecordingWheel : public testsupport::WheelSpy {
public:
    explicit RecordingWheel(shellui::divAdudozu& w) : WheelSpy(w, [](int) {}) {}
    void HighlightGlyph(int factor, int ring, int marker, bool mirror) override {
        marks.push_back({'g', marker, ring, factor, 0, 0});
        WheelSpy::HighlightGlyph(factor, ring, marker, mirror);
    }
    void DrawAspectLine(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        marks.push_back({'a', line, ring, aspect, a, b});
        WheelSpy::DrawAspectLine(line, a, b, ring, aspect);
    }
    void HideMarkers() override {
        marks.push_back({'h', 0, 0, 0, 0, 0});
        WheelSpy::HideMarkers();
    }
    std::vector<Mark> marks;
};

class SingleWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        analysisui::RegisterSingleWindow(tools());
        Start();
        testsupport::EnterKnownChart(main());   // transit 2010, after the birth
    }
    frmSingle* open() {
        auto* button = main().part<searchui::RelationsView>()->findChild<QAction*>(QStringLiteral("Toolbar14(4)"));
        EXPECT_TRUE(button && button->isVisible());
        if (button) button->trigger();
        return tools().WindowAs<frmSingle>(kName);
    }
    static QAction* action(frmSingle* w, const char* bar, int i) {
        return w->findChild<QAction*>(QStringLiteral("%1(%2)").arg(QLatin1String(bar)).arg(i));
    }
    template <class T>
    static T* control(frmSingle* w, const char* name) {
        return w->findChild<T*>(QLatin1String(name));
    }
    engine::Angle position(int ring, int factor) {
        return main().state().ChartPositions[size_t(ring)][size_t(factor)];
    }
    // The radix pairs (i, j), i != j among factors 0..13, whose 22.5-degree module
    // distance is within kSureOrb, by hand.
    std::set<std::pair<int, int>> closeRadixPairs() {
        std::set<std::pair<int, int>> out;
        for (int i = 0; i <= 13; ++i)
            for (int j = 0; j <= 13; ++j) {
                if (i == j) continue;
                const engine::Angle d = std::abs(position(0, j) % kModule2230 - position(0, i) % kModule2230);
                if (d <= kSureOrb || d >= kModule2230 - kSureOrb) out.insert({i, j});
            }
        return out;
    }
    static std::set<std::pair<int, int>> hardPairs(const frmSingle* w) {
        std::set<std::pair<int, int>> out;
        for (const auto& r : w->rows())
            if (!r.soft && !r.mirror) out.insert({r.i, r.j});
        return out;
    }
};

TEST_F(SingleWindow, OpensFromToolbar14OnTheDirectedRingAndListsTheHandFoundRadixPairsFromBothSides) {
    frmSingle* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" อ่านปัจจัยเดี่ยวสัมพันธ์กัน"));
    // It opens as wide as its caption needs, and keeps that width through a resize.
    const int opened = w->width();
    EXPECT_GE(opened, QFontMetrics(QApplication::font()).horizontalAdvance(w->windowTitle()) +
                          shellui::kTitleBarControls);
    w->resize(opened - 40, w->height() + 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->width(), opened);
    // The transit ring is shown and its date is later than the birth: ring A directed.
    EXPECT_EQ(w->ringA(), 2);
    EXPECT_TRUE(action(w, "Toolbar2", 2)->isChecked());
    EXPECT_TRUE(action(w, "Toolbar1", 1)->isChecked());
    EXPECT_FALSE(action(w, "Toolbar1", 2)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(w, "chkOrb2230")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(w, "CheckDouble")->isChecked());
    auto* list = control<QTreeView>(w, "lvwAspect");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->model(), nullptr);
    EXPECT_EQ(list->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Orb"));
    EXPECT_EQ(list->model()->headerData(16, Qt::Horizontal).toString(), QStringLiteral("Harmo"));
    EXPECT_EQ(list->model()->rowCount(), int(w->rows().size()));
    // The shown columns are the glyphs, aspect, angle and orb; the data columns are hidden.
    for (int c = 0; c < analysis::kSingleColumns; ++c) EXPECT_EQ(list->isColumnHidden(c), c == 0 || c > 5) << c;
    for (int k = 0; k < list->model()->rowCount(); ++k)
        for (int c : {1, 5, 9, 10})
            EXPECT_EQ(list->model()->index(k, c).data().toString(), w->rows()[size_t(k)].text(c + 1)) << k << "/" << c;
    // The first factor is red when it is a personal point (AR..MO, NO), else the list's colour.
    for (int k = 0; k < list->model()->rowCount(); ++k) {
        const QVariant colour = list->model()->index(k, 1).data(Qt::ForegroundRole);
        if (w->rows()[size_t(k)].i <= 5) {
            EXPECT_EQ(colour.value<QColor>(), QColor(249, 0, 0)) << k;
        } else {
            EXPECT_FALSE(colour.isValid()) << k;
        }
    }
    for (const auto& r : w->rows()) EXPECT_EQ(r.ringB, 0);

    // Radix against radix: every close pair by hand is listed, in both orders.
    action(w, "Toolbar2", 1)->trigger();
    EXPECT_EQ(w->ringA(), 0);
    const auto close = closeRadixPairs();
    ASSERT_FALSE(close.empty()) << "the known chart has close radix pairs";
    const auto both = hardPairs(w);
    for (const auto& p : close) EXPECT_TRUE(both.count(p)) << p.first << "-" << p.second;
    for (const auto& r : w->rows()) {
        EXPECT_EQ(r.ringA, 0);
        EXPECT_NE(r.i, r.j);
        // Column 10 is i, column 11 j, on screen as in the row.
        EXPECT_EQ(r.text(10), QString::number(r.i));
        EXPECT_EQ(r.text(11), QString::number(r.j));
    }

    // Double off: a radix pair once, the lower first index keeping its place.
    QTest::mouseClick(control<QCheckBox>(w, "CheckDouble"), Qt::LeftButton);
    EXPECT_FALSE(control<QCheckBox>(w, "CheckDouble")->isChecked());
    const auto once = hardPairs(w);
    for (const auto& p : close) {
        EXPECT_EQ(once.count({std::min(p.first, p.second), std::max(p.first, p.second)}), 1u);
        EXPECT_EQ(once.count({std::max(p.first, p.second), std::min(p.first, p.second)}), 0u);
    }
    EXPECT_LT(once.size(), both.size());
}

TEST_F(SingleWindow, RingButtonsFollowTheDatesAndTheRadixButtonWaitsForTheNextRebuild) {
    frmSingle* w = open();
    ASSERT_NE(w, nullptr);
    action(w, "Toolbar2", 1)->trigger();
    const size_t radixRows = w->rows().size();
    ASSERT_GT(radixRows, 0u);

    // The transit button of Toolbar1 lists ring B = 1 while the dates differ.
    action(w, "Toolbar1", 3)->trigger();
    bool transitB = false;
    for (const auto& r : w->rows()) transitB = transitB || r.ringB == 1;
    EXPECT_TRUE(transitB);

    // Dates equal: ring A and B buttons 2 and 3 do nothing; a rebuild lists the radix only.
    main().view().DTPicker[1] = main().view().DTPicker[0];
    const size_t before = w->rows().size();
    action(w, "Toolbar2", 3)->trigger();
    EXPECT_EQ(w->ringA(), 0);
    EXPECT_TRUE(action(w, "Toolbar2", 1)->isChecked());
    EXPECT_EQ(w->rows().size(), before);
    action(w, "Toolbar2", 4)->trigger();
    EXPECT_EQ(w->rows().size(), radixRows);
    for (const auto& r : w->rows()) EXPECT_EQ(r.ringB, 0);

    // Toolbar1 button 1 only changes its state; Refresh then lists nothing.
    action(w, "Toolbar1", 1)->trigger();
    EXPECT_FALSE(action(w, "Toolbar1", 1)->isChecked());
    EXPECT_EQ(w->rows().size(), radixRows);
    action(w, "Toolbar2", 4)->trigger();
    EXPECT_TRUE(w->rows().empty());
    EXPECT_EQ(control<QTreeView>(w, "lvwAspect")->model()->rowCount(), 0);
}

TEST_F(SingleWindow, ARowPressMarksThePairAndReadsItAndTheReleaseTakesTheMarksAway) {
    // Bound before the window is made: a window keeps the wheel's roles it was made with.
    RecordingWheel wheel(main());
    frmSingle* w = open();
    ASSERT_NE(w, nullptr);
    action(w, "Toolbar2", 1)->trigger();
    ASSERT_FALSE(w->rows().empty());
    wheel.marks.clear();
    auto* list = control<QTreeView>(w, "lvwAspect");
    w->show();
    const auto& r = w->rows()[0];
    const QRect rect = list->visualRect(list->model()->index(0, 1));
    ASSERT_TRUE(rect.isValid());
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rect.center());

    const QStringList star{QString::number(r.i), QString::number(r.j), QString::number(r.ringA),
                           QString::number(r.ringB)};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtStar(%1)").arg(k))->text(), star[k]);
    ASSERT_GE(wheel.marks.size(), 3u);
    EXPECT_EQ(wheel.marks[0].kind, 'g');
    EXPECT_EQ(wheel.marks[0].factor, r.i);
    EXPECT_EQ(wheel.marks[0].ring, 0);
    EXPECT_EQ(wheel.marks[1].kind, 'g');
    EXPECT_EQ(wheel.marks[1].factor, r.j);
    EXPECT_EQ(wheel.marks[2].kind, 'a');
    EXPECT_EQ(wheel.marks[2].index, 1);
    EXPECT_EQ(wheel.marks[2].from, position(0, r.i));
    EXPECT_EQ(wheel.marks[2].to, position(0, r.j));
    // The relation lines name both factors by their codes.
    const QString reading = control<QPlainTextEdit>(w, "txtResult")->toPlainText();
    EXPECT_TRUE(reading.contains(engine::FactorCode(engine::Names(), r.i))) << reading.toStdString();
    EXPECT_TRUE(reading.contains(engine::FactorCode(engine::Names(), r.j))) << reading.toStdString();

    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(wheel.marks.back().kind, 'h');

    // A row index outside the list leaves everything as it was.
    const size_t marks = wheel.marks.size();
    w->lvwAspect_ItemClick(-1);
    w->lvwAspect_ItemClick(int(w->rows().size()));
    EXPECT_EQ(wheel.marks.size(), marks);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtStar(0)"))->text(), star[0]);
}

TEST_F(SingleWindow, TheTextListingShowsBothSidesSortedByTheFirstFactorAndCopiesIntoTheReportPane) {
    frmSingle* w = open();
    ASSERT_NE(w, nullptr);
    action(w, "Toolbar2", 1)->trigger();
    auto* check = control<QCheckBox>(w, "CheckText");
    auto* twice = control<QCheckBox>(w, "CheckDouble");
    QTest::mouseClick(twice, Qt::LeftButton);
    ASSERT_FALSE(twice->isChecked());
    w->show();

    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(twice->isChecked());
    auto* text = control<QPlainTextEdit>(w, "TextData");
    EXPECT_TRUE(text->isVisible());
    ASSERT_FALSE(w->rows().empty());
    for (size_t k = 1; k < w->rows().size(); ++k) EXPECT_LE(w->rows()[k - 1].i, w->rows()[k].i);
    // Radix alone: the one-ring form, "r " + code(i) then "=" + code(j) per entry.
    const auto& first = w->rows()[0];
    const QString head = QStringLiteral("r ") + engine::FactorCode(engine::Names(), first.i) + u'=' +
                         (first.mirror ? QStringLiteral("-") : QString()) +
                         engine::FactorCode(engine::Names(), first.j);
    EXPECT_TRUE(text->toPlainText().startsWith(head)) << text->toPlainText().left(80).toStdString();

    action(w, "Toolbar1", 5)->trigger();
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->toPlainText().startsWith(head)) << pane->toPlainText().left(80).toStdString();

    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(text->isVisible());
}

}  // namespace

namespace {

TEST_F(SingleWindow, AHeaderClickTogglesTheOrderOfItsSortColumn) {
    frmSingle* w = open();
    ASSERT_NE(w, nullptr);
    action(w, "Toolbar2", 1)->trigger();
    ASSERT_GT(w->rows().size(), 2u);
    auto* list = control<QTreeView>(w, "lvwAspect");
    // Column 5 (the angle) sorts by column 8, the unfolded angle as "000.0".
    const auto angles = [list] {
        std::vector<double> out;
        for (int k = 0; k < list->model()->rowCount(); ++k)
            out.push_back(list->model()->index(k, 7).data().toString().toDouble());
        return out;
    };
    w->lvwAspect_ColumnClick(5);
    const std::vector<double> first = angles();
    const bool up = std::is_sorted(first.begin(), first.end());
    const bool down = std::is_sorted(first.rbegin(), first.rend());
    EXPECT_TRUE(up || down);
    w->lvwAspect_ColumnClick(5);
    const std::vector<double> second = angles();
    if (up) {
        EXPECT_TRUE(std::is_sorted(second.rbegin(), second.rend()));
    } else {
        EXPECT_TRUE(std::is_sorted(second.begin(), second.end()));
    }
    EXPECT_NE(first, second);

    // A press on a row after the sort reads the row shown there.
    w->show();
    const int last = list->model()->rowCount() - 1;
    list->scrollTo(list->model()->index(last, 1));
    const QRect rect = list->visualRect(list->model()->index(last, 1));
    ASSERT_TRUE(rect.isValid());
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtStar(0)"))->text(), QString::number(w->rows().back().i));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtStar(1)"))->text(), QString::number(w->rows().back().j));
}

}  // namespace

namespace {

// With the aspect-line switch pressed, a row press draws every line of its first factor
// on the main wheel; each line's sign carries the pair, angle and orb as its tool tip,
// and the picture shows that tip where the sign stands.
TEST_F(SingleWindow, TheAspectLinesOfAPressedFactorCarryTheirPairAsTheSignsToolTips) {
    frmSingle* w = open();
    ASSERT_NE(w, nullptr);
    action(w, "Toolbar2", 1)->trigger();   // radix against the radix: every ring letter "r"
    action(w, "Toolbar2", 5)->trigger();
    ASSERT_TRUE(action(w, "Toolbar2", 5)->isChecked());
    ASSERT_FALSE(w->rows().empty());
    w->show();

    // The first factor with a line whose sign shows (not a conjunction, class 0 or 8).
    const auto& rows = w->rows();
    int clicked = -1;
    for (size_t k = 0; k < rows.size() && clicked < 0; ++k) {
        if (rows[k].mirror) continue;
        int c = 0;
        for (const auto& r : rows) {
            if (r.i != rows[k].i || r.mirror) continue;
            if (c >= 20) break;
            if (!r.soft && r.aspect != 0 && r.aspect != 8) clicked = int(k);
            ++c;
        }
    }
    ASSERT_GE(clicked, 0) << "the known chart has a radix pair in a hard aspect other than a conjunction";
    const int factor = rows[size_t(clicked)].i;

    auto* list = control<QTreeView>(w, "lvwAspect");
    list->scrollTo(list->model()->index(clicked, 1));
    const QRect rect = list->visualRect(list->model()->index(clicked, 1));
    ASSERT_TRUE(rect.isValid());
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rect.center());

    auto* picture = main().part<wheel::ChartPicture>();
    const auto& signs = picture->wheelState().lblAspectSign;
    const auto code = [](int f) { return engine::FactorCode(engine::Names(), f); };
    int c = 0, shownSign = -1;
    for (const auto& r : rows) {
        if (r.i != factor || r.mirror) continue;
        if (c >= 20) break;
        const QString tip = code(r.i) + QStringLiteral("r=") + code(r.j) + QStringLiteral("r[") + r.text(5) + u'|' +
                            r.text(6) + u']';
        EXPECT_EQ(signs[size_t(c)].toolTip, tip) << c;
        if (signs[size_t(c)].visible) shownSign = c;
        ++c;
    }
    ASSERT_GT(c, 0);
    ASSERT_GE(shownSign, 0);
    // The lines join the glyph rings: the connector shows while two rings are on show.
    const auto& view = main().view();
    const bool r = view.imgStarR[0], t = view.imgStarT[0], v = view.imgStarV[0];
    EXPECT_EQ(picture->wheelState().LineAspect[20].visible, (r && t) || (r && v) || (t && v));

    // The picture's tip where the sign stands.
    const auto centre = signs[size_t(shownSign)].centre();
    const QPoint at = picture->FromPicture(QPointF(centre.x, centre.y)).toPoint();
    QHelpEvent help(QEvent::ToolTip, at, picture->mapToGlobal(at));
    QCoreApplication::sendEvent(picture, &help);
    EXPECT_EQ(QToolTip::text(), signs[size_t(shownSign)].toolTip);
    QToolTip::hideText();

    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rect.center());
    for (const auto& s : signs) EXPECT_FALSE(s.visible);
}

}  // namespace
