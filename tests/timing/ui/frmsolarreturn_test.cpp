// The transit-tools window through the composed main window on the known chart
// (born 19 January 2000, 12:00 Bangkok, zone 7; transit 19 January 2010, 12:00):
// opened from the transit menu, its types listed on the worker and checked against
// the published moments of 2010 (new and full moons, eclipses, the equinox, in
// Bangkok time), the pick of a row found again by the main window's own search, the
// season types handed to the main window, the year box's keys, the report, the
// lunations sent to the wheel and the run cancelled by closing.
#include "timing/ui/frmsolarreturn.h"

#include "listings/ui/listingcommands.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/textfit.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "timing/solarreturnhandback.h"
#include "known_chart.h"
#include "wheelspy.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

using timingui::frmSolarReturn;
using testsupport::WindowDriver;

namespace {

class SolarReturnWindow : public testsupport::WindowFixture {
protected:
    void Start() override {
        if (!tools().IsRegistered(shell::windows::frmSolarReturn)) timingui::RegisterSolarReturnWindow(tools());
        WindowFixture::Start();
    }
    void SetUp() override {
        WindowFixture::SetUp();
        testsupport::EnterKnownChart(main());
    }

    frmSolarReturn* window() { return tools().WindowAs<frmSolarReturn>(shell::windows::frmSolarReturn); }
    frmSolarReturn* open() {
        QAction* item = main().findChild<QAction*>(QStringLiteral("mnuDoung(15)"));
        EXPECT_TRUE(item);
        if (!item) return nullptr;
        item->trigger();
        return window();
    }
    template <class T = QWidget>
    T* control(const QString& name) {
        return window() ? window()->findChild<T*>(name) : nullptr;
    }
    WindowDriver driver() { return WindowDriver(window()); }
    void choose(int type) {
        auto* option = control<QRadioButton>(WindowDriver::ArrayName(QStringLiteral("optType"), type));
        ASSERT_TRUE(option);
        option->click();
        ASSERT_TRUE(option->isChecked()) << type;
    }
    bool waitForList() { return QTest::qWaitFor([this] { return window() && !window()->running(); }, 60000); }
    // Chooses a type and presses OK; waits for the list.
    void list(int type) {
        choose(type);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdOK")), Qt::LeftButton);
        ASSERT_TRUE(waitForList());
    }
    QStringList texts() {
        QStringList out;
        for (const auto& r : window()->rows()) out << r.row.Text;
        return out;
    }
    // The first row containing `part`, or -1.
    int rowWith(const QString& part) {
        const QStringList t = texts();
        for (int i = 0; i < t.size(); ++i)
            if (t[i].contains(part)) return i;
        return -1;
    }
    QTreeView* listView() { return control<QTreeView>(QStringLiteral("lvwFilter")); }
    void clickRow(int row, bool twice = false) {
        QTreeView* view = listView();
        const QPoint at = view->visualRect(view->model()->index(row, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    QLineEdit* year() { return control<QLineEdit>(QStringLiteral("txtYear")); }
};

// A wheel that keeps what the window sends it.
class LunationWheel : public testsupport::WheelSpy {
public:
    explicit LunationWheel(shellui::divAdudozu& w) : WheelSpy(w, [](int) {}) {}
    void SendLunations(const std::vector<shellui::SentMoment>& moments) override {
        sent = moments;
        ++sends;
    }
    std::vector<shellui::SentMoment> sent;
    int sends = 0;
};

}  // namespace

TEST_F(SolarReturnWindow, OpensFromTheTransitMenuBesideTheMainWindow) {
    frmSolarReturn* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(tools().IsOpen(shell::windows::frmSolarReturn));
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" เครื่องมือช่วยคำนวณดวงจร Transit"));
    EXPECT_EQ(w->standing(), shellui::Standing::AboveMain);
    EXPECT_EQ(year()->text(), QStringLiteral("2553")) << "the transit year, Buddhist era";
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optType(6)"))->isChecked());
    // Only the type column: its design width, or more where a type's caption needs it.
    EXPECT_GE(w->width(), shellui::TwipsToPixels(2150)) << "only the type column";
    for (int t = 0; t < timing::kListTypeCount; ++t) {
        auto* type = control<QRadioButton>(WindowDriver::ArrayName(QStringLiteral("optType"), t));
        EXPECT_GE(type->width(), shellui::CaptionNeed(type).width()) << t << ": the caption whole";
        EXPECT_LE(type->geometry().right(), w->width()) << t << ": inside the window";
    }
    EXPECT_EQ(w->pos().x(), main().frameGeometry().left());
    EXPECT_EQ(w->pos().y(), main().frameGeometry().top() + shellui::TwipsToPixels(3130));
    for (int t = 0; t < timing::kListTypeCount; ++t)
        EXPECT_EQ(control<QRadioButton>(WindowDriver::ArrayName(QStringLiteral("optType"), t))->text(),
                  timing::ListTypeCaption(t)) << t;
    EXPECT_FALSE(control<QComboBox>(QStringLiteral("cboMonth"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("cmdSend"))->isVisible());
}

TEST_F(SolarReturnWindow, ListsAgainstThePublishedMomentsOf2010) {
    ASSERT_TRUE(open());
    // Bangkok time (UT + 7): the Moon is taken 20 arc-seconds ahead, some 40 seconds
    // early, so the minute is checked to within one.
    struct Case {
        const char* what;
        int type;
        size_t rows;
        QStringList starts;   // beginnings of rows that must be there
    };
    const std::vector<Case> cases = {
        // Annular eclipse 15 January 07:11 UT; total eclipse 11 July 19:40 UT.
        {"new moons", timing::NewMoonList, 13, {"* 15-01-2553  14:1", "* 12-07-2553  02:"}},
        // Partial lunar eclipse 26 June 11:30 UT; total lunar eclipse 21 December 08:13 UT;
        // full moon 30 January 06:17 UT, no eclipse.
        {"full moons", timing::FullMoonList, 13, {"* 26-06-2553  18:", "* 21-12-2553  15:1", " 30-01-2553  13:1"}},
        // From Capricorn of the year before: the December solstice 21 December 2009
        // 17:47 UT, the March equinox 20 March 2010 17:32 UT.
        {"solar ingresses", timing::SolarIngressList, 12, {}},
        {"lunar returns", timing::LunarReturnList, 12, {}},
    };
    for (const Case& c : cases) {
        list(c.type);
        EXPECT_EQ(window()->listType(), c.type) << c.what;
        if (c.type == timing::SolarIngressList) {
            // Only the Aries ingress takes the 21 arc-seconds the published moments
            // include: Capricorn is the first minute in the sign, some 8 minutes
            // (21 arc-seconds at 2.5 a minute) before 17:47 UT.
            EXPECT_TRUE(texts().front().contains(QStringLiteral("22-12-2552  00:3"))) << texts().front().toStdString();
            EXPECT_GE(rowWith(QStringLiteral("21-03-2553  00:3")), 0);
        }
        EXPECT_EQ(window()->rows().size(), c.rows) << c.what;
        for (const QString& start : c.starts)
            EXPECT_TRUE(texts().filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(start))).size() == 1)
                << c.what << ": " << start.toStdString();
        EXPECT_GE(window()->width(), shellui::TwipsToPixels(4605)) << c.what << ": widened for the list";
        auto* shown = control<QTreeView>(QStringLiteral("lvwFilter"));
        EXPECT_LE(shown->header()->sectionViewportPosition(1) + shown->columnWidth(1), shown->viewport()->width())
            << c.what << ": the moments' column whole in the list";
        EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdSend"))->isVisible(),
                  c.type == timing::NewMoonList || c.type == timing::FullMoonList) << c.what;
    }
}

TEST_F(SolarReturnWindow, APickedNewMoonIsFoundAgainByTheMainWindow) {
    ASSERT_TRUE(open());
    list(timing::NewMoonList);
    const int row = rowWith(QStringLiteral("15-01-2553"));
    ASSERT_GE(row, 0);
    // A double-click before any click hands nothing back.
    EXPECT_FALSE(window()->chosenRow());
    window()->lvwFilter_DblClick(row);
    EXPECT_FALSE(main().PendingPicks.Picked(timing::SolarReturnPick::kEntry));
    clickRow(row, true);
    const shell::Pick* pick = main().PendingPicks.Peek(timing::SolarReturnPick::kEntry);
    ASSERT_TRUE(pick);
    const auto* values = pick->As<timing::SolarReturnPick>();
    ASSERT_TRUE(values);
    EXPECT_EQ(values->SolarReturnPickedRow, timing::NewMoonList);
    ASSERT_TRUE(values->moment);
    EXPECT_EQ(values->moment->date, QDate(2010, 1, 15).addDays(-26)) << "the search starts 26 days earlier";
    main().DispatchHandBacks();
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2010, 1, 15));
    EXPECT_TRUE(main().txtTime[1]->text().startsWith(QStringLiteral("14:1"))) << main().txtTime[1]->text().toStdString();
}

TEST_F(SolarReturnWindow, ListedRowsSetTheTransitChartToTheirMoment) {
    ASSERT_TRUE(open());
    list(timing::SolarIngressList);
    const int row = rowWith(QStringLiteral("21-03-2553"));
    ASSERT_GE(row, 0);
    clickRow(row);
    ASSERT_TRUE(window()->chosenRow());
    EXPECT_EQ(window()->chosenRow()->row.At.Serial, engine::PickerSerial(QDate(2010, 3, 21)));
    clickRow(row, true);
    main().DispatchHandBacks();
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2010, 3, 21));
    EXPECT_EQ(main().lblShow[1]->text(), QStringLiteral("Solar Ingression"));
    // The recomputed transit Sun stands on 0 Aries (21 arc-seconds in, to the second).
    const engine::Angle sun = main().state().ChartPositions[1][engine::SU];
    EXPECT_TRUE(sun >= 0 && sun < 60) << sun;
}

TEST_F(SolarReturnWindow, SeasonTypesGoStraightToTheMainWindow) {
    ASSERT_TRUE(open());
    choose(2);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(window()->running()) << "nothing listed";
    EXPECT_TRUE(window()->rows().empty());
    const shell::Pick* pick = main().PendingPicks.Peek(timing::SolarReturnPick::kEntry);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->As<timing::SolarReturnPick>()->SolarReturnPickedRow, 2);
    main().DispatchHandBacks();
    // The December solstice of 2010: 21 December 23:38 UT, 22 December in Bangkok.
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2010, 12, 22));
    EXPECT_EQ(main().lblShow[1]->text(), QStringLiteral("ดวงเหมายัน"));
}

TEST_F(SolarReturnWindow, TheYearBoxKeysAndABadYear) {
    ASSERT_TRUE(open());
    WindowDriver d = driver();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* expect;
    };
    const Case cases[] = {
        {Qt::Key_Up, Qt::NoModifier, "2554"},      {Qt::Key_Up, Qt::ShiftModifier, "2559"},
        {Qt::Key_Down, Qt::ControlModifier, "2549"}, {Qt::Key_Down, Qt::AltModifier, "2549"},
        {Qt::Key_A, Qt::NoModifier, "2549"},       // a letter is not typed
    };
    for (const Case& c : cases) {
        d.key(QStringLiteral("txtYear"), c.key, c.mods);
        EXPECT_EQ(year()->text(), QString::fromLatin1(c.expect)) << c.key << " " << int(c.mods);
    }
    year()->setText(QStringLiteral("1"));
    d.key(QStringLiteral("txtYear"), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(year()->text(), QStringLiteral("1")) << "never below 1";

    // Enter runs the list.
    year()->setText(QStringLiteral("2553"));
    d.key(QStringLiteral("txtYear"), Qt::Key_Return);
    ASSERT_TRUE(waitForList());
    ASSERT_EQ(window()->rows().size(), 13u);
    const QStringList before = texts();

    // An empty year scans nothing, says so, and the list stays.
    year()->clear();
    asked.clear();
    d.key(QStringLiteral("txtYear"), Qt::Key_Return);
    EXPECT_FALSE(window()->running());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(texts(), before);
    // So does a season chart: no pick.
    choose(3);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(main().PendingPicks.Picked(timing::SolarReturnPick::kEntry));
}

TEST_F(SolarReturnWindow, EnterOnATypeRunsIt) {
    ASSERT_TRUE(open());
    choose(timing::FullMoonList);
    ASSERT_TRUE(driver().key(QStringLiteral("optType(7)"), Qt::Key_Return));
    ASSERT_TRUE(waitForList());
    EXPECT_EQ(window()->listType(), timing::FullMoonList);
    EXPECT_EQ(window()->rows().size(), 13u);
}

TEST_F(SolarReturnWindow, LunarIngressNeedsAMonth) {
    ASSERT_TRUE(open());
    const int narrow = window()->width();
    auto* month = control<QComboBox>(QStringLiteral("cboMonth"));
    choose(timing::LunarIngressList);
    EXPECT_TRUE(month->isVisible());
    EXPECT_EQ(month->count(), 13);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(window()->running()) << "no month: nothing";
    EXPECT_EQ(window()->listType(), -1);
    EXPECT_EQ(window()->width(), narrow) << "still only the type column";
    month->setCurrentIndex(1);
    list(timing::LunarIngressList);
    // The Moon enters each sign within the 31 days of January: 13 or 14 ingresses.
    EXPECT_GE(window()->rows().size(), 13u);
    EXPECT_LE(window()->rows().size(), 14u);
    choose(timing::NewMoonList);
    EXPECT_FALSE(month->isVisible());
}

TEST_F(SolarReturnWindow, SynodicVariantsReRunTheList) {
    ASSERT_TRUE(open());
    list(timing::SynodicReturnList);
    auto* frame = control<QFrame>(QStringLiteral("FrameSOtMOt"));
    EXPECT_TRUE(frame->isVisible());
    const QStringList sunMoon = texts();
    ASSERT_EQ(sunMoon.size(), 13);
    auto* other = control<QRadioButton>(QStringLiteral("OptSOtMOt(1)"));
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
    ASSERT_TRUE(waitForList());
    // The natal Sun and Moon are not 0 or 180 degrees apart: other moments.
    EXPECT_NE(texts(), sunMoon);
    list(timing::MoonOnAscendantList);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(SolarReturnWindow, ReportsIntoTheReportPane) {
    ASSERT_TRUE(open());
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_TRUE(pane);
    pane->setPlainText(QStringLiteral("before"));
    list(timing::NewMoonList);
    control<QAction>(QStringLiteral("Toolbar2(1)"))->trigger();
    QString text = pane->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("ดวงอมาวสี (NewMoon)")));
    EXPECT_TRUE(text.contains(QStringLiteral("15-01-2553  14:1")));
    EXPECT_TRUE(text.contains(QStringLiteral(" SU=")));
    EXPECT_TRUE(text.contains(QStringLiteral(" *")));

    // The mansions replace the pane's whole text.
    list(timing::LunarMansionList);
    ASSERT_EQ(window()->rows().size(), 29u);
    EXPECT_TRUE(window()->rows().front().row.Text.startsWith(QStringLiteral("1 : ")));
    EXPECT_TRUE(window()->rows().back().row.Text.startsWith(QStringLiteral("N : ")));
    control<QAction>(QStringLiteral("Toolbar2(1)"))->trigger();
    text = pane->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("เรือนชะตาจันทร์ 28 เรือน")));
    EXPECT_TRUE(text.contains(QStringLiteral("Newmoon ครั้งต่อไป")));
    EXPECT_FALSE(text.contains(QStringLiteral("before")));
    // Entry 0 is the new moon before the transit date's next one: that of 15 January,
    // and a mansion row hands its own day back.
    EXPECT_TRUE(window()->rows().front().row.Text.contains(QStringLiteral("15/01/2010")));
    clickRow(14, true);
    main().DispatchHandBacks();
    EXPECT_EQ(engine::PickerSerial(main().dtPicker[1]->value()), window()->rows()[14].row.At.Serial);
}

TEST_F(SolarReturnWindow, SendsTheLunationsToTheWheel) {
    LunationWheel wheel(main());
    ASSERT_TRUE(open());
    list(timing::FullMoonList);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdSend")), Qt::LeftButton);
    ASSERT_EQ(wheel.sends, 1);
    ASSERT_EQ(wheel.sent.size(), 13u);
    for (size_t i = 0; i < wheel.sent.size(); ++i) {
        const shellui::SentMoment& m = wheel.sent[i];
        const auto& row = window()->rows()[i].row;
        EXPECT_EQ(m.Glyph, int(i));
        EXPECT_EQ(m.Serial, row.At.Serial);
        EXPECT_EQ(m.Tip, QStringLiteral("F") + row.Text);
        // A full moon: the Moon value (20 arc-seconds ahead, turned half a circle)
        // within a minute of arc of the Sun.
        const int d = std::abs(m.Moon - m.Sun);
        EXPECT_LE(std::min(d, 1296000 - d), 60) << i;
    }
}

TEST_F(SolarReturnWindow, ClosingCancelsTheRun) {
    ASSERT_TRUE(open());
    control<QComboBox>(QStringLiteral("cboMonth"))->setCurrentIndex(5);
    choose(timing::LunarIngressList);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdOK")), Qt::LeftButton);
    // A new run replaces the one under way; closing stops it and hands nothing back.
    choose(timing::NewMoonList);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdOK")), Qt::LeftButton);
    window()->close();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window(); }, 5000));
    EXPECT_FALSE(tools().IsOpen(shell::windows::frmSolarReturn));
    EXPECT_FALSE(main().PendingPicks.Picked(timing::SolarReturnPick::kEntry));
    // Opened again: a fresh window that lists.
    ASSERT_TRUE(open());
    list(timing::NewMoonList);
    EXPECT_EQ(window()->rows().size(), 13u);
}
