// The daily solar-arc table through the composed main window on the known chart
// (born 19 January 2000, 12:00 Bangkok, zone 7; transit 19 January 2010): opened
// from both menus, its date and orb boxes worked by objectName, a computation with
// its dates on the worker, the header sorts, both picks, the copy to the report pane
// and the export file. The arc of a date is checked against swetest (the progressed
// Sun less the natal Sun), and each listed date against the arc of that day.
#include "analysis/ui/frmdailyarc.h"

#include "../../engine/swetest_longitude.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulastate.h"
#include "listings/ui/listingcommands.h"
#include "shell/chartsession.h"
#include "shell/handback.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "shell/ui/saveexportdialog.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

using analysisui::frmDailyArc;
using testsupport::WindowDriver;

namespace {

const QDate kBirth(2000, 1, 19);
const QDate kTransit(2010, 1, 19);

class DailyArcWindow : public testsupport::WindowFixture {
protected:
    void Start() override {
        if (!tools().IsRegistered(shell::windows::frmDailyArc)) analysisui::RegisterDailyArcWindow(tools());
        WindowFixture::Start();
    }
    void SetUp() override {
        WindowFixture::SetUp();
        testsupport::EnterKnownChart(main());
    }
    void TearDown() override {
        shellui::SetSaveFileHook({});
        WindowFixture::TearDown();
    }

    frmDailyArc* window() { return tools().WindowAs<frmDailyArc>(shell::windows::frmDailyArc); }
    frmDailyArc* open() {
        QAction* item = main().findChild<QAction*>(QStringLiteral("mnuAnalysis(4)"));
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
    QAction* tool(int button) { return control<QAction>(QStringLiteral("Toolbar1(%1)").arg(button)); }
    void clickTool(int button) {
        auto* bar = control<QToolBar>(QStringLiteral("Toolbar1"));
        ASSERT_TRUE(bar && tool(button));
        QWidget* b = bar->widgetForAction(tool(button));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    bool waitForDates() {
        return QTest::qWaitFor([this] { return window() && !window()->dating(); }, 30000);
    }
    // Computes and waits for the dates.
    void compute() {
        clickTool(3);
        ASSERT_TRUE(waitForDates());
    }
    QTreeView* arcList() { return control<QTreeView>(QStringLiteral("lvwFormula")); }
    QTreeView* dateList() { return control<QTreeView>(QStringLiteral("lvwFilter")); }
    void clickRow(QTreeView* list, int row, bool twice = false) {
        const QPoint at = list->visualRect(list->model()->index(row, 2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        }
    }
    void clickHeader(QTreeView* list, int column) {   // 1-based
        QHeaderView* h = list->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column - 1) + 4, h->height() / 2));
    }
    QString sumpus() { return control<QLineEdit>(QStringLiteral("txtSumpus"))->text(); }
    shellui::DTPicker* picker() { return control<shellui::DTPicker>(QStringLiteral("DTPicker(0)")); }
    // The window's date set as the picker's own change does it.
    void changeDate(const QDate& date) {
        picker()->setValue(date);
        window()->DTPicker_Change();
    }
};

// Universal-time Julian day of a UT moment (Gregorian), by hand: JD 2451544.5 is
// 1 January 2000, 0h UT.
double JdUt2000(int dayOfYear2000, int h, int m, int s) {
    return 2451544.5 + (dayOfYear2000 - 1) + (h * 3600 + m * 60 + s) / 86400.0;
}

}  // namespace

// ---------------------------------------------------------------- opening

TEST_F(DailyArcWindow, OpensFromBothMenusWithTheMainWindowsDateAndDirectedArc) {
    // The directed ring holds another method's arc (a stand-in for a lunar arc): the
    // window shows it, not the solar arc of the date, until the date changes.
    main().state().ChartPositions[2][0] = 123456;
    frmDailyArc* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmDailyArc"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" ตารางรวมการวิเคราะห์โค้งสุริยาตร์"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(picker()->value(), kTransit);
    EXPECT_EQ(sumpus(), QStringLiteral("123456"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtSolarArc"))->text(), QStringLiteral("34:17:36"));

    EXPECT_EQ(w->family(), 5);
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("OptFactor(5)"))->isChecked());
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtOrb"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("Check2230"))->isChecked());
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("CheckFactorPP"))->isChecked());
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("CheckMirror"))->isChecked());
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("CheckFactorP"))->isChecked());
    // Buttons 1 to 3 at opening; the export waits for dated rows.
    for (int b = 1; b <= 3; ++b) EXPECT_TRUE(tool(b)->isEnabled()) << b;
    EXPECT_FALSE(tool(4)->isEnabled());
    EXPECT_FALSE(dateList()->isVisible());
    EXPECT_FALSE(control<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisible());
    EXPECT_FALSE(control<QLineEdit>(QStringLiteral("txtDate(0)"))->isVisible());
    // Only "Formula", "Arc" and "Date" show, in both lists.
    for (QTreeView* list : {arcList(), dateList()}) {
        QStringList shown;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            if (!list->isColumnHidden(c)) shown << list->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Formula"), QStringLiteral("Arc"), QStringLiteral("Date")}))
            << list->objectName().toStdString();
    }
    EXPECT_EQ(arcList()->model()->columnCount(), 15);
    EXPECT_EQ(dateList()->model()->columnCount(), 19);

    // The switches' captions follow their clicks.
    auto* pp = control<QCheckBox>(QStringLiteral("CheckFactorPP"));
    pp->click();
    EXPECT_EQ(pp->text(), QStringLiteral("C/D"));
    pp->click();
    EXPECT_EQ(pp->text(), QStringLiteral("P1/P2"));
    auto* p = control<QCheckBox>(QStringLiteral("CheckFactorP"));
    p->click();
    EXPECT_EQ(p->text(), QStringLiteral("P"));

    // The picture's pop-up item opens the same window.
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tools().IsOpen(shell::windows::frmDailyArc); }, 5000));
    QAction* popup = main().findChild<QAction*>(QStringLiteral("mnuPopUp(9)"));
    ASSERT_TRUE(popup);
    popup->trigger();
    ASSERT_TRUE(window());
    EXPECT_TRUE(window()->isVisible());
}

// ---------------------------------------------------------------- the date

// Born 19 January 2000 (day 19 of 2000) 12:00, zone 7. 20 January 2010 is 3654 days
// on: y = 3654 / 365.242199074 = 10.004320…, n = 10, t = round(0.004320… * 86400) =
// 373 s, plus 12:00 gives 12:06:13 local on 29 January 2000 (day 29), 05:06:13 UT.
// The natal Sun is asked at 19 January 2000 05:00 UT.
TEST_F(DailyArcWindow, DateStepsTypingAndBirthBoundGiveTheArcOfTheDay) {
    ASSERT_TRUE(open());
    WindowDriver d = driver();

    // Another button than the left on lblBirth(0): a day on.
    QLabel* day = control<QLabel>(QStringLiteral("lblBirth(0)"));
    QTest::mouseClick(day, Qt::RightButton);
    EXPECT_EQ(picker()->value(), QDate(2010, 1, 20));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtDate(0)"))->text(), QStringLiteral("20/1/2553"));
    if (enginetest::HaveSwetest()) {
        const double progressed = enginetest::SwetestLongitude(0, JdUt2000(29, 5, 6, 13));
        const double natal = enginetest::SwetestLongitude(0, JdUt2000(19, 5, 0, 0));
        double expect = enginetest::ArcDiff(progressed, natal);
        if (expect < 0) expect += 1296000;
        EXPECT_NEAR(sumpus().toDouble(), expect, 2.0);
        EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtSolarArc"))->text(),
                  engine::FormatDegMinSec(sumpus().toInt()));
    }

    // Ctrl on the left button: ten months back, keeping the day.
    QTest::mouseClick(control<QLabel>(QStringLiteral("lblBirth(1)")), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(picker()->value(), QDate(2009, 3, 20));

    // A month step in the typed box rolls a missing day over: 31 January + 1 month.
    changeDate(QDate(2010, 1, 31));
    window()->DTPicker_Click();
    ASSERT_TRUE(control<QLineEdit>(QStringLiteral("txtDate(0)"))->isVisible());
    d.key(QStringLiteral("txtDate(0)"), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(picker()->value(), QDate(2010, 3, 3));
    d.key(QStringLiteral("txtDate(0)"), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(picker()->value(), QDate(2009, 3, 3));
    d.key(QStringLiteral("txtDate(0)"), Qt::Key_Down);
    EXPECT_EQ(picker()->value(), QDate(2009, 3, 2));

    // Typed with "." and letters: the dots turn into "/", the letters are dropped;
    // leaving the box reads it (Buddhist era) and hides it.
    window()->DTPicker_Click();
    ASSERT_TRUE(d.type(QStringLiteral("txtDate(0)"), QStringLiteral("5.3x.2553")));
    EXPECT_EQ(picker()->value(), QDate(2010, 3, 5));
    EXPECT_FALSE(control<QLineEdit>(QStringLiteral("txtDate(0)"))->isVisible());
    const QString arcOf5March = sumpus();
    // A text that names no day leaves the date as it was, in silence; the change still
    // runs. An empty box, a bare day and a time typed in by mistake read the same way.
    for (const QString& noDay : {QStringLiteral("31/2/2553"), QStringLiteral("06:30:00"), QString(),
                                 QStringLiteral("15")}) {
        asked.clear();
        window()->DTPicker_Click();
        auto* box = control<QLineEdit>(QStringLiteral("txtDate(0)"));
        ASSERT_TRUE(d.type(QStringLiteral("txtDate(0)"), noDay, false));
        if (noDay.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Backspace);   // the whole text is selected
            EXPECT_TRUE(box->text().isEmpty());
        }
        box->clearFocus();
        EXPECT_EQ(picker()->value(), QDate(2010, 3, 5)) << noDay.toStdString();
        EXPECT_EQ(sumpus(), arcOf5March);
        EXPECT_TRUE(asked.isEmpty()) << noDay.toStdString() << ": " << asked.join(u'|').toStdString();
    }

    // A date before the birth becomes the birth date, whichever road it came by, and the
    // arc beside it is the birth's own: none. Stepped: 1/1/2550 (2007) ten years back.
    const auto atBirth = [&](const char* road) {
        EXPECT_EQ(picker()->value(), kBirth) << road;
        EXPECT_EQ(sumpus(), QStringLiteral("0")) << road;
        EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtSolarArc"))->text(), QStringLiteral("0:00:00")) << road;
        EXPECT_TRUE(asked.isEmpty()) << road << ": " << asked.join(u'|').toStdString();
    };
    window()->DTPicker_Click();
    ASSERT_TRUE(d.type(QStringLiteral("txtDate(0)"), QStringLiteral("1/1/2550")));
    ASSERT_EQ(picker()->value(), QDate(2007, 1, 1));
    ASSERT_NE(sumpus(), QStringLiteral("0"));
    QTest::mouseClick(control<QLabel>(QStringLiteral("lblBirth(2)")), Qt::LeftButton, Qt::ControlModifier);
    atBirth("stepped");
    changeDate(QDate(2010, 3, 5));
    window()->DTPicker_Click();
    ASSERT_TRUE(d.type(QStringLiteral("txtDate(0)"), QStringLiteral("31/12/2542")));
    atBirth("typed");
    changeDate(QDate(2010, 3, 5));
    changeDate(QDate(1999, 12, 31));
    atBirth("set on the picker");
}

// ---------------------------------------------------------------- the orb box

TEST_F(DailyArcWindow, OrbBoxKeysLeavingAndClicks) {
    ASSERT_TRUE(open());
    WindowDriver d = driver();
    auto* orb = control<QLineEdit>(QStringLiteral("txtOrb"));
    struct Case {
        const char* typed;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* expect;
    } cases[] = {
        {"20", Qt::Key_Up, Qt::NoModifier, "15"},        // capped, not 21
        {"3", Qt::Key_Up, Qt::ControlModifier, "13"},
        {"12", Qt::Key_Down, Qt::ShiftModifier, "7"},
        {"2", Qt::Key_Down, Qt::ShiftModifier, "0"},
        {"4a.-5", Qt::Key_Shift, Qt::NoModifier, "45"},   // only digits and ":" pass
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(d.type(QStringLiteral("txtOrb"), QString::fromLatin1(c.typed), false));
        d.key(QStringLiteral("txtOrb"), c.key, c.modifiers);
        EXPECT_EQ(orb->text(), QLatin1String(c.expect)) << c.typed;
    }
    // Leaving with 45: 30.
    orb->clearFocus();
    EXPECT_EQ(orb->text(), QStringLiteral("30"));
    // The double-click's cycle goes on from 30 to 0, then 1.
    QTest::mouseDClick(orb, Qt::LeftButton);
    EXPECT_EQ(orb->text(), QStringLiteral("0"));
    QTest::mouseDClick(orb, Qt::LeftButton);
    EXPECT_EQ(orb->text(), QStringLiteral("1"));
    // lblChkOrb: the left button takes one off, never below 0; another adds one.
    auto* label = control<QLabel>(QStringLiteral("lblChkOrb"));
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(orb->text(), QStringLiteral("0"));
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(orb->text(), QStringLiteral("1"));
}

// ---------------------------------------------------------------- computing

TEST_F(DailyArcWindow, ComputesRowsDatedWhereTheArcReachesThemAndSortsByHeader) {
    ASSERT_TRUE(open());
    // Two factors with a 30' orb: enough rows to sort.
    control<QRadioButton>(QStringLiteral("OptFactor(0)"))->click();
    ASSERT_TRUE(driver().type(QStringLiteral("txtOrb"), QStringLiteral("30")));
    compute();
    frmDailyArc* w = window();
    const auto& arcs = w->arcRows();
    const auto& dates = w->dateRows();
    ASSERT_GE(arcs.size(), 3u);
    ASSERT_EQ(dates.size(), arcs.size());
    EXPECT_TRUE(dateList()->isVisible());
    EXPECT_FALSE(control<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisible());
    EXPECT_TRUE(tool(4)->isEnabled());
    const QString s = sumpus();
    for (size_t i = 0; i < arcs.size(); ++i) {
        // Both lists rise by the seven-digit arc, the date rows in the arc rows' order.
        if (i > 0) EXPECT_LE(arcs[i - 1].hit.SortArc(), arcs[i].hit.SortArc()) << i;
        EXPECT_EQ(dates[i].row.hit.Key(), arcs[i].hit.Key()) << i;
        // "Formula" is coloured by the row's personal points: red 249, 0, 0 for two.
        const QVariant colour = dateList()->model()->index(int(i), 2).data(Qt::ForegroundRole);
        const int a = dates[i].row.hit.a, b = dates[i].row.hit.b;   // two-factor rows
        if (a <= 5 && b <= 5) EXPECT_EQ(colour.value<QColor>(), QColor(249, 0, 0)) << i;
        else if (a <= 5 || b <= 5) EXPECT_EQ(colour.value<QColor>(), QColor(Qt::blue)) << i;
        else EXPECT_FALSE(colour.isValid()) << i;
        // Every shown arc is the one nearest S, so within the orb (30' = 1800") of it.
        EXPECT_LE(std::abs(arcs[i].hit.shown - s.toInt()), 1800) << i;
    }

    // Each row's date is the day the solar arc reaches the row's arc: the arc of that
    // day (the window's own date change) lies within half a day's motion (about 5", a
    // day is about 10") of it; a date a day off would miss by 5" more.
    const std::vector<frmDailyArc::DateListRow> dated = dates;
    for (size_t i = 0; i < dated.size(); ++i) {
        const analysis::ArcDateRow& r = dated[i].row;
        ASSERT_TRUE(r.date.Found) << i;
        changeDate(QDate(r.date.Year, r.date.Month, r.date.Day));
        EXPECT_LE(std::abs(sumpus().toInt() - r.hit.shown), 6) << i << " " << r.date.Text.toStdString();
    }
    // The date change hid the dates; the arc list of the computation stays.
    EXPECT_FALSE(dateList()->isVisible());
    EXPECT_EQ(w->arcRows().size(), dated.size());
    // Enter in the orb box shows the date list of the last computation; nothing is computed.
    driver().key(QStringLiteral("txtOrb"), Qt::Key_Return);
    EXPECT_TRUE(dateList()->isVisible());
    EXPECT_FALSE(w->dating());
    EXPECT_TRUE(tool(2)->isChecked());
    ASSERT_EQ(w->dateRows().size(), dated.size());

    // Date list: "Arc" was the column of the dating, so its click falls; again rises.
    clickHeader(dateList(), 4);
    for (size_t i = 1; i < w->dateRows().size(); ++i)
        EXPECT_GE(w->dateRows()[i - 1].row.hit.SortArc(), w->dateRows()[i].row.hit.SortArc()) << i;
    EXPECT_TRUE(w->dateSort().descending);
    clickHeader(dateList(), 4);
    for (size_t i = 1; i < w->dateRows().size(); ++i)
        EXPECT_LE(w->dateRows()[i - 1].row.hit.SortArc(), w->dateRows()[i].row.hit.SortArc()) << i;
    // "Formula" by the key.
    clickHeader(dateList(), 3);
    for (size_t i = 1; i < w->dateRows().size(); ++i)
        EXPECT_LE(w->dateRows()[i - 1].row.hit.Key(), w->dateRows()[i].row.hit.Key()) << i;

    // Arc list, on three-factor rows (a date change hides the dates over it): "Date"
    // by the third factor's text (cell 11), always rising, twice alike; "Arc" by the arc.
    control<QRadioButton>(QStringLiteral("OptFactor(1)"))->click();
    ASSERT_TRUE(driver().type(QStringLiteral("txtOrb"), QStringLiteral("0")));
    compute();
    QTest::mouseClick(control<QLabel>(QStringLiteral("lblBirth(0)")), Qt::RightButton);
    ASSERT_FALSE(dateList()->isVisible());
    const auto& triples = w->arcRows();
    ASSERT_GE(triples.size(), 3u);
    for (int click = 0; click < 2; ++click) {
        clickHeader(arcList(), 5);
        for (size_t i = 1; i < triples.size(); ++i)
            EXPECT_LE(triples[i - 1].hit.Cell(11), triples[i].hit.Cell(11)) << click << " " << i;
    }
    EXPECT_NE(triples.front().hit.Cell(11), triples.back().hit.Cell(11));
    EXPECT_EQ(triples.front().hit.Cell(11), QStringLiteral("0"));   // "0" < "1" < "10" < "11" < "2"
    clickHeader(arcList(), 4);
    for (size_t i = 1; i < triples.size(); ++i) EXPECT_LE(triples[i - 1].hit.SortArc(), triples[i].hit.SortArc()) << i;
}

TEST_F(DailyArcWindow, ANewComputationOrClosingStopsTheDating) {
    ASSERT_TRUE(open());
    control<QRadioButton>(QStringLiteral("OptFactor(0)"))->click();
    ASSERT_TRUE(driver().type(QStringLiteral("txtOrb"), QStringLiteral("30")));
    clickTool(3);
    clickTool(3);   // the first dating is cancelled, the second one fills the list
    ASSERT_TRUE(waitForDates());
    EXPECT_EQ(window()->dateRows().size(), window()->arcRows().size());

    clickTool(3);
    main().PendingPicks.Post(shell::ArcRowPick{QStringLiteral("1:00:00"), 7, {}});
    window()->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tools().IsOpen(shell::windows::frmDailyArc); }, 5000));
    EXPECT_FALSE(main().PendingPicks.Picked(shell::ArcRowPick::kEntry));
    EXPECT_FALSE(main().PendingPicks.Picked(analysis::DailyArcPick::kEntry));
}

// The texts both lists show and the export writes, on the known chart with two
// factors and a 30' orb, as the window showed them when the arc rows still kept their
// texts (taken from the lists and the file then): the arc rows now keep numbers and
// make their texts when a list asks.
TEST_F(DailyArcWindow, ListsAndExportShowTheTextsTheyShowedBefore) {
    static const char16_t* const kArcList[] = {
        u"|107030|\uF0C5\uF0D5 \uF0E7 \uF0C1\uF0D6|9:42||0034934|9:42:14|34934||7|3|23|4||VEr=SUv[45]",
        u"|110060|\uF0C8\uF0D5 \uF0E5 \uF0C4\uF0D6|9:51||0035476|9:51:16|35476||10|6|23|4||SAr=MEv[90]",
        u"|102040|\uF0C2\uF0D5/\uF0C2\uF0D6 *\uF0C0\uF0D5|9:56||0035772|9:56:12|35772||2|4|23|6||MOr/MOv=ASr[22.5]",
        u"|107020|\uF0C5\uF0D5 \uF0E8 \uF0C0\uF0D6|10:02||0036146|10:02:26|36146||7|2|23|4||VEr=ASv[135]",
        u"|108010|\uF0BF\uF0D5/\uF0BF\uF0D6 \uF0E7\uF0C6\uF0D5|10:03||0036198|10:03:18|36198||8|1|23|6||MCr/MCv=MAr[45]",
        u"|102100|\uF0C0\uF0D5 * \uF0C8\uF0D6|10:14||0036896|10:14:56|36896||2|10|23|4||ASr=SAv[22.5]",
        u"|101120|\uF0BF\uF0D5 * \uF0CA\uF0D6|10:18||0037121|10:18:41|37121||1|12|23|4||MCr=NEv[22.5]",
        u"|103110|\uF0C9\uF0D5/\uF0C9\uF0D6 *\uF0C1\uF0D5|10:18||0037124|10:18:44|37124||3|11|23|6||URr/URv=SUr[22.5]",
        u"|105110|\uF0C3\uF0D5 * \uF0C9\uF0D6|10:25||0037546|10:25:46|37546||5|11|23|4||NOr=URv[22.5]",
        u"|101110|\uF0BF\uF0D5/\uF0C9\uF0D5 *\uF0C9\uF0D6|10:27||0037622|10:27:02|37622||1|11|23|1||MCr/URr=URv[22.5]",
        u"|101050|\uF0BF\uF0D5 * \uF0C3\uF0D6|10:28||0037697|10:28:17|37697||1|5|23|4||MCr=NOv[22.5]",
        u"|101040|\uF0BF\uF0D5/\uF0C2\uF0D5 \uF0E5\uF0C2\uF0D6|10:31||0037890|10:31:30|37890||1|4|23|1||MCr/MOr=MOv[90]",
        u"|105030|\uF0C1\uF0D5/\uF0C1\uF0D6 \uF0E2\uF0C3\uF0D5|10:32||0037968|10:32:48|37968||5|3|23|6||SUr/SUv=NOr[0]",
        u"|104100|\uF0C8\uF0D5/\uF0C8\uF0D6 \uF0E7\uF0C2\uF0D5|10:33||0038020|10:33:40|38020||4|10|23|6||SAr/SAv=MOr[45]",
        u"|105040|\uF0C3\uF0D5 * \uF0C2\uF0D6|10:34||0038082|10:34:42|38082||5|4|23|4||NOr=MOv[22.5]",
        u"|103100|\uF0C1\uF0D5 * \uF0C8\uF0D6|10:35||0038108|10:35:08|38108||3|10|23|4||SUr=SAv[22.5]",
        u"|112110|\uF0CA\uF0D5 * \uF0C9\uF0D6|10:35||0038122|10:35:22|38122||12|11|23|4||NEr=URv[22.5]",
        u"|103040|\uF0C2\uF0D5/\uF0C2\uF0D6 *\uF0C1\uF0D5|10:36||0038196|10:36:36|38196||3|4|23|6||MOr/MOv=SUr[22.5]",
    };
    static const char16_t* const kDateList[] = {
        u"|107030|\uF0C5\uF0D5 \uF0E7 \uF0C1\uF0D6|9:42|04/08/2552|0034934|9:42:14|34934|40029|4|8|2009|7|3|23|4||VEr=SUv[45]|",
        u"|110060|\uF0C8\uF0D5 \uF0E5 \uF0C4\uF0D6|9:51|28/09/2552|0035476|9:51:16|35476|40084|28|9|2009|10|6|23|4||SAr=MEv[90]|",
        u"|102040|\uF0C2\uF0D5/\uF0C2\uF0D6 *\uF0C0\uF0D5|9:56|27/10/2552|0035772|9:56:12|35772|40113|27|10|2009|2|4|23|6||MOr/MOv=ASr[22.5]|",
        u"|107020|\uF0C5\uF0D5 \uF0E8 \uF0C0\uF0D6|10:02|03/12/2552|0036146|10:02:26|36146|40150|3|12|2009|7|2|23|4||VEr=ASv[135]|",
        u"|108010|\uF0BF\uF0D5/\uF0BF\uF0D6 \uF0E7\uF0C6\uF0D5|10:03|09/12/2552|0036198|10:03:18|36198|40156|9|12|2009|8|1|23|6||MCr/MCv=MAr[45]|",
        u"|102100|\uF0C0\uF0D5 * \uF0C8\uF0D6|10:14|16/02/2553|0036896|10:14:56|36896|40225|16|2|2010|2|10|23|4||ASr=SAv[22.5]|",
        u"|101120|\uF0BF\uF0D5 * \uF0CA\uF0D6|10:18|11/03/2553|0037121|10:18:41|37121|40248|11|3|2010|1|12|23|4||MCr=NEv[22.5]|",
        u"|103110|\uF0C9\uF0D5/\uF0C9\uF0D6 *\uF0C1\uF0D5|10:18|11/03/2553|0037124|10:18:44|37124|40248|11|3|2010|3|11|23|6||URr/URv=SUr[22.5]|",
        u"|105110|\uF0C3\uF0D5 * \uF0C9\uF0D6|10:25|22/04/2553|0037546|10:25:46|37546|40290|22|4|2010|5|11|23|4||NOr=URv[22.5]|",
        u"|101110|\uF0BF\uF0D5/\uF0C9\uF0D5 *\uF0C9\uF0D6|10:27|30/04/2553|0037622|10:27:02|37622|40298|30|4|2010|1|11|23|1||MCr/URr=URv[22.5]|",
        u"|101050|\uF0BF\uF0D5 * \uF0C3\uF0D6|10:28|07/05/2553|0037697|10:28:17|37697|40305|7|5|2010|1|5|23|4||MCr=NOv[22.5]|",
        u"|101040|\uF0BF\uF0D5/\uF0C2\uF0D5 \uF0E5\uF0C2\uF0D6|10:31|27/05/2553|0037890|10:31:30|37890|40325|27|5|2010|1|4|23|1||MCr/MOr=MOv[90]|",
        u"|105030|\uF0C1\uF0D5/\uF0C1\uF0D6 \uF0E2\uF0C3\uF0D5|10:32|03/06/2553|0037968|10:32:48|37968|40332|3|6|2010|5|3|23|6||SUr/SUv=NOr[0]|",
        u"|104100|\uF0C8\uF0D5/\uF0C8\uF0D6 \uF0E7\uF0C2\uF0D5|10:33|09/06/2553|0038020|10:33:40|38020|40338|9|6|2010|4|10|23|6||SAr/SAv=MOr[45]|",
        u"|105040|\uF0C3\uF0D5 * \uF0C2\uF0D6|10:34|15/06/2553|0038082|10:34:42|38082|40344|15|6|2010|5|4|23|4||NOr=MOv[22.5]|",
        u"|103100|\uF0C1\uF0D5 * \uF0C8\uF0D6|10:35|17/06/2553|0038108|10:35:08|38108|40346|17|6|2010|3|10|23|4||SUr=SAv[22.5]|",
        u"|112110|\uF0CA\uF0D5 * \uF0C9\uF0D6|10:35|19/06/2553|0038122|10:35:22|38122|40348|19|6|2010|12|11|23|4||NEr=URv[22.5]|",
        u"|103040|\uF0C2\uF0D5/\uF0C2\uF0D6 *\uF0C1\uF0D5|10:36|26/06/2553|0038196|10:36:36|38196|40355|26|6|2010|3|4|23|6||MOr/MOv=SUr[22.5]|",
    };
    static const char* const kExport[] = {
        "Formula,Solar Arc,Date",
        "VEr=SUv[45],9:42:14,04/08/2552",
        "SAr=MEv[90],9:51:16,28/09/2552",
        "MOr/MOv=ASr[22.5],9:56:12,27/10/2552",
        "VEr=ASv[135],10:02:26,03/12/2552",
        "MCr/MCv=MAr[45],10:03:18,09/12/2552",
        "ASr=SAv[22.5],10:14:56,16/02/2553",
        "MCr=NEv[22.5],10:18:41,11/03/2553",
        "URr/URv=SUr[22.5],10:18:44,11/03/2553",
        "NOr=URv[22.5],10:25:46,22/04/2553",
        "MCr/URr=URv[22.5],10:27:02,30/04/2553",
        "MCr=NOv[22.5],10:28:17,07/05/2553",
        "MCr/MOr=MOv[90],10:31:30,27/05/2553",
        "SUr/SUv=NOr[0],10:32:48,03/06/2553",
        "SAr/SAv=MOr[45],10:33:40,09/06/2553",
        "NOr=MOv[22.5],10:34:42,15/06/2553",
        "SUr=SAv[22.5],10:35:08,17/06/2553",
        "NEr=URv[22.5],10:35:22,19/06/2553",
        "MOr/MOv=SUr[22.5],10:36:36,26/06/2553",
    };

    ASSERT_TRUE(open());
    control<QRadioButton>(QStringLiteral("OptFactor(0)"))->click();
    ASSERT_TRUE(driver().type(QStringLiteral("txtOrb"), QStringLiteral("30")));
    compute();
    const auto rowTexts = [](QAbstractItemModel* m, int row) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells << m->index(row, c).data().toString();
        return cells.join(u'|');
    };
    QAbstractItemModel* arcs = arcList()->model();
    QAbstractItemModel* dates = dateList()->model();
    ASSERT_EQ(arcs->rowCount(), int(std::size(kArcList)));
    ASSERT_EQ(dates->rowCount(), int(std::size(kDateList)));
    for (int r = 0; r < arcs->rowCount(); ++r) {
        EXPECT_EQ(rowTexts(arcs, r), QString::fromUtf16(kArcList[r])) << "arc row " << r;
        EXPECT_EQ(rowTexts(dates, r), QString::fromUtf16(kDateList[r])) << "date row " << r;
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("daily.csv"));
    shellui::SetSaveFileHook([path](const shellui::SaveFileRequest&) { return path; });
    answer = QMessageBox::No;
    clickTool(4);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), qsizetype(2 + std::size(kExport)));
    for (size_t i = 0; i < std::size(kExport); ++i)
        EXPECT_EQ(lines[qsizetype(2 + i)], QByteArray(kExport[i]) + '\r') << i;
}

// ---------------------------------------------------------------- picks and readings

TEST_F(DailyArcWindow, RowClicksReadAndDoubleClicksHandBackDateOrArc) {
    ASSERT_TRUE(open());
    control<QRadioButton>(QStringLiteral("OptFactor(0)"))->click();
    ASSERT_TRUE(driver().type(QStringLiteral("txtOrb"), QStringLiteral("30")));
    compute();
    frmDailyArc* w = window();
    ASSERT_FALSE(w->dateRows().empty());

    // A double-click before any click hands nothing back.
    w->lvwFilter_DblClick(0);
    EXPECT_FALSE(main().PendingPicks.Picked(analysis::DailyArcPick::kEntry));

    const analysis::ArcDateRow r = w->dateRows()[0].row;
    clickRow(dateList(), 0);
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtDateSerial(0)"))->text(), QString::number(r.date.Day));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtDateSerial(2)"))->text(), QString::number(r.date.Year));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtStar(0)"))->text(), QString::number(r.hit.a));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblSolarArc"))->text(), r.hit.ArcDms());
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblFormula"))->text(), r.hit.GlyphText());
    // The reading starts with the plain text and its class label.
    EXPECT_EQ(control<QTextEdit>(QStringLiteral("txtResult"))->toPlainText().section(QLatin1Char('\n'), 0, 0),
              r.hit.PlainText());

    clickRow(dateList(), 0, true);
    const shell::Pick* posted = main().PendingPicks.Peek(analysis::DailyArcPick::kEntry);
    ASSERT_TRUE(posted);
    const auto* pick = posted->As<analysis::DailyArcPick>();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->date, QDate(r.date.Year, r.date.Month, r.date.Day));
    EXPECT_EQ(pick->ArcRowFactors[0], r.hit.a);
    EXPECT_EQ(pick->ArcRowFactors[1], r.hit.b);
    EXPECT_EQ(pick->ArcRowFactors[3], r.hit.code);
    EXPECT_EQ(pick->A, r.hit.a);
    EXPECT_EQ(pick->B, r.hit.b);
    // The main window takes it when it is next active: its transit moves to the row's day.
    main().DispatchHandBacks();
    EXPECT_EQ(main().entry().RingDate(1), QDate(r.date.Year, r.date.Month, r.date.Day));
    EXPECT_FALSE(main().PendingPicks.Picked(analysis::DailyArcPick::kEntry));

    // The arc list (a date change hides the dates over it) hands an arc back, kind 7.
    QTest::mouseClick(control<QLabel>(QStringLiteral("lblBirth(0)")), Qt::RightButton);
    ASSERT_FALSE(dateList()->isVisible());
    const analysis::ArcHit h = w->arcRows()[1].hit;
    clickRow(arcList(), 1, true);
    const shell::Pick* arc = main().PendingPicks.Peek(shell::ArcRowPick::kEntry);
    ASSERT_TRUE(arc);
    ASSERT_TRUE(arc->As<shell::ArcRowPick>());
    EXPECT_EQ(arc->As<shell::ArcRowPick>()->ArcRowArc, h.ArcDms());
    EXPECT_EQ(arc->As<shell::ArcRowPick>()->ArcRowKind, 7);
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblSolarArc"))->text(), h.ArcDms());
}

TEST_F(DailyArcWindow, CopiesToTheReportPaneAndExportsTheDateList) {
    ASSERT_TRUE(open());
    control<QRadioButton>(QStringLiteral("OptFactor(0)"))->click();
    ASSERT_TRUE(driver().type(QStringLiteral("txtOrb"), QStringLiteral("30")));
    compute();
    const auto rows = window()->dateRows();
    ASSERT_FALSE(rows.empty());
    ASSERT_LE(rows.size(), 99u);   // copied whole
    const analysis::ArcDateRow& first = rows.front().row;

    clickTool(1);
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->toPlainText().section(QLatin1Char('\n'), 0, 0),
              first.hit.PlainText() + QStringLiteral("   v1=") + first.hit.ArcDms() + QStringLiteral("  ") +
                  first.date.Text);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("daily.csv"));
    shellui::SetSaveFileHook([path](const shellui::SaveFileRequest&) { return path; });
    answer = QMessageBox::No;
    clickTool(4);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), qsizetype(rows.size() + 5));   // header, empty, titles, rows, empty line, end
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(lines[1], QByteArray("\r"));
    EXPECT_EQ(lines[2], QByteArray("Formula,Solar Arc,Date\r"));
    for (size_t i = 0; i < rows.size(); ++i) {
        const analysis::ArcDateRow& r = rows[i].row;
        EXPECT_EQ(QString::fromLatin1(lines[qsizetype(3 + i)]),
                  r.hit.PlainText() + u',' + r.hit.ArcDms() + u',' + r.date.Text + u'\r')
            << i;
    }
}

// A date row's double-click through the program's dispatcher ends on the row's
// picture: the hit list's formula box names it and lists the point worked out by
// hand from the directed positions of the row's day. The picks run in an order
// that shows the faults of stale glyphs: a midpoint row first after the start (its
// directed picture glyph 1 was never composed: the Aries point three times at
// 0:00), two pictures one after the other (the other rings must get the second
// picture, not the first), then a midpoint row of the other code. A row of code 20
// (A/B r = P1/P2 v) shows its directed half, P1/P2.
TEST_F(DailyArcWindow, ADateRowPickEndsOnTheRowsPicture) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(driver().type(QStringLiteral("txtOrb"), QStringLiteral("30")));
    compute();
    frmDailyArc* w = window();
    // The picture of a row as the return composes it on the directed ring: 1 the
    // midpoint of a and b, 2 the picture a + b - c.
    struct Picture { int mode = 0, a = -1, b = -1, c = -1; };
    const auto pictureOf = [](const analysis::ArcHit& h) -> Picture {
        switch (h.code) {
        case 18: return {1, h.a, h.b, -1};   // P1/P2 r = A/B v
        case 20: return {1, h.c, h.p, -1};   // A/B r = P1/P2 v: the directed P1/P2
        case 9: case 10: case 22: case 23: return {2, h.a, h.b, h.c};
        case 13: case 15: case 16: return {2, h.c, h.b, h.a};
        default: return {};
        }
    };
    const auto& rows = w->dateRows();
    // The first row after `after` of a code in `codes` whose first factor is not skipA.
    const auto find = [&](std::initializer_list<int> codes, int after, int skipA) {
        for (size_t i = size_t(after + 1); i < rows.size(); ++i) {
            const analysis::ArcHit& h = rows[i].row.hit;
            if (std::find(codes.begin(), codes.end(), h.code) != codes.end() && h.a != skipA) return int(i);
        }
        return -1;
    };
    const int mid1 = find({20}, -1, -1);
    const int pic1 = find({9, 10, 13, 15, 16, 22, 23}, -1, -1);
    const int pic2 = find({9, 10, 13, 15, 16, 22, 23}, pic1, rows[size_t(std::max(pic1, 0))].row.hit.a);
    const int mid2 = find({18}, -1, -1);
    ASSERT_TRUE(mid1 >= 0 && pic1 >= 0 && pic2 >= 0 && mid2 >= 0) << "the known chart lists every kind of row";

    std::vector<formula::HitRequest> requests;
    QObject listener;
    QObject::connect(&main().session(), &shell::ChartSession::hitRequested, &listener,
                     [&requests](const formula::HitRequest& r) { requests.push_back(r); });
    auto* header = main().findChild<QLineEdit*>(QStringLiteral("zavIzidado(0)"));
    ASSERT_TRUE(header);
    const auto G = [](int f) { return engine::FactorGlyph(engine::Names(), f); };
    for (int row : {mid1, pic1, pic2, mid2}) {
        const analysis::ArcDateRow r = w->dateRows()[size_t(row)].row;
        const Picture want = pictureOf(r.hit);
        dateList()->scrollTo(dateList()->model()->index(row, 2));
        requests.clear();
        clickRow(dateList(), row, true);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !main().PendingPicks.Picked(analysis::DailyArcPick::kEntry); }, 5000))
            << row;
        ASSERT_EQ(main().entry().RingDate(1), QDate(r.date.Year, r.date.Month, r.date.Day)) << row;

        // The point by hand from the directed positions of the row's day.
        const auto& v = main().state().ChartPositions[2];
        const double A = v[size_t(want.a)], B = v[size_t(want.b)];
        double point = 0;
        QString label;
        if (want.mode == 1) {
            const double d = std::fmod(B - A + 2 * 1296000.0, 1296000.0);
            point = std::fmod(d <= 648000 ? A + d / 2 : A + d / 2 + 648000, 1296000.0);
            label = G(want.a) + u'/' + G(want.b);
        } else {
            point = std::fmod(A + B - v[size_t(want.c)] + 2 * 1296000.0, 1296000.0);
            label = G(want.a) + u'+' + G(want.b) + u'-' + G(want.c);
        }
        ASSERT_FALSE(requests.empty()) << row;
        const formula::HitRequest& last = requests.back();
        EXPECT_EQ(last.mode, want.mode) << row << " code " << r.hit.code;
        EXPECT_EQ(last.ring, 2) << row;
        EXPECT_NEAR(last.degree, point, 0.51) << row << " code " << r.hit.code;
        EXPECT_TRUE(header->text().startsWith(label)) << row << " " << header->text().toStdString();
        // The other rings got this row's picture again, not an earlier one.
        const QString plotted = QStringLiteral("PlotPicture %1 %2 %3 %4 ")
                                    .arg(want.mode).arg(want.a).arg(want.b).arg(want.mode == 2 ? want.c : 0);
        const QStringList plots = main().handBack().StepLog.filter(QStringLiteral("PlotPicture"));
        EXPECT_FALSE(plots.isEmpty()) << row;
        for (const QString& p : plots) EXPECT_TRUE(p.startsWith(plotted)) << row << " " << p.toStdString();
    }
}
