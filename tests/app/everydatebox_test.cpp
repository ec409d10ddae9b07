// Every box of the program that takes a typed date or a clock time, found by walking
// its windows: the rules of the date boxes hold in each, whatever window holds it.
// Every day expected is counted by hand on the calendar: AD = BE - 543, and January to
// March of a Buddhist year up to 2483 is one Christian year later in the main pickers.
#include "engine/timetext.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/modmain.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "datebox_steps.h"
#include "window_fixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

using namespace shellui;

namespace {

// Keys as a keyboard sends them, a Thai keyboard's digits among them (QTest's own
// typing takes ASCII only). An empty text empties the box: its whole text is selected,
// and Backspace takes it.
void TypeKeys(QWidget* w, const QString& text) {
    if (text.isEmpty()) QTest::keyClick(w, Qt::Key_Backspace);
    for (QChar ch : text) {
        const auto key = Qt::Key(ch.unicode() < 128 ? ch.toUpper().unicode() : ch.unicode());
        QTest::sendKeyEvent(QTest::Press, w, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget() ? QApplication::focusWidget() : w, key,
                            QString(ch), Qt::NoModifier);
    }
}

// The typed birth box hands a date back to the pickers when its unmarked Buddhist year
// is one they hold (2144 to 10542): the picker's box reads it then.
bool BirthThePickersHold(QString text) {
    for (QChar& ch : text)
        if (ch.unicode() >= 0x0E50 && ch.unicode() <= 0x0E59) ch = QChar(u'0' + (ch.unicode() - 0x0E50));
    text.replace(u'.', u'/');
    if (text.endsWith(u'B') || text.endsWith(u'b')) text.chop(1);
    if (text.isEmpty() || !text.back().isDigit() || text.count(u'/') != 2) return false;
    const int year = text.section(u'/', 2).toInt();
    return year >= 2144 && year <= 10542;
}

class EveryDateBox : public testsupport::DateBoxSteps<testsupport::ProgramWindowFixture> {
protected:
    // Opens the date box over a ring's picker, as a click on its long date does, types
    // the text and leaves the box.
    void typeOverPicker(int ring, const QString& text) {
        QTest::mouseClick(panel().txtShowDate[size_t(ring)], Qt::LeftButton);
        typeInto(testsupport::WindowDriver::ArrayName("txtDate", ring), text);
    }
    // Focuses the box by name, types and leaves it.
    void typeInto(const QString& name, const QString& text) {
        ASSERT_TRUE(driver.type(name, QString(), false));
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        TypeKeys(box, text);
        box->clearFocus();
    }
};

// What a date box's reading gives for a text: a day in the picker (the day), a day in
// the typed-date frames (the chart's typed day, astronomical Christian year, and the
// year label as the headings write it), a refusal whose message begins as given, or the
// box's date kept in silence.
struct Gives {
    enum Kind { Day, Frame, Refused, Kept } kind = Refused;
    QDate day;                       // Day
    int year = 0, month = 0, dayOf = 0;   // Frame
    const char* message = "";        // Refused: how the message begins; Frame: the year label
};
Gives Day(int y, int m, int d) { return {Gives::Day, QDate(y, m, d)}; }
Gives Frame(int y, int m, int d, const char* yearLabel = nullptr) {
    return {Gives::Frame, {}, y, m, d, yearLabel ? yearLabel : ""};
}
Gives Refused(const char* message) { return {Gives::Refused, {}, 0, 0, 0, message}; }
Gives Kept() { return {Gives::Kept}; }
const char* const kNoDay = "วันที่ไม่ถูกต้อง";
const char* const kOutside = "วันที่อยู่นอกช่วงที่ใช้ได้";
// The birth of the rest the boxes start from (pickersAtRest).
constexpr int kBirthYear = 1980, kBirthMonth = 6, kBirthDay = 15;
Gives Birth() { return Day(kBirthYear, kBirthMonth, kBirthDay); }

// The picker under a box that lies over one: the box's sibling picker (the one it covers
// when the window has several).
DTPicker* PickerUnder(QLineEdit* box) {
    DTPicker* found = nullptr;
    for (DTPicker* p : box->parentWidget()->findChildren<DTPicker*>(Qt::FindDirectChildrenOnly)) {
        if (p->geometry().intersects(box->geometry())) return p;
        found = p;
    }
    return found;
}

}  // namespace

// Every box of every window that takes a typed date, found by walking the windows: each
// registered tool window is opened and every box marked as a date box is taken, by the
// reading it applies. Each text of the table goes into every box; the box gives what
// its reading gives: the main pickers' boxes (1602..2049 Christian-era, the old Thai
// year, the frames beyond the picker), the typed-date frames (every year as written,
// Julian before 1582), the daily solar-arc table's box (a Buddhist-era year, 1601 to
// 9999, a day before the birth taken as the birth) and the arc searches' start boxes (the
// same to 4457, with the short years). The pickers' long dates and year labels follow the
// day. An emptied box keeps its date in silence everywhere; a text that names no day does
// so in the tool windows' boxes, and is refused with the message in the main window's.
// Birth 15 June 1980; the days are counted by hand (AD = BE - 543).
TEST_F(EveryDateBox, GivesWhatItsReadingGives) {
    pickersAtRest();
    for (const QString& name : tools().Names()) tools().Show(name);
    asked.clear();
    struct Found {
        QLineEdit* box;
        DateBoxKind kind;
    };
    std::vector<Found> boxes;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QLineEdit* box : top->findChildren<QLineEdit*>())
            if (const auto kind = DateBoxKindOf(box)) boxes.push_back({box, *kind});
    std::map<DateBoxKind, int> counted;
    for (const Found& f : boxes) ++counted[f.kind];
    EXPECT_EQ(counted[DateBoxKind::PickerRow], 2);
    EXPECT_EQ(counted[DateBoxKind::TypedFrame], 2);
    EXPECT_GE(counted[DateBoxKind::ToolDate], 1) << "the daily solar-arc table";
    EXPECT_GE(counted[DateBoxKind::ToolDateShort], 1) << "the arc searches";

    struct Row {
        const char* text;
        Gives picker, frame, tool, toolShort;
    };
    const std::vector<Row> rows = {
        {"15/03/1800", Day(1800, 3, 15), Frame(1257, 3, 15), Refused(kOutside), Refused(kOutside)},
        {"15/03/1800B", Frame(1257, 3, 15), Frame(1257, 3, 15), Refused(kOutside), Refused(kOutside)},
        {"15/03/1257+", Frame(1257, 3, 15), Frame(1257, 3, 15), Refused(kOutside), Refused(kOutside)},
        {"1/1/2100", Frame(1557, 1, 1), Frame(1557, 1, 1), Refused(kOutside), Refused(kOutside)},
        {"1/1/2100+", Day(2100, 1, 1), Frame(2100, 1, 1), Day(2100, 1, 1), Day(2100, 1, 1)},
        {"1/1/2500", Day(1957, 1, 1), Frame(1957, 1, 1), Birth(), Birth()},
        {"15/2/2483", Day(1941, 2, 15), Frame(1940, 2, 15), Birth(), Birth()},
        {"14/6/2523", Day(1980, 6, 14), Frame(1980, 6, 14), Birth(), Birth()},
        {"14/6/2523B", Day(1980, 6, 14), Frame(1980, 6, 14), Birth(), Birth()},
        {"1/1/2050", Frame(1507, 1, 1), Frame(1507, 1, 1), Refused(kOutside), Refused(kOutside)},
        {"1/1/2000", Day(2000, 1, 1), Frame(1457, 1, 1), Refused(kOutside), Refused(kOutside)},
        {"1/1/10543", Frame(10000, 1, 1), Frame(10000, 1, 1), Refused(kOutside), Refused(kOutside)},
        {"7/3/56", Day(2013, 3, 7), Frame(-487, 3, 7, "488 BC"), Refused(kOutside), Day(2013, 3, 7)},
        {"7/3/00", Day(1957, 3, 7), Frame(-543, 3, 7, "544 BC"), Refused(kOutside), Birth()},
        {"7/3/00+", Frame(0, 3, 7, "1 BC"), Frame(0, 3, 7, "1 BC"), Refused(kOutside), Refused(kOutside)},
        {"29/2/2567", Day(2024, 2, 29), Frame(2024, 2, 29), Day(2024, 2, 29), Day(2024, 2, 29)},
        {"31/12/2532", Day(1989, 12, 31), Frame(1989, 12, 31), Day(1989, 12, 31), Day(1989, 12, 31)},
        {"15.3.2543", Day(2000, 3, 15), Frame(2000, 3, 15), Day(2000, 3, 15), Day(2000, 3, 15)},
        {"\u0E51\u0E57/\u0E55/\u0E52\u0E55\u0E53\u0E53", Day(1990, 5, 17), Frame(1990, 5, 17), Day(1990, 5, 17),
         Day(1990, 5, 17)},   // ๑๗/๕/๒๕๓๓ from a Thai keyboard
        {"06:30:00", Refused(kNoDay), Refused(kNoDay), Kept(), Kept()},
        {"31/4/2543", Refused(kNoDay), Refused(kNoDay), Kept(), Kept()},
        {"29/2/2544", Refused(kNoDay), Refused(kNoDay), Kept(), Kept()},
        {"1/2/3/4", Refused(kNoDay), Refused(kNoDay), Kept(), Kept()},
        {"", Kept(), Kept(), Kept(), Kept()},
    };
    const QDate toolRest(2000, 6, 20);
    for (const Found& f : boxes) {
        const QString where = f.box->window()->objectName() + u' ' + f.box->objectName();
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << "\"" << QString::fromUtf8(r.text).toStdString() << "\" in "
                                            << where.toStdString());
            const QString text = QString::fromUtf8(r.text);
            const int box = f.box->objectName().mid(8, 1).toInt();   // txtDate(i) of the main window
            const int ring = box % 2;
            Gives g;
            DTPicker* picker = nullptr;
            QDate kept;
            // The ring's day before the text, which a silent refusal keeps.
            QDate keptPicker;
            std::array<int, 3> keptTyped{};
            const auto ringDay = [&] {
                keptPicker = panel().dtPicker[size_t(ring)]->value();
                keptTyped = {state().ChartYear[size_t(ring)], state().ChartMonth[size_t(ring)],
                             state().ChartDay[size_t(ring)]};
            };
            switch (f.kind) {
            case DateBoxKind::PickerRow:
                pickersAtRest();
                g = r.picker;
                ringDay();
                typeOverPicker(ring, text);
                break;
            case DateBoxKind::TypedFrame:
                typedFrameAtRest(box);
                g = r.frame;
                if (box == 2 && BirthThePickersHold(text)) g = r.picker;
                ringDay();
                typeInto(testsupport::WindowDriver::ArrayName("txtDate", box), text);
                break;
            case DateBoxKind::ToolDate:
            case DateBoxKind::ToolDateShort: {
                pickersAtRest();
                g = f.kind == DateBoxKind::ToolDate ? r.tool : r.toolShort;
                picker = PickerUnder(f.box);
                ASSERT_NE(picker, nullptr);
                picker->setValue(toolRest);
                // The click on the picker opens the box over it.
                emit picker->Click();
                ASSERT_TRUE(f.box->isVisible());
                kept = picker->value();   // the window's own date, which a refusal keeps
                f.box->setFocus(Qt::MouseFocusReason);
                f.box->selectAll();
                f.box->selectAll();
                TypeKeys(f.box, text);
                // Leaving the box, as a click elsewhere does (sent to the box itself: a
                // window the main window owns need not be the active one here).
                QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
                if (f.box->hasFocus()) f.box->clearFocus();
                else QApplication::sendEvent(f.box, &leave);
                break;
            }
            }
            switch (g.kind) {
            case Gives::Day:
                EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
                if (picker) {
                    EXPECT_EQ(picker->value(), g.day);
                } else {
                    EXPECT_EQ(panel().dtPicker[size_t(ring)]->value(), g.day);
                    EXPECT_EQ(panel().txtShowDate[size_t(ring)]->text(), engine::LongThaiDate(g.day));
                    EXPECT_EQ(panel().lblKorSor[size_t(ring)]->text(), QString::number(g.day.year()));
                }
                break;
            case Gives::Frame:
                EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
                EXPECT_TRUE(App().View.TypedDateMode);
                EXPECT_EQ(state().ChartYear[size_t(ring)], g.year);
                EXPECT_EQ(state().ChartMonth[size_t(ring)], g.month);
                EXPECT_EQ(state().ChartDay[size_t(ring)], g.dayOf);
                // The picker row follows the chart's typed day; a year before the era is
                // written as the headings write it.
                EXPECT_EQ(panel().lblKorSor[size_t(ring)]->text(),
                          *g.message ? QString::fromUtf8(g.message) : QString::number(g.year));
                EXPECT_TRUE(panel().txtShowDate[size_t(ring)]->text().startsWith(QString::number(g.dayOf) + u' '))
                    << panel().txtShowDate[size_t(ring)]->text().toStdString();
                break;
            case Gives::Refused:
                ASSERT_EQ(asked.size(), 1);
                EXPECT_TRUE(asked[0].startsWith(QString::fromUtf8(g.message))) << asked[0].toStdString();
                if (picker) EXPECT_EQ(picker->value(), kept);
                break;
            case Gives::Kept:
                EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
                if (picker) {
                    EXPECT_EQ(picker->value(), kept);
                } else {
                    EXPECT_EQ(panel().dtPicker[size_t(ring)]->value(), keptPicker);
                    EXPECT_EQ(state().ChartYear[size_t(ring)], keptTyped[0]);
                    EXPECT_EQ(state().ChartMonth[size_t(ring)], keptTyped[1]);
                    EXPECT_EQ(state().ChartDay[size_t(ring)], keptTyped[2]);
                }
                break;
            }
            asked.clear();
        }
    }
}

// Every time box of every window, found by its mark, reads a Thai keyboard's digits
// as digits.
TEST_F(EveryDateBox, TimeBoxesTakeAThaiKeyboardsDigits) {
    pickersAtRest();
    for (const QString& name : tools().Names()) tools().Show(name);
    panel().cmdThaiMap[2]->click();
    int found = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QLineEdit* box : top->findChildren<QLineEdit*>()) {
            if (!IsTimeBox(box)) continue;
            ++found;
            SCOPED_TRACE(box->objectName().toStdString());
            QWidget* top = box->window();
            top->activateWindow();
            (void)QTest::qWaitFor([top] { return top->isActiveWindow(); });
            box->setFocus(Qt::MouseFocusReason);
            box->selectAll();
            TypeKeys(box, QStringLiteral("\u0E51\u0E54:\u0E53\u0E50"));
            EXPECT_EQ(box->text(), QStringLiteral("14:30"));
            box->clearFocus();
            EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
            asked.clear();
        }
    EXPECT_GE(found, 4);
}

// Every line edit and spin box of every window, found by walking the windows at run
// time (no mark, no list): a digit typed on a Thai keyboard is taken wherever the ASCII
// digit is, never dropped in silence. A box of free text (a name, a meaning) may keep
// "๑" as written; every other box (a date, time, year or number box) reads it as 1.
TEST_F(EveryDateBox, EveryBoxTakesAThaiKeyboardsDigit) {
    pickersAtRest();
    for (const QString& name : tools().Names()) tools().Show(name);
    panel().cmdThaiMap[2]->click();   // the typed-date frames' boxes too
    std::vector<QPointer<QWidget>> boxes;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            // A spin box is typed into as a whole, its own line edit with it.
            const bool line = qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget());
            if (line || qobject_cast<QAbstractSpinBox*>(w)) boxes.emplace_back(w);
        }
    }
    const auto textOf = [](QWidget* w) {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->text();
        return static_cast<QLineEdit*>(w)->text();
    };
    const auto readOnly = [](QWidget* w) {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->isReadOnly();
        return static_cast<QLineEdit*>(w)->isReadOnly();
    };
    int typed = 0;
    std::map<QString, int> perWindow;
    for (const QPointer<QWidget>& box : boxes) {
        if (!box || !box->isVisible() || !box->isEnabled() || readOnly(box)) continue;
        const QString where = box->window()->objectName() + u' ' + box->objectName() + QStringLiteral(" in ") +
                              (box->parentWidget() ? box->parentWidget()->objectName() : QString());
        SCOPED_TRACE(where.toStdString());
        QWidget* top = box->window();
        top->activateWindow();
        (void)QTest::qWaitFor([top] { return top->isActiveWindow(); }, 1000);
        box->setFocus(Qt::MouseFocusReason);
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(box.data())) spin->selectAll();
        else static_cast<QLineEdit*>(box.data())->selectAll();
        // The keys go where the focus is (a spin box passes them to its own line edit); a
        // window the offscreen platform leaves inactive gets them on the box itself.
        QWidget* keys = box->hasFocus() && QApplication::focusWidget() ? QApplication::focusWidget() : box.data();
        // The ASCII digit first: a box that takes no digit at all (the place list's
        // jump by first letters) takes no Thai digit either.
        TypeKeys(keys, QStringLiteral("1"));
        if (!box) continue;   // a box whose key closed its window
        const bool takesDigits = textOf(box).contains(u'1');
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(box.data())) spin->selectAll();
        else static_cast<QLineEdit*>(box.data())->selectAll();
        keys = box->hasFocus() && QApplication::focusWidget() ? QApplication::focusWidget() : box.data();
        TypeKeys(keys, QStringLiteral("\u0E51"));
        if (!box) continue;
        const QString text = textOf(box);
        EXPECT_EQ(text.contains(u'1') || text.contains(QChar(0x0E51)), takesDigits) << "\"" << text.toStdString() << "\"";
        ++typed;
        ++perWindow[top->objectName()];
        box->clearFocus();
        asked.clear();
    }
    // The walk reached the boxes the old mark missed: the transit tools' and the
    // important days' year boxes, besides the main window's and the date boxes.
    EXPECT_GE(typed, 10);
    EXPECT_GE(perWindow.size(), 5u);
}

// A typed date no ephemeris covers is refused when its frame's OK computes it: the chart
// stays, and every box and label of its row shows the chart's date again (the typed box,
// the long date over the picker, the year label), not the date refused. A year before the
// era is labelled as the heading writes it.
TEST_F(EveryDateBox, ARefusedTypedDateShowsTheChartsDateAgain) {
    shellui::InstallMessageHandlers();   // the program's: the ephemeris says what it cannot compute
    typedFrameAtRest(2);                 // 15/6/2000: 15 June 1457, Julian calendar
    panel().cmdThaiMap[4]->click();      // OK: the birth is computed there
    ASSERT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
    const auto heading = [this] { return panel().lblShow[0]->text() + u'|' + panel().lblShowData[0]->text(); };
    const QString computed = heading();
    ASSERT_TRUE(computed.contains(QStringLiteral("(15/06/1457 JC)"))) << computed.toStdString();

    typeInto(QStringLiteral("txtDate(2)"), QStringLiteral("1/1/10543"));
    ASSERT_EQ(state().ChartYear[0], 10000);   // read from the box, not yet computed
    panel().cmdThaiMap[4]->click();
    // The message waits until the redraw has finished.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !asked.isEmpty(); }, 2000))
        << "the user is told the date cannot be computed";
    EXPECT_EQ(heading(), computed);
    EXPECT_EQ(state().ChartYear[0], 1457);
    EXPECT_EQ(state().ChartMonth[0], 6);
    EXPECT_EQ(state().ChartDay[0], 15);
    EXPECT_EQ(panel().txtDate[2]->text(), QStringLiteral("15/06/2000"));
    EXPECT_EQ(panel().txtShowDate[0]->text(), QStringLiteral("15 มิถุนายน 2000"));
    EXPECT_EQ(panel().lblKorSor[0]->text(), QStringLiteral("1457"));
    asked.clear();

    // 7 March of BE 0: 544 BC in the heading and beside the picker alike.
    typeInto(QStringLiteral("txtDate(2)"), QStringLiteral("7/3/00"));
    panel().cmdThaiMap[4]->click();
    QTest::qWait(50);   // a refusal would be said by now
    ASSERT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
    EXPECT_TRUE(heading().contains(QStringLiteral("(07/03/544 BC JC)"))) << heading().toStdString();
    EXPECT_EQ(panel().lblKorSor[0]->text(), QStringLiteral("544 BC"));
}
