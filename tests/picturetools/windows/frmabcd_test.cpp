// The A/B//C/D window through the composed main window: opened by Toolbar14(3), its
// state at opening, the list for the Sun of the known chart, the toolbar's filters and
// ring buttons, the orb box, the point boxes and their sort, a row's cells, marks and
// reading, the drag's payload, the age filter, the tall list and the minimise.
#include "picturetools/ui/frmabcd.h"
#include "picturetools/ui/picturelist.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/ui/dtpicker.h"
#include "platform/encoding.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/relationsview.h"
#include "shell/ui/controldrag.h"
#include "shell/windownames.h"
#include "store/lookups.h"
#include "known_chart.h"
#include "wheelspy.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

using picturetools::AbcdRow;
using picturetoolsui::frmABCD;

namespace {

const QString kName = QString(shell::windows::frmABCD);
constexpr engine::Angle kModule45 = 162000;

// What a row click asks of the wheel, in order.
struct Mark {
    char kind;   // 'g' glyph circle, 'p' point on a ring, 'l' picture line, 'h' hide all
    int index;
    int ring;
    engine::Angle from, to;
};

class RecordingWheel : public testsupport::WheelSpy {
public:
    explicit RecordingWheel(shellui::divAdudozu& w) : WheelSpy(w, [](int) {}) {}
    void HighlightGlyph(int factor, int ring, int marker, bool mirror) override {
        marks.push_back({'g', marker, ring, factor, 0});
        WheelSpy::HighlightGlyph(factor, ring, marker, mirror);
    }
    void MarkPicturePointOnRing(engine::Angle position, int marker, int ring) override {
        marks.push_back({'p', marker, ring, position, 0});
        WheelSpy::MarkPicturePointOnRing(position, marker, ring);
    }
    void DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) override {
        marks.push_back({'l', line, ring, a, b});
        WheelSpy::DrawPictureLineOnRing(line, a, b, ring);
    }
    void HideMarkers() override {
        marks.push_back({'h', 0, 0, 0, 0});
        WheelSpy::HideMarkers();
    }
    std::vector<Mark> marks;
};

class AbcdWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        picturetoolsui::RegisterAbcdWindow(tools());
        Start();   // Toolbar14 shows the button of a registered window
        testsupport::EnterKnownChart(main());
    }
    searchui::HitListPanel& panel() { return *main().part<searchui::HitListPanel>(); }
    engine::Angle position(int ring, int factor) {
        return main().state().ChartPositions[size_t(ring)][size_t(factor)];
    }
    void listSun() { panel().ShowPointHits(0, engine::SU, engine::SU, engine::SU, position(0, engine::SU), 0); }
    frmABCD* open() {
        auto* button = main().part<searchui::RelationsView>()->findChild<QAction*>(QStringLiteral("Toolbar14(3)"));
        EXPECT_TRUE(button && button->isVisible());
        if (button) {
            EXPECT_EQ(button->text(), QStringLiteral("A/B//C/D"));
        }
        if (button) button->trigger();
        return tools().WindowAs<frmABCD>(kName);
    }
    QAction* toolbar(frmABCD* w, int i) { return w->findChild<QAction*>(QStringLiteral("Toolbar2(%1)").arg(i)); }
    void setDates(int birth, int transit) {
        main().view().DTPicker[0] = birth;
        main().view().DTPicker[1] = transit;
    }
};

// The double midpoint of a row by hand: the shorter-arc midpoint of each pair (a
// factor itself for C = D), then of the two, its whole part.
engine::Angle HandX(const engine::ChartState& chart, int ring, const AbcdRow& r) {
    const auto& pos = chart.ChartPositions[size_t(ring)];
    const auto mid = [](double x, double y) {
        double d = y - x;
        while (d > 648000) d -= 1296000;
        while (d < -648000) d += 1296000;
        double m = std::fmod(x + d / 2 + 1296000, 1296000);
        return m;
    };
    const double m1 = mid(pos[size_t(r.a)], pos[size_t(r.b)]);
    const double m2 = r.c == r.d ? pos[size_t(r.c)] : mid(pos[size_t(r.c)], pos[size_t(r.d)]);
    return engine::Angle(std::floor(mid(m1, m2)));
}

// The distance of x from the nearest multiple of the module around p.
engine::Angle OffModule(engine::Angle x, engine::Angle p, engine::Angle module) {
    const engine::Angle d = std::abs(x % module - p % module);
    return std::min(d, module - d);
}

}  // namespace

TEST_F(AbcdWindow, OpensFromToolbar14WithItsStateAtOpeningAndAnEmptyListBeforeAnyPoint) {
    frmABCD* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("A/B//C/D"));
    // No point listed yet: nothing to aim at, nothing listed, the count says so.
    EXPECT_TRUE(w->rows().empty());
    EXPECT_EQ(w->zavIzidado(4)->text(), QStringLiteral("0"));

    testsupport::WindowDriver d(w);
    EXPECT_TRUE(toolbar(w, 1)->isChecked());
    EXPECT_TRUE(d.find<QRadioButton>(QStringLiteral("OptionHarmo"), 1)->isChecked());
    EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtFormula"))->text(), QStringLiteral("15"));
    EXPECT_FALSE(toolbar(w, 7)->isChecked());
    EXPECT_TRUE(toolbar(w, 8)->isChecked());
    EXPECT_FALSE(toolbar(w, 9)->isChecked());
    EXPECT_FALSE(w->Chk3Fact->isChecked());
    EXPECT_EQ(w->Chk3Fact->toolTip(), QStringLiteral("จำกัดเพียง 3 ปัจจัย"));
    EXPECT_EQ(toolbar(w, 3)->toolTip(), QStringLiteral("ดวง Transit"));
    EXPECT_EQ(toolbar(w, 5)->toolTip(), QStringLiteral("กรองสมการแสดงผลตามอายุขัย"));
    EXPECT_EQ(w->list()->sortKey(), 4);

    // Of the main window's height, at its top; the user does not widen it.
    EXPECT_EQ(w->height(), main().height());
    EXPECT_EQ(w->frameGeometry().top(), main().frameGeometry().top());
    const int width = w->width();
    w->resize(width + 80, w->height());
    EXPECT_EQ(w->width(), width);

    // Shown again by the button: still the one window.
    EXPECT_EQ(open(), w);
    EXPECT_EQ(tools().OpenCount(kName), 1);
}

TEST_F(AbcdWindow, OpensAtTheScreensEdgePushingTheMainWindowLeftButNotPastZero) {
    // The offscreen screen is about as wide as the main window: the window would pass
    // the edge, so it ends there, and the main window moves left as far as it can.
    const QScreen* screen = main().screen();
    ASSERT_NE(screen, nullptr);
    main().move(100, main().frameGeometry().top());
    ASSERT_EQ(main().frameGeometry().left(), 100);
    frmABCD* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->frameGeometry().right(), screen->geometry().right());
    EXPECT_EQ(main().frameGeometry().left(), 0);
    EXPECT_EQ(w->frameGeometry().top(), main().frameGeometry().top());
}

TEST_F(AbcdWindow, ListsTheDoubleMidpointsOnTheSunWithinTheOrbAndThePointBoxes) {
    listSun();
    frmABCD* w = open();
    ASSERT_NE(w, nullptr);
    const auto& rows = w->rows();
    ASSERT_FALSE(rows.empty());
    const engine::Angle sun = position(0, engine::SU);
    for (const AbcdRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << "/" << r.b << "//" << r.c << "/" << r.d);
        EXPECT_EQ(r.ring, 0);
        // Class 1 (opening): conjunction or opposition only, orb 15' plus 30".
        EXPECT_TRUE(r.aspect == 0 || r.aspect == 4 || r.aspect == 8);
        EXPECT_EQ(r.longitude, HandX(main().state(), 0, r));
        EXPECT_LE(OffModule(r.longitude, sun, kModule45), 15 * 60 + 30);
        // The point is the Sun of the scanned ring: never one of the factors.
        for (int f : {r.a, r.b, r.c, r.d}) EXPECT_NE(f, engine::SU);
        EXPECT_LT(r.a, r.b);
        EXPECT_LE(r.c, r.d);
        EXPECT_LE(r.d, 13);   // the hypothetical planets are off
        // The cross filter: both midpoints aim at the point too, so no bullet rows.
        EXPECT_FALSE(r.bullet);
    }
    // The point boxes: the main window's label and degree, the count, the bullet.
    EXPECT_EQ(w->zavIzidado(0)->text(), panel().state.zavIzidado[0]);
    EXPECT_EQ(w->zavIzidado(1)->text(), engine::FormatDegDotMin(sun));
    EXPECT_EQ(w->zavIzidado(4)->text(), QString::number(rows.size()));
    EXPECT_EQ(w->zavIzidado(11)->text(), platform::GlyphChar(149));
    EXPECT_EQ(w->zavIzidado(8)->text(), QString::number(sun));
    EXPECT_TRUE(w->zavIzidado(8)->isHidden());
}

TEST_F(AbcdWindow, TheToolbarFiltersAndRingButtonsListAgain) {
    listSun();
    frmABCD* w = open();
    ASSERT_NE(w, nullptr);
    const size_t crossed = w->rows().size();

    // Cross filter off: every picture on the point, some with the two midpoints in aspect.
    toolbar(w, 8)->trigger();
    const size_t plain = w->rows().size();
    EXPECT_GT(plain, crossed);
    bool bullet = false;
    for (const AbcdRow& r : w->rows()) bullet = bullet || r.bullet;
    EXPECT_TRUE(bullet);

    // Soft aspects press the cross filter too, and widen it.
    toolbar(w, 9)->trigger();
    EXPECT_TRUE(toolbar(w, 8)->isChecked());
    EXPECT_GE(w->rows().size(), crossed);
    EXPECT_LE(w->rows().size(), plain);

    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool(const AbcdRow&)> holds;
    } cases[] = {
        {"personal points", [&] { toolbar(w, 7)->trigger(); },
         [](const AbcdRow& r) { return std::min({r.a, r.b, r.c, r.d}) <= 4; }},
        {"three factors", [&] { w->Chk3Fact->click(); }, [](const AbcdRow& r) { return r.c == r.d; }},
    };
    // Cross filter off (the soft button stays pressed: the plain scan), orb 2 degrees.
    toolbar(w, 8)->trigger();
    w->list()->txtFormula->setText(QStringLiteral("120"));
    for (const Case& c : cases) {
        c.act();
        EXPECT_FALSE(w->rows().empty()) << c.what;
        for (const AbcdRow& r : w->rows()) EXPECT_TRUE(c.holds(r)) << c.what;
    }

    // Class 4: the 22.5-degree module; odd multiples carry aspect index 9.
    testsupport::WindowDriver d(w);
    d.find<QRadioButton>(QStringLiteral("OptionHarmo"), 4)->click();
    const engine::Angle sun = position(0, engine::SU);
    bool odd = false;
    for (const AbcdRow& r : w->rows()) {
        EXPECT_LE(OffModule(r.longitude, sun, 81000), 120 * 60 + 30);
        if (r.aspect != 9) continue;
        odd = true;
        EXPECT_GT(OffModule(r.longitude, sun, kModule45), 120 * 60 + 30);
    }
    EXPECT_TRUE(odd);

    // The birth date as transit: the directed and transit buttons do nothing.
    const auto dates = main().view().DTPicker;
    setDates(dates[0], dates[0]);
    toolbar(w, 2)->trigger();
    EXPECT_EQ(w->list()->ring(), 0);
    EXPECT_TRUE(toolbar(w, 1)->isChecked());
    setDates(dates[0], dates[1]);
    toolbar(w, 2)->trigger();
    EXPECT_EQ(w->list()->ring(), 2);
    for (const AbcdRow& r : w->rows()) EXPECT_EQ(r.ring, 2);
}

TEST_F(AbcdWindow, TheOrbBoxKeysAndPresets) {
    listSun();
    frmABCD* w = open();
    ASSERT_NE(w, nullptr);
    QLineEdit* orb = w->list()->txtFormula;
    struct Case {
        const char* before;
        bool enter;   // Enter, else a double-click
        const char* after;
    } cases[] = {
        {"15", false, "30"}, {"60", false, "5"}, {"10", false, "15"}, {"20", false, "15"},
        {"", true, "30"},    {"150", true, "120"}, {"45", true, "45"},
    };
    for (const Case& c : cases) {
        orb->setText(QString::fromLatin1(c.before));
        if (c.enter) QTest::keyClick(orb, Qt::Key_Return);
        else QTest::mouseDClick(orb, Qt::LeftButton);
        EXPECT_EQ(orb->text(), QString::fromLatin1(c.after)) << c.before;
    }
    // A wider orb lists every row of a narrower one (the cross filter aside, the
    // hits only grow): 120' against 15'.
    orb->setText(QStringLiteral("15"));
    QTest::keyClick(orb, Qt::Key_Return);
    const size_t narrow = w->rows().size();
    orb->setText(QStringLiteral("120"));
    QTest::keyClick(orb, Qt::Key_Return);
    EXPECT_GE(w->rows().size(), narrow);
    const engine::Angle sun = position(0, engine::SU);
    bool wide = false;
    for (const AbcdRow& r : w->rows()) {
        EXPECT_LE(OffModule(r.longitude, sun, kModule45), 120 * 60 + 30);
        wide = wide || OffModule(r.longitude, sun, kModule45) > 15 * 60 + 30;
    }
    EXPECT_TRUE(wide);
    // Letters are not typed.
    QTest::keyClicks(orb, QStringLiteral("x"));
    EXPECT_EQ(orb->text(), QStringLiteral("120"));
}

TEST_F(AbcdWindow, ThePointBoxesChooseTheSort) {
    listSun();
    frmABCD* w = open();
    ASSERT_NE(w, nullptr);
    w->list()->txtFormula->setText(QStringLiteral("120"));
    w->Toolbar2_ButtonClick(4);
    ASSERT_GT(w->rows().size(), 2u);
    const auto sorted = [&](auto key) {
        for (size_t i = 1; i < w->rows().size(); ++i)
            if (key(w->rows()[i]) < key(w->rows()[i - 1])) return false;
        return true;
    };
    // At opening by the orb text; box 1 by the degree, box 2 by the signed orb.
    QTest::mouseClick(w->zavIzidado(1), Qt::LeftButton);
    EXPECT_EQ(w->list()->sortKey(), 5);
    // The degree to the minute, as the sort column writes it.
    EXPECT_TRUE(sorted([](const AbcdRow& r) { return r.longitude / 60; }));
    QTest::mouseClick(w->zavIzidado(2), Qt::LeftButton);
    EXPECT_TRUE(sorted([](const AbcdRow& r) { return r.offset; }));
    // A box without an entry keeps the key; a rescan sorts by it again.
    QTest::mouseClick(w->zavIzidado(9), Qt::LeftButton);
    EXPECT_EQ(w->list()->sortKey(), 11);
    w->Toolbar2_ButtonClick(4);
    EXPECT_TRUE(sorted([](const AbcdRow& r) { return r.offset; }));
}

TEST_F(AbcdWindow, ARowClickWritesItsCellsMarksAndReadingAndTheDragCarriesThem) {
    listSun();
    // Bound before the window is made: a window keeps the wheel's roles it was made with.
    RecordingWheel wheel(main());
    frmABCD* w = open();
    ASSERT_NE(w, nullptr);
    // Plain scan with three-factor rows: both kinds of row and bullet rows.
    toolbar(w, 8)->trigger();
    ASSERT_FALSE(w->rows().empty());
    wheel.marks.clear();

    const engine::Angle sun = position(0, engine::SU);
    int bulletConjunctions = 0, others = 0;
    for (int i = 0; i < int(w->rows().size()); ++i) {
        const AbcdRow r = w->rows()[size_t(i)];
        const bool noPointLines = r.bullet && (r.aspect == 0 || r.aspect == 4 || r.aspect == 8);
        if ((noPointLines ? bulletConjunctions : others) > 0) continue;
        (noPointLines ? bulletConjunctions : others)++;
        SCOPED_TRACE(i);
        wheel.marks.clear();
        QTreeView* view = w->list()->revAzideve;
        view->scrollTo(view->model()->index(i, 2));
        const QRect cell = view->visualRect(view->model()->index(i, 2));
        QTest::mousePress(w->list()->revAzideve->viewport(), Qt::LeftButton, {}, cell.center());

        const auto& cells = w->list()->SelectedPicture();
        EXPECT_EQ(cells[0], QString::number(r.a));
        EXPECT_EQ(cells[1], QString::number(r.b));
        EXPECT_EQ(cells[2], QString::number(r.c));
        EXPECT_EQ(cells[3], QStringLiteral("0"));   // the scanned ring
        EXPECT_EQ(cells[7], QString::number(r.d));
        EXPECT_EQ(cells[8], QString::number(r.longitude));

        // Circles 0, 1, 3, 4 on A, B, C, D; 5 and 2 on the midpoints; lines 6, 9, 1 and
        // the point's 10 and 11 unless a bulleted conjunction or opposition.
        std::set<std::pair<int, int>> glyphs, points, lines;
        for (const Mark& m : wheel.marks) {
            if (m.kind == 'g') glyphs.insert({m.index, int(m.from)});
            if (m.kind == 'p') points.insert({m.index, m.ring});
            if (m.kind == 'l') lines.insert({m.index, m.ring});
        }
        ASSERT_FALSE(wheel.marks.empty());
        EXPECT_EQ(wheel.marks.front().kind, 'h');
        EXPECT_EQ(glyphs, (std::set<std::pair<int, int>>{{0, r.a}, {1, r.b}, {3, r.c}, {4, r.d}}));
        EXPECT_EQ(points, (std::set<std::pair<int, int>>{{5, 0}, {2, 0}}));
        std::set<std::pair<int, int>> expectLines{{6, 0}, {9, 0}, {1, 0}};
        if (!noPointLines) expectLines.insert({{10, 0}, {11, 0}});
        EXPECT_EQ(lines, expectLines);
        for (const Mark& m : wheel.marks)
            if (m.kind == 'l' && m.index == 10) {
                EXPECT_EQ(m.from, sun);
            }

        // The reading: the pair's heading, when the reference table has its meaning.
        const QString names = engine::Names().FactorNames[0][size_t(r.a)] + QLatin1Char('/') +
                              engine::Names().FactorNames[0][size_t(r.b)];
        if (!store::LookupFormulaMeaningPlain(3, r.a + 1, r.b + 1, 0).isEmpty()) {
            EXPECT_TRUE(w->txtResult->toPlainText().contains(names)) << names.toStdString();
        }

        // The right drag carries the clicked row with kind 200 from source 2.
        w->list()->revAzideve_MouseDown(i, Qt::RightButton);
        const shellui::ControlRef payload = w->list()->DragPayload(i);
        const auto rowsOf = shell::RowCellsOf(payload);
        ASSERT_EQ(rowsOf.size(), 1u);
        ASSERT_EQ(rowsOf[0].size(), 11u);
        for (int k = 0; k < 9; ++k) EXPECT_EQ(rowsOf[0][size_t(k)], cells[size_t(k)]) << k;
        EXPECT_EQ(rowsOf[0][picturetoolsui::kDragCellKind], QStringLiteral("200"));
        EXPECT_EQ(rowsOf[0][picturetoolsui::kDragCellSource], QStringLiteral("2"));
        w->list()->revAzideve_DragDrop();

        // The release takes the marks away.
        wheel.marks.clear();
        QTest::mouseRelease(w->list()->revAzideve->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_FALSE(wheel.marks.empty());
        EXPECT_EQ(wheel.marks.back().kind, 'h');
    }
    EXPECT_EQ(others, 1);
    // A bad row changes nothing.
    const auto before = w->list()->SelectedPicture();
    w->revAzideve_ItemClick(int(w->rows().size()));
    w->revAzideve_ItemClick(-1);
    EXPECT_EQ(w->list()->SelectedPicture(), before);
}

TEST_F(AbcdWindow, TheAgeFilterActsOnARadixListAfterTheBirthDateOnly) {
    listSun();
    frmABCD* w = open();
    ASSERT_NE(w, nullptr);
    w->list()->txtFormula->setText(QStringLiteral("120"));
    toolbar(w, 8)->trigger();   // a long list to filter
    ASSERT_FALSE(w->rows().empty());
    const size_t listed = w->rows().size();

    // A transit list: no filter, and the hit list keeps its mark.
    toolbar(w, 3)->trigger();
    const size_t transit = w->rows().size();
    toolbar(w, 5)->trigger();
    EXPECT_EQ(w->rows().size(), transit);
    EXPECT_FALSE(panel().state.RelationListShown);
    // The birth date as transit: neither.
    toolbar(w, 1)->trigger();
    const auto dates = main().view().DTPicker;
    setDates(dates[0], dates[0]);
    toolbar(w, 5)->trigger();
    EXPECT_EQ(w->rows().size(), listed);
    EXPECT_FALSE(panel().state.RelationListShown);

    setDates(dates[0], dates[1]);
    toolbar(w, 5)->trigger();
    EXPECT_TRUE(panel().state.RelationListShown);
    EXPECT_LT(w->rows().size(), listed);
    EXPECT_EQ(w->zavIzidado(4)->text(), QString::number(w->rows().size()));
    const QString d = platform::GlyphChar(216);
    const std::set<QString> labels{QStringLiteral("A") + d + QStringLiteral("=Br"), QStringLiteral("B") + d + QStringLiteral("=Ar"),
                                   QStringLiteral("A") + d + QStringLiteral("=X"),  QStringLiteral("B") + d + QStringLiteral("=X"),
                                   QStringLiteral("X") + d + QStringLiteral("=A"),  QStringLiteral("X") + d + QStringLiteral("=B")};
    for (const AbcdRow& r : w->rows()) EXPECT_EQ(labels.count(r.ageLabel), 1u) << r.ageLabel.toStdString();
    // The degree column shows the label; a rescan lists the plain rows again.
    if (!w->rows().empty()) {
        EXPECT_EQ(w->list()->revAzideve->model()->index(0, 3).data().toString(), w->rows()[0].ageLabel);
    }
    toolbar(w, 4)->trigger();
    EXPECT_EQ(w->rows().size(), listed);
}

TEST_F(AbcdWindow, ActivationReadsThePointWithoutListingAndTheWindowHidesWithTheMainWindow) {
    listSun();
    frmABCD* w = open();
    ASSERT_NE(w, nullptr);
    const auto listed = w->rows().size();
    const engine::Angle moon = position(0, engine::MO);
    panel().ShowPointHits(0, engine::MO, engine::MO, engine::MO, moon, 0);
    w->ReadPoint();
    EXPECT_EQ(w->point().position, moon);
    EXPECT_EQ(w->rows().size(), listed);
    w->Toolbar2_ButtonClick(4);
    for (const AbcdRow& r : w->rows()) {
        EXPECT_LE(OffModule(r.longitude, moon, kModule45), 15 * 60 + 30);
        for (int f : {r.a, r.b, r.c, r.d}) EXPECT_NE(f, engine::MO);
    }

    // The tall list takes the meaning box's place.
    EXPECT_TRUE(w->txtResult->isVisibleTo(w));
    toolbar(w, 6)->trigger();
    EXPECT_FALSE(w->txtResult->isVisibleTo(w));
    toolbar(w, 6)->trigger();
    EXPECT_TRUE(w->txtResult->isVisibleTo(w));

    tools().HideAll();
    EXPECT_TRUE(tools().IsOpen(kName));
    EXPECT_FALSE(w->isVisible());
    tools().RestoreAll();
    EXPECT_TRUE(w->isVisible());
}
