// The double dial's Toolbar9, its free-style file buttons and the hand-back to the
// main window, driven through the program's composition: the dial opened from the
// menu, its buttons clicked, its boxes typed into, what reaches the main window read
// there.
#include "dials/ui/doubledialpicture.h"
#include "dials/ui/frmdialharmonic.h"
#include "dials/ui/frmdoubledial.h"
#include "engine/chartstate.h"
#include "file_size_limit.h"
#include "formula/freestyle.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/windownames.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/dialcontrols.h"
#include "wheel/ui/freestyle.h"
#include "wheel/ui/wheelattach.h"
#include "dialwindow_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <cmath>

namespace {

using namespace Qt::StringLiterals;
using dialsui::frmDoubleDial;
using testsupport::WindowDriver;

namespace dd = dials::doubledial;

class DoubleDialToolbar : public testsupport::DialWindowFixture<frmDoubleDial> {
protected:
    void SetUp() override {
        DialWindowFixture::SetUp();
        testsupport::EnterKnownChart(main());
        QFile::remove(formula::FreestyleFilePath());
    }
    void TearDown() override {
        QFile::remove(formula::FreestyleFilePath());
        DialWindowFixture::TearDown();
    }
    static QAction* Button(frmDoubleDial* d, int b) { return d->findChild<QAction*>(u"Toolbar9(%1)"_s.arg(b)); }
    static void Click(frmDoubleDial* d, int b) { Button(d, b)->trigger(); }
    static void Key(frmDoubleDial* d, Qt::Key k) { WindowDriver(d).key(u"picStar"_s, k); }
    // Typed into free-style editor i and entered, as its right-click editor takes it.
    static void EnterFreestyle(frmDoubleDial* d, int i, const QString& text) {
        WindowDriver driver(d);
        auto* box = driver.find<QLineEdit>(u"txtFreeStyle"_s, i);
        ASSERT_TRUE(box) << i;
        box->show();
        ASSERT_TRUE(driver.type(WindowDriver::ArrayName(u"txtFreeStyle"_s, i), text, false));
        ASSERT_TRUE(driver.key(WindowDriver::ArrayName(u"txtFreeStyle"_s, i), Qt::Key_Return));
    }
    void stepTransit(const QDate& date) {
        main().entry().SetRingMoment(1, date, QString());
        main().entry().RingDateChanged(1);
    }
    static QByteArray ReadAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The midpoint of two longitudes on the shorter arc (arc-seconds).
    static double ShortMidpoint(double a, double b) {
        double d = std::fmod(b - a + 1296000.0 * 2, 1296000.0);
        if (d > 648000.0) d -= 1296000.0;
        return std::fmod(a + d / 2 + 1296000.0, 1296000.0);
    }
    // Arc-seconds between two longitudes the short way round.
    static double Apart(double a, double b) {
        const double d = std::fmod(std::fabs(a - b), 1296000.0);
        return std::min(d, 1296000.0 - d);
    }
};

// The hit list as the dial reads it, with rows a test chooses.
class Hits : public wheel::DialHitSource {
public:
    std::vector<wheel::DialHitRow> rows;
    std::vector<wheel::DialHitRow> HitRows() override { return rows; }
    formula::HitRequest HitRequest() override { return wheel::NoDialHitRequest(); }
};

TEST_F(DoubleDialToolbar, FifteenButtonsWithTheirTipsTogglesAndTheFileButtons) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    const char* const tips[16] = {"",
                                  "เปิดปิดคำนวณใหม่อัตโนมัติ",
                                  "เปิดปิดสมการกำหนดเอง",
                                  "สร้างสมการในดวงอื่นๆ(กด 1)",
                                  "แสดงจุดเวอร์เท็ค(กด 2)",
                                  "ลัคนาเมอริเดียนท้องถิ่น(กด 3)",
                                  "Aspect Line(กด 4)",
                                  "วงกลมปัจจัยเดี่ยว(กด 5)",
                                  "MidpointLine (กด 6)",
                                  "MidpointLine มุม 45(กด 7)",
                                  "Capture ภาพดวง(กด 8)",
                                  "ปิดเปิดจุดปักหมุด",
                                  "ปรับปรุงดวงในหน้าจอหลักให้เหมือนหน้านี้",
                                  "ขยายภาพให้เหมาะกับการพิมพ์",
                                  "ขยายเต็มหน้าจอ",
                                  "เปิดปิดการแสดงหน้าต่างบนสุด"};
    for (int b = 1; b <= 15; ++b) {
        QAction* a = Button(d, b);
        ASSERT_TRUE(a) << b;
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(tips[b])) << b;
        const bool toggle = b == 1 || b == 2 || b == 4 || b == 5 || b == 11 || b == 15;
        EXPECT_EQ(a->isCheckable(), toggle) << b;
        EXPECT_EQ(a->isChecked(), b == 15) << b << ": only stay-on-top is pressed at opening";
    }
    WindowDriver driver(d);
    EXPECT_EQ(driver.find<QPushButton>(u"cmdDataRead"_s, 0)->text(), u"W"_s);
    EXPECT_EQ(driver.find<QPushButton>(u"cmdDataRead"_s, 1)->text(), u"R"_s);
    EXPECT_TRUE(driver.find<QLineEdit>(u"txtFormula"_s));

    // Buttons 6, 7 and 9 send keys that do nothing here: greyed, and a click draws nothing.
    for (int b = 1; b <= 15; ++b)
        EXPECT_EQ(d->findChild<QAction*>(u"Toolbar9(%1)"_s.arg(b))->isEnabled(), b != 6 && b != 7 && b != 9) << b;
    const int before = d->RefreshCount();
    const size_t ops = d->record().canvas.ops.size();
    for (int b : {6, 7, 9}) Click(d, b);
    EXPECT_EQ(d->RefreshCount(), before);
    EXPECT_EQ(d->record().canvas.ops.size(), ops);

    // The formula box's focus opens a text entry; passing over the toolbar ends it.
    ASSERT_TRUE(driver.type(u"txtFormula"_s, u"SUr"_s, false));
    EXPECT_TRUE(d->record().TextEntryActive);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(d->findChild<QToolBar*>(u"Toolbar9"_s), &enter);
    EXPECT_FALSE(d->record().TextEntryActive);

    // Button 15 makes the window an ordinary one and keeps it above the main window again.
    Click(d, 15);
    EXPECT_EQ(d->standing(), shellui::Standing::Ordinary);
    EXPECT_FALSE(Button(d, 15)->isChecked());
    Click(d, 15);
    EXPECT_EQ(d->standing(), shellui::Standing::AboveMain);
}

TEST_F(DoubleDialToolbar, Button1LocksAsF1Does) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    const QString open = d->windowTitle();
    struct Route {
        const char* what;
        std::function<void()> lock;
    };
    const Route routes[] = {{"button 1", [&] { Click(d, 1); }}, {"F1", [&] { Key(d, Qt::Key_F1); }}};
    QDate transit(2012, 3, 1);
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        r.lock();
        EXPECT_TRUE(d->record().Locked);
        EXPECT_EQ(d->windowTitle(), open + u" (Locked)"_s);
        EXPECT_TRUE(Button(d, 1)->isChecked()) << "the button shows the lock whichever way it came";
        int before = d->RefreshCount();
        stepTransit(transit = transit.addMonths(1));
        QTest::qWait(20);
        EXPECT_EQ(d->RefreshCount(), before) << "a locked dial keeps its charts";

        r.lock();   // the same way unlocks
        EXPECT_FALSE(d->record().Locked);
        EXPECT_EQ(d->windowTitle(), open);
        EXPECT_FALSE(Button(d, 1)->isChecked());
        before = d->RefreshCount();
        stepTransit(transit = transit.addMonths(1));
        EXPECT_TRUE(QTest::qWaitFor([&] { return d->RefreshCount() > before; }));
    }
}

TEST_F(DoubleDialToolbar, Button12SendsTheChartRequestOnlyWhenTheChartsDiffer) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    // A degree pick in the point record: the button never sends it.
    d->record().txtStar = {u"5"_s, u"23"_s, u"-1"_s, u"0"_s, u"10:00"_s};
    main().PendingPicks.Clear(shell::DialPick::kEntry);
    Click(d, 12);
    EXPECT_EQ(waitingPick(), nullptr) << "both charts are the main window's";

    // Locked on its charts while the main window's transit moves on.
    Click(d, 1);
    stepTransit(QDate(2011, 5, 5));
    QTest::qWait(20);
    Click(d, 12);
    const shell::DialPick* pick = waitingPick();
    ASSERT_TRUE(pick);
    EXPECT_TRUE(pick->FromDoubleDial);
    EXPECT_EQ(pick->Instance, 1);
    EXPECT_EQ(pick->DoubleDialReturn, (std::array<int, 4>{99, 0, -1, 0}));
    EXPECT_EQ(pick->DialPointerDegree, d->record().ChartTitleTexts[1]);
    EXPECT_EQ(pick->Name, d->record().ChartTitleTexts[0]);
    ASSERT_TRUE(pick->charts.has_value());
    EXPECT_EQ((*pick->charts)[0].moment.date, QDate(2000, 1, 19));
    EXPECT_EQ((*pick->charts)[1].moment.date, QDate(2010, 1, 19)) << "the dial's transit, not the main window's";

    // Replayed, the main window takes the dial's charts back.
    main().DispatchHandBacks();
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2010, 1, 19));
    EXPECT_TRUE(main().PendingPicks.Empty());
}

TEST_F(DoubleDialToolbar, WThenRCarriesTheFreestyleTextsToAnotherDial) {
    frmDoubleDial* first = openDial();
    ASSERT_TRUE(first);
    // Without a file R changes nothing and says nothing.
    const int asks = int(asked.size());
    WindowDriver(first).click(u"cmdDataRead(1)"_s);
    EXPECT_EQ(int(asked.size()), asks);
    EXPECT_EQ(first->record().txtFreeStyle, (std::array<QString, 18>{}));
    // The midpoint of 10 and 20 degrees, and the radix Sun (298.42, swetest).
    main().PendingPicks.Clear(shell::DialPick::kEntry);
    EnterFreestyle(first, 0, u"[10:00]/[20:00]"_s);
    ASSERT_EQ(first->record().FreestyleValues[0], 15 * 3600);
    // The entered point turns the pointer and goes back as its formula.
    EXPECT_EQ(first->record().PointerSeconds, 15 * 3600);
    ASSERT_TRUE(waitingPick());
    EXPECT_EQ(waitingPick()->DoubleDialReturn, (std::array<int, 4>{6, 23, -1, 0}));
    EXPECT_EQ(waitingPick()->DialPointerDegree, u"[10:00]/[20:00]"_s);
    EnterFreestyle(first, 9, u"SUr"_s);
    WindowDriver(first).click(u"cmdDataRead(0)"_s);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), u"บันทึกสมการลงไฟล์ข้อมูลเสร็จสิ้น"_s);
    QByteArray expected = "[10:00]/[20:00]\r\n";
    for (int i = 1; i < 18; ++i) expected += i == 9 ? "SUr\r\n" : "\r\n";
    EXPECT_EQ(ReadAll(formula::FreestyleFilePath()), expected);

    // Dial 2 keeps what the file leaves empty.
    frmDoubleDial* second = openDial();
    ASSERT_TRUE(second);
    EnterFreestyle(second, 3, u"30:00"_s);
    WindowDriver(second).click(u"cmdDataRead(1)"_s);
    const dd::DoubleDialRecord& r = second->record();
    EXPECT_EQ(r.txtFreeStyle[0], u"[10:00]/[20:00]"_s);
    EXPECT_EQ(r.txtFreeStyle[9], u"SUr"_s);
    EXPECT_EQ(r.txtFreeStyle[3], u"30:00"_s);
    EXPECT_EQ(r.FreestyleValues[0], 15 * 3600);
    EXPECT_LT(Apart(r.FreestyleValues[9], 298.42 * 3600), 40);
    EXPECT_EQ(r.FreestyleValues[3], 30 * 3600);
    struct Glyph {
        int i;
        wheel::Rgb colour;
    };
    for (const Glyph g : {Glyph{0, 0xF90000}, Glyph{9, 0x0000FF}}) {
        EXPECT_TRUE(r.imgStarFreestyle[size_t(g.i)].visible) << g.i;
        EXPECT_EQ(r.imgStarFreestyle[size_t(g.i)].colour, g.colour) << g.i;
    }
    EXPECT_EQ(WindowDriver(second).find<QLineEdit>(u"txtFreeStyle"_s, 9)->text(), u"SUr"_s);
}

TEST_F(DoubleDialToolbar, AWThatCannotWriteKeepsTheOldFileAndSaysSo) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    EnterFreestyle(d, 0, u"SUr"_s);
    WindowDriver(d).click(u"cmdDataRead(0)"_s);
    const QString path = formula::FreestyleFilePath();
    const QByteArray old = ReadAll(path);
    ASSERT_FALSE(old.isEmpty());

    EnterFreestyle(d, 1, QString(200, u'1'));
    const QString folder = QFileInfo(path).absolutePath();
    const QFile::Permissions permissions = QFile::permissions(folder);
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        // A user allowed past the folder's permissions (root) meets a disk that
        // takes no more bytes.
        testsupport::FileSizeLimit limit(64);
        EXPECT_TRUE(limit.set());
        WindowDriver(d).click(u"cmdDataRead(0)"_s);
    }
    QFile::setPermissions(folder, permissions);
    ASSERT_FALSE(asked.isEmpty());
    // The message names the system's reason: the disk's refusal (root) or the folder's.
    const QStringList message = asked.last().split(u'\n');
    ASSERT_EQ(message.size(), 2) << asked.last().toStdString();
    EXPECT_EQ(message[0], u"บันทึกสมการลงไฟล์ข้อมูลไม่สำเร็จ"_s);
    EXPECT_TRUE(message[1] == u"File too large"_s || message[1] == u"Permission denied"_s) << message[1].toStdString();
    EXPECT_EQ(askedIcons.last(), QMessageBox::Critical);
    EXPECT_EQ(ReadAll(path), old);
}

TEST_F(DoubleDialToolbar, TheFormulaBoxTurnsThePointerAndHandsTheFormulaBack) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    main().PendingPicks.Clear(shell::DialPick::kEntry);
    WindowDriver driver(d);
    ASSERT_TRUE(driver.type(u"txtFormula"_s, u"[10:00]+[20:00]"_s, false));
    ASSERT_TRUE(driver.key(u"txtFormula"_s, Qt::Key_Return));
    const dd::DoubleDialRecord& r = d->record();
    EXPECT_EQ(r.PointerSeconds, 30 * 3600);
    EXPECT_EQ(driver.find<QLineEdit>(u"txtOngsa"_s)->text(), u"30:00"_s);
    EXPECT_TRUE(r.imgStarManual[0].visible);
    EXPECT_EQ(r.ManualMarkerPositions[0], 30 * 3600);
    EXPECT_EQ(r.lblLastAngleText, u"[10:00]+[20:00] 30:00"_s);
    EXPECT_FALSE(r.FormulaPending);
    const shell::DialPick* pick = waitingPick();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->DoubleDialReturn[0], 6) << "the formula, not its degree";
    EXPECT_EQ(pick->DialPointerDegree, u"[10:00]+[20:00]"_s);

    // A typed degree hands the degree back.
    ASSERT_TRUE(driver.type(u"txtOngsa"_s, u"12:30"_s, false));
    ASSERT_TRUE(driver.key(u"txtOngsa"_s, Qt::Key_Return));
    pick = waitingPick();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->DoubleDialReturn[0], 5);
    EXPECT_EQ(pick->DialPointerDegree, u"12:30"_s);
    EXPECT_EQ(r.ManualMarkerPositions[0], 12 * 3600 + 30 * 60);

    // A double-click turns the operator over and evaluates: the radix Sun twice,
    // 2 x 298.42 = 236.84 degrees (swetest); a text without operator stays as it is.
    ASSERT_TRUE(driver.type(u"txtFormula"_s, u"SUr/SUr"_s, false));
    QTest::mouseDClick(driver.find<QLineEdit>(u"txtFormula"_s), Qt::LeftButton);
    EXPECT_EQ(driver.find<QLineEdit>(u"txtFormula"_s)->text(), u"SUr+SUr"_s);
    EXPECT_LT(Apart(r.PointerSeconds, 236.84 * 3600), 80);
    ASSERT_TRUE(waitingPick());
    EXPECT_EQ(waitingPick()->DialPointerDegree, u"SUr+SUr"_s);
    const engine::Angle turned = r.PointerSeconds;
    ASSERT_TRUE(driver.type(u"txtFormula"_s, u"30:00"_s, false));
    QTest::mouseDClick(driver.find<QLineEdit>(u"txtFormula"_s), Qt::LeftButton);
    EXPECT_EQ(driver.find<QLineEdit>(u"txtFormula"_s)->text(), u"30:00"_s);
    EXPECT_EQ(r.PointerSeconds, turned);
    ASSERT_TRUE(driver.key(u"txtFormula"_s, Qt::Key_Return));
    EXPECT_EQ(r.PointerSeconds, 30 * 3600) << "Enter evaluates it";

    // A formula without value changes nothing and says nothing.
    const int asks = int(asked.size());
    ASSERT_TRUE(driver.type(u"txtFormula"_s, u"XX"_s, false));
    ASSERT_TRUE(driver.key(u"txtFormula"_s, Qt::Key_Return));
    EXPECT_EQ(r.PointerSeconds, 30 * 3600);
    EXPECT_EQ(int(asked.size()), asks);
}

TEST_F(DoubleDialToolbar, AFreestylePointOfTheDialIsTakenByTheMainWheelsFreestyleGlyph) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    EnterFreestyle(d, 2, u"[10:00]/[30:00]"_s);
    // The payload the dial's press on its glyph starts the drag with.
    shell::ControlPayload drag;
    bool editBox = false;
    ASSERT_TRUE(dd::FreestyleMouseDown(d->record(), 2, 1, 0, drag, editBox));

    // Onto the main wheel's free-style glyph 5, standing where the mouse can reach it.
    wheel::ChartPicture* wheelPicture = main().findPart<wheel::ChartPicture>();
    wheel::FreestylePoints* points = main().findPart<wheel::FreestylePoints>();
    ASSERT_TRUE(wheelPicture && points);
    const QPointF at(250, 180);
    {
        wheel::WheelContext c = wheelPicture->context();
        wheel::SetGlyphShown(c.view, c.w, wheel::SetFreestyle, 5, true);
        wheel::CentreItem(*wheel::GlyphItem(c.w, wheel::SetFreestyle, 5), wheel::Pt{at.x(), at.y()});
    }
    wheelPicture->update();
    const QPoint widget = wheelPicture->FromPicture(at).toPoint();
    ASSERT_TRUE(shellui::DeliverControlDrop(wheelPicture, drag, wheelPicture->mapToGlobal(widget), Qt::LeftButton,
                                            Qt::NoModifier));
    EXPECT_EQ(points->BoxText(5), u"[10:00]/[30:00]"_s);
    EXPECT_LT(Apart(points->state.FreestyleValues[5], 20 * 3600), 2);
}

TEST_F(DoubleDialToolbar, Key6DrawsTheHitListsPictureLinesAndKey1RebuildsTheLastMarker) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    const dd::DoubleDialRecord& r = d->record();
    // The lines joining glyph f of the outer chart's ring with glyph g of the mirrored
    // ring, either way round, to a pixel.
    auto joining = [&r](int f, int g) {
        const dials::DialLabel& p = r.glyphs[1][size_t(f)];
        const dials::DialLabel& q = r.glyphs[2][size_t(g)];
        auto near = [](const wheel::Pt& a, const dials::DialLabel& l) { return std::hypot(a.x - l.x, a.y - l.y) < 2.5; };
        int n = 0;
        for (const wheel::DrawOp& op : r.canvas.ops)
            n += op.kind == wheel::OpKind::Line && ((near(op.a, p) && near(op.b, q)) || (near(op.a, q) && near(op.b, p)));
        return n;
    };

    // Key 6 with the hit list empty: the redraw alone.
    Key(d, Qt::Key_6);
    EXPECT_EQ(joining(engine::SU, engine::MO), 0);
    wheel::DialControls* controls = main().findPart<wheel::DialControls>();
    ASSERT_TRUE(controls);
    Hits hits;
    QObject owner;
    // A radix midpoint row, Sun and Moon, class 2.
    hits.rows = {{u"0.30"_s, u"3"_s, u"4"_s, u"0"_s, u"0"_s, u"2"_s}};
    controls->setHitSource(&hits, &owner);
    ASSERT_TRUE(r.glyphs[1][engine::SU].visible && r.glyphs[2][engine::MO].visible);
    Key(d, Qt::Key_6);
    EXPECT_EQ(joining(engine::SU, engine::MO), 1);
    EXPECT_EQ(joining(engine::MO, engine::SU), 1) << "and the pair swapped";
    Key(d, Qt::Key_F5);
    EXPECT_EQ(joining(engine::SU, engine::MO), 0) << "a redraw clears them";

    // The radix Sun/Moon midpoint picked last: key 1 builds it on the transit ring.
    const std::array<QString, 5> pick = {u"0"_s, QString::number(engine::SU), QString::number(engine::MO), u"-1"_s,
                                         u"0"_s};
    WindowDriver(d).click(u"CheckCircle(5)"_s);   // the other chart's ring shown
    ASSERT_TRUE(r.glyphs[9][0].visible);
    d->record().txtStar = pick;
    Key(d, Qt::Key_1);
    const dials::RingMarkers& inner = r.markers[0];
    EXPECT_EQ(inner.MarkerFactors[0][0], engine::SU);
    EXPECT_EQ(inner.MarkerFactors[0][1], engine::MO);
    const auto& transit = main().state().ChartPositions[1];
    EXPECT_LT(Apart(inner.MarkerPositions[0][2], ShortMidpoint(transit[engine::SU], transit[engine::MO])), 1);
    EXPECT_EQ(r.txtStar, pick) << "the point record is the pick it was";
}

TEST_F(DoubleDialToolbar, APickGoesBackFromItsInstanceOnlyWhileBothChartsAreTheMainWindows) {
    ASSERT_TRUE(openDial());
    frmDoubleDial* second = openDial();
    ASSERT_TRUE(second);
    ASSERT_EQ(second->Instance(), 2);
    main().PendingPicks.Clear(shell::DialPick::kEntry);
    WindowDriver driver(second);
    ASSERT_TRUE(driver.type(u"txtOngsa"_s, u"12:30"_s, false));
    ASSERT_TRUE(driver.key(u"txtOngsa"_s, Qt::Key_Return));
    const shell::DialPick* pick = waitingPick();
    ASSERT_TRUE(pick);
    EXPECT_TRUE(pick->FromDoubleDial);
    EXPECT_EQ(pick->Instance, 2);
    EXPECT_EQ(pick->DoubleDialReturn, (std::array<int, 4>{5, 23, -1, 0}));
    EXPECT_EQ(pick->DialPointerDegree, u"12:30"_s);
    main().handBack().StepLog.clear();
    main().DispatchHandBacks();
    EXPECT_TRUE(main().handBack().StepLog.contains(u"FocusBack frmDoubleDial 2"_s))
        << main().handBack().StepLog.join(u" | "_s).toStdString();

    // Locked, with the natal chart still the main window's and the transit moved
    // on there: the pick stays on the dial.
    WindowDriver(second).key(u"picStar"_s, Qt::Key_F1);
    stepTransit(QDate(2010, 2, 19));
    QTest::qWait(20);
    ASSERT_TRUE(driver.type(u"txtOngsa"_s, u"20:00"_s, false));
    ASSERT_TRUE(driver.key(u"txtOngsa"_s, Qt::Key_Return));
    EXPECT_EQ(second->record().PointerSeconds, 20 * 3600);
    EXPECT_EQ(waitingPick(), nullptr);
}

TEST_F(DoubleDialToolbar, OwnFreestyleGlyphsParkUnderTheHeaderAndBesideTheMenuLabel) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    frmDoubleDial* other = openDial();
    ASSERT_TRUE(other);
    EnterFreestyle(d, 4, u"40:00"_s);
    const dd::DoubleDialRecord& r = d->record();
    const engine::Angle value = r.FreestyleValues[4];
    auto dragOf = [](frmDoubleDial* w, int i) {
        shell::ControlPayload drag;
        bool editBox = false;
        EXPECT_TRUE(dd::FreestyleMouseDown(w->record(), i, 1, 0, drag, editBox));
        return drag;
    };
    auto dropOn = [](QWidget* label, const shell::ControlPayload& drag) {
        return shellui::DeliverControlDrop(label, drag, label->mapToGlobal(label->rect().center()), Qt::LeftButton,
                                           Qt::NoModifier);
    };
    WindowDriver driver(d);
    auto* show0 = driver.find<QLabel>(u"lblShow"_s, 0);
    auto* data0 = driver.find<QLabel>(u"lblShowData"_s, 0);
    ASSERT_TRUE(show0 && data0 && data0->isVisible());

    // Onto lblShow(0): left on lblShowData(0)'s left edge, 3 pixels below it (the
    // picture stands at the window's corner at a pixel a unit).
    ASSERT_EQ(d->picture()->pos(), QPoint(0, 0));
    ASSERT_TRUE(dropOn(show0, dragOf(d, 4)));
    const dials::DialLabel& glyph = r.imgStarFreestyle[4];
    const QRectF box = d->picture()->LabelBox(glyph);
    EXPECT_TRUE(glyph.visible);
    EXPECT_NEAR(box.left(), data0->geometry().left(), 1);
    EXPECT_NEAR(box.top(), data0->geometry().bottom() + 1 + 3, 1);
    EXPECT_EQ(r.FreestyleValues[4], value) << "its point stays";

    // Onto lblMenu: at left 5, top 60 of the picture.
    ASSERT_TRUE(dropOn(driver.find<QLabel>(u"lblMenu"_s), dragOf(d, 4)));
    EXPECT_NEAR(d->picture()->LabelBox(glyph).left(), 5, 1);
    EXPECT_NEAR(d->picture()->LabelBox(glyph).top(), 60, 1);
    EXPECT_EQ(r.FreestyleValues[4], value);

    // Another dial's glyph moves nothing here.
    EnterFreestyle(other, 4, u"50:00"_s);
    const QRectF before = d->picture()->LabelBox(glyph);
    dropOn(show0, dragOf(other, 4));
    EXPECT_EQ(d->picture()->LabelBox(glyph), before);
}

TEST_F(DoubleDialToolbar, Button2ShowsTheUserPointsOfTheOptionsAsTheyAreNow) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    wheel::MainWheelLink* link = main().findPart<wheel::MainWheelLink>();
    ASSERT_TRUE(link);
    link->formulaState.UserPointFormulas[0] = u"[10:00]+[5:00]"_s;
    link->formulaState.UserPointFormulas[1] = QString();
    link->formulaState.UserPointFormulas[2] = u"SUr"_s;
    main().session().applyOptions();
    Click(d, 2);
    const dd::DoubleDialRecord& r = d->record();
    EXPECT_TRUE(Button(d, 2)->isChecked());
    EXPECT_TRUE(r.imgStarO[0].visible);
    EXPECT_EQ(r.DialUserPointValues[0], 15 * 3600);
    EXPECT_FALSE(r.imgStarO[1].visible) << "an empty formula";
    EXPECT_TRUE(r.imgStarO[2].visible);
    EXPECT_LT(Apart(r.DialUserPointValues[2], 298.42 * 3600), 40);
    Click(d, 2);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(r.imgStarO[size_t(i)].visible) << i;
}

TEST_F(DoubleDialToolbar, EachRedrawTakesTheMainWindowsModuleBoxes) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    wheel::WheelState& w = main().findPart<wheel::ChartPicture>()->wheelState();
    for (const auto& [orb2230, orb60] : {std::pair{true, false}, std::pair{false, true}, std::pair{false, false}}) {
        w.chkOrb2230 = orb2230;
        w.CheckOrb60 = orb60;
        WindowDriver(d).click(u"cmdRefresh"_s);
        EXPECT_EQ(d->record().chkOrb2230, orb2230);
        EXPECT_EQ(d->record().CheckOrb60, orb60);
    }
}

TEST_F(DoubleDialToolbar, ARefitScalesTheStandingFreestylePointsAndClearsTheHiddenOnes) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    Click(d, 11);   // the free-style glyphs shown
    EnterFreestyle(d, 0, u"40:00"_s);
    EnterFreestyle(d, 1, u"50:00"_s);
    dd::DoubleDialRecord& r = d->record();
    shell::ControlPayload drag;
    bool editBox = false;
    dd::FreestyleMouseDown(r, 1, 2, 1, drag, editBox);   // Shift and the right button hide it
    ASSERT_FALSE(r.imgStarFreestyle[1].visible);
    const int side = r.fit.DialSide;
    // Point 0 as a drop leaves it, 200 pixels from the centre.
    const int radius = r.FreestyleRadii[0] = 200;

    d->resize(d->width() - 100, d->height() - 100);
    d->FitDialWindow();
    ASSERT_NE(r.fit.DialSide, side);
    EXPECT_NEAR(r.FreestyleRadii[0], double(radius) * r.fit.DialSide / side, 1);
    EXPECT_TRUE(r.imgStarFreestyle[0].visible);
    EXPECT_EQ(r.txtFreeStyle[0], u"40:00"_s);
    EXPECT_TRUE(r.txtFreeStyle[1].isEmpty()) << "a hidden point is parked and cleared";
    EXPECT_EQ(WindowDriver(d).find<QLineEdit>(u"txtFreeStyle"_s, 1)->text(), QString());
}

TEST_F(DoubleDialToolbar, Buttons13And14SizeTheDialForPrintAndForTheScreen) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    const QRect screen = d->screen()->availableGeometry();
    ASSERT_EQ(screen.height(), 800);
    // As small as its panel lets it be, the picture as high as that window.
    d->resize(300, 300);
    d->FitDialWindow();
    ASSERT_LT(d->record().fit.DialSide, 700);
    ASSERT_LE(d->record().fit.DialSide + 2, d->height());
    Click(d, 14);
    // On an 800-pixel screen: 40 pixels of margin below and half the 20-pixel
    // caption allowance off leave a window 750 wide, square inside its border; the
    // picture is its inner height less 2.
    EXPECT_EQ(d->width(), 750);
    EXPECT_EQ(d->height(), 750);
    EXPECT_EQ(d->record().fit.DialSide, 748);
    EXPECT_EQ(d->picture()->width(), 748);

    // The standard size: an 11565-twip (771-pixel) window around a 750-pixel picture,
    // which the 800-pixel screen holds.
    const int before = d->RefreshCount();
    Click(d, 13);
    EXPECT_EQ(d->width(), 771);
    EXPECT_EQ(d->height(), 771);
    EXPECT_EQ(d->record().fit.DialSide, 750);
    EXPECT_EQ(d->picture()->width(), 750);
    EXPECT_GT(d->RefreshCount(), before) << "drawn on the new size";
}

}  // namespace
