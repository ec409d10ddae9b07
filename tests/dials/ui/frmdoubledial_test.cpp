// The double dial window through the program's composition: opened from the dial
// menu, its panel worked with real keys and clicks, following the main chart.
#include "dials/ui/doubledialpicture.h"
#include "dials/ui/frmdialharmonic.h"
#include "dials/ui/frmdoubledial.h"
#include "engine/texts.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "shell/ui/chartentry.h"
#include "shell/chartswap.h"
#include "shell/windownames.h"
#include "wheel/ui/chartpicture.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;
using dialsui::frmDoubleDial;
using testsupport::WindowDriver;

// The mouse moved over a widget with no button held, as the window system reports it.
void MoveOver(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

QString Caption(int instance, const QString& size, const QString& suffix = {}) {
    return QString::number(instance) + u" : จานคำนวณ 2 ชั้น (Double Layer Dial)  ::  H"_s + size + u" องศา "_s + suffix;
}

class DoubleDialWindow : public testsupport::WindowFixture {
protected:
    void Start() override {
        // Registered before the main window is made, as the program registers it.
        if (!tools().IsRegistered(shell::windows::frmDoubleDial)) dialsui::RegisterDialToolWindows(tools());
        WindowFixture::Start();
    }

    QAction* menuItem() { return main().findChild<QAction*>(QStringLiteral("mnuDisk(2)")); }
    frmDoubleDial* dial(int instance) { return tools().WindowAs<frmDoubleDial>(shell::windows::frmDoubleDial, instance); }
    // The dial the menu opens: the one instance that was not open before.
    frmDoubleDial* openDial() {
        std::array<bool, 5> before{};
        for (int i = 1; i <= 4; ++i) before[size_t(i)] = dial(i) != nullptr;
        menuItem()->trigger();
        for (int i = 1; i <= 4; ++i)
            if (!before[size_t(i)] && dial(i)) {
                // The panel brought up from the menu label, as a user reaches for it.
                if (auto* menu = dial(i)->findChild<QWidget*>(u"lblMenu"_s)) MoveOver(menu, menu->rect().center());
                return dial(i);
            }
        return nullptr;
    }
    // The size chosen with the keyboard in the closed combo: Home, then Down.
    static void chooseSize(frmDoubleDial* d, int index) {
        WindowDriver driver(d);
        driver.key(u"cboHarmonic"_s, Qt::Key_Home);
        for (int i = 0; i < index; ++i) driver.key(u"cboHarmonic"_s, Qt::Key_Down);
    }
    static QString optionBoxes(frmDoubleDial* d) {
        QString mask;
        for (int i = 0; i < 16; ++i)
            mask += WindowDriver(d).find<QCheckBox>(u"CheckCircle"_s, i)->isChecked() ? u'1' : u'0';
        return mask;
    }
    static void key(frmDoubleDial* d, Qt::Key k) { WindowDriver(d).key(u"picStar"_s, k); }
    // A date step of the transit in the main window, as its date box does it.
    void stepTransit(const QDate& date) {
        main().entry().SetRingMoment(1, date, QString());
        main().entry().RingDateChanged(1);
    }
};

TEST_F(DoubleDialWindow, FourOpenFromCtrlJAFifthDoesNothingAndAClosedSlotIsTakenAgain) {
    testsupport::EnterKnownChart(main());
    ASSERT_TRUE(menuItem());
    EXPECT_TRUE(menuItem()->isEnabled()) << "the dial is registered before the main window is made";
    WindowDriver(&main()).key(u"txtTime(0)"_s, Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(dial(1)) << "Ctrl+J opens the first dial";
    for (int i = 2; i <= 4; ++i) ASSERT_TRUE(openDial());
    for (int i = 1; i <= 4; ++i) {
        frmDoubleDial* d = dial(i);
        ASSERT_TRUE(d);
        WindowDriver driver(d);
        EXPECT_EQ(d->Instance(), i);
        EXPECT_EQ(d->windowTitle(), Caption(i, u"8 = 45"_s));
        EXPECT_EQ(driver.find<QComboBox>(u"cboHarmonic"_s)->currentText(), u"8 = 45"_s);
        EXPECT_EQ(d->standing(), shellui::Standing::AboveMain);
        // Opened natal outside, with the hypothetical planets and no option ticked.
        EXPECT_TRUE(driver.find<QRadioButton>(u"OptStarType"_s, 0)->isChecked());
        EXPECT_TRUE(driver.find<QCheckBox>(u"CheckActiveStar"_s)->isChecked());
        EXPECT_EQ(d->record().LastFactor, 21);
        EXPECT_EQ(optionBoxes(d), u"0000000000000000"_s);
    }
    // The first dial is drawn: the outer chart's Sun among its glyphs, the picture
    // not blank.
    frmDoubleDial* first = dial(1);
    EXPECT_TRUE(first->record().glyphs[1][3].visible);
    const QImage drawn = first->picture()->Render(first->record().fit.DialSide);
    int inked = 0;
    for (int y = 0; y < drawn.height(); y += 3)
        for (int x = 0; x < drawn.width(); x += 3) inked += drawn.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(inked, 100);

    QPointer<frmDoubleDial> kept = first;
    menuItem()->trigger();
    EXPECT_EQ(tools().OpenCount(shell::windows::frmDoubleDial), 4) << "a fifth opening does nothing";
    EXPECT_EQ(dial(1), kept.data());

    // Dial 2 goes to the 360-degree dial and is closed; the next opening is a new dial 2.
    chooseSize(dial(2), 0);
    EXPECT_EQ(dial(2)->windowTitle(), Caption(2, u"1 = 360"_s));
    dial(2)->close();
    EXPECT_FALSE(tools().IsOpen(shell::windows::frmDoubleDial, 2));
    EXPECT_EQ(tools().OpenCount(shell::windows::frmDoubleDial), 3);
    menuItem()->trigger();
    ASSERT_TRUE(dial(2));
    EXPECT_EQ(dial(2)->windowTitle(), Caption(2, u"8 = 45"_s));
    EXPECT_EQ(dial(2)->record().cboHarmonic, 2);
}

TEST_F(DoubleDialWindow, ARecomputedRingRedrawsAnOpenDialOnceAndALockedDialNot) {
    testsupport::EnterKnownChart(main());
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    const auto& r = d->record();

    // A date step recomputes the transit and the directed ring: one redraw, when
    // control returns to the event loop.
    int before = d->RefreshCount();
    stepTransit(QDate(2015, 6, 1));
    EXPECT_EQ(d->RefreshCount(), before) << "the redraw waits for the event loop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->RefreshCount() > before; }));
    QTest::qWait(20);
    EXPECT_EQ(d->RefreshCount(), before + 1);
    for (int f : {3, 4, 10}) EXPECT_EQ(r.DialCharts[1][size_t(f)], main().state().ChartPositions[1][size_t(f)]) << f;

    // F1 locks the dial: the caption says so, and the next date step leaves it alone.
    key(d, Qt::Key_F1);
    EXPECT_TRUE(r.Locked);
    EXPECT_EQ(d->windowTitle(), Caption(1, u"8 = 45"_s, u" (Locked)"_s));
    const auto kept = r.DialCharts;
    before = d->RefreshCount();
    stepTransit(QDate(2016, 6, 1));
    QTest::qWait(20);
    EXPECT_EQ(d->RefreshCount(), before);
    EXPECT_EQ(r.DialCharts, kept);
    ASSERT_NE(main().state().ChartPositions[1][4], kept[1][4]) << "the main chart moved on";

    // F1 again: the caption loses its suffix and a redraw takes the main chart again.
    key(d, Qt::Key_F1);
    EXPECT_FALSE(r.Locked);
    EXPECT_EQ(d->windowTitle(), Caption(1, u"8 = 45"_s));
    WindowDriver(d).click(u"cmdRefresh"_s);
    EXPECT_EQ(r.DialCharts[1][4], main().state().ChartPositions[1][4]);
}

TEST_F(DoubleDialWindow, OptionClicksRedrawAndTheBoxesShowWhatTheyUntick) {
    testsupport::EnterKnownChart(main());
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    WindowDriver driver(d);
    const engine::Angle arc = main().state().ChartPositions[2][0];
    ASSERT_NE(arc, 0);
    ASSERT_EQ(main().state().ChartPositions[0][0], 0) << "the Aries point: the directed one is the arc";
    auto* solarArc = driver.find<QLabel>(u"lblSolarArc"_s);
    auto* age = driver.find<QLabel>(u"lblAge"_s);
    ASSERT_TRUE(solarArc && age);
    EXPECT_FALSE(solarArc->isVisible());
    EXPECT_FALSE(age->isVisible());

    // The arc rings: drawn at once, the arc and the ring group read out.
    int before = d->RefreshCount();
    driver.click(u"CheckCircle(2)"_s);
    EXPECT_GT(d->RefreshCount(), before);
    EXPECT_TRUE(solarArc->isVisible());
    EXPECT_EQ(solarArc->text(), u"Solar Arc = "_s + engine::FormatDegMinSec(arc));
    EXPECT_TRUE(age->isVisible());
    EXPECT_EQ(age->text(), u"วงนอกดวงโค้ง v1"_s);

    // The manual-arc ring unticks the arc rings once it is drawn.
    driver.click(u"CheckCircle(8)"_s);
    EXPECT_EQ(optionBoxes(d), u"0000000010000000"_s);
    EXPECT_FALSE(age->isVisible());

    // A size change redraws at once and captions the dial.
    before = d->RefreshCount();
    chooseSize(d, 5);
    EXPECT_GT(d->RefreshCount(), before);
    EXPECT_EQ(d->windowTitle(), Caption(1, u"3 = 120"_s));
    EXPECT_EQ(driver.find<QLabel>(u"lblHarmonic"_s)->text(), u"จานคำนวณ 2 ชั้น H3 = 120 องศา "_s);

    // The transit chart outside presses the hit list's transit button; v2's backward
    // ring is the natal chart's alone, so its box unticks itself.
    const wheel::WheelState& w = main().findPart<wheel::ChartPicture>()->wheelState();
    driver.click(u"OptStarType(1)"_s);
    EXPECT_TRUE(d->record().OptStarType[1]);
    EXPECT_EQ(d->record().OuterChart, 1);
    EXPECT_TRUE(!w.Toolbar2Pressed[1] && !w.Toolbar2Pressed[2] && w.Toolbar2Pressed[3]);
    driver.click(u"CheckCircle(7)"_s);
    EXPECT_FALSE(driver.find<QCheckBox>(u"CheckCircle"_s, 7)->isChecked());
    driver.click(u"OptStarType(0)"_s);
    EXPECT_TRUE(w.Toolbar2Pressed[1] && !w.Toolbar2Pressed[3]);
    EXPECT_EQ(d->record().OuterChart, 0);
}

TEST_F(DoubleDialWindow, AResizedDialRefitsAtTheNextMouseMove) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    const int side = d->record().fit.DialSide;
    // Dragged to 401 px high; where the dial's menu panel needs more width than that,
    // to the least odd height above that need, or 21 px higher than it opened when it
    // opened at that need.
    int high = std::max(401, (d->minimumWidth() + 1) | 1);
    if (high + 19 >= side) high = (side + 21) | 1;
    ASSERT_NE(side, high - 1);
    ASSERT_EQ(side % 2, 0);
    const int before = d->RefreshCount();
    // The user's drag: the window system gives the size (a spontaneous resize; a size
    // the program gives is laid out at once).
    ASSERT_TRUE(d->windowHandle());
    d->windowHandle()->resize(high + 19, high);
    QCoreApplication::processEvents();
    ASSERT_EQ(d->size(), QSize(high + 19, high));
    EXPECT_EQ(d->record().fit.DialSide, side) << "nothing is fitted while the border is dragged";
    MoveOver(d->picture(), QPoint(30, 300));
    // A square window sized by the new height; the picture its inner height less 2,
    // made even (401 px: 399 -> 400); redrawn at the new size.
    EXPECT_EQ(d->record().fit.DialSide, high - 1);
    EXPECT_EQ(d->picture()->units(), double(high - 1));
    EXPECT_EQ(d->picture()->size(), QSize(high - 1, high - 1));
    EXPECT_EQ(d->width(), high);
    EXPECT_EQ(d->height(), high);
    EXPECT_GT(d->RefreshCount(), before);
    // The readouts stand on the new bottom edge: the bottom row ends there.
    EXPECT_EQ(WindowDriver(d).find<QLabel>(u"lblLastAngle"_s)->geometry().bottom() + 1, high - 1);
}

TEST_F(DoubleDialWindow, DegreeBoxesAndTheSolarArcBoxTurnThePointerAndTheManualArc) {
    testsupport::EnterKnownChart(main());
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    WindowDriver driver(d);
    const auto& r = d->record();
    auto* lastAngle = driver.find<QLabel>(u"lblLastAngle"_s);
    ASSERT_TRUE(lastAngle);

    // The pointer box: -10 is 350 degrees; a text that is no number changes nothing.
    driver.type(u"txtOngsa"_s, u"-10"_s, false);
    driver.key(u"txtOngsa"_s, Qt::Key_Return);
    EXPECT_EQ(r.PointerSeconds, 1260000);
    EXPECT_EQ(lastAngle->text(), u"350:00"_s);
    const int before = d->RefreshCount();
    driver.type(u"txtOngsa"_s, u"12:"_s, false);
    driver.key(u"txtOngsa"_s, Qt::Key_Return);
    EXPECT_EQ(r.PointerSeconds, 1260000);
    EXPECT_EQ(d->RefreshCount(), before);

    // The manual arc: a double-click on the arc label opens its box with the arc
    // while the manual-arc ring is shown; 50 degrees on the 45-degree dial is 5.
    driver.click(u"CheckCircle(10)"_s);
    auto* box = driver.find<QLineEdit>(u"txtSolarArc"_s);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isVisible());
    driver.doubleClick(u"lblSolarArc"_s);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), engine::FormatDegMinSec(r.DialCharts[2][0]));
    driver.type(u"txtSolarArc"_s, u"50"_s, false);
    driver.key(u"txtSolarArc"_s, Qt::Key_Return);
    EXPECT_EQ(r.ManualArc, 18000);
    EXPECT_EQ(box->text(), u"5:00:00"_s);
    EXPECT_TRUE(driver.find<QLabel>(u"lblSolarArc"_s)->text().startsWith(u"SolarArc=5:00,"_s));
}

TEST_F(DoubleDialWindow, HeaderLabelsToggleAndTheTransitPairStaysRightAligned) {
    testsupport::EnterKnownChart(main());
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    WindowDriver driver(d);
    // The arc rings show both heading pairs and the age label.
    driver.click(u"CheckCircle(2)"_s);
    auto* age = driver.find<QLabel>(u"lblAge"_s);
    auto* title = driver.find<QLabel>(u"lblShow"_s, 1);
    ASSERT_TRUE(age && title && age->isVisible() && title->isVisible());
    const int side = d->record().fit.DialSide;
    // The whole heading shows, ending 3 pixels inside the picture's right edge.
    auto rightAligned = [&] {
        return title->geometry().left() + title->width() == side - 3 && title->width() >= title->sizeHint().width();
    };
    const QString ageText = age->text();
    const QString titleText = title->text();
    ASSERT_FALSE(titleText.trimmed().isEmpty());
    EXPECT_TRUE(rightAligned());

    // A press blanks the label, the next one gives its text back.
    driver.click(u"lblAge"_s);
    EXPECT_EQ(age->text(), QString(23, u' '));
    driver.click(u"lblAge"_s);
    EXPECT_EQ(age->text(), ageText);
    driver.click(u"lblShow(1)"_s);
    EXPECT_EQ(title->text(), QString(27, u' '));
    EXPECT_TRUE(rightAligned());
    driver.click(u"lblShow(1)"_s);
    EXPECT_EQ(title->text(), titleText);
    EXPECT_TRUE(rightAligned());
}

// A 60-character place on both rings: the two charts' headings and data labels in the
// top corners never meet, at the dial's sizes on 1366x768 and 1600x900 screens and a
// small one; a line cut short ends with "…" and the label's tip holds the whole text.
TEST_F(DoubleDialWindow, LongPlacesLeaveTheTwoChartsLabelsApart) {
    testsupport::EnterKnownChart(main());
    const QString place = u"Nong Khai Phon Phisai Rattanawapi Pho Tak Si Chiang Mai Tha Bo"_s;
    ASSERT_GE(place.size(), 60);
    for (int ring = 0; ring < 2; ++ring) {
        std::array<QString, engine::kPlaceFieldCount> f{place.left(60), "17", "N", "52", "102", "E", "44", "7", "0"};
        ASSERT_TRUE(main().entry().SetRingPlace(ring, shell::kOtherPlacePosition, f));
        main().entry().RedrawRing(ring);
    }
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    WindowDriver driver(d);
    driver.click(u"CheckCircle(2)"_s);   // both charts' labels
    for (int high : {701, 833, 401}) {
        SCOPED_TRACE(high);
        ASSERT_TRUE(d->windowHandle());
        d->windowHandle()->resize(high + 19, high);
        QCoreApplication::processEvents();
        MoveOver(d->picture(), QPoint(30, 300));
        const int side = d->record().fit.DialSide;
        for (const char* name : {"lblShow", "lblShowData"}) {
            SCOPED_TRACE(name);
            auto* left = driver.find<QLabel>(QString::fromLatin1(name), 0);
            auto* right = driver.find<QLabel>(QString::fromLatin1(name), 1);
            ASSERT_TRUE(left && right && left->isVisible() && right->isVisible());
            EXPECT_LT(left->geometry().right(), right->geometry().left()) << "the two labels meet";
            EXPECT_GE(left->geometry().left(), 0);
            EXPECT_LE(right->geometry().right(), side - 1);
            for (QLabel* l : {left, right}) {
                // Whole, or cut with the mark and whole in the tip; never wider than it shows.
                EXPECT_GE(l->width(), l->sizeHint().width());
                if (l->toolTip().isEmpty()) continue;
                const QStringList shown = l->text().split(u'\n'), whole = l->toolTip().split(u'\n');
                ASSERT_EQ(shown.size(), whole.size());
                for (qsizetype i = 0; i < shown.size(); ++i)
                    EXPECT_TRUE(shown[i] == whole[i] || shown[i].endsWith(u'…')) << shown[i].toStdString();
            }
        }
        const QString data = d->record().lblShowData[0];
        EXPECT_TRUE(data.contains(place.left(60))) << "the dial shows the ring's place";
    }
}

TEST_F(DoubleDialWindow, KeyEightHandsThePictureToTheCaptureWindow) {
    frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    ASSERT_EQ(tools().OpenCount(shell::windows::frmCapture), 0);
    key(d, Qt::Key_8);
    EXPECT_EQ(tools().OpenCount(shell::windows::frmCapture), 1);
    EXPECT_FALSE(WindowDriver(d).find<QFrame>(u"Frame1"_s)->isVisible()) << "the panel is not captured";
}

}  // namespace
