// The period strip of a solar-arc search window worked as a user does: keys typed
// into the picker, its typed box and the years box, clicks on the step labels and the
// presets. Each event shows the new period in the controls, moves the focus, and
// hands the window what it must do to its other controls (results, buttons, search).
#include "arcsearch/ui/periodcontrols.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/windowhelpers.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

void PrintTo(const QDate& date, std::ostream* os) { *os << qPrintable(date.toString(Qt::ISODate)); }

using arcsearch::PeriodEffects;
using arcsearch::ResultsView;
using arcsearchui::ArcPeriodControls;

namespace {

const QDate kBirth(1990, 3, 15);
const QDate kTransit(2024, 5, 20);
const QDate kToday(2025, 6, 10);
// Load's start for that birth and transit: 15 May 2023 + 182 days.
const QDate kLoadStart(2023, 11, 13);

// What the window is asked to do, in words: results, Toolbar1 buttons 1..3, search.
std::string Describe(const PeriodEffects& e) {
    std::string s;
    if (e.results == ResultsView::Hide) s += " hide";
    if (e.results == ResultsView::Show) s += " show";
    if (e.refreshEnabled) s += *e.refreshEnabled ? " refresh-on" : " refresh-off";
    if (e.filterPressed) s += *e.filterPressed ? " pressed" : " released";
    if (e.sendEnabled) s += *e.sendEnabled ? " send-on" : " send-off";
    if (e.search) s += " search";
    return s.empty() ? s : s.substr(1);
}

class PeriodStrip : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(240, 80);
        ArcPeriodControls::Dates dates{[] { return kBirth; }, [] { return kTransit; }, [] { return kToday; }};
        strip = new ArcPeriodControls(std::move(dates), u"ตั้งตามเวลาปัจจุบัน -1 ปี", window.get());
        QObject::connect(strip, &ArcPeriodControls::EffectsRequested,
                         [this](const PeriodEffects& e) { asked.push_back(Describe(e)); });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        strip->Load(0, true);
        asked.clear();
        shellui::SetMessageHook([this](const QString& text, QMessageBox::StandardButtons) {
            said << text;
            return QMessageBox::Ok;
        });
    }
    void TearDown() override { shellui::SetMessageHook({}); }

    template <class T = QWidget>
    T* control(const QString& name) const {
        return strip->findChild<T*>(name);
    }
    shellui::DTPicker* picker() const { return control<shellui::DTPicker>(QStringLiteral("DTPicker(0)")); }
    QLineEdit* typedBox() const { return control<QLineEdit>(QStringLiteral("txtDate(0)")); }
    QLineEdit* years() const { return control<QLineEdit>(QStringLiteral("txtYear")); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // A click on the picker's face (its text field), where the user clicks to type.
    void clickPickerFace() {
        auto* face = picker()->findChild<QLineEdit*>(QStringLiteral("text"));
        ASSERT_TRUE(face);
        QTest::mouseClick(face, Qt::LeftButton, Qt::NoModifier, face->rect().center());
    }
    // A key pressed and released in whatever has the focus (the press may move it).
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* to = focused();
        ASSERT_TRUE(to);
        QTest::keyPress(to, k, modifiers);
        QTest::keyRelease(focused() ? focused() : to, k, modifiers);
    }
    void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // The last request, or "" when none came.
    std::string last() const { return asked.empty() ? std::string("(none)") : asked.back(); }

    std::unique_ptr<QWidget> window;
    ArcPeriodControls* strip = nullptr;
    std::vector<std::string> asked;
    QStringList said;   // the message boxes shown
};

}  // namespace

TEST_F(PeriodStrip, LoadShowsTheStartHalfAYearBeforeTheTransitAndAsksNothing) {
    // Born 15 Mar 1990, transit 20 May 2024: 15 May 2023 + 182 days.
    EXPECT_EQ(picker()->value(), kLoadStart);
    EXPECT_EQ(strip->State().start, kLoadStart);
    EXPECT_EQ(years()->text(), QStringLiteral("1"));
    EXPECT_FALSE(typedBox()->isVisible());
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblBirth(0)"))->text(), QStringLiteral("วันที่"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblBirth(1)"))->text(), QStringLiteral("เริ่มต้น"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblBirth(2)"))->text(), QString());
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("จำนวนปี"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblBirth(1)"))->cursor().shape(), Qt::SizeHorCursor);
    // Load hands its effects back as its value; nothing is emitted.
    const auto loaded = strip->Load(100, true);
    EXPECT_EQ(loaded.effects.refreshEnabled, std::optional<bool>(true));
    EXPECT_TRUE(asked.empty());
}

// The typed box over the picker: a click opens it with the start selected; the keys
// typed arrive filtered; leaving it reads the date (or keeps the start) and closes it.
TEST_F(PeriodStrip, TypedDateIsReadWhenTheBoxIsLeft) {
    struct Case {
        const char* what;
        QString typed;
        QString shown;  // what the box holds before it is left
        QDate start;
        const char* warning = nullptr;   // the start of the date box's warning, when one is shown
    } cases[] = {
        // Blanks, dots and colons arrive as "/", letters not at all; BE 2560 is 2017.
        {"separators and letters", QStringLiteral("1 2.25x60"), QStringLiteral("1/2/2560"), {2017, 2, 1}},
        {"two-digit year", QStringLiteral("7:8:61"), QStringLiteral("7/8/61"), {2018, 8, 7}},
        // A date before the birth is the birth, as a step or a preset makes it.
        {"before the birth", QStringLiteral("5/5/2500"), QStringLiteral("5/5/2500"), kBirth},
        // A text that names no day leaves the start, in silence; a date out of range
        // leaves it too, with its reason.
        {"no such day", QStringLiteral("31/2/2560"), QStringLiteral("31/2/2560"), kLoadStart},
        {"a time typed by mistake: month 30", QStringLiteral("06:30:00"), QStringLiteral("06/30/00"), kLoadStart},
        {"a bare day", QStringLiteral("15"), QStringLiteral("15"), kLoadStart},
        {"before the picker's days: AD 1457", QStringLiteral("1/1/2000"), QStringLiteral("1/1/2000"), kLoadStart,
         "วันที่อยู่นอกช่วงที่ใช้ได้"},
        // "+" after the year: the Christian year.
        {"a Christian year", QStringLiteral("1/1/2018+"), QStringLiteral("1/1/2018+"), {2018, 1, 1}},
    };
    for (const auto& c : cases) {
        strip->Load(0, true);
        asked.clear();
        said.clear();
        clickPickerFace();
        ASSERT_TRUE(typedBox()->isVisible()) << c.what;
        EXPECT_EQ(focused(), typedBox()) << c.what;
        EXPECT_EQ(typedBox()->text(), QStringLiteral("13/11/2566")) << c.what;
        EXPECT_EQ(typedBox()->selectedText(), QStringLiteral("13/11/2566")) << c.what;
        EXPECT_TRUE(asked.empty()) << c.what << ": opening the box changes nothing else";

        QTest::keyClicks(typedBox(), c.typed);
        EXPECT_EQ(typedBox()->text(), c.shown) << c.what;
        years()->setFocus(Qt::MouseFocusReason);   // the user clicks into txtYear

        EXPECT_FALSE(typedBox()->isVisible()) << c.what;
        EXPECT_TRUE(typedBox()->text().isEmpty()) << c.what;
        EXPECT_EQ(picker()->value(), c.start) << c.what;
        EXPECT_EQ(strip->State().start, c.start) << c.what;
        EXPECT_EQ(last(), "hide released") << c.what;
        ASSERT_EQ(said.size(), c.warning ? 1 : 0) << c.what;
        if (c.warning) {
            EXPECT_TRUE(said[0].startsWith(QString::fromUtf8(c.warning))) << c.what << ": " << said[0].toStdString();
        }
    }
}

TEST_F(PeriodStrip, KeysInTheTypedBoxAndThePicker) {
    // Enter in the typed box reads the date and goes on to txtYear; Ctrl+Z goes back
    // to the picker, which closes the box too.
    clickPickerFace();
    QTest::keyClicks(typedBox(), QStringLiteral("31/1/2567"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), years());
    EXPECT_FALSE(typedBox()->isVisible());
    EXPECT_EQ(picker()->value(), QDate(2024, 1, 31));

    // Arrows in the reopened box, each shown in it at once: Shift+Up by the month rule
    // (31 Jan 2024 + 1 month = 2 March, a leap year), Shift+Left a year back, Down a day.
    clickPickerFace();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QDate start;
        QString shown;
    } steps[] = {
        {Qt::Key_Up, Qt::ShiftModifier, {2024, 3, 2}, QStringLiteral("2/3/2567")},
        {Qt::Key_Left, Qt::ShiftModifier, {2023, 3, 2}, QStringLiteral("2/3/2566")},
        {Qt::Key_Down, Qt::NoModifier, {2023, 3, 1}, QStringLiteral("1/3/2566")},
        {Qt::Key_Down, Qt::NoModifier, {2023, 2, 28}, QStringLiteral("28/2/2566")},
    };
    for (const auto& s : steps) {
        asked.clear();
        key(s.key, s.modifiers);
        EXPECT_EQ(picker()->value(), s.start) << s.shown.toStdString();
        EXPECT_EQ(typedBox()->text(), s.shown);
        EXPECT_EQ(focused(), typedBox()) << "the box keeps the focus";
        EXPECT_EQ(last(), "hide released") << s.shown.toStdString();
    }
    // Left alone moves nothing but puts the start back over what was typed.
    QTest::keyClicks(typedBox(), QStringLiteral("9"));
    key(Qt::Key_Left);
    EXPECT_EQ(typedBox()->text(), QStringLiteral("28/2/2566"));
    EXPECT_EQ(picker()->value(), QDate(2023, 2, 28));

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(focused(), picker()->focusProxy());
    EXPECT_FALSE(typedBox()->isVisible());
    // Ctrl+Z in the picker opens the box again; Enter there is dropped and goes on.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(typedBox()->isVisible());
    EXPECT_EQ(focused(), typedBox());
    typedBox()->clearFocus();   // leaves the box (no date typed: the start stays)
    EXPECT_FALSE(typedBox()->isVisible());
    picker()->setFocus(Qt::MouseFocusReason);
    asked.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), years());
    EXPECT_EQ(picker()->value(), QDate(2023, 2, 28));
}

// A double click on the typed box and the opening of the picker's calendar both give
// the focus to the picker: the box closes, reading what was typed.
TEST_F(PeriodStrip, DoubleClickOrCalendarCloseTheTypedBox) {
    for (const bool calendar : {false, true}) {
        strip->Load(0, true);
        clickPickerFace();
        QTest::keyClicks(typedBox(), QStringLiteral("1/2/2560"));
        asked.clear();
        if (calendar) {
            auto* drop = picker()->findChild<QToolButton*>(QStringLiteral("dropDown"));
            ASSERT_TRUE(drop);
            QTest::mouseClick(drop, Qt::LeftButton);
            auto* month = picker()->findChild<QCalendarWidget*>();
            ASSERT_TRUE(month && month->window()->isVisible()) << "the calendar opened";
            month->window()->hide();
        } else {
            QTest::mouseDClick(typedBox(), Qt::LeftButton, Qt::NoModifier, typedBox()->rect().center());
        }
        EXPECT_FALSE(typedBox()->isVisible()) << calendar;
        EXPECT_EQ(picker()->value(), QDate(2017, 2, 1)) << calendar;
        EXPECT_EQ(last(), "hide released") << calendar;
    }
}

// The picker's own edits: the start never before the birth date, never after
// 31 Dec 4457, both written back into the picker.
TEST_F(PeriodStrip, PickerEditsAreHeldToTheBirthAndTheLastDate) {
    struct Case {
        const char* what;
        QString typed;  // into the picker's text, then Enter
        QDate start;
    } cases[] = {
        {"a date", QStringLiteral("2/1/2570"), {2027, 1, 2}},
        {"after the last date", QStringLiteral("1/1/5500"), {4457, 12, 31}},
        {"before the birth", QStringLiteral("1/1/2530"), kBirth},
    };
    auto* face = picker()->findChild<QLineEdit*>(QStringLiteral("text"));
    ASSERT_TRUE(face);
    for (const auto& c : cases) {
        strip->Load(0, true);
        asked.clear();
        face->setFocus(Qt::TabFocusReason);   // tabbed in: the typed box stays closed
        face->selectAll();
        QTest::keyClicks(face, c.typed);
        key(Qt::Key_Return);
        EXPECT_EQ(picker()->value(), c.start) << c.what;
        EXPECT_EQ(strip->State().start, c.start) << c.what;
        EXPECT_EQ(last(), "hide released") << c.what;
    }
    // Down from the birth date comes back to it.
    face->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Down);
    EXPECT_EQ(picker()->value(), kBirth);
}

TEST_F(PeriodStrip, LabelStepsByButtonAndModifier) {
    struct Case {
        int label;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        QDate start;
    } cases[] = {
        {0, Qt::LeftButton, Qt::NoModifier, {2023, 11, 12}},
        {0, Qt::RightButton, Qt::NoModifier, {2023, 11, 14}},
        {0, Qt::MiddleButton, Qt::ShiftModifier, {2023, 11, 18}},
        {1, Qt::LeftButton, Qt::ShiftModifier, {2023, 6, 13}},
        {2, Qt::RightButton, Qt::ControlModifier, {2033, 11, 13}},
        {2, Qt::LeftButton, Qt::ControlModifier, {2013, 11, 13}},
        // Alt: no step, but the results still go.
        {0, Qt::LeftButton, Qt::AltModifier, kLoadStart},
        // Ctrl and Shift together: no step either.
        {2, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, kLoadStart},
    };
    for (const auto& c : cases) {
        strip->Load(0, true);
        asked.clear();
        auto* label = control<QLabel>(QStringLiteral("lblBirth(%1)").arg(c.label));
        ASSERT_TRUE(label);
        QTest::mouseClick(label, c.button, c.modifiers, label->rect().center());
        EXPECT_EQ(picker()->value(), c.start) << c.label << " " << int(c.button) << " " << int(c.modifiers);
        EXPECT_EQ(last(), "hide released send-off") << c.label;
    }
    // Ten years back from 2023, four times: 2013, 2003, 1993, then 1983 before the
    // birth gives the birth date.
    strip->Load(0, true);
    auto* yearLabel = control<QLabel>(QStringLiteral("lblBirth(2)"));
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(yearLabel, Qt::LeftButton, Qt::ControlModifier, yearLabel->rect().center());
    EXPECT_EQ(picker()->value(), kBirth);
}

// The year's step label has no caption: it stands after "วันที่ เริ่มต้น" as a blank
// place, never as an empty box, and shows the arrow the other step labels show.
TEST_F(PeriodStrip, TheYearsStepLabelIsABlankPlaceNotAnEmptyBox) {
    auto* year = control<QLabel>(QStringLiteral("lblBirth(2)"));
    ASSERT_TRUE(year);
    EXPECT_TRUE(year->isVisible());
    EXPECT_EQ(year->cursor().shape(), Qt::SizeHorCursor);
    const QImage drawn = strip->grab(year->geometry()).toImage();
    const QColor background = strip->palette().color(strip->backgroundRole());
    int marked = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) marked += drawn.pixelColor(x, y) != background;
    EXPECT_EQ(marked, 0) << "pixels drawn in the year's label, " << drawn.width() << "x" << drawn.height();
}

TEST_F(PeriodStrip, PresetsSetTheStartAndTheButtons) {
    auto* bar = control<QToolBar>(QStringLiteral("Toolbar2"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    struct Case {
        int button;
        QString tip;
        QDate start;
    } cases[] = {
        {2, QStringLiteral("ตั้งตามวันเกิด"), kBirth},
        {1, QStringLiteral("ตั้งตามเวลาปัจจุบัน -1 ปี"), {2024, 6, 10}},
        {3, QStringLiteral("ตั้งตามวันจร - 1 ปี"), {2023, 5, 20}},
    };
    for (const auto& c : cases) {
        asked.clear();
        auto* action = strip->findChild<QAction*>(QStringLiteral("Toolbar2(%1)").arg(c.button));
        ASSERT_TRUE(action) << c.button;
        EXPECT_EQ(action->toolTip(), c.tip);
        QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
        EXPECT_EQ(picker()->value(), c.start) << c.button;
        EXPECT_EQ(last(), "hide refresh-on released send-off") << c.button;
    }
}

// txtYear: the filter, the arrow steps, Enter's search with the number as typed, and
// the clamp when it is left.
TEST_F(PeriodStrip, YearsBoxStepsSearchesAndClampsOnLeaving) {
    // A click into the box selects its whole text, once the click has placed the caret.
    QTest::mouseClick(years(), Qt::LeftButton, Qt::NoModifier, years()->rect().center());
    QCoreApplication::sendPostedEvents(years());
    EXPECT_EQ(years()->selectedText(), QStringLiteral("1"));

    typeInto(years(), QStringLiteral("8a8"));
    EXPECT_EQ(years()->text(), QStringLiteral("88")) << "letters never arrive";
    EXPECT_EQ(last(), "hide released");
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(years()->text(), QStringLiteral("98"));
    asked.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(years()->text(), QStringLiteral("98"));
    EXPECT_EQ(strip->State().yearText, QStringLiteral("98")) << "the search reads 98 years";
    EXPECT_EQ(asked, std::vector<std::string>{"show pressed search"});
    EXPECT_EQ(focused(), years());

    asked.clear();
    picker()->setFocus(Qt::MouseFocusReason);   // leaving clamps to 90
    EXPECT_EQ(years()->text(), QStringLiteral("90"));
    EXPECT_EQ(last(), "hide released");

    struct Case {
        const char* what;
        QString typed;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString stepped, left;
    } cases[] = {
        {"Shift+Down from 3", QStringLiteral("3"), Qt::Key_Down, Qt::ShiftModifier, QStringLiteral("1"),
         QStringLiteral("1")},
        {"Down from 1", QStringLiteral("1"), Qt::Key_Down, Qt::NoModifier, QStringLiteral("1"), QStringLiteral("1")},
        {"0 left", QStringLiteral("0"), Qt::Key_Shift, Qt::NoModifier, QStringLiteral("0"), QStringLiteral("1")},
        {"Alt+Up: no step", QStringLiteral("12"), Qt::Key_Up, Qt::AltModifier, QStringLiteral("12"),
         QStringLiteral("12")},
    };
    for (const auto& c : cases) {
        typeInto(years(), c.typed);
        key(c.key, c.modifiers);
        EXPECT_EQ(years()->text(), c.stepped) << c.what;
        asked.clear();
        picker()->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(years()->text(), c.left) << c.what;
        // Leaving asks for something only when the clamp changed the text.
        EXPECT_EQ(asked.empty(), c.stepped == c.left) << c.what;
    }
}
