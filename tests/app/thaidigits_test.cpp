// A number written with a Thai keyboard's digits (๐..๙) means what it means in ASCII
// digits, wherever it is read: every reader of numbers, and every box of every window,
// however the text came in. The values expected are counted by hand (degrees and
// minutes in arc-seconds: D * 3600 + M * 60; AD = BE - 543).
#include "analysis/dailyarcentry.h"
#include "engine/chartstate.h"
#include "engine/datesearch.h"
#include "engine/digits.h"
#include "engine/ephemeris.h"
#include "engine/timetext.h"
#include "formula/formulacore.h"
#include "formula/formulapoints.h"
#include "formula/formulastate.h"
#include "formula/manualpoint.h"
#include "formula/notation.h"
#include "midpoints/moduli.h"
#include "pictures/dialtoolbox.h"
#include "picturetools/abcd.h"
#include "picturetools/picturescan.h"
#include "search/typeddegree.h"
#include "shell/arcbox.h"
#include "shell/capture.h"
#include "shell/chartdate.h"
#include "shell/options.h"
#include "shell/optionsform.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/workerrun.h"
#include "shell/windownames.h"
#include "store/records.h"
#include "store/thaimap.h"
#include "timing/importantdays.h"
#include "timing/yearlists.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The text with every ASCII digit written as the Thai digit of the same value.
QString InThaiDigits(QString text) {
    for (QChar& c : text)
        if (c >= u'0' && c <= u'9') c = QChar(char16_t(0x0E50 + (c.unicode() - u'0')));
    return text;
}

QString OptionalText(const std::optional<int64_t>& v) { return v ? QString::number(*v) : QStringLiteral("none"); }

}  // namespace

TEST(Digits, EveryDigitOfEitherScriptAndNothingElse) {
    for (int d = 0; d <= 9; ++d) {
        EXPECT_EQ(engine::DigitValue(QChar(char16_t(u'0' + d))), d);
        EXPECT_EQ(engine::DigitValue(QChar(char16_t(0x0E50 + d))), d);
    }
    // Neighbours of both ranges, Thai letters and signs, other scripts' digits.
    for (char16_t c : {u'/', u':', u'a', u'\u0E4F', u'\u0E5A', u'\u0E01', u'\u0E3F', u'\u0660', u'\uFF11'})
        EXPECT_EQ(engine::DigitValue(QChar(c)), -1) << int(c);
    EXPECT_EQ(engine::AsciiDigits(QStringLiteral("สม ๑๒๓.๓๐ ๙B")), QStringLiteral("สม 123.30 9B"));
    EXPECT_EQ(engine::AsciiDigits(QString()), QString());
}

// Each reader of numbers, with a text in ASCII digits and the same in Thai digits: both
// give the value counted by hand.
TEST(Digits, EveryReaderOfNumbersReadsThaiDigits) {
    engine::ChartState chart;
    struct Case {
        const char* reader;
        const char* text;
        std::function<QString(const QString&)> read;
        const char* expect;
    };
    const std::vector<Case> cases = {
        {"time box", "14:30", [](const QString& t) {
             int s = -1;
             bool next = false;
             return engine::ReadTimeBoxText(t, true, s, next) ? QString::number(s) : QStringLiteral("refused");
         }, "52200"},
        {"time box, hour alone", "7", [](const QString& t) {
             int s = -1;
             bool next = false;
             return engine::ReadTimeBoxText(t, true, s, next) ? QString::number(s) : QStringLiteral("refused");
         }, "25200"},
        {"clock time", "06:30:45", [](const QString& t) {
             int h = 0, m = 0, s = 0;
             return engine::ReadClockTime(t, h, m, s) ? QStringLiteral("%1 %2 %3").arg(h).arg(m).arg(s)
                                                      : QStringLiteral("refused");
         }, "6 30 45"},
        {"arc text", "12:30:15", [](const QString& t) {
             engine::Angle arc = 0;
             int degrees = 0;
             return engine::ParseArcText(t, arc, degrees) ? QString::number(arc) : QStringLiteral("refused");
         }, "45015"},
        {"picker date", "17/5/2533", [](const QString& t) {
             return shell::ParsePickerDateText(t, QDate(2000, 1, 1)).date.toString(Qt::ISODate);
         }, "1990-05-17"},
        {"picker date, short year", "7/3/56", [](const QString& t) {
             return shell::ParsePickerDateText(t, QDate(2000, 1, 1)).date.toString(Qt::ISODate);
         }, "2013-03-07"},
        {"tool date", "17/5/2533", [](const QString& t) {
             return shell::ReadToolDateText(t, QDate(2000, 1, 1), false, QDate(1900, 1, 1), QDate(2100, 1, 1))
                 .date.toString(Qt::ISODate);
         }, "1990-05-17"},
        {"typed-frame date", "15/3/1800", [](const QString& t) {
             int d = 0, m = 0, y = 0;
             return shell::SplitDateText(t, d, m, y) ? QStringLiteral("%1 %2 %3").arg(d).arg(m).arg(y)
                                                     : QStringLiteral("refused");
         }, "15 3 1800"},
        {"option number", "15", [](const QString& t) {
             int64_t v = -1;
             return shell::ParseOptionInteger(t, 0, 100, v) ? QString::number(v) : QStringLiteral("refused");
         }, "15"},
        {"font size", "12", [](const QString& t) {
             const auto v = shell::RichTextFontSize(t);
             return v ? QString::number(*v) : QStringLiteral("refused");
         }, "12"},
        {"brush size", "5", [](const QString& t) { return QString::number(shell::CaptureBrushSize(t)); }, "5"},
        {"stepped arc", "12:30", [](const QString& t) { return OptionalText(shell::ReadSteppedArc(t)); }, "45000"},
        {"typed degree", "123:30", [](const QString& t) {
             const auto v = formula::TypedDegree(t);
             return v ? QString::number(*v) : QStringLiteral("refused");
         }, "444600"},
        {"stepped degree", "12:30", [](const QString& t) {
             return search::StepTypedDegree(t, true).value_or(QStringLiteral("refused"));
         }, "13:30"},
        {"notation degrees", "123.30", [](const QString& t) { return QString::number(formula::NotationDegrees(t)); },
         "444600"},
        {"whole number", "2147483647", [](const QString& t) {
             int64_t v = -1;
             return formula::core::ParseWholeNumber(t, v) ? QString::number(v) : QStringLiteral("refused");
         }, "2147483647"},
        {"user point degrees", "12.30", [](const QString& t) {
             engine::Angle v = 0;
             return formula::StoredPointDegrees(t, v) == formula::StoredDegrees::Position ? QString::number(v)
                                                                                        : QStringLiteral("refused");
         }, "45000"},
        {"dial tool degrees", "12:30", [&chart](const QString& t) {
             const auto v = pictures::BoxNumericValue(chart, t);
             return v ? QString::number(*v) : QStringLiteral("refused");
         }, "45000"},
        {"dial tool degree number", "32", [&chart](const QString& t) {
             const auto v = pictures::BoxNumericValue(chart, t);
             return v ? QString::number(*v) : QStringLiteral("refused");
         }, "115200"},
        {"dial modulus", "12:30", [](const QString& t) {
             return QString::number(midpoints::ParseTypedModulus(t, {}).moduli.m[2]);
         }, "45000"},
        {"dial modulus number", "32", [](const QString& t) {
             return QString::number(midpoints::ParseTypedModulus(t, {}).moduli.m[2]);
         }, "115200"},
        {"important days' year", "2570", [](const QString& t) {
             const auto v = timing::ImportantDayYear(t);
             return v ? QString::number(*v) : QStringLiteral("refused");
         }, "2570"},
        {"year list's year", "2570", [](const QString& t) {
             const auto v = timing::ChristianYearOf(t);
             return v ? QString::number(*v) : QStringLiteral("refused");
         }, "2027"},
        {"stepped year", "2570", [](const QString& t) { return timing::SteppedYearText(t, 1); }, "2571"},
        {"picture orb", "99", [](const QString& t) { return picturetools::PictureOrbOnEnter(t, QStringLiteral("30"), 60); },
         "60"},
        {"ABCD orb", "45", [](const QString& t) { return QString::number(picturetools::AbcdOrbMinutes(t)); }, "45"},
        {"daily arc orb", "25", [](const QString& t) { return QString::number(analysis::DailyArcOrbValue(t)); }, "25"},
        {"map coordinates", "13.75,100.5", [](const QString& t) {
             const store::QuickEntry e = store::ReadQuickEntry(t, QString());
             return QStringLiteral("%1:%2 %3:%4").arg(e.lat.deg).arg(e.lat.min).arg(e.lon.deg).arg(e.lon.min);
         }, "13:45 100:30"},
        {"person search by year", "2526", [](const QString& t) {
             const store::PersonListRequest r = store::PersonSearchOnEnter(t, true, false, 7);
             return QStringLiteral("%1 %2").arg(r.sType).arg(r.text);
         }, "-1 2526"},
    };
    for (const Case& c : cases) {
        const QString ascii = QString::fromUtf8(c.text);
        const QString expect = QString::fromUtf8(c.expect);
        EXPECT_EQ(c.read(ascii), expect) << c.reader << " \"" << c.text << "\"";
        EXPECT_EQ(c.read(InThaiDigits(ascii)), expect) << c.reader << " \"" << InThaiDigits(ascii).toStdString() << "\"";
    }
}

namespace {

// A control's place in the program, the same at every start: its window, then each
// parent's name down to it, a nameless one by its rank among its like-named siblings.
QString PlaceInProgram(const QWidget* w) {
    QStringList steps;
    for (const QWidget* at = w; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
        QString step = at->objectName();
        if (const QWidget* up = at->isWindow() ? nullptr : at->parentWidget()) {
            int rank = 0;
            for (const QObject* sibling : up->children()) {
                if (sibling == at) break;
                if (sibling->isWidgetType() && sibling->objectName() == at->objectName() &&
                    QString::fromLatin1(sibling->metaObject()->className()) == at->metaObject()->className())
                    ++rank;
            }
            step += u'#' + QString::number(rank);
        }
        steps.prepend(step);
    }
    return steps.join(u'/');
}

// Shown once the tabs it stands on are chosen: hidden by nothing but a tab page that is
// not the current one.
bool ShownOnItsTab(QWidget* w) {
    for (QWidget* at = w; at && !at->isWindow(); at = at->parentWidget()) {
        if (!at->isHidden()) continue;
        QWidget* stack = at->parentWidget();
        if (!stack || !qobject_cast<QStackedWidget*>(stack) || !qobject_cast<QTabWidget*>(stack->parentWidget()))
            return false;
    }
    return true;
}

// The tabs a part stands on chosen, as a user clicks them, outermost first.
void ChooseItsTabs(QWidget* w) {
    std::vector<std::pair<QTabWidget*, QWidget*>> tabs;
    for (QWidget* at = w; at && !at->isWindow(); at = at->parentWidget())
        if (auto* tab = at->parentWidget() ? qobject_cast<QTabWidget*>(at->parentWidget()->parentWidget()) : nullptr;
            tab && tab->indexOf(at) >= 0)
            tabs.emplace_back(tab, at);
    for (auto it = tabs.rbegin(); it != tabs.rend(); ++it) it->first->setCurrentWidget(it->second);
}

// The boxes a user types into: line edits (an editable combo's among them) and spin
// boxes, enabled, not read-only, and shown, on whichever tab they stand.
bool IsBoxAUserTypesIn(QWidget* w) {
    if (!ShownOnItsTab(w) || !w->isEnabled()) return false;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    auto* line = qobject_cast<QLineEdit*>(w);
    return line && !line->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(w->parentWidget());
}

// Keys as a keyboard sends them, a Thai keyboard's digits among them (QTest's own
// typing takes ASCII only).
void PressKeysOf(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        const auto key = Qt::Key(ch.unicode() < 128 ? ch.toUpper().unicode() : ch.unicode());
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::sendKeyEvent(QTest::Press, to, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget() ? QApplication::focusWidget() : w, key,
                            QString(ch), Qt::NoModifier);
    }
}

// The work a key set going done: the posted events delivered and every window's worker
// run ended (a search a box started), so that what is shown is the box's whole result.
void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const bool ended = QTest::qWaitFor([] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (const shellui::WorkerRun* run : top->findChildren<shellui::WorkerRun*>())
                if (run->running()) return false;
        return true;
    }, 60000);
    EXPECT_TRUE(ended) << "a search a box started ends";
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

class ThaiDigitBoxes : public testsupport::ProgramWindowFixture {
protected:
    // Every registered window shown, and the typed-date frames of the data-entry panel.
    void openEverything() {
        for (const QString& name : tools().Names()) tools().Show(name);
        main().panel().cmdThaiMap[2]->click();
        QCoreApplication::processEvents();
        asked.clear();
    }

    std::vector<QPointer<QWidget>> boxes() const {
        std::vector<QPointer<QWidget>> out;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            for (QWidget* w : top->findChildren<QWidget*>())
                if (IsBoxAUserTypesIn(w)) out.emplace_back(w);
        }
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return PlaceInProgram(a) < PlaceInProgram(b); });
        return out;
    }

    // What the program shows and holds: every box, label, choice, tick and list row of
    // every shown window, the messages said, the chart's positions and the formula
    // points. Sorted, so the order of the windows does not count.
    QStringList everythingShown() const {
        QStringList out;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // The random reader shows a formula drawn at random: two starts differ there
            // by design, whatever was typed.
            if (!top->isVisible() || top->objectName() == shell::windows::frmRandomMean) continue;
            for (QWidget* w : top->findChildren<QWidget*>()) {
                const QString at = PlaceInProgram(w) + u'=';
                if (auto* line = qobject_cast<QLineEdit*>(w)) out << at + line->text();
                else if (auto* label = qobject_cast<QLabel*>(w)) out << at + label->text();
                else if (auto* combo = qobject_cast<QComboBox*>(w))
                    out << at + QString::number(combo->currentIndex()) + u' ' + combo->currentText();
                else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
                    out << at + QString::number(button->isChecked());
                else if (auto* rich = qobject_cast<QTextEdit*>(w)) out << at + rich->toPlainText();
                else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) out << at + plain->toPlainText();
                else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
                    const QAbstractItemModel& m = *view->model();
                    out << at + QStringLiteral("%1 rows").arg(m.rowCount());
                    for (int r = 0; r < std::min(m.rowCount(), 40); ++r)
                        for (int c = 0; c < m.columnCount(); ++c)
                            out << at + QStringLiteral("%1,%2 ").arg(r).arg(c) + m.index(r, c).data().toString();
                }
            }
        }
        out.sort();
        // The ephemeris says its one message whenever computing turns from working to
        // failing: how often depends on how a search's worker and the window's redraws
        // interleave, not on what was typed. Every other message counts.
        for (const QString& said : asked)
            if (said != QString::fromUtf8(engine::kEphemerisUncoveredMessage)) out << QStringLiteral("said: ") + said;
        QString chart;
        for (const auto& ring : shellui::App().State.ChartPositions)
            for (engine::Angle a : ring) chart += QString::number(a) + u' ';
        out << QStringLiteral("chart: ") + chart;
        const formula::FormulaState& f = shellui::App().Session.formulas();
        QString points = QString::number(f.ManualPointPosition) + u'|';
        for (engine::Angle a : f.UserPointPositions) points += QString::number(a) + u' ';
        for (engine::Angle a : f.SpecialPointPositions) points += QString::number(a) + u' ';
        for (engine::Angle a : f.FormulaStarValues) points += QString::number(a) + u' ';
        out << QStringLiteral("points: ") + points;
        return out;
    }

    // A start of the program with every window open; `text` typed into each box in
    // turn, Enter pressed and the box left. What the program shows after each box.
    std::vector<std::pair<QString, QStringList>> typeEverywhere(const QString& text) {
        Start();
        openEverything();
        Settle();
        std::vector<std::pair<QString, QStringList>> after;
        for (const QPointer<QWidget>& box : boxes()) {
            if (!box || !IsBoxAUserTypesIn(box)) continue;
            const QString place = PlaceInProgram(box);
            ChooseItsTabs(box);
            Settle();
            if (!box || !box->isVisible()) continue;
            QWidget* top = box->window();
            top->activateWindow();
            box->setFocus(Qt::MouseFocusReason);
            Settle();   // a box's own select-all on taking the focus comes first
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(box.data())) spin->selectAll();
            else static_cast<QLineEdit*>(box.data())->selectAll();
            PressKeysOf(box, text);
            if (box) PressKeysOf(box, QStringLiteral("\r"));
            if (box && box->hasFocus()) box->clearFocus();
            Settle();
            after.emplace_back(place, everythingShown());
        }
        return after;
    }
};

// Every line edit, spin box and editable combo of every registered window, found by
// walking the windows: the same text typed in Thai digits and in ASCII digits, followed
// by Enter and leaving the box, leaves the program in the same state: the same boxes,
// results, lists, messages, chart and points, with the digits of either script read
// alike. Two starts run side by side; the first box after which they part names the
// box that reads Thai digits otherwise. The texts are a degree with its minutes in
// both spellings the boxes take, and a plain number.
TEST_F(ThaiDigitBoxes, EveryBoxReadsThaiDigitsAsTheNumberTheyWrite) {
    for (const char* text : {"123.30", "12:30", "32"}) {
        SCOPED_TRACE(text);
        const auto ascii = typeEverywhere(QString::fromLatin1(text));
        const auto thai = typeEverywhere(InThaiDigits(QString::fromLatin1(text)));
        EXPECT_GE(ascii.size(), 40u) << "the walk reached the boxes of many windows";
        bool parted = false;
        for (size_t i = 0; i < std::min(ascii.size(), thai.size()) && !parted; ++i) {
            if (ascii[i].first != thai[i].first) {
                ADD_FAILURE() << "\"" << text << "\": after the box before it, the next box is "
                              << ascii[i].first.toStdString() << " in ASCII and " << thai[i].first.toStdString()
                              << " in Thai digits";
                parted = true;
                break;
            }
            QStringList thaiRead;
            for (const QString& line : thai[i].second) thaiRead << engine::AsciiDigits(line);
            if (ascii[i].second == thaiRead) continue;
            QStringList differ;
            for (qsizetype k = 0; k < std::max(ascii[i].second.size(), thaiRead.size()) && differ.size() < 8; ++k) {
                const QString a = ascii[i].second.value(k), b = thaiRead.value(k);
                if (a != b) differ << QStringLiteral("ASCII: ") + a << QStringLiteral("Thai:  ") + b;
            }
            ADD_FAILURE() << "\"" << text << "\" in " << ascii[i].first.toStdString() << " gives another state:\n"
                          << differ.join(u'\n').toStdString();
            parted = true;   // the later boxes start from states that differ already
        }
        if (!parted) {
            EXPECT_EQ(ascii.size(), thai.size()) << "the same boxes were there to type into";
        }
    }
}
