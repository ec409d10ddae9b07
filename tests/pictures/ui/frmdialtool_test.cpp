// The dial formula tool through the composed main window on the known chart (born
// 19 January 2000, 12:00 Bangkok; transit 19 January 2010): opened from the Tools
// menu, its boxes worked by keys, clicks and drops, its points handed back to the
// main window (which takes them when it becomes active), its texts kept by cmdExit
// and not by the close box, and a tool-only formula kept quietly through a transit step.
#include "pictures/ui/frmdialtool.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/registry.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/modmain.h"
#include "known_chart.h"
#include "payloads.h"
#include "shell/windownames.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"
#include "../../wheel/ui/known_chart_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdlib>

using picturesui::frmDialTool;
using testsupport::WindowDriver;

namespace {

const QString kBadFormula = QStringLiteral("สมการดาวผิดพลาด !");
constexpr int kFull = 1296000;

class DialToolWindow : public testsupport::WindowFixture {
protected:
    void Start() override {
        if (!tools().IsRegistered(shell::windows::frmDialTool)) picturesui::RegisterDialToolWindow(tools());
        WindowFixture::Start();
    }
    void SetUp() override {
        WindowFixture::SetUp();
        testsupport::EnterKnownChart(main());
        link = main().part<wheel::MainWheelLink>();
        bar = main().part<wheel::FormulaBar>();
    }

    frmDialTool* window() { return tools().WindowAs<frmDialTool>(shell::windows::frmDialTool); }
    frmDialTool* open() {
        if (QMenu* menu = main().findChild<QMenu*>(QStringLiteral("mnuTool"))) emit menu->aboutToShow();
        QAction* item = main().findChild<QAction*>(QStringLiteral("mnuTool(3)"));
        EXPECT_TRUE(item && item->isEnabled());
        if (!item) return nullptr;
        item->trigger();
        return window();
    }
    template <class T = QLineEdit>
    T* control(const QString& name) { return window() ? window()->findChild<T*>(name) : nullptr; }
    template <class T = QLineEdit>
    T* control(const char* name, int i) { return control<T>(WindowDriver::ArrayName(QLatin1String(name), i)); }
    WindowDriver driver() { return WindowDriver(window()); }
    QString text(const char* name) { return control(QLatin1String(name))->text(); }
    QString text(const char* name, int i) { return control(name, i)->text(); }

    // The main window becomes active and takes the waiting pick. A click straight into
    // a box (QTest) leaves the main window active: the tool is activated first, as the
    // user's click would have done.
    bool handedBack() {
        if (main().isActiveWindow() && !main().PendingPicks.Empty()) {
            window()->activateWindow();
            // (A window the main window owns counts as active while its owner is.)
            (void)QTest::qWaitFor([this] { return QApplication::activeWindow() == window(); });
        }
        main().activateWindow();
        return QTest::qWaitFor([this] { return main().PendingPicks.Empty(); }, 5000);
    }
    engine::Angle manual() const { return link->formulaState.ManualPointPosition; }
    bool manualShown() {
        wheel::ChartPicture* pic = main().part<wheel::ChartPicture>();
        return wheel::GlyphShown(main().view(), pic->wheelState(), wheel::SetManual, 0);
    }
    engine::Angle pos(int ring, int f) const { return shellui::App().State.ChartPositions[size_t(ring)][size_t(f)]; }
    static engine::Angle mid(engine::Angle a, engine::Angle b) {
        return engine::Angle(std::lround(engine::Midpoint(a, b))) % kFull;
    }
    static bool near(engine::Angle a, engine::Angle b) { return std::abs(int64_t(a) - b) <= 1; }

    // The payload of a control of the main window or the atlas, dropped on a box.
    static shell::ControlPayload Payload(const char* window, const char* control, int index,
                                         shell::DragKind kind = shell::DragKind::Control, QString text = {},
                                         QStringList cells = {}) {
        return testsupport::PayloadOf(QString::fromLatin1(window), control, index, kind, std::move(text),
                                      std::move(cells));
    }
    bool drop(QWidget* box, const shell::ControlPayload& p) {
        const QPointF at = box->mapToGlobal(QPointF(box->width() / 2.0, box->height() / 2.0));
        return shellui::DeliverControlDrop(box, p, at, Qt::LeftButton, Qt::NoModifier);
    }

    wheel::MainWheelLink* link = nullptr;
    wheel::FormulaBar* bar = nullptr;
};

}  // namespace

TEST_F(DialToolWindow, OpensFromTheToolsMenuOnceOnTopAndClosesWithAMinimise) {
    frmDialTool* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("เครื่องมือช่วยคำนวณสมการ"));
    EXPECT_EQ(w->standing(), shellui::Standing::AboveMain);
    EXPECT_TRUE(tools().IsOpen(shell::windows::frmDialTool));
    EXPECT_EQ(open(), w) << "one copy";

    // The designed boxes without a stored setting.
    EXPECT_EQ(text("txtSign", 0), QStringLiteral("/"));
    EXPECT_EQ(text("txtSign", 1), QStringLiteral("-"));
    EXPECT_TRUE(text("txtFormula").isEmpty());
    const char* captions[4] = {"+", "-", "/", "//"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(control<QLabel>("lblCal", i)->text(), QLatin1String(captions[i])) << i;
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("cmdSave"))->isVisible());
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdExit"))->toolTip(), QStringLiteral("ปิดโดย Save สมการด้วย"));
    EXPECT_FALSE(control("txtValue", 3)->isVisible());
    EXPECT_TRUE(link->formulaState.DialToolOpenItems.has_value()) << "the main window reads the open boxes";

    tools().HideAll();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !tools().IsOpen(shell::windows::frmDialTool); }, 3000));
    EXPECT_FALSE(link->formulaState.DialToolOpenItems.has_value());
}

TEST_F(DialToolWindow, BothOkButtonsAndEnterHandTheirPointToTheMainDial) {
    ASSERT_TRUE(open());
    WindowDriver d = driver();

    // A degree and minutes through cmdOK; a typed comma is a colon.
    ASSERT_TRUE(d.type(QStringLiteral("txtFormula"), QStringLiteral("12,30"), false));
    EXPECT_EQ(text("txtFormula"), QStringLiteral("12:30"));
    ASSERT_TRUE(d.click(QStringLiteral("cmdOK")));
    ASSERT_TRUE(handedBack());
    EXPECT_EQ(manual(), 45000);
    EXPECT_TRUE(manualShown());
    EXPECT_EQ(bar->txtFormula->text(), QStringLiteral("12:30"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblCalculate"))->text(), QStringLiteral("Manual"));
    EXPECT_EQ(text("txtCalculate"), QStringLiteral("12:30"));
    EXPECT_EQ(link->formulaState.ManualPointFactors[0], 23);
    EXPECT_EQ(link->formulaState.ManualPointFactors[2], 23);

    // Zero as typed publishes nothing.
    ASSERT_TRUE(d.type(QStringLiteral("txtFormula"), QStringLiteral("0:00"), false));
    ASSERT_TRUE(d.click(QStringLiteral("cmdOK")));
    EXPECT_TRUE(main().PendingPicks.Empty());
    EXPECT_EQ(manual(), 45000);

    // A picture formula by Enter: the radix midpoint of Sun and Moon, factors 3, 4, 23.
    ASSERT_TRUE(d.type(QStringLiteral("txtFormula"), QStringLiteral("SOr/MOr"), false));
    ASSERT_TRUE(d.key(QStringLiteral("txtFormula"), Qt::Key_Return));
    ASSERT_TRUE(handedBack());
    EXPECT_TRUE(near(manual(), mid(pos(0, engine::SU), pos(0, engine::MO)))) << manual();
    EXPECT_EQ(link->formulaState.ManualPointFactors[0], engine::SU);
    EXPECT_EQ(link->formulaState.ManualPointFactors[1], engine::MO);
    EXPECT_EQ(link->formulaState.ManualPointFactors[2], 23);
    EXPECT_EQ(bar->txtFormula->text(), QStringLiteral("SOr/MOr"));
    ASSERT_TRUE(link->formulaState.DialToolMade.has_value());
    EXPECT_EQ(link->formulaState.DialToolMade->source, formula::ToolSource::Formula);

    // Enter in the angle box evaluates the formula box too; its keys are filtered.
    ASSERT_TRUE(d.type(QStringLiteral("txtFormula"), QStringLiteral("100"), false));
    ASSERT_TRUE(d.type(QStringLiteral("txtCalculate"), QStringLiteral("1a2 3.4/5+,-"), false));
    EXPECT_EQ(text("txtCalculate"), QStringLiteral("12:3:4:5+,-"));
    ASSERT_TRUE(d.key(QStringLiteral("txtCalculate"), Qt::Key_Return));
    ASSERT_TRUE(handedBack());
    EXPECT_EQ(manual(), 100 * 3600);

    // The Multi Formula SUr + MOr - JUr is the formula box's SUr+MOr-JUr.
    ASSERT_TRUE(d.type(QStringLiteral("txtFormula"), QStringLiteral("SUr+MOr-JUr"), false));
    ASSERT_TRUE(d.click(QStringLiteral("cmdOK")));
    ASSERT_TRUE(handedBack());
    const engine::Angle picture = manual();
    EXPECT_EQ(picture, ((int64_t(pos(0, engine::SU)) + pos(0, engine::MO) - pos(0, engine::JU)) % kFull + kFull) % kFull);
    ASSERT_TRUE(d.type(QStringLiteral("txtCal(0)"), QStringLiteral("SUr")));
    ASSERT_TRUE(d.type(QStringLiteral("txtCal(1)"), QStringLiteral("MOr")));
    ASSERT_TRUE(d.type(QStringLiteral("txtCal(2)"), QStringLiteral("JUr")));
    ASSERT_TRUE(d.type(QStringLiteral("txtSign(0)"), QStringLiteral("+")));
    ASSERT_TRUE(d.type(QStringLiteral("txtSign(1)"), QStringLiteral("-")));
    link->formulaState.ManualPointPosition = 0;
    ASSERT_TRUE(d.click(QStringLiteral("cmdCal")));
    ASSERT_TRUE(handedBack());
    EXPECT_EQ(manual(), picture);
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblCalculate"))->text(), QStringLiteral("Multi"));
    EXPECT_EQ(bar->txtFormula->text(), QStringLiteral("[SUr]+[MOr]-[JUr]"));
    EXPECT_EQ(text("txtValue", 0), engine::FormatDegMin(pos(0, engine::SU)));
    EXPECT_EQ(text("txtValue", 3), engine::FormatDegMin(picture));

    // Two parts with both signs empty: sign 0 becomes "/" and the midpoint is published.
    control("txtCal", 2)->clear();
    control("txtSign", 0)->clear();
    control("txtSign", 1)->clear();
    ASSERT_TRUE(d.click(QStringLiteral("cmdCal")));
    ASSERT_TRUE(handedBack());
    EXPECT_EQ(text("txtSign", 0), QStringLiteral("/"));
    EXPECT_TRUE(near(manual(), mid(pos(0, engine::SU), pos(0, engine::MO)))) << manual();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
}

TEST_F(DialToolWindow, ShiftAndCtrlClicksCycleAndPublish) {
    ASSERT_TRUE(open());
    WindowDriver d = driver();
    QLineEdit* box = control(QLatin1String("txtFormula"));
    auto shiftClick = [&](Qt::KeyboardModifier m) { QTest::mouseClick(box, Qt::LeftButton, m, QPoint(5, 5)); };

    box->setText(QStringLiteral("SOr/MOr"));
    shiftClick(Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QStringLiteral("SOr+MOr"));
    ASSERT_TRUE(handedBack());
    EXPECT_EQ(manual(), (int64_t(pos(0, engine::SU)) + pos(0, engine::MO)) % kFull);
    EXPECT_EQ(link->formulaState.ManualPointFactors[2], 24);
    shiftClick(Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QStringLiteral("SOr-MOr"));
    ASSERT_TRUE(handedBack());
    EXPECT_EQ(link->formulaState.ManualPointFactors[2], 25);

    // Ctrl: the ring letters r -> v; the directed pair is published.
    shiftClick(Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("SOv-MOv"));
    ASSERT_TRUE(handedBack());
    EXPECT_EQ(manual(), ((int64_t(pos(2, engine::SU)) - pos(2, engine::MO)) % kFull + kFull) % kFull);

    // SOr/MOr+JUr becomes SOr/MOr/JUr, which the evaluator refuses: nothing is handed back.
    const engine::Angle before = manual();
    box->setText(QStringLiteral("SOr/MOr+JUr"));
    shiftClick(Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QStringLiteral("SOr/MOr/JUr"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].trimmed(), kBadFormula);
    EXPECT_TRUE(main().PendingPicks.Empty());
    EXPECT_EQ(manual(), before);

    // Ctrl on a part cycles its letters and evaluates it.
    ASSERT_TRUE(d.type(QStringLiteral("txtCal(0)"), QStringLiteral("MAr")));
    QTest::mouseClick(control("txtCal", 0), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_EQ(text("txtCal", 0), QStringLiteral("MAv"));
    EXPECT_EQ(text("txtValue", 0), engine::FormatDegMin(pos(2, engine::MA)));

    // The sign boxes: a double-click cycles, leaving normalises.
    ASSERT_TRUE(d.doubleClick(QStringLiteral("txtSign(0)")));
    EXPECT_EQ(text("txtSign", 0), QStringLiteral("+"));
    ASSERT_TRUE(d.type(QStringLiteral("txtSign(1)"), QStringLiteral("/")));
    EXPECT_EQ(text("txtSign", 1), QStringLiteral("//"));
    ASSERT_TRUE(d.type(QStringLiteral("txtSign(1)"), QStringLiteral("x")));
    EXPECT_EQ(text("txtSign", 1), QStringLiteral("-"));
    // A double-click empties a part and the formula box.
    ASSERT_TRUE(d.doubleClick(QStringLiteral("txtCal(0)")));
    EXPECT_TRUE(text("txtCal", 0).isEmpty());
    ASSERT_TRUE(d.doubleClick(QStringLiteral("txtFormula")));
    EXPECT_TRUE(text("txtFormula").isEmpty());
    // The operator labels append their captions.
    QTest::mouseClick(control<QLabel>("lblCal", 3), Qt::LeftButton);
    EXPECT_EQ(text("txtFormula"), QStringLiteral("//"));

    // A part with a bad term says so on leaving and counts 0.
    asked.clear();
    ASSERT_TRUE(d.type(QStringLiteral("txtCal(1)"), QStringLiteral("XXr")));
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(text("txtValue", 1), QStringLiteral("0:00"));
    EXPECT_EQ(window()->PartValues()[1], 0);
}

TEST_F(DialToolWindow, DropsReadThePayloadAlone) {
    ASSERT_TRUE(open());
    QLineEdit* box = control(QLatin1String("txtFormula"));
    using K = shell::DragKind;

    // Radix Mars on an empty part, then transit Jupiter: MAr, then MAr/JUt, evaluated.
    ASSERT_TRUE(drop(control("txtCal", 0), Payload("divAdudozu", "imgStarR", engine::MA)));
    EXPECT_EQ(text("txtCal", 0), QStringLiteral("MAr"));
    ASSERT_TRUE(drop(control("txtCal", 0), Payload("divAdudozu", "imgStarT", engine::JU)));
    EXPECT_EQ(text("txtCal", 0), QStringLiteral("MAr/JUt"));
    EXPECT_FALSE(text("txtValue", 0).isEmpty());

    // A glyph on part 2 while parts 0 and 1 hold text and sign 0 is "/": sign 0 is "+".
    control("txtCal", 1)->setText(QStringLiteral("SUr"));
    ASSERT_TRUE(drop(control("txtCal", 2), Payload("divAdudozu", "imgStarV", engine::SA)));
    EXPECT_EQ(text("txtCal", 2), QStringLiteral("SAv"));
    EXPECT_EQ(text("txtSign", 0), QStringLiteral("+"));

    // A composed picture (its factors in the cells) writes its formula into a part.
    ASSERT_TRUE(drop(control("txtCal", 1), Payload("divAdudozu", "imgStarUraT", 1, K::Factors, {}, {"3", "4", "9"})));
    EXPECT_EQ(text("txtCal", 1), QStringLiteral("SUt+MOt-JUt"));

    struct Case {
        const char* what;
        shell::ControlPayload p;
        QString box;
    } cases[] = {
        {"user point 2", Payload("divAdudozu", "imgStarO", 2, K::FormulaText, "SOr/JUr"), QStringLiteral("SOr/JUr")},
        {"special label 3", Payload("divAdudozu", "lblStarSpacial", 3, K::FormulaText, "SOt/SOr"),
         QStringLiteral("SOt/SOr")},
        {"atlas place", Payload("frmAtlas", "lblPlace", -1, K::PlaceText, "LA x", {"13", "N", "45", "100", "E", "30", "7"}),
         QStringLiteral("13N45:100E30:7")},
        {"another window's glyph", Payload("frmDialHarmonic", "imgStarR", engine::MA), QStringLiteral("kept")},
    };
    for (const Case& c : cases) {
        box->setText(QStringLiteral("kept"));
        drop(box, c.p);
        EXPECT_EQ(box->text(), c.box) << c.what;
    }
    EXPECT_TRUE(main().PendingPicks.Empty()) << "a drop on the formula box is not evaluated";

    // The radix local axis writes the natal place as the built-in row has it.
    const engine::ChartView& view = main().view();
    const int entry = view.cboPlace[0];
    ASSERT_TRUE(entry >= 0 && size_t(entry + 1) < view.PlaceTable.size());
    const engine::PlaceRow& row = view.PlaceTable[size_t(entry + 1)];
    drop(box, Payload("divAdudozu", "imgStarO", 11, K::FormulaText, "LAr"));
    EXPECT_EQ(box->text(), row.LatText + u':' + row.LongText + u':' + row.TimeZoneText);

    // A glyph on the formula box extends its formula.
    box->setText(QStringLiteral("SUr"));
    drop(box, Payload("divAdudozu", "imgStarR", engine::MO));
    EXPECT_EQ(box->text(), QStringLiteral("SUr/MOr"));
}

TEST_F(DialToolWindow, CmdExitSavesTheTextsAndTheCloseBoxDoesNot) {
    ASSERT_TRUE(open());
    WindowDriver d = driver();
    ASSERT_TRUE(d.type(QStringLiteral("txtFormula"), QStringLiteral("SOt/LAt"), false));
    ASSERT_TRUE(d.type(QStringLiteral("txtCal(0)"), QStringLiteral("MOr")));
    ASSERT_TRUE(d.type(QStringLiteral("txtCal(1)"), QStringLiteral("JUr")));
    EXPECT_EQ(link->formulaState.DialToolFormulaText, QStringLiteral("SOt/LAt"));
    ASSERT_TRUE(d.click(QStringLiteral("cmdExit")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tools().IsOpen(shell::windows::frmDialTool); }, 3000));
    const QString saved = shell::RegGetString(shell::OptionKey, QStringLiteral("DialToolFormula"));
    EXPECT_EQ(saved.trimmed(), QStringLiteral("SOt/LAt, MOr, JUr, , /, -, __"));

    // Edited and closed by the close box: the setting keeps its earlier text.
    ASSERT_TRUE(open());
    EXPECT_EQ(text("txtFormula"), QStringLiteral("SOt/LAt"));
    EXPECT_EQ(text("txtCal", 1), QStringLiteral("JUr"));
    EXPECT_FALSE(text("txtValue", 1).isEmpty()) << "the stored parts are evaluated at load";
    ASSERT_TRUE(driver().type(QStringLiteral("txtFormula"), QStringLiteral("SOr/MOr"), false));
    window()->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tools().IsOpen(shell::windows::frmDialTool); }, 3000));
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("DialToolFormula")), saved);

    // The texts survive a restart of the program.
    Start();
    ASSERT_TRUE(open());
    EXPECT_EQ(text("txtFormula"), QStringLiteral("SOt/LAt"));
    EXPECT_EQ(text("txtCal", 0), QStringLiteral("MOr"));
}

TEST_F(DialToolWindow, ATransitStepKeepsAToolOnlyPointQuietly) {
    ASSERT_TRUE(open());
    WindowDriver d = driver();
    auto stepTransit = [this](int day) {
        main().dtPicker[1]->setValue(QDate(2010, 1, day));
        main().entry().RingDateChanged(1);
        QTest::qWait(50);   // a held message would come now
    };

    // A Multi Formula of "+" and "//": the main box's own reading refuses its brackets.
    ASSERT_TRUE(d.type(QStringLiteral("txtCal(0)"), QStringLiteral("SUr")));
    ASSERT_TRUE(d.type(QStringLiteral("txtCal(1)"), QStringLiteral("MOt")));
    ASSERT_TRUE(d.type(QStringLiteral("txtCal(2)"), QStringLiteral("JUr")));
    ASSERT_TRUE(d.type(QStringLiteral("txtSign(0)"), QStringLiteral("+")));
    ASSERT_TRUE(d.type(QStringLiteral("txtSign(1)"), QStringLiteral("//")));
    ASSERT_TRUE(d.click(QStringLiteral("cmdCal")));
    ASSERT_TRUE(handedBack());
    auto multi = [this] {
        return mid(engine::Angle((int64_t(pos(0, engine::SU)) + pos(1, engine::MO)) % kFull), pos(0, engine::JU));
    };
    EXPECT_TRUE(near(manual(), multi())) << manual();
    EXPECT_EQ(bar->txtFormula->text(), QStringLiteral("[SUr]+[MOt]//[JUr]"));

    // Days on: the redraw evaluates it with the tool's rules, the transit Moon moving on.
    for (int day : {20, 21}) {
        stepTransit(day);
        EXPECT_TRUE(asked.isEmpty()) << day << ": " << asked.join(u'|').toStdString();
        EXPECT_TRUE(manualShown()) << day;
        EXPECT_TRUE(near(manual(), multi())) << day << ": " << manual();
    }
    EXPECT_EQ(bar->txtFormula->text(), QStringLiteral("[SUr]+[MOt]//[JUr]"));

    // A decimal degree stays 123 degrees 30 minutes (the main box reads 123.5 as 123:05).
    ASSERT_TRUE(d.type(QStringLiteral("txtFormula"), QStringLiteral("123.5"), false));
    ASSERT_TRUE(d.click(QStringLiteral("cmdOK")));
    ASSERT_TRUE(handedBack());
    stepTransit(22);
    EXPECT_EQ(manual(), 123 * 3600 + 30 * 60);

    // Another text in the main box is the main box's own again.
    link->formulaView.txtFormula = QStringLiteral("SOr/MOr");
    bar->ShowFormulaView();
    stepTransit(23);
    EXPECT_TRUE(near(manual(), mid(pos(0, engine::SU), pos(0, engine::MO)))) << manual();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
}

namespace {

// Drags from the main wheel itself, released over the tool's boxes.
class DialToolWheelDrags : public testsupport::KnownChartWindow {
protected:
    void Start() override {
        if (!tools().IsRegistered(shell::windows::frmDialTool)) picturesui::RegisterDialToolWindow(tools());
        KnownChartWindow::Start();
    }
    // The tool moved beside the main window: the offscreen platform has no stacking
    // order to find the window on top where two overlap.
    frmDialTool* open() {
        auto* tool = static_cast<frmDialTool*>(tools().Show(shell::windows::frmDialTool));
        if (tool) tool->move(main().frameGeometry().right() + 40, main().frameGeometry().top());
        return tool;
    }
    // A press on a glyph of the picture and its release over a box of the tool.
    void DragOnto(int set, int index, QWidget* box) {
        const QPoint from = On(set, index);
        const QPoint onto = picture->mapFromGlobal(box->mapToGlobal(box->rect().center()));
        // Carried off the picture the drag reports nothing until its release there.
        QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, onto);
    }
};

}  // namespace

TEST_F(DialToolWheelDrags, GlyphsAndTheManualPointCarryWhatThePartsTake) {
    frmDialTool* tool = open();
    ASSERT_TRUE(tool);
    QLineEdit* part0 = tool->findChild<QLineEdit*>(QStringLiteral("txtCal(0)"));
    QLineEdit* part1 = tool->findChild<QLineEdit*>(QStringLiteral("txtCal(1)"));
    ASSERT_TRUE(part0 && part1);

    DragOnto(wheel::SetR, engine::SU, part0);
    EXPECT_EQ(part0->text(), QStringLiteral("SUr"));
    DragOnto(wheel::SetT, engine::MO, part0);
    EXPECT_EQ(part0->text(), QStringLiteral("SUr/MOt"));

    // The manual point brings the main formula box's text.
    main().part<wheel::FormulaBar>()->EnterFormula(QStringLiteral("12:30"));
    ASSERT_TRUE(wheel::GlyphShown(main().view(), w(), wheel::SetManual, 0));
    DragOnto(wheel::SetManual, 0, part1);
    EXPECT_EQ(part1->text(), QStringLiteral("12:30"));
    EXPECT_EQ(tool->findChild<QLineEdit*>(QStringLiteral("txtValue(1)"))->text(), QStringLiteral("12:30"));
}
