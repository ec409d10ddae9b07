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

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace shellui;

namespace {

// Keys as a keyboard sends them, a Thai keyboard's digits among them (QTest's own
// typing takes ASCII only).
void TypeKeys(QWidget* w, const QString& text) {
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
// the typed-date frames (the chart's typed day, astronomical Christian year), or a
// refusal whose message begins as given.
struct Gives {
    enum Kind { Day, Frame, Refused } kind = Refused;
    QDate day;                       // Day
    int year = 0, month = 0, dayOf = 0;   // Frame
    const char* message = "";        // Refused: how the message begins
};
Gives Day(int y, int m, int d) { return {Gives::Day, QDate(y, m, d)}; }
Gives Frame(int y, int m, int d) { return {Gives::Frame, {}, y, m, d}; }
Gives Refused(const char* message) { return {Gives::Refused, {}, 0, 0, 0, message}; }
const char* const kNoDay = "วันที่ไม่ถูกต้อง";
const char* const kOutside = "วันที่อยู่นอกช่วงที่ใช้ได้";
const char* const kBeforeBirth = "วันที่ก่อนวันเกิด";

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
// 9999, not before the birth) and the arc searches' start boxes (the same to 4457, with
// the short years). The pickers' long dates and year labels follow the day. Birth
// 15 June 1980; the days are counted by hand (AD = BE - 543).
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
        {"1/1/2500", Day(1957, 1, 1), Frame(1957, 1, 1), Refused(kBeforeBirth), Refused(kBeforeBirth)},
        {"15/2/2483", Day(1941, 2, 15), Frame(1940, 2, 15), Refused(kBeforeBirth), Refused(kBeforeBirth)},
        {"14/6/2523", Day(1980, 6, 14), Frame(1980, 6, 14), Refused(kBeforeBirth), Refused(kBeforeBirth)},
        {"1/1/2050", Frame(1507, 1, 1), Frame(1507, 1, 1), Refused(kOutside), Refused(kOutside)},
        {"1/1/2000", Day(2000, 1, 1), Frame(1457, 1, 1), Refused(kOutside), Refused(kOutside)},
        {"1/1/10543", Frame(10000, 1, 1), Frame(10000, 1, 1), Refused(kOutside), Refused(kOutside)},
        {"7/3/56", Day(2013, 3, 7), Frame(-487, 3, 7), Refused(kOutside), Day(2013, 3, 7)},
        {"29/2/2567", Day(2024, 2, 29), Frame(2024, 2, 29), Day(2024, 2, 29), Day(2024, 2, 29)},
        {"31/12/2532", Day(1989, 12, 31), Frame(1989, 12, 31), Day(1989, 12, 31), Day(1989, 12, 31)},
        {"15.3.2543", Day(2000, 3, 15), Frame(2000, 3, 15), Day(2000, 3, 15), Day(2000, 3, 15)},
        {"\u0E51\u0E57/\u0E55/\u0E52\u0E55\u0E53\u0E53", Day(1990, 5, 17), Frame(1990, 5, 17), Day(1990, 5, 17),
         Day(1990, 5, 17)},   // ๑๗/๕/๒๕๓๓ from a Thai keyboard
        {"06:30:00", Refused(kNoDay), Refused(kNoDay), Refused(kNoDay), Refused(kNoDay)},
        {"31/4/2543", Refused(kNoDay), Refused(kNoDay), Refused(kNoDay), Refused(kNoDay)},
        {"29/2/2544", Refused(kNoDay), Refused(kNoDay), Refused(kNoDay), Refused(kNoDay)},
        {"1/2/3/4", Refused(kNoDay), Refused(kNoDay), Refused(kNoDay), Refused(kNoDay)},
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
            switch (f.kind) {
            case DateBoxKind::PickerRow:
                pickersAtRest();
                g = r.picker;
                typeOverPicker(ring, text);
                break;
            case DateBoxKind::TypedFrame:
                typedFrameAtRest(box);
                g = r.frame;
                if (box == 2 && BirthThePickersHold(text)) g = r.picker;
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
                // The picker row follows the chart's typed day.
                EXPECT_EQ(panel().lblKorSor[size_t(ring)]->text(), QString::number(g.year));
                EXPECT_TRUE(panel().txtShowDate[size_t(ring)]->text().startsWith(QString::number(g.dayOf) + u' '))
                    << panel().txtShowDate[size_t(ring)]->text().toStdString();
                break;
            case Gives::Refused:
                ASSERT_EQ(asked.size(), 1);
                EXPECT_TRUE(asked[0].startsWith(QString::fromUtf8(g.message))) << asked[0].toStdString();
                if (picker) EXPECT_EQ(picker->value(), kept);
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
