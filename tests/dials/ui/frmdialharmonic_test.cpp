// The harmonic dial window through the program's composition: opened from the dial
// menu, its panel worked with real keys and clicks, following the main chart.
#include "dials/ui/dialpicture.h"
#include "dials/ui/frmdialharmonic.h"
#include "engine/angles.h"
#include "engine/texts.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "shell/ui/chartentry.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

using namespace Qt::StringLiterals;
using dialsui::frmDialHarmonic;
using testsupport::WindowDriver;

// The mouse moved over a widget with no button held, as the window system reports it.
void MoveOver(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

class HarmonicDialWindow : public testsupport::WindowFixture {
protected:
    void Start() override {
        // Registered before the main window is made, as the program registers it.
        if (!tools().IsRegistered(shell::windows::frmDialHarmonic)) dialsui::RegisterDialToolWindows(tools());
        WindowFixture::Start();
    }

    QAction* menuItem() { return main().findChild<QAction*>(QStringLiteral("mnuDisk(1)")); }
    // Ctrl+H in the main window's time box, as the user opens a dial.
    void pressCtrlH() { WindowDriver(&main()).key(QStringLiteral("txtTime(0)"), Qt::Key_H, Qt::ControlModifier); }
    frmDialHarmonic* dial(int instance) {
        return tools().WindowAs<frmDialHarmonic>(shell::windows::frmDialHarmonic, instance);
    }
    frmDialHarmonic* openDial() {
        const int before = tools().OpenCount(shell::windows::frmDialHarmonic);
        menuItem()->trigger();
        for (int i = 1; i <= 4; ++i)
            if (frmDialHarmonic* d = dial(i); d && tools().OpenCount(shell::windows::frmDialHarmonic) > before) {
                bool newest = true;
                for (int j = i + 1; j <= 4; ++j) newest = newest && !dial(j);
                if (newest || i == 4) {
                    // The panel brought up from the menu label, as a user reaches for it.
                    if (auto* menu = d->findChild<QWidget*>(QStringLiteral("lblMenu"))) MoveOver(menu, menu->rect().center());
                    return d;
                }
            }
        return nullptr;
    }
    static QString ringBoxes(frmDialHarmonic* d) {
        QString mask;
        for (int i = 0; i < 4; ++i)
            mask += WindowDriver(d).find<QCheckBox>(QStringLiteral("CheckCircle"), i)->isChecked() ? u'1' : u'0';
        return mask;
    }
    // The mode chosen with the keyboard in the closed combo: Home, then Down.
    static void chooseMode(frmDialHarmonic* d, int mode) {
        WindowDriver driver(d);
        driver.key(QStringLiteral("cboHarmonic"), Qt::Key_Home);
        for (int i = 0; i < mode; ++i) driver.key(QStringLiteral("cboHarmonic"), Qt::Key_Down);
    }
};

TEST_F(HarmonicDialWindow, FourOpenFromTheMenuAFifthDoesNothingAndAClosedSlotIsTakenAgain) {
    ASSERT_TRUE(menuItem());
    EXPECT_TRUE(menuItem()->isEnabled()) << "the dial is registered before the main window is made";
    pressCtrlH();
    ASSERT_TRUE(dial(1)) << "Ctrl+H opens the first dial";
    for (int i = 2; i <= 4; ++i) ASSERT_TRUE(openDial());
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(dial(i));
        EXPECT_EQ(dial(i)->Instance(), i);
        EXPECT_EQ(dial(i)->windowTitle(), QString::number(i) + QStringLiteral(" : Harmonic Dial v.1.0 :: H4 = 90 องศา"));
        EXPECT_EQ(WindowDriver(dial(i)).find<QComboBox>(QStringLiteral("cboHarmonic"))->currentText(),
                  QStringLiteral("4 = 90"));
        EXPECT_EQ(dial(i)->standing(), shellui::Standing::AboveMain);
    }
    QPointer<frmDialHarmonic> first = dial(1);
    menuItem()->trigger();
    EXPECT_EQ(tools().OpenCount(shell::windows::frmDialHarmonic), 4) << "a fifth opening does nothing";
    EXPECT_EQ(dial(1), first.data());

    // Dial 2 goes to the 45-degree dial and is closed; the next opening is a new dial 2.
    chooseMode(dial(2), 2);
    EXPECT_EQ(dial(2)->windowTitle(), QStringLiteral("2 : Harmonic Dial v.1.0 :: H8 = 45 องศา"));
    dial(2)->close();
    EXPECT_FALSE(tools().IsOpen(shell::windows::frmDialHarmonic, 2));
    EXPECT_EQ(tools().OpenCount(shell::windows::frmDialHarmonic), 3);
    menuItem()->trigger();
    ASSERT_TRUE(dial(2));
    EXPECT_EQ(dial(2)->windowTitle(), QStringLiteral("2 : Harmonic Dial v.1.0 :: H4 = 90 องศา"));
    EXPECT_EQ(dial(2)->state().mode, 1);
}

TEST_F(HarmonicDialWindow, RingsAtOpeningFollowTheMainChart) {
    // The known chart: a transit ten years on, so a directed arc.
    testsupport::EnterKnownChart(main());
    ASSERT_NE(main().state().ChartPositions[2][0], 0);
    EXPECT_EQ(ringBoxes(openDial()), QStringLiteral("0111")) << "R, v1 and T";

    // The main window showing no transit: radix only.
    WindowDriver(&main()).click(QStringLiteral("CheckTransit"));
    ASSERT_FALSE(main().view().CheckTransit);
    EXPECT_EQ(ringBoxes(openDial()), QStringLiteral("0100"));
}

TEST_F(HarmonicDialWindow, ZeroArcLeavesTheFirstDirectedRingOff) {
    // At start both rings are the present moment: no arc, and the two charts are one.
    ASSERT_EQ(main().state().ChartPositions[2][0], 0);
    ASSERT_NE(main().state().DirectionMode, 3);
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    EXPECT_FALSE(WindowDriver(d).find<QCheckBox>(QStringLiteral("CheckCircle"), 2)->isChecked()) << "v1 off";
    EXPECT_FALSE(WindowDriver(d).find<QCheckBox>(QStringLiteral("CheckCircle"), 3)->isChecked())
        << "the transit equal to the radix is unticked";
    EXPECT_TRUE(WindowDriver(d).find<QCheckBox>(QStringLiteral("CheckCircle"), 1)->isChecked());
}

TEST_F(HarmonicDialWindow, ArcBoxKeysEnterAndARefusedArcDial) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    WindowDriver driver(d);
    auto* arc = driver.find<QLineEdit>(QStringLiteral("txtArc"));
    auto* combo = driver.find<QComboBox>(QStringLiteral("cboHarmonic"));
    EXPECT_EQ(arc->text(), engine::FormatDegMin(main().state().ChartPositions[2][0])) << "the arc at opening";

    // Keys: letters dropped, space, full stop and slash become colons.
    struct Case { const char* typed; const char* shown; } cases[] = {
        {"ab+1x", "+1"}, {"12 30", "12:30"}, {"1.5/2", "1:5:2"}, {"-10", "-10"},
    };
    for (const Case& c : cases) {
        driver.type(QStringLiteral("txtArc"), QString::fromLatin1(c.typed), false);
        EXPECT_EQ(arc->text(), QString::fromLatin1(c.shown)) << c.typed;
    }

    // A text that is no number, and 0, change nothing at Enter.
    const int refreshes = d->RefreshCount();
    const auto arcBefore = d->state().ArcDialArc;
    for (const char* text : {"12:", "+", "0"}) {
        driver.type(QStringLiteral("txtArc"), QString::fromLatin1(text), false);
        driver.key(QStringLiteral("txtArc"), Qt::Key_Return);
        EXPECT_EQ(d->state().ArcDialArc, arcBefore) << text;
        EXPECT_EQ(d->RefreshCount(), refreshes) << text;
    }
    // Enter on an empty box puts the opening arc back and draws nothing.
    driver.type(QStringLiteral("txtArc"), QString(), false);
    arc->clear();
    driver.key(QStringLiteral("txtArc"), Qt::Key_Return);
    EXPECT_EQ(arc->text(), engine::FormatDegMin(d->state().InitialArc));
    EXPECT_EQ(d->RefreshCount(), refreshes);

    // An arc under one degree leads with 0: the arc dial is refused and the combo
    // goes back to the dial drawn.
    driver.type(QStringLiteral("txtArc"), QStringLiteral("0:30"), false);
    chooseMode(d, 13);
    EXPECT_EQ(combo->currentIndex(), 12) << "the last accepted mode on the way down";
    EXPECT_EQ(d->state().mode, 12);
    EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral("H9 = 40 องศา"))) << d->windowTitle().toStdString();

    // A 30-degree arc typed and entered draws the arc dial of one arc.
    driver.type(QStringLiteral("txtArc"), QStringLiteral("30"), false);
    driver.key(QStringLiteral("txtArc"), Qt::Key_Return);
    EXPECT_EQ(d->state().ArcDialArc, 108000);
    chooseMode(d, 13);
    EXPECT_EQ(combo->currentIndex(), 13);
    EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral(":: จานโค้ง=30:00"))) << d->windowTitle().toStdString();
}

TEST_F(HarmonicDialWindow, ARecomputedRingRedrawsAnOpenDialOnce) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    auto* age = main().findChild<QLabel*>(QStringLiteral("lblAge"));
    ASSERT_TRUE(age);
    EXPECT_FALSE(age->text().isEmpty());
    EXPECT_EQ(main().view().lblAge, age->text());
    EXPECT_EQ(d->state().AgeArcTexts[0], age->text()) << "the dial copies the age caption";

    // A date step recomputes the transit and the directed ring: one redraw.
    const int before = d->RefreshCount();
    main().entry().SetRingMoment(1, QDate(2015, 6, 1), QString());
    main().entry().RingDateChanged(1);
    EXPECT_EQ(d->RefreshCount(), before) << "the redraw waits for the event loop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->RefreshCount() > before; }));
    QTest::qWait(20);
    EXPECT_EQ(d->RefreshCount(), before + 1);
    for (int f : {3, 4, 10})
        EXPECT_EQ(d->state().DialCharts[1][size_t(f)], main().state().ChartPositions[1][size_t(f)]) << f;
    EXPECT_EQ(d->state().ChartDateValues[1], engine::PickerSerial(QDate(2015, 6, 1)));
    EXPECT_EQ(d->state().AgeArcTexts[0], age->text());

    // A dial closed follows nothing.
    QPointer<frmDialHarmonic> gone = d;
    d->close();
    main().entry().SetRingMoment(1, QDate(2016, 6, 1), QString());
    main().entry().RingDateChanged(1);
    QTest::qWait(20);
    EXPECT_TRUE(!gone || gone->RefreshCount() == before + 1);
}

TEST_F(HarmonicDialWindow, UntickingTheLastRingAndTheTransitOnlyFallback) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    WindowDriver driver(d);
    // v1 and T off leaves R alone; unticking R then ticks T back.
    driver.click(QStringLiteral("CheckCircle(2)"));
    driver.click(QStringLiteral("CheckCircle(3)"));
    EXPECT_EQ(ringBoxes(d), QStringLiteral("0100"));
    driver.click(QStringLiteral("CheckCircle(1)"));
    EXPECT_EQ(ringBoxes(d), QStringLiteral("0001"));
    EXPECT_EQ(d->state().RingMask, QStringLiteral("0001"));

    // The transit's MC, AS and Sun hidden: the redraw falls back to the radix, and
    // the boxes show it.
    for (int f = 1; f <= 3; ++f) d->state().GlyphHidden[1][size_t(f)] = 1;
    driver.click(QStringLiteral("cmdRefresh"));
    EXPECT_EQ(ringBoxes(d), QStringLiteral("0101"));
    EXPECT_EQ(d->state().RingMask, QStringLiteral("0100"));
}

TEST_F(HarmonicDialWindow, PanelHidesOverTheDialAndComesBackFromTheMenuLabel) {
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    WindowDriver driver(d);
    auto* frame = driver.find<QFrame>(QStringLiteral("Frame1"));
    ASSERT_TRUE(frame && d->picture());
    EXPECT_TRUE(frame->isVisible()) << "brought up from the menu label";
    const QPoint middle(d->state().DialSide / 2, d->state().DialSide * 3 / 4);
    // The first move after the opening's own resize only checks the size.
    MoveOver(d->picture(), middle);
    MoveOver(d->picture(), middle + QPoint(5, 5));
    EXPECT_FALSE(frame->isVisible());
    auto* menu = driver.find<QLabel>(QStringLiteral("lblMenu"));
    ASSERT_TRUE(menu && menu->isVisible());
    MoveOver(menu, menu->rect().center());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(d->focusWidget(), driver.find<QWidget>(QStringLiteral("cmdRefreshTemp")));
}

TEST_F(HarmonicDialWindow, AResizedDialRefitsAtTheNextMouseMove) {
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    const int side = d->state().DialSide;
    // Dragged to 401 px high; where the dial's menu panel needs more width than that,
    // to the least odd height above that need, or 21 px higher than it opened when it
    // opened at that need.
    int high = std::max(401, (d->minimumWidth() + 1) | 1);
    if (high + 19 >= side) high = (side + 21) | 1;
    ASSERT_NE(side, high - 1);
    // The user's drag: the window system gives the size (a spontaneous resize; a size
    // the program gives is laid out at once).
    ASSERT_TRUE(d->windowHandle());
    d->windowHandle()->resize(high + 19, high);
    QCoreApplication::processEvents();
    ASSERT_EQ(d->size(), QSize(high + 19, high));
    EXPECT_EQ(d->state().DialSide, side) << "nothing is laid out while the border is dragged";
    MoveOver(d->picture(), QPoint(30, 300));
    // The height rules: a square window, the picture its inner height less 2, even.
    EXPECT_EQ(d->state().DialSide, high - 1);
    EXPECT_EQ(d->picture()->units(), double(high - 1));
    EXPECT_EQ(d->picture()->size(), QSize(high - 1, high - 1));
    EXPECT_EQ(d->width(), high);
    EXPECT_EQ(d->height(), high);
}

TEST_F(HarmonicDialWindow, DarkSchemePaintsTheWholePictureBlack) {
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    const int side = d->state().DialSide;
    auto corner = [&] { return d->picture()->Render(side).pixelColor(1, 1); };
    EXPECT_EQ(corner(), QColor(Qt::white));
    WindowDriver(d).click(QStringLiteral("CheckColor"));
    EXPECT_TRUE(d->state().CheckColor);
    EXPECT_EQ(corner(), QColor(Qt::black));
    EXPECT_EQ(d->picture()->Render(side).pixelColor(side - 2, side - 2), QColor(Qt::black));
    EXPECT_EQ(d->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
}

TEST_F(HarmonicDialWindow, TheMouseFindsEachLabelWhereItsAnchorPlacesIt) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    const auto& s = d->state();
    const double w = s.DialSide;
    auto hit = [&](double x, double y) -> QString {
        const auto h = d->picture()->ControlAt(QPointF(x, y));
        return h ? h->control + QLatin1Char('(') + QString::number(h->index) + QLatin1Char(')') : QString();
    };
    // The transit heading ends 3 pixels inside the right edge; the radix heading
    // starts at the left; the mode caption stands centred at the bottom.
    const dials::DialLabel& transit = s.lblShow[1];
    ASSERT_TRUE(transit.visible && !transit.text.trimmed().isEmpty());
    const QRectF box = d->picture()->LabelBox(transit);
    EXPECT_EQ(box.right(), w - 3);
    EXPECT_GT(box.width(), 20);
    EXPECT_EQ(hit(w - 4, box.center().y()), QStringLiteral("lblShow(1)"));
    EXPECT_EQ(hit(w - 2, box.center().y()), QString()) << "nothing right of the heading";
    const QRectF radix = d->picture()->LabelBox(s.lblShow[0]);
    EXPECT_EQ(hit(radix.left() + 1, radix.center().y()), QStringLiteral("lblShow(0)"));
    // The mode caption stands centred at the bottom unless a glyph stands there; then
    // it is drawn beside its place, where the mouse finds it.
    QRectF design = d->picture()->LabelBox(s.lblHarmonic);
    if (design.bottom() > w) design.moveBottom(w);   // on the bottom edge, not past it
    QRectF mode;
    bool designCovers = false;
    const wheel::PictureDrawing drawing = d->picture()->CurrentDrawing();
    for (const wheel::PictureMark& m : drawing.marks) {
        if (m.control == QLatin1String("lblHarmonic")) mode = m.box;
        else if (m.look != wheel::PictureMark::Look::Line && m.box.intersects(design)) designCovers = true;
    }
    ASSERT_FALSE(mode.isEmpty());
    if (!designCovers) EXPECT_NEAR(mode.center().x(), w / 2, 1);
    EXPECT_EQ(hit(mode.center().x(), mode.center().y()), QStringLiteral("lblHarmonic(-1)"));
    // A glyph is found on its place with its ring and factor.
    const dials::DialLabel& sun = s.glyphs[0][3];
    ASSERT_TRUE(sun.visible);
    const auto h = d->picture()->ControlAt(QPointF(sun.x, sun.y));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->control, QStringLiteral("imgStarR"));
    EXPECT_EQ(h->index, 3);
}

TEST_F(HarmonicDialWindow, EveryModeFromTheComboCaptionsTheDialAndTurnsThePointer) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    const engine::ChartState& chart = main().state();
    const engine::Angle arc = chart.ChartPositions[2][0];
    ASSERT_GT(arc, 3600) << "a leading whole degree in the arc box";
    const QString harmonic[13] = {u"1 = 360"_s,    u"4 = 90"_s,     u"8 = 45"_s,   u"16 = 22:30"_s, u"32 = 11:15"_s,
                                  u"64 = 5:37.5"_s, u"3 =120"_s,     u"6 =60"_s,    u"12 =30"_s,     u"96 = 3:45"_s,
                                  u"5 =72"_s,      u"7 ~ 51:25"_s,  u"9 = 40"_s};
    QStringList captions;
    for (const QString& h : harmonic) captions << u"H"_s + h + u" องศา"_s;
    captions << u"จานโค้ง="_s + engine::FormatDegMin(arc)
             << u"จานครึ่งโค้ง="_s + engine::FormatDegMin(engine::RoundHalfEven(arc / 2.0))
             << u"จาน 2 โค้ง="_s + engine::FormatDegMin(arc * 2 % 1296000) << u"Equal House"_s
             << u"Radix MC House"_s << u"Radix Placidus House"_s << u"Radix Koch House"_s << u"Radix Thai Nirayana"_s;
    // The house dials turn the pointer to the radix Ascendant (Equal, Placidus, Koch)
    // or MC; the Thai dial to the Aries point; the others leave it.
    const std::map<int, engine::Angle> pointer = {{16, chart.ChartPositions[0][2]}, {17, chart.ChartPositions[0][1]},
                                                  {18, chart.ChartPositions[0][2]}, {19, chart.ChartPositions[0][2]},
                                                  {20, 0}};
    WindowDriver driver(d);
    driver.key(u"cboHarmonic"_s, Qt::Key_Home);
    for (int mode = 0; mode < 21; ++mode) {
        if (mode > 0) driver.key(u"cboHarmonic"_s, Qt::Key_Down);
        EXPECT_EQ(d->state().mode, mode);
        EXPECT_EQ(d->windowTitle(), u"1 : Harmonic Dial v.1.0 :: "_s + captions[mode]) << mode;
        if (auto it = pointer.find(mode); it != pointer.end()) EXPECT_EQ(d->state().PointerSeconds, it->second) << mode;
    }
    EXPECT_EQ(d->state().LastFactor, 21) << "the Thai dial gives the factors back after its redraw";
    EXPECT_EQ(ringBoxes(d), u"0101"_s) << "the Thai dial unticks both directed rings";
}

TEST_F(HarmonicDialWindow, OptionBoxesRedrawWhatTheyChange) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    WindowDriver driver(d);
    const auto& s = d->state();
    auto shown = [&](int ring, int factor) { return s.glyphs[size_t(ring)][size_t(factor)].visible; };
    ASSERT_TRUE(shown(0, 1) && shown(0, 2) && shown(0, 3) && shown(0, 4) && shown(1, 4) && shown(0, 15));

    // McAsSu clear: MC, AS and Moon leave every ring, the Sun stays.
    driver.click(u"chkMcAsSu"_s);
    EXPECT_FALSE(shown(0, 1) || shown(0, 2) || shown(0, 4) || shown(1, 4) || shown(2, 1));
    EXPECT_TRUE(shown(0, 3));
    // Reset shows every hidden glyph again.
    driver.click(u"cmdReset"_s);
    EXPECT_TRUE(shown(0, 1) && shown(0, 2) && shown(0, 4) && shown(1, 4));

    // Without the hypothetical planets only factors up to Pluto are drawn.
    driver.click(u"CheckActiveStar"_s);
    EXPECT_EQ(s.LastFactor, 13);
    EXPECT_FALSE(shown(0, 15));
    EXPECT_TRUE(shown(0, 13));
    driver.click(u"CheckActiveStar"_s);
    EXPECT_TRUE(shown(0, 15));

    // Reflected points' room: every glyph a tenth smaller, at once.
    const double before = s.glyphs[0][3].points;
    driver.click(u"CheckMirror"_s);
    EXPECT_DOUBLE_EQ(s.glyphs[0][3].points, before * 0.9);
}

}  // namespace

// The scale's numbers hang inward from the radix ring, into the v2 ring's glyphs when
// that ring is shown, and on the house dials beside the house numbers: each number
// reads clear of every glyph and other text (a number given twice in one place by
// the two runs stays one number).
TEST_F(HarmonicDialWindow, ScaleNumbersStandClearOfTheGlyphs) {
    testsupport::EnterKnownChart(main());
    frmDialHarmonic* d = openDial();
    ASSERT_TRUE(d);
    const struct { int mode; const char* name; } modes[] = {{0, "360"}, {2, "45"}, {8, "30"}, {12, "40"}, {16, "Equal House"}};
    const char* const masks[] = {"1110", "1111", "0100"};
    for (const auto& m : modes) {
        chooseMode(d, m.mode);
        for (const char* mask : masks) {
            for (int k = 0; k < 4; ++k) d->state().CheckCircle[size_t(k)] = mask[k] == '1';
            d->RefreshDial();
            const wheel::PictureDrawing drawing = d->picture()->CurrentDrawing();
            int numbers = 0;
            for (const wheel::PictureMark& n : drawing.marks) {
                if (n.control != u"lblScale"_s) continue;
                ++numbers;
                for (const wheel::PictureMark& o : drawing.marks) {
                    const bool twin = o.control == n.control && o.text == n.text && o.box == n.box;
                    if (&o != &n && !twin && o.look != wheel::PictureMark::Look::Line && o.box.intersects(n.box))
                        ADD_FAILURE() << m.name << " dial, rings " << mask << ": " << n.text.toStdString() << " covered by "
                                      << o.control.toStdString() << "(" << o.index << ") " << o.text.toStdString();
                }
            }
            EXPECT_GT(numbers, 0) << m.name << " dial, rings " << mask;
        }
    }
}
