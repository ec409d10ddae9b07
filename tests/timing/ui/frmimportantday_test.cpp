// The important-day finder through the composed main window on the known chart (born
// 19 January 2000, 12:00 Bangkok, zone 7, Buddhist era 2543; transit 19 January 2010,
// 2553): opened from the analysis menu, its year box worked by real keys, a year's
// scan on the worker in both modules, the birth-year bound of cmdOK, a year box that
// holds no year, a scan cancelled by a new one or by closing, and a picked day handed
// back to the main window, which then stands at that day's culmination.
#include "timing/ui/frmimportantday.h"

#include "engine/aspects.h"
#include "engine/directions.h"
#include "engine/nametables.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <set>

using testsupport::WindowDriver;
using timingui::frmImportantDay;

namespace {

class ImportantDayWindow : public testsupport::WindowFixture {
protected:
    void Start() override {
        if (!tools().IsRegistered(shell::windows::frmImportantDay)) timingui::RegisterImportantDayWindow(tools());
        WindowFixture::Start();
    }
    void SetUp() override {
        WindowFixture::SetUp();
        testsupport::EnterKnownChart(main());
    }

    frmImportantDay* window() { return tools().WindowAs<frmImportantDay>(shell::windows::frmImportantDay); }
    frmImportantDay* open() {
        QAction* item = main().findChild<QAction*>(QStringLiteral("mnuAnalysis(21)"));
        EXPECT_TRUE(item);
        if (!item) return nullptr;
        item->trigger();
        return window();
    }
    void closeWindow() {
        window()->close();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !tools().IsOpen(shell::windows::frmImportantDay); }, 5000));
    }
    template <class T = QWidget>
    T* control(const QString& name) {
        return window() ? window()->findChild<T*>(name) : nullptr;
    }
    WindowDriver driver() { return WindowDriver(window()); }
    QLineEdit* year() { return control<QLineEdit>(QStringLiteral("txtYear")); }
    QString count() { return control<QLabel>(QStringLiteral("lblCount"))->text(); }
    bool waitForScan() {
        return QTest::qWaitFor([this] { return window() && !window()->scanning(); }, 60000);
    }
    // The year typed and Enter pressed in the box, then the scan's end.
    void scan(const QString& text, bool module2230) {
        control<QCheckBox>(QStringLiteral("Check2230"))->setChecked(module2230);
        ASSERT_TRUE(driver().type(QStringLiteral("txtYear"), text, false));
        ASSERT_TRUE(driver().key(QStringLiteral("txtYear"), Qt::Key_Return));
        ASSERT_TRUE(waitForScan());
    }
    std::set<std::pair<int32_t, int>> listed() {
        std::set<std::pair<int32_t, int>> out;
        for (const auto& r : window()->rows()) out.insert({r.row.day, r.row.formula});
        return out;
    }
    // The runs of neighbouring days on which formula i is met: each is one passage.
    int passages(int formula) {
        int runs = 0;
        int32_t last = -10;
        for (const auto& r : window()->rows()) {
            if (r.row.formula != formula) continue;
            if (r.row.day > last + 1) ++runs;
            last = r.row.day;
        }
        return runs;
    }
};

}  // namespace

TEST_F(ImportantDayWindow, OpensFromTheAnalysisMenuWithTheTransitYear) {
    frmImportantDay* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmImportantDay"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("วันสำคัญในรอบปี"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->standing(), shellui::Standing::AboveMain);
    EXPECT_EQ(w->frameGeometry().top(), main().frameGeometry().top());
    EXPECT_EQ(w->height(), main().height()) << "the window takes the main window's height";

    EXPECT_EQ(year()->text(), QStringLiteral("2553"));
    EXPECT_EQ(year()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(control<QCheckBox>(QStringLiteral("Check2230"))->text(), QStringLiteral("22:30"));
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("Check2230"))->isChecked());
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("พ.ศ."));
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdOK"))->text(), QStringLiteral("คำนวณ"));
    EXPECT_TRUE(count().isEmpty());
    EXPECT_FALSE(control<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisible());

    // Eleven columns; the data columns are kept but only Formula, Date and Time show.
    auto* list = control<QTreeView>(QStringLiteral("lvwFormula"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->model()->columnCount(), 11);
    QStringList shown;
    for (int c = 0; c < 11; ++c)
        if (!list->isColumnHidden(c)) shown << list->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Formula"), QStringLiteral("Date"), QStringLiteral("Time")}));
    EXPECT_EQ(list->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("i"));

    // A resize keeps the width; the list follows the height.
    const int width = w->width();
    w->resize(width + 80, w->height() - 40);
    EXPECT_EQ(w->width(), width);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->geometry().bottom() >= w->height() - 10; }, 2000))
        << list->geometry().bottom() << " of " << w->height();

    // A transit in the birth year proposes the year after it.
    closeWindow();
    main().dtPicker[1]->setValue(QDate(2000, 6, 1));
    main().entry().RingDateChanged(1);
    ASSERT_TRUE(open());
    EXPECT_EQ(year()->text(), QStringLiteral("2544"));
}

TEST_F(ImportantDayWindow, TheYearBoxTakesDigitsStepsByArrowsAndKeepsAfterTheBirthYear) {
    ASSERT_TRUE(open());
    WindowDriver d = driver();
    const QString box = QStringLiteral("txtYear");

    // Only digits and Backspace go in.
    ASSERT_TRUE(d.type(box, QStringLiteral("25a5-3x"), false));
    EXPECT_EQ(year()->text(), QStringLiteral("2553"));
    d.key(box, Qt::Key_Backspace);
    EXPECT_EQ(year()->text(), QStringLiteral("255"));

    struct Step {
        const char* from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* to;
    } steps[] = {
        {"2560", Qt::Key_Up, Qt::NoModifier, "2561"},
        {"2560", Qt::Key_Up, Qt::ShiftModifier, "2565"},
        {"2560", Qt::Key_Down, Qt::ControlModifier, "2550"},
        {"2560", Qt::Key_Up, Qt::AltModifier, "2560"},            // another modifier: no step
        {"2560", Qt::Key_Left, Qt::NoModifier, "2560"},           // other keys change nothing
        {"3", Qt::Key_Down, Qt::ControlModifier, "1"},            // never below 1
        {"1", Qt::Key_Down, Qt::NoModifier, "1"},
    };
    for (const Step& s : steps) {
        year()->setText(QString::fromLatin1(s.from));
        d.key(box, s.key, s.modifiers);
        EXPECT_EQ(year()->text(), QString::fromLatin1(s.to)) << s.from << " key " << s.key;
    }
    EXPECT_FALSE(window()->scanning()) << "the arrows never scan";

    // Leaving the box: an empty year or one not after the birth year (2543) becomes 2544.
    const struct {
        const char* typed;
        const char* left;
    } leaves[] = {{"", "2544"}, {"2543", "2544"}, {"2400", "2544"}, {"2544", "2544"}, {"2600", "2600"}};
    for (const auto& l : leaves) {
        year()->setText(QStringLiteral("9"));
        ASSERT_TRUE(d.type(box, QString::fromLatin1(l.typed), false));
        if (QString::fromLatin1(l.typed).isEmpty()) year()->clear();
        year()->clearFocus();
        EXPECT_EQ(year()->text(), QString::fromLatin1(l.left)) << "typed " << l.typed;
    }

    // Coming into the box selects its whole text.
    year()->setText(QStringLiteral("2555"));
    d.click(QStringLiteral("txtYear"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return year()->selectedText() == QStringLiteral("2555"); }, 2000));
}

// 2010 in both modules. Formula 1 (transit Sun on the directed Sun): over 367 days the
// transit Sun gains about 362 - 1 degrees on the directed Sun, so it passes 8 or 9
// multiples of 45 degrees and 16 or 17 of 22.5; each passage is met on one day or two
// neighbouring ones. Every picture met in the 45-degree module is met in the
// 22.5-degree one, which adds the odd classes with the symbol of entry 9.
TEST_F(ImportantDayWindow, AYearsScanInBothModules) {
    ASSERT_TRUE(open());
    auto* bar = control<QProgressBar>(QStringLiteral("ProgressBar1"));

    control<QCheckBox>(QStringLiteral("Check2230"))->setChecked(false);
    ASSERT_TRUE(driver().type(QStringLiteral("txtYear"), QStringLiteral("2553"), false));
    ASSERT_TRUE(driver().key(QStringLiteral("txtYear"), Qt::Key_Return));
    EXPECT_TRUE(window()->scanning());
    EXPECT_TRUE(bar->isVisible()) << "shown during the scan";
    EXPECT_TRUE(count().isEmpty());
    ASSERT_TRUE(waitForScan());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is back";

    const auto& rows = window()->rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(count(), QString::number(rows.size()));
    const int32_t first = engine::PickerSerial(QDate(2010, 1, 1));
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i].row;
        EXPECT_GE(r.day, first);
        EXPECT_LE(r.day, engine::PickerSerial(QDate(2011, 1, 2))) << "a common year ends with 2 January";
        EXPECT_EQ(r.dayIndex, r.day - first);
        if (i > 0) {
            const auto& p = rows[i - 1].row;
            EXPECT_TRUE(p.day < r.day || (p.day == r.day && p.formula < r.formula)) << "day order, then formula order";
        }
        EXPECT_EQ(rows[i].cells.size(), qsizetype(11));
    }
    // The dates and times read in the program's letters, whole in their columns: not
    // in the list's symbol font, whose digits stand about half as high.
    auto* list = control<QTreeView>(QStringLiteral("lvwFormula"));
    const QString digits = QStringLiteral("0123456789");
    const int letters = QFontMetrics(QApplication::font()).tightBoundingRect(digits).height();
    const int symbols = QFontMetrics(list->font()).tightBoundingRect(digits).height();
    for (const int column : {3, 4}) {
        const QModelIndex cell = list->model()->index(0, column);
        const QVariant font = list->model()->data(cell, Qt::FontRole);
        const QFont shown = font.isValid() ? font.value<QFont>() : list->font();
        const QFontMetrics m(shown);
        EXPECT_GE(m.tightBoundingRect(digits).height() * 5, letters * 4) << column;
        EXPECT_LE(m.horizontalAdvance(cell.data().toString()), list->columnWidth(column) - 6) << "whole in column " << column;
    }
    const int passes45 = passages(1);
    EXPECT_TRUE(passes45 == 8 || passes45 == 9) << passes45;
    const auto in45 = listed();

    scan(QStringLiteral("2553"), true);
    const int passes225 = passages(1);
    EXPECT_TRUE(passes225 == 16 || passes225 == 17) << passes225;
    const auto in225 = listed();
    EXPECT_TRUE(std::includes(in225.begin(), in225.end(), in45.begin(), in45.end()));
    const QString odd = engine::Aspects().AspectGlyphs45[9];
    int oddRows = 0;
    for (const auto& r : window()->rows())
        if (r.row.aspect == 9) {
            ++oddRows;
            EXPECT_TRUE(r.cells[2].contains(odd)) << r.cells[2].toStdString();
            EXPECT_FALSE(in45.count({r.row.day, r.row.formula})) << "an odd class is no 45-degree class";
        }
    EXPECT_GT(oddRows, 0);
}

TEST_F(ImportantDayWindow, OkKeepsTheBirthYearBoundEnterDoesNotAndANonYearScansNothing) {
    ASSERT_TRUE(open());
    auto* ok = control<QPushButton>(QStringLiteral("cmdOK"));

    // cmdOK for a year not after the birth year (2543) does nothing.
    year()->setText(QStringLiteral("2543"));
    ok->click();
    EXPECT_FALSE(window()->scanning());
    EXPECT_TRUE(window()->rows().empty());

    // Enter scans it all the same: the days of 2000.
    ASSERT_TRUE(driver().key(QStringLiteral("txtYear"), Qt::Key_Return));
    ASSERT_TRUE(waitForScan());
    ASSERT_FALSE(window()->rows().empty());
    EXPECT_EQ(engine::PickerDate(window()->rows().front().row.day).year(), 2000);
    const size_t kept = window()->rows().size();
    const QString keptCount = count();

    // A pasted text that is no year: nothing is scanned, the window says so, the list stays.
    asked.clear();
    year()->setText(QStringLiteral("25x3"));
    ASSERT_TRUE(driver().key(QStringLiteral("txtYear"), Qt::Key_Return));
    EXPECT_FALSE(window()->scanning());
    EXPECT_EQ(asked, QStringList{QStringLiteral("กรุณาพิมพ์ปี พ.ศ. เป็นตัวเลข")});
    EXPECT_EQ(window()->rows().size(), kept);
    EXPECT_EQ(count(), keptCount);

    // cmdOK for a later year scans.
    year()->setText(QStringLiteral("2553"));
    ok->click();
    EXPECT_TRUE(window()->scanning());
    ASSERT_TRUE(waitForScan());
    EXPECT_EQ(engine::PickerDate(window()->rows().front().row.day).year(), 2010);
}

TEST_F(ImportantDayWindow, ANewScanOrClosingCancelsTheRunningOne) {
    ASSERT_TRUE(open());
    scan(QStringLiteral("2553"), false);
    const auto whole = listed();
    ASSERT_FALSE(whole.empty());

    // Two scans at once: only the second one lists, once.
    year()->setText(QStringLiteral("2553"));
    ASSERT_TRUE(driver().key(QStringLiteral("txtYear"), Qt::Key_Return));
    ASSERT_TRUE(driver().key(QStringLiteral("txtYear"), Qt::Key_Return));
    ASSERT_TRUE(waitForScan());
    EXPECT_EQ(window()->rows().size(), whole.size());
    EXPECT_EQ(listed(), whole);
    EXPECT_EQ(count(), QString::number(whole.size()));

    // Closing during a scan stops it: the window goes, the pointer comes back, and the
    // main window goes on working.
    year()->setText(QStringLiteral("2560"));
    ASSERT_TRUE(driver().key(QStringLiteral("txtYear"), Qt::Key_Return));
    ASSERT_TRUE(window()->scanning());
    closeWindow();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    main().dtPicker[1]->setValue(QDate(2011, 5, 5));
    main().entry().RingDateChanged(1);
    EXPECT_EQ(main().entry().RingDate(1), QDate(2011, 5, 5));
}

// A row of a day past the end of February handed back while the transit picker stands
// in February: the date is set whole, the time box gets the row's culmination, and the
// transit chart computed for it has its Midheaven on the Sun (Bangkok is the transit
// place). The shared date road turns Solar Arc V2 to V1 and gives the focus back.
TEST_F(ImportantDayWindow, APickedDaySetsTheTransitChartToItsCulmination) {
    ASSERT_TRUE(open());
    scan(QStringLiteral("2553"), false);
    const auto& rows = window()->rows();
    int at = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (engine::PickerDate(rows[size_t(i)].row.day).day() >= 30) {
            at = i;
            break;
        }
    ASSERT_GE(at, 0) << "a row on the 30th or 31st";
    const frmImportantDay::Row picked = rows[size_t(at)];
    const QDate day = engine::PickerDate(picked.row.day);

    // A double-click before any click, or on a row the list does not have, hands nothing back.
    window()->lvwFormula_DblClick(at);
    window()->lvwFormula_ItemClick(int(rows.size()));
    window()->lvwFormula_ItemClick(-1);
    window()->lvwFormula_DblClick(int(rows.size()));
    EXPECT_FALSE(window()->chosenRow().has_value());
    EXPECT_FALSE(main().PendingPicks.Picked(6));

    main().dtPicker[1]->setValue(QDate(2010, 2, 10));
    main().entry().RingDateChanged(1);
    main().state().DirectionMode = engine::SolarArcV2;

    auto* list = control<QTreeView>(QStringLiteral("lvwFormula"));
    const QModelIndex index = list->model()->index(at, 2);
    list->scrollTo(index);
    const QPoint where = list->visualRect(index).center();
    main().handBack().StepLog.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
    ASSERT_TRUE(window()->chosenRow().has_value());
    EXPECT_EQ(window()->chosenRow()->day, picked.row.day);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, where);
    if (main().PendingPicks.Picked(6)) main().DispatchHandBacks();
    EXPECT_FALSE(main().PendingPicks.Picked(6));

    const QStringList log = main().handBack().StepLog;
    const QString clock = picked.cells[9];
    EXPECT_TRUE(log.contains(QStringLiteral("Entry 6 frmImportantDay"))) << log.join(u'|').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SetTransitMoment %1 %2").arg(day.toString(Qt::ISODate), clock)));
    for (const char* step : {"DateRecompute", "RedrawChart 1", "RedrawChart 2", "SelectDirection 0", "FocusBack frmImportantDay 0"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(step))) << step;
    EXPECT_EQ(main().dtPicker[1]->value(), day);
    EXPECT_EQ(main().txtTime[1]->text(), clock);
    EXPECT_EQ(main().state().DirectionMode, engine::SolarArcV1);

    // The Midheaven crosses the Sun within the found second: about 15 arc-seconds a second.
    const auto& transit = main().state().ChartPositions[1];
    int diff = std::abs(int(transit[engine::MC]) - int(transit[engine::SU]));
    diff = std::min(diff, 1296000 - diff);
    EXPECT_LE(diff, 40) << "MC " << transit[engine::MC] << " Sun " << transit[engine::SU];
}
