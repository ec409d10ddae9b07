// The life-direction menu and the arc box of the main window, worked with the
// mouse and the keyboard. Expected arcs and dates come from swetest (-true, UT):
// birth 1 January 1980 08:00 at zone 7 (JD 2444239.5416667), natal Sun
// 279.7632109, natal Moon 83.7084949; transit 1 June 2000 08:00, 7457 days later.
#include "engine/chartstate.h"
#include "engine/texts.h"
#include "shell/options.h"
#include "shell/registry.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/directionmenu.h"
#include "shell/ui/frmoption.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "wheel/charttables.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace shellui;
using testsupport::WindowDriver;

namespace {

const QDate kBirth(1980, 1, 1);
const QDate kTransit(2000, 6, 1);

// Arc-seconds apart on the circle.
int64_t Apart(int64_t a, int64_t b) {
    const int64_t d = ((a - b) % 1296000 + 1296000) % 1296000;
    return std::min(d, 1296000 - d);
}

class DirectionsWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        main().entry().SetRingMoment(0, kBirth, QStringLiteral("08:00:00"));
        main().entry().RingDateChanged(0);
        main().entry().SetRingMoment(1, kTransit, QStringLiteral("08:00:00"));
        main().entry().RingDateChanged(1);
    }
    const engine::ChartState& chart() { return main().state(); }
    QMenu* menu() { return main().findChild<QMenu*>(QStringLiteral("mnuDirectionType")); }
    QAction* item(int i) { return main().findChild<QAction*>(WindowDriver::ArrayName(QStringLiteral("mnuDirection"), i)); }
    QLineEdit* box() { return main().panel().txtSolarArc; }
    QLabel* arcLabel() { return main().panel().lblSolarArc; }
    // The directed cell of the Moon's row in the degree grid flxStar(0), as the grid
    // shows it (the progressed Sun is the solar-arc Sun; the Moon tells them apart).
    QString directedMoon() { return main().part<wheel::ChartPicture>()->tables().flxStar[0][4][3]; }

    // The menu opened from the menu bar and the item clicked, as a user does.
    void choose(int i) {
        QMenuBar* bar = main().menuBar();
        QMenu* m = menu();
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m->menuAction()).center());
        ASSERT_TRUE(m->isVisible()) << "the menu opens from the menu bar";
        QAction* a = item(i);
        ASSERT_NE(a, nullptr) << i;
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
        EXPECT_FALSE(m->isVisible()) << i;
    }
    // The arc box opened by a double-click on the arc label.
    void openBox() {
        QTest::mouseDClick(arcLabel(), Qt::LeftButton);
        ASSERT_TRUE(box()->isVisibleTo(&main()));
    }
    // The box emptied and `keys` typed into it.
    void typeIntoBox(const QString& keys) {
        box()->setFocus();
        box()->selectAll();
        QTest::keyClick(box(), Qt::Key_Backspace);
        QTest::keyClicks(box(), keys);
    }
};

TEST_F(DirectionsWindow, MenuItemsSelectTheirMethodAndMoveTheDirectedColumn) {
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->title(), QStringLiteral("ดวงจรอายุขัย"));
    for (int s : {5, 7, 11}) EXPECT_TRUE(item(s) && item(s)->isSeparator()) << s;
    EXPECT_TRUE(item(0)->isChecked()) << "solar arc V1 at start";

    struct Case { int item; const char* caption; int mode; int lunarType; const char* label; };
    const Case cases[] = {
        {1, "ดวงโค้งสุริยาตร์ V2", 1, 0, "Solar Arc V2= -"},
        {2, "ดวงโค้งจันทรยาตร์ สุริยคติ(จจย.สค) V3", 2, 0, "LunarArc(สค)= "},
        {3, "ดวงโค้งจันทรยาตร์ จันทรคติ(จจย.จค) V6", 2, 1, "LunarArc(จค)= "},
        {4, "โค้งเมอริเดียน(Meridian Direction) V8", 6, 1, "MeridainArc = "},
        {6, "ดวงโปรเกรส Secondary Progression", 3, 1, "Progression = "},
        {8, "ตั้งดวง Composit Midpoints ในวงกลาง", 9, 1, "Composit Midpoint"},
        {9, "ตั้งดวง Composit Summary ในวงกลาง", 7, 1, "Composit Summary"},
        {10, "ตั้งดวง Composit Difference ในวงกลาง", 8, 1, "Composit Difference"},
        {12, "โค้งสุริยาตร์ประจำวัน", 10, 1, "Solar Day = "},
        {13, "โค้งจันทร์จรทรานสิต(ชั่วโมง)", 11, 1, "Lunar Hour = "},
        {14, "โค้งเมอริเดียนจรทรานสิต(นาที)", 12, 1, "Mc Minute = "},
        {0, "ดวงโค้งสุริยาตร์ V1", 0, 1, "Solar Arc V1= "},
    };
    const QString v1Moon = directedMoon();
    ASSERT_FALSE(v1Moon.isEmpty());
    for (const Case& c : cases) {
        EXPECT_EQ(item(c.item)->text(), QString::fromUtf8(c.caption)) << c.item;
        choose(c.item);
        EXPECT_EQ(chart().DirectionMode, c.mode) << c.item;
        EXPECT_EQ(chart().LunarArcType, c.lunarType) << c.item;
        EXPECT_TRUE(arcLabel()->text().startsWith(QString::fromUtf8(c.label))) << c.item << " " << arcLabel()->text().toStdString();
        menu()->popup(QPoint());   // ticks are set as the menu opens
        for (int i = 0; i < DirectionMenu::kItemCount; ++i)
            if (!item(i)->isSeparator()) EXPECT_EQ(item(i)->isChecked(), i == c.item) << c.item << " item " << i;
        menu()->hide();
        const QString moon = directedMoon();
        if (c.item == 0)
            EXPECT_EQ(moon, v1Moon) << "back to solar arc V1";
        else
            EXPECT_NE(moon, v1Moon) << "the directed column moved for item " << c.item;
    }
}

TEST_F(DirectionsWindow, ArcsOfTheMethodsAgainstSwetest) {
    // Solar arc V1: Sun at birth + 20.41659 days less the natal Sun; the lunar arcs:
    // the Moon 20.41659 (a day a year) and 252.51781 (a day a synodic month) days
    // after birth less the natal Moon; the daily arcs: transit less natal.
    struct Case { int item; int64_t arc; } cases[] = {
        {0, 74887}, {2, 955763}, {3, 305535}, {12, 543929}, {13, 1176111},
    };
    for (const Case& c : cases) {
        choose(c.item);
        EXPECT_LE(Apart(chart().ChartPositions[2][0], c.arc), 3) << c.item << ": " << chart().ChartPositions[2][0];
        // The directed Sun is the natal Sun carried by the arc.
        EXPECT_LE(Apart(chart().ChartPositions[2][3], 1007148 + c.arc), 3) << c.item;
    }
}

TEST_F(DirectionsWindow, LunarCalendarOptionChangesTheDirectedColumnOfTheLunarArc) {
    choose(2);
    ASSERT_LE(Apart(chart().ChartPositions[2][0], 955763), 3);
    const QString before = directedMoon();

    MainMenus* menus = main().part<shellui::MainMenus>();
    QAction* options = menus ? menus->Item(QStringLiteral("mnuTool"), 8) : nullptr;
    ASSERT_TRUE(options && options->isEnabled());
    options->trigger();
    auto* w = tools().WindowAs<frmOption>(QStringLiteral("frmOption"));
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    auto* lunarCalendar = d.find<QRadioButton>("OptLunarArc", 1);
    ASSERT_NE(lunarCalendar, nullptr);
    EXPECT_EQ(lunarCalendar->text(), QStringLiteral("จันทรคติ"));
    d.click("OptLunarArc(1)");
    d.click("cmdCommand(0)");   // OK
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, QStringLiteral("LunarArcType")), QStringLiteral("1"));

    // The main window applies it when it is active again.
    main().DispatchHandBacks();
    EXPECT_EQ(chart().LunarArcType, 1);
    EXPECT_LE(Apart(chart().ChartPositions[2][0], 305535), 3) << chart().ChartPositions[2][0];
    EXPECT_NE(directedMoon(), before);
    EXPECT_TRUE(arcLabel()->text().startsWith(QStringLiteral("LunarArc(จค)= "))) << arcLabel()->text().toStdString();
    menu()->popup(QPoint());
    EXPECT_TRUE(item(3)->isChecked());
    EXPECT_FALSE(item(2)->isChecked());
    menu()->hide();
}

TEST_F(DirectionsWindow, NewMethodShowsTheDirectedReflectionsAgain) {
    // The directed Vertex shows with the hypothetical planets' box.
    QCheckBox* neptune = main().findChild<QCheckBox*>(QStringLiteral("chkTransNeptune"));
    QCheckBox* mirror = main().findChild<QCheckBox*>(QStringLiteral("CheckMirror"));
    ASSERT_TRUE(neptune && mirror);
    QTest::mouseClick(neptune, Qt::LeftButton);
    ASSERT_TRUE(main().view().chkTransNeptune);
    QTest::mouseClick(mirror, Qt::LeftButton);
    ASSERT_TRUE(main().view().CheckMirror);
    ASSERT_TRUE(main().view().imgStarVM[22]);
    choose(6);   // the progression hides the directed reflections
    ASSERT_FALSE(main().view().imgStarVM[22]);
    ASSERT_TRUE(main().view().imgStarTM[22]);
    choose(0);
    EXPECT_TRUE(main().view().imgStarVM[22]) << "the reflected-points box ran again";
    EXPECT_TRUE(main().view().imgStarVM[3]);
}

TEST_F(DirectionsWindow, ArcBoxKeys) {
    openBox();
    EXPECT_EQ(box()->text(), engine::FormatDegMinSec(chart().ChartPositions[2][0]));
    EXPECT_EQ(box()->selectedText(), box()->text()) << "opened with its text selected";

    struct Typed { const char* keys; const char* shows; } typed[] = {
        {"12.30", "12:30"}, {"1 2/3", "1:2:3"}, {"5x,+-;", "5,+-"}, {"xy", "x"},   // an empty box takes any first key
    };
    for (const Typed& t : typed) {
        typeIntoBox(QString::fromUtf8(t.keys));
        EXPECT_EQ(box()->text(), QString::fromUtf8(t.shows)) << t.keys;
    }

    struct Step { const char* from; Qt::Key key; Qt::KeyboardModifiers mods; const char* shows; } steps[] = {
        {"10:00:00", Qt::Key_Up, Qt::ShiftModifier, "20:00:00"},
        {"350:00:00", Qt::Key_Up, Qt::NoModifier, "12:30:00"},
        {"10:00:00", Qt::Key_Down, Qt::NoModifier, "-12:30:00"},
        {"10:00:00", Qt::Key_Up, Qt::ControlModifier, "10:00:00"},
        {"10:00:01", Qt::Key_Down, Qt::ShiftModifier, "5:00:00"},   // half a second to the even second
        {"10:00:03", Qt::Key_Down, Qt::ShiftModifier, "5:00:02"},
        {"12", Qt::Key_Up, Qt::NoModifier, "34:30:00"},
        {"1:30", Qt::Key_Down, Qt::NoModifier, "-21:00:00"},
        {"10:00:00", Qt::Key_Left, Qt::NoModifier, "10:00:00"},
    };
    for (const Step& s : steps) {
        box()->setText(QString::fromUtf8(s.from));
        QTest::keyClick(box(), s.key, s.mods);
        EXPECT_EQ(box()->text(), QString::fromUtf8(s.shows)) << s.from << " key " << s.key;
    }
    const QDate before = main().dtPicker[1]->value();
    EXPECT_EQ(before, kTransit) << "stepping applies nothing";

    // Escape hides the box and applies nothing.
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_FALSE(box()->isVisibleTo(&main()));
    EXPECT_EQ(main().dtPicker[1]->value(), before);
}

TEST_F(DirectionsWindow, ArcBoxEnterMovesTheTransitToTheArcUnderSolarArcV1) {
    choose(1);   // another method: Enter returns to solar arc V1
    // swetest: the Sun is 12:30 past its natal place 12.26683 days after birth, that
    // is 4480.36 days of life; 5 degrees after 4.90700 days, 1792.25 days.
    struct Case { const char* keys; const char* completed; QDate date; int64_t arc; } cases[] = {
        {"12.30", "12:30:00", QDate(1992, 4, 7), 45000},
        {"5", "5:00:00", QDate(1984, 11, 27), 18000},
    };
    for (const Case& c : cases) {
        openBox();
        typeIntoBox(QString::fromUtf8(c.keys));
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_EQ(box()->text(), QString::fromUtf8(c.completed)) << c.keys;
        EXPECT_FALSE(box()->isVisibleTo(&main())) << c.keys;
        EXPECT_LE(std::abs(main().dtPicker[1]->value().daysTo(c.date)), 1) << c.keys << " " << main().dtPicker[1]->value().toString(Qt::ISODate).toStdString();
        EXPECT_EQ(main().panel().txtTime[1]->text(), QStringLiteral("08:00:00")) << "the time stays";
        EXPECT_EQ(chart().DirectionMode, 0) << c.keys;
        EXPECT_LE(Apart(chart().ChartPositions[2][0], c.arc), 20) << c.keys << ": " << chart().ChartPositions[2][0];
        EXPECT_TRUE(arcLabel()->text().startsWith(QStringLiteral("Solar Arc V1= "))) << arcLabel()->text().toStdString();
    }

    // A double-click halves the arc and applies it: 10:00:01 gives exactly 5 degrees.
    main().entry().SetRingMoment(1, kTransit, QString());
    main().entry().RingDateChanged(1);
    openBox();
    box()->setText(QStringLiteral("10:00:01"));
    QTest::mouseDClick(box(), Qt::LeftButton);
    EXPECT_EQ(box()->text(), QStringLiteral("5:00:00"));
    EXPECT_LE(std::abs(main().dtPicker[1]->value().daysTo(QDate(1984, 11, 27))), 1);

    // A text the box cannot read moves nothing: the focus goes on and the box goes.
    main().entry().SetRingMoment(1, kTransit, QString());
    main().entry().RingDateChanged(1);
    openBox();
    typeIntoBox(QStringLiteral("x"));
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(main().dtPicker[1]->value(), kTransit);
    EXPECT_FALSE(box()->hasFocus());

    // An empty box takes Enter as a key: nothing happens.
    openBox();
    typeIntoBox(QString());
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(main().dtPicker[1]->value(), kTransit);
    EXPECT_TRUE(box()->isVisibleTo(&main()));
}

TEST_F(DirectionsWindow, ArcListEntersTheChosenStep) {
    openBox();
    QComboBox* list = main().panel().cboSolarArc;
    ASSERT_TRUE(list->isVisibleTo(&main()));
    const int at = list->findText(QStringLiteral("15:00"));
    ASSERT_GE(at, 1);
    list->setCurrentIndex(at - 1);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(box()->text(), QStringLiteral("15:00:00"));
    EXPECT_FALSE(list->isVisibleTo(&main()));
    EXPECT_LE(Apart(chart().ChartPositions[2][0], 54000), 20) << chart().ChartPositions[2][0];
}

}  // namespace
