// A number written with a Thai keyboard's digits (๐..๙) means what it means in ASCII
// digits, wherever it is read: every reader of numbers, and every box of every window,
// however the text came in. The values expected are counted by hand (degrees and
// minutes in arc-seconds: D * 3600 + M * 60; AD = BE - 543).
#include "analysis/arcscan.h"
#include "analysis/dailyarcentry.h"
#include "analysis/ui/frmdailyarc.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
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
#include "shell/panesizes.h"
#include "shell/session.h"
#include "shell/webpages.h"
#include "shell/optionsform.h"
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/saveexportdialog.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/workerrun.h"
#include "shell/windownames.h"
#include "store/recent.h"
#include "store/records.h"
#include "store/seed.h"
#include "store/thaimap.h"
#include "timing/importantdays.h"
#include "timing/solarreturnhandback.h"
#include "timing/ui/frmsolarreturn.h"
#include "timing/yearlists.h"
#include "test_support.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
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
        {"daily arc scan's orb", "5", [](const QString& t) { return QString::number(analysis::ArcOrb(t, 0)); }, "300"},
        {"daily arc scan's wide orb", "30", [](const QString& t) { return QString::number(analysis::ArcOrb(t, 0)); },
         "1800"},
        {"daily arc scan's arc", "45015", [](const QString& t) { return QString::number(analysis::ArcOfText(t)); },
         "45015"},
        {"daily arc orb's double-click", "15", [](const QString& t) { return analysis::DailyArcOrbCycle(t); }, "30"},
        {"stored session number", "3|17", [](const QString& t) {
             int v = -1;
             return shell::SessionNumber(shell::SessionFields(t), 1, v) ? QString::number(v) : QStringLiteral("refused");
         }, "17"},
        {"stored pane sizes", "100,200", [](const QString& t) {
             QStringList v;
             for (int size : shell::ReadPaneSizes(t, 2, 600)) v << QString::number(size);
             return v.join(u' ');
         }, "200 400"},
        {"stored version, no news", "10002", [](const QString& t) { return QString::number(store::WhatsNewDue(t, 10002)); },
         "0"},
        {"stored version, an upgrade", "10001",
         [](const QString& t) { return QString::number(shell::WhatsNewIsUpgrade(t, 10002)); }, "1"},
    };
    for (const Case& c : cases) {
        const QString ascii = QString::fromUtf8(c.text);
        const QString expect = QString::fromUtf8(c.expect);
        EXPECT_EQ(c.read(ascii), expect) << c.reader << " \"" << c.text << "\"";
        EXPECT_EQ(c.read(InThaiDigits(ascii)), expect) << c.reader << " \"" << InThaiDigits(ascii).toStdString() << "\"";
    }    // The transit tools' pick: a year read alike makes the same plan.
    const engine::ChartView view;
    const shell::PlanContext context{chart, view, QDate(1980, 6, 15)};
    const shell::Plan ascii = timing::PlanSolarReturn({0, QStringLiteral("2570"), std::nullopt}, context);
    EXPECT_FALSE(ascii.empty());
    EXPECT_TRUE(timing::PlanSolarReturn({0, InThaiDigits(QStringLiteral("2570")), std::nullopt}, context) == ascii);
}

namespace {

// A control's place in the program, the same at every start: its window, then each
// parent's name down to it, a nameless one by its rank among its like-named siblings
// (of its own class). The places of many controls at once: each parent's children are
// ranked in one pass and each place is built on its parent's, so that naming every
// control of every window walks the tree once.
class Places {
public:
    QString of(const QWidget* w) {
        if (const auto known = places_.constFind(w); known != places_.cend()) return *known;
        const QWidget* up = w->isWindow() ? nullptr : w->parentWidget();
        const QString place = up ? of(up) + u'/' + w->objectName() + u'#' + QString::number(rankOf(w, up))
                                 : w->objectName();
        places_.insert(w, place);
        return place;
    }

private:
    int rankOf(const QWidget* w, const QWidget* up) {
        if (!rankedParents_.contains(up)) {
            rankedParents_.insert(up);
            QHash<QString, int> seen;
            for (const QObject* child : up->children())
                if (child->isWidgetType())
                    ranks_.insert(child, seen[child->objectName() + QChar(0) +
                                              QLatin1StringView(child->metaObject()->className())]++);
        }
        return ranks_.value(w);
    }

    QHash<const QWidget*, QString> places_;
    QHash<const QObject*, int> ranks_;
    QSet<const QWidget*> rankedParents_;
};

QString PlaceInProgram(const QWidget* w) { return Places().of(w); }

// Controls in the order of their places.
template <class Control>
void SortByPlace(std::vector<QPointer<Control>>& controls) {
    Places places;
    std::vector<std::pair<QString, QPointer<Control>>> placed;
    for (const QPointer<Control>& c : controls) placed.emplace_back(places.of(c), c);
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < placed.size(); ++i) controls[i] = placed[i].second;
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
    const auto atRest = [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (const shellui::WorkerRun* run : top->findChildren<shellui::WorkerRun*>())
                if (run->running()) return false;
            // The chart tables refill once after a burst of redraws.
            for (const QTimer* refill : top->findChildren<QTimer*>(QStringLiteral("tablesTimer")))
                if (refill->isActive()) return false;
        }
        return true;
    };
    // The events a search's end posts may start more work: at rest means at rest after
    // the events have been delivered too.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const bool ended = QTest::qWaitFor(atRest, 60000);
        EXPECT_TRUE(ended) << "a search a box started ends";
        if (!ended) return;
        QCoreApplication::processEvents();
        if (atRest()) break;
    }
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The windows the walk reaches, by objectName, in a fixed order: the main window and
// every registered tool window with a box to type in.
QStringList WalkedWindows(const std::vector<QPointer<QWidget>>& boxes) {
    QStringList names;
    for (const QPointer<QWidget>& box : boxes)
        if (box && !names.contains(box->window()->objectName())) names << box->window()->objectName();
    names.sort();
    return names;
}

// The buttons of a window that act on what its boxes hold: its push buttons and its
// toolbars' keys (OK, ประมวลผล, Add, the list and copy keys), enabled and shown on
// whichever tab they stand, in a fixed order. Left out: the choices (a checkable
// button keeps a state rather than acting), the keys that only close the window or
// stop its work, the print keys, and the tab strips' and toolbars' own scroll keys.
std::vector<QPointer<QAbstractButton>> ActionsOf(QWidget* window) {
    static const QStringList kNotActions = {QStringLiteral("close"), QStringLiteral("ปิด"), QStringLiteral("cancel"),
                                            QStringLiteral("ยกเลิก"), QStringLiteral("exit"), QStringLiteral("ออก"),
                                            QStringLiteral("stop"), QStringLiteral("หยุด"), QStringLiteral("print"),
                                            QStringLiteral("พิมพ์")};
    std::vector<QPointer<QAbstractButton>> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->isCheckable() || !b->isEnabled() || !ShownOnItsTab(b)) continue;
        if (qobject_cast<QTabBar*>(b->parentWidget()) || b->objectName().startsWith(u"qt_")) continue;
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
        if (auto* tool = qobject_cast<QToolButton*>(b); tool && tool->defaultAction() && tool->defaultAction()->isCheckable())
            continue;
        QString what = b->text() + u' ' + b->toolTip() + u' ' + b->objectName();
        if (auto* tool = qobject_cast<QToolButton*>(b); tool && tool->defaultAction())
            what += u' ' + tool->defaultAction()->objectName() + u' ' + tool->defaultAction()->toolTip();
        what = what.toLower();
        if (std::any_of(kNotActions.begin(), kNotActions.end(), [&](const QString& n) { return what.contains(n); }))
            continue;
        out.emplace_back(b);
    }
    SortByPlace(out);
    return out;
}

// The choices of a window among one-of-many buttons (a list's type, a scan's family),
// enabled and shown on whichever tab they stand, in a fixed order.
std::vector<QPointer<QAbstractButton>> ChoicesOf(QWidget* window) {
    std::vector<QPointer<QAbstractButton>> out;
    for (QRadioButton* b : window->findChildren<QRadioButton*>())
        if (b->isEnabled() && ShownOnItsTab(b)) out.emplace_back(b);
    SortByPlace(out);
    return out;
}

// The files of the data folder written since `since`, by name and length in
// characters (a Thai digit written for an ASCII one keeps the length).
QStringList FilesWrittenSince(const QDateTime& since) {
    QStringList out;
    QDirIterator it(testsupport::DataFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        if (file.lastModified() < since || file.suffix() == u"db" || file.fileName().contains(u".db-") ||
            file.fileName().endsWith(u".ini") || file.fileName().endsWith(u".lock"))
            continue;
        QFile f(file.filePath());
        const qsizetype length = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).size() : -1;
        out << QStringLiteral("file: %1 %2").arg(QDir(testsupport::DataFolder()).relativeFilePath(file.filePath())).arg(length);
    }
    out.sort();
    return out;
}

}  // namespace

// The walk's texts: a degree with its minutes in both spellings the boxes take, a
// plain number, a single digit (an orb well inside every default) and a Buddhist-era
// year. The walk is cut into shares, each window one share, and each share is a case
// of its own on a program of its own (case k walks shares k, k + kWalkCases, ...).
// A window whose keys start long scans after each of its choices is walked in
// several shares, each pressing the keys after a run of its choices.
constexpr const char* kWalkTexts[] = {"123.30", "12:30", "32", "5", "2570"};
constexpr int kWalkTextCount = int(std::size(kWalkTexts));
constexpr int kWalkCases = 31;
constexpr size_t kChoicePresses = 30;
int ChoiceSharesOf(const QString& window) { return window == shell::windows::frmDailyArc ? 4 : 1; }

// A share of the walk: every box of its window, then the window's keys pressed after
// the share's run of its choices (the choices as they stand counting as the first).
struct WalkShare {
    QString window;
    int share = 0;
    int shares = 1;
};

class ThaiDigitBoxes : public testsupport::ProgramWindowFixture,
                       public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void TearDown() override {
        shellui::SetSaveFileHook({});
        testsupport::ProgramWindowFixture::TearDown();
    }

    // A start on the fixture's databases and settings as they were before any walk,
    // so that what one walk wrote does not meet the next.
    void FreshStart() {
        tools().CloseAll();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QString error;
        ASSERT_TRUE(store::OpenFixtureDatabases(testsupport::DataFolder(), &error,
                                                shippedMeanings ? store::MeaningsSourceRoot()
                                                                : store::FixtureSamplesRoot()))
            << error.toStdString();
        shell::RegDeleteKey(shell::OptionKey);
        QFile::remove(store::RecentList::DefaultPath());
        QDir(QDir(testsupport::DataFolder()).filePath(QStringLiteral("walk"))).removeRecursively();
        Start();
    }

    // Every registered window shown, and the typed-date frames of the data-entry panel.
    void openEverything() {
        for (const QString& name : tools().Names()) tools().Show(name);
        main().panel().cmdThaiMap[2]->click();
        QCoreApplication::processEvents();
        asked.clear();
    }

    std::vector<QPointer<QWidget>> boxes(const QString& windowName = QString()) const {
        std::vector<QPointer<QWidget>> out;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || (!windowName.isNull() && top->objectName() != windowName)) continue;
            for (QWidget* w : top->findChildren<QWidget*>())
                if (IsBoxAUserTypesIn(w)) out.emplace_back(w);
        }
        SortByPlace(out);
        return out;
    }

    // What the program shows and holds: every box, label, choice, tick and list row of
    // every shown window, the messages said, the chart's positions and moments, the
    // formula points and the files written. Sorted, so the order of the windows does
    // not count.
    QStringList everythingShown() const {
        QStringList out;
        out.reserve(linesShown_);
        Places places;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // The random reader shows a formula drawn at random: two starts differ there
            // by design, whatever was typed.
            if (!top->isVisible() || top->objectName() == shell::windows::frmRandomMean) continue;
            for (QWidget* w : top->findChildren<QWidget*>()) {
                const QString at = places.of(w) + u'=';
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
                    out << at + QString::number(m.rowCount()) + QStringLiteral(" rows");
                    for (int r = 0; r < std::min(m.rowCount(), 40); ++r)
                        for (int c = 0; c < m.columnCount(); ++c)
                            out << at + QString::number(r) + u',' + QString::number(c) + u' ' + m.index(r, c).data().toString();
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
        for (int ring : {0, 1})
            out << QStringLiteral("moment %1: ").arg(ring) + window->entry().RingDate(ring).toString(Qt::ISODate) + u' ' +
                       window->entry().RingTime(ring);
        const formula::FormulaState& f = shellui::App().Session.formulas();
        QString points = QString::number(f.ManualPointPosition) + u'|';
        for (engine::Angle a : f.UserPointPositions) points += QString::number(a) + u' ';
        for (engine::Angle a : f.SpecialPointPositions) points += QString::number(a) + u' ';
        for (engine::Angle a : f.FormulaStarValues) points += QString::number(a) + u' ';
        out << QStringLiteral("points: ") + points;
        out << FilesWrittenSince(walkBegan_);
        // Most of what is shown stays as it was from one step to the next: each line is
        // kept once, and the walks' states share it.
        for (QString& line : out) {
            if (const auto known = shownLines_.constFind(line); known != shownLines_.cend()) line = *known;
            else shownLines_.insert(line);
        }
        linesShown_ = out.size();
        return out;
    }

    // A program on fresh data with every window open; in the window of each share of
    // case `walkCase`, in turn, `text` typed into each box, Enter pressed and the box
    // left, then each of the window's actions pressed. What the program shows after
    // each box and action.
    std::vector<std::pair<QString, QStringList>> typeEverywhere(const QString& text, int walkCase) {
        FreshStart();
        walkBegan_ = QDateTime::currentDateTime().addSecs(-1);
        openEverything();
        Settle();
        // A file a key asks a name for is written into the data folder; any other
        // dialog a key opens with its own event loop is closed, so that the walk goes on.
        shellui::SetSaveFileHook([](const shellui::SaveFileRequest& r) {
            QDir(testsupport::DataFolder()).mkpath(QStringLiteral("walk"));
            return QDir(testsupport::DataFolder()).filePath(QStringLiteral("walk/walk.") +
                                                           (r.defaultSuffix.isEmpty() ? QStringLiteral("txt") : r.defaultSuffix));
        });
        QTimer closer;
        closer.setInterval(50);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        });
        closer.start();
        std::vector<std::pair<QString, QStringList>> after;
        std::vector<WalkShare> shares;
        for (const QString& name : WalkedWindows(boxes()))
            for (int share = 0, count = ChoiceSharesOf(name); share < count; ++share)
                shares.push_back({name, share, count});
        walkShares_ = int(shares.size());
        QElapsedTimer clock;
        clock.start();
        const bool verbose = qEnvironmentVariableIsSet("VELMAR_WALK_VERBOSE");
        // The keys of a window pressed with its choices as they stand, then, with
        // `everyChoice`, after each choice (a list's type, a scan's family) again; of
        // these runs of keys, the share's part. A later part first makes the choices
        // before its own, as the whole walk made them, and presses the keys of the run
        // just before its own, unwatched, so that its first run finds the keys that
        // run leaves enabled (a scan's copy key).
        const auto pressKeys = [&](QPointer<QWidget> top, bool everyChoice, const WalkShare& part) {
            std::vector<QPointer<QAbstractButton>> choices{nullptr};
            if (everyChoice)
                for (const QPointer<QAbstractButton>& c : ChoicesOf(top)) choices.push_back(c);
            const size_t from = choices.size() * size_t(part.share) / size_t(part.shares);
            const size_t to = choices.size() * size_t(part.share + 1) / size_t(part.shares);
            for (size_t i = 0; i < to; ++i) {
                const QPointer<QAbstractButton>& choice = choices[i];
                if (!top || !top->isVisible()) return;   // a key closed the window
                if (choice) {
                    if (!choice->isEnabled() || !choice->isVisible() || choice->isChecked()) continue;
                    ChooseItsTabs(choice);
                    choice->click();
                    Settle();
                }
                if (i + 1 < from) continue;
                for (const QPointer<QAbstractButton>& action : ActionsOf(top)) {
                    if (!top || !action || !action->isEnabled() || !action->isVisible()) continue;
                    ChooseItsTabs(action);
                    if (i < from) {
                        action->click();
                        Settle();
                        continue;
                    }
                    const QString place = (choice ? PlaceInProgram(choice) + QStringLiteral(" chosen, ") : QString()) +
                                          QStringLiteral("pressed ") + PlaceInProgram(action);
                    action->click();
                    Settle();
                    after.emplace_back(place, everythingShown());
                    if (verbose) qDebug() << clock.restart() << place;
                }
            }
        };
        for (size_t at = size_t(walkCase); at < shares.size(); at += kWalkCases) {
            const WalkShare& part = shares[at];
            // The main window's keys are the menus' and the whole-program walk's.
            QPointer<QWidget> top;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && t->objectName() == part.window && t != window.get() &&
                    t->objectName() != shell::windows::frmRandomMean)
                    top = t;
            // After its last box, a window's keys are pressed with its choices as they
            // stand and, where its choices and keys are few, after each choice again; a
            // window with more keeps its choices, so that no case runs long.
            for (const QPointer<QWidget>& box : boxes(part.window)) {
                if (!box || !IsBoxAUserTypesIn(box)) continue;
                const QString place = PlaceInProgram(box);
                ChooseItsTabs(box);
                Settle();
                if (!box || !box->isVisible()) continue;
                box->window()->activateWindow();
                box->setFocus(Qt::MouseFocusReason);
                Settle();   // a box's own select-all on taking the focus comes first
                if (auto* spin = qobject_cast<QAbstractSpinBox*>(box.data())) spin->selectAll();
                else static_cast<QLineEdit*>(box.data())->selectAll();
                PressKeysOf(box, text);
                if (box) PressKeysOf(box, QStringLiteral("\r"));
                if (box && box->hasFocus()) box->clearFocus();
                Settle();
                after.emplace_back(place, everythingShown());
                if (verbose) qDebug() << clock.restart() << place;
            }
            if (top) pressKeys(top, ChoicesOf(top).size() * ActionsOf(top).size() <= kChoicePresses, part);
        }
        return after;
    }

    QDateTime walkBegan_;
    int walkShares_ = 0;
    mutable QSet<QString> shownLines_;
    mutable qsizetype linesShown_ = 0;
};

// Every line edit, spin box and editable combo of every registered window, found by
// walking the windows: the same text typed in Thai digits and in ASCII digits, followed
// by Enter and leaving the box, leaves the program in the same state, and so does each
// key of the window that reads the boxes, pressed after them: the same boxes, results,
// lists, messages, chart, moments, points and files written, with the digits of either
// script read alike. Two starts run side by side; the first box or key after which they
// part names the one that reads Thai digits otherwise.
TEST_P(ThaiDigitBoxes, EveryBoxAndItsActionsReadThaiDigitsAsTheNumberTheyWrite) {
    const auto [textIndex, walkCase] = GetParam();
    const char* text = kWalkTexts[textIndex];
    const auto ascii = typeEverywhere(QString::fromLatin1(text), walkCase);
    const auto thai = typeEverywhere(InThaiDigits(QString::fromLatin1(text)), walkCase);
    EXPECT_GE(walkShares_, kWalkCases) << "the walk reached the boxes of many windows, a share for every case";
    EXPECT_FALSE(ascii.empty()) << "the share's boxes were reached";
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

std::string WalkCaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    static const char* const kNames[] = {"DegreeWithDot", "DegreeWithColon", "Number", "Digit", "Year"};
    return std::string(kNames[std::get<0>(info.param)]) + "_Share" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Walk, ThaiDigitBoxes,
                         ::testing::Combine(::testing::Range(0, kWalkTextCount), ::testing::Range(0, kWalkCases)),
                         WalkCaseName);

namespace {

// A box typed into as a user does: focused, its text selected, the keys pressed, Enter
// and the box left.
void TypeInto(QLineEdit* box, const QString& text) {
    box->window()->activateWindow();
    box->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    box->selectAll();
    PressKeysOf(box, text);
    PressKeysOf(box, QStringLiteral("\r"));
    box->clearFocus();
    QCoreApplication::processEvents();
}

}  // namespace

// The keys that read a box, pressed with the same number typed in either script, on a
// birth of 15/06/2523 08:49 at Bangkok: what they produce is the same, and what the
// ASCII digits give is what the window is for.
class ThaiDigitActions : public testsupport::ProgramWindowFixture {
protected:
    void Start() override {
        ProgramWindowFixture::Start();
        main().txtTime[0]->setText(QStringLiteral("08:49:00"));
        main().dtPicker[0]->setValue(QDate(1980, 6, 15));
        main().entry().RingDateChanged(0);
        QCoreApplication::processEvents();
    }
    template <class T>
    T* in(const QString& window, const QString& name) {
        tools().Show(window);
        QWidget* w = tools().Window(window);
        return w ? w->findChild<T*>(name) : nullptr;
    }

    // The daily arc table's rows for the family "2 ปัจจัย(A,B)" and the orb typed.
    QStringList dailyArcRows(const QString& orb) {
        Start();
        const QString name = shell::windows::frmDailyArc;
        auto* family = in<QRadioButton>(name, QStringLiteral("OptFactor(0)"));
        auto* box = in<QLineEdit>(name, QStringLiteral("txtOrb"));
        auto* compute = in<QAction>(name, QStringLiteral("Toolbar1(3)"));
        auto* bar = in<QToolBar>(name, QStringLiteral("Toolbar1"));
        auto* list = in<QAbstractItemView>(name, QStringLiteral("lvwFormula"));
        if (!family || !box || !compute || !bar || !list) return {QStringLiteral("the window's controls are missing")};
        family->click();
        TypeInto(box, orb);
        QTest::mouseClick(bar->widgetForAction(compute), Qt::LeftButton);
        auto* arc = tools().WindowAs<analysisui::frmDailyArc>(name);
        EXPECT_TRUE(QTest::qWaitFor([arc] { return !arc->dating(); }, 30000));
        QStringList rows{QStringLiteral("orb box: ") + box->text()};
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            QString row;
            for (int c = 0; c < list->model()->columnCount(); ++c) row += list->model()->index(r, c).data().toString() + u'|';
            rows << row;
        }
        rows << asked;
        return rows;
    }

    // The transit moment after the transit tools' type `type` was chosen, the year
    // typed and OK pressed.
    QString transitAfter(int type, const QString& year) {
        Start();
        const QString name = shell::windows::frmSolarReturn;
        auto* option = in<QRadioButton>(name, testsupport::WindowDriver::ArrayName(QStringLiteral("optType"), type));
        auto* box = in<QLineEdit>(name, QStringLiteral("txtYear"));
        auto* ok = in<QPushButton>(name, QStringLiteral("cmdOK"));
        if (!option || !box || !ok) return QStringLiteral("the window's controls are missing");
        option->click();
        TypeInto(box, year);
        QTest::mouseClick(ok, Qt::LeftButton);
        auto* tool = tools().WindowAs<timingui::frmSolarReturn>(name);
        EXPECT_TRUE(QTest::qWaitFor([tool] { return !tool->running(); }, 30000));
        QTest::qWait(300);
        // The transit's data label: its weekday, date and time.
        auto* label = main().findChild<QLabel*>(QStringLiteral("lblShowData(1)"));
        return (label ? label->text().section(u'\n', 0, 0) : QStringLiteral("no data label")) +
               (asked.isEmpty() ? QString() : u' ' + asked.join(u'|'));
    }
};

// The orb of the daily arc table: "5" and "30" as the scan reads them, in either script.
TEST_F(ThaiDigitActions, TheDailyArcTableReadsItsOrbInEitherScript) {
    const QStringList five = dailyArcRows(QStringLiteral("5"));
    const QStringList thirty = dailyArcRows(QStringLiteral("30"));
    // Rows besides the orb line; a wider orb takes in more pairs.
    EXPECT_GT(five.size(), 1) << five.join(u'\n').toStdString();
    EXPECT_GT(thirty.size(), five.size());
    for (const char* orb : {"5", "30"}) {
        const QStringList ascii = orb == std::string("5") ? five : thirty;
        QStringList thai;
        for (const QString& line : dailyArcRows(InThaiDigits(QString::fromLatin1(orb)))) thai << engine::AsciiDigits(line);
        EXPECT_EQ(thai, ascii) << "orb " << orb;
    }
}

// The transit tools' year: the solar return of 2570 and the winter solstice of 2571,
// typed in either script, move the transit to their moment. The solar return's moment
// is the Sun back at its birth longitude, Tuesday 15/06/2570 17:10:06 at Bangkok
// (swetest: the Sun at 10:10:06 UT is within 0.3" of its birth longitude, one step of
// the search's whole arc-seconds); the solstice's is in December.
TEST_F(ThaiDigitActions, TheTransitToolsReadTheirYearInEitherScript) {
    const QString solarReturn = transitAfter(0, QStringLiteral("2570"));
    EXPECT_EQ(solarReturn, QStringLiteral("อ 15/06/2570 17:10:06"));
    EXPECT_EQ(transitAfter(0, InThaiDigits(QStringLiteral("2570"))), solarReturn);
    const QString solstice = transitAfter(2, QStringLiteral("2571"));
    EXPECT_TRUE(solstice.contains(QStringLiteral("/12/"))) << solstice.toStdString();
    EXPECT_EQ(transitAfter(2, InThaiDigits(QStringLiteral("2571"))), solstice);
}
