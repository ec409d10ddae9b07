// The midpoint arms window through the program's composition: opened from the
// analysis menu over the known chart (radix 19 January 2000 12:00 Bangkok:
// SU 298.41496, AS 28.08410 by swetest), its buttons, a click's texts and marks,
// the ticks and the report, the sort headers and the double-click's pick.
#include "midpointwindow_fixture.h"

#include "listings/ui/listingcommands.h"
#include "midpoints/ui/frmmidpointbirth.h"
#include "midpoints/ui/midpointbirthpick.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/wheelroles.h"

#include <QCoreApplication>
#include <memory>
#include "wheel/ui/chartpicture.h"
#include "wheel/wheelstate.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

using midpoints::ArmRow;

// Records the marks the window asks of the main wheel, in order, and passes them on.
// Bound in place of the window's marks before the window is made.
class MarkLog : public shellui::WheelMarks {
public:
    explicit MarkLog(shellui::divAdudozu& main) : main_(main), replaced_(main.wheel()) {
        shellui::WheelRoles roles = replaced_;
        roles.marks = this;
        main_.SetWheel(roles);
    }
    ~MarkLog() override { main_.SetWheel(replaced_); }
    void HighlightGlyph(int f, int ring, int marker, bool mirror) override {
        calls << QStringLiteral("Highlight %1 %2 %3 %4").arg(f).arg(ring).arg(marker).arg(mirror);
        marks().HighlightGlyph(f, ring, marker, mirror);
    }
    void MarkPicturePoint(engine::Angle p, int marker) override {
        calls << QStringLiteral("Mark %1 %2").arg(p).arg(marker);
        marks().MarkPicturePoint(p, marker);
    }
    void MarkPicturePointOnRing(engine::Angle p, int marker, int ring) override {
        calls << QStringLiteral("MarkOnRing %1 %2 %3").arg(p).arg(marker).arg(ring);
        marks().MarkPicturePointOnRing(p, marker, ring);
    }
    void DrawPictureLine(int line, engine::Angle a, engine::Angle b) override {
        calls << QStringLiteral("Line %1 %2 %3").arg(line).arg(a).arg(b);
        marks().DrawPictureLine(line, a, b);
    }
    void DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) override {
        calls << QStringLiteral("LineOnRing %1").arg(line);
        marks().DrawPictureLineOnRing(line, a, b, ring);
    }
    void DrawAspectLine(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        calls << QStringLiteral("Aspect %1 %2 %3 %4 %5").arg(line).arg(a).arg(b).arg(ring).arg(aspect);
        marks().DrawAspectLine(line, a, b, ring, aspect);
    }
    void DrawAspectLineRings(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        calls << QStringLiteral("Aspect %1 %2 %3 %4 %5").arg(line).arg(a).arg(b).arg(ring).arg(aspect);
        marks().DrawAspectLineRings(line, a, b, ring, aspect);
    }
    void SetAspectSignTip(int line, const QString& tip) override { marks().SetAspectSignTip(line, tip); }
    void HideMarkers() override {
        calls << QStringLiteral("Hide");
        marks().HideMarkers();
    }
    void HideAspectMarks() override {
        calls << QStringLiteral("HideAspects");
        marks().HideAspectMarks();
    }
    void DrawWheelAspects(int ringA, int last, int ringB, int f) override {
        calls << QStringLiteral("WheelAspects %1 %2 %3 %4").arg(ringA).arg(last).arg(ringB).arg(f);
        marks().DrawWheelAspects(ringA, last, ringB, f);
    }
    void HideAspectLines() override {
        calls << QStringLiteral("HideAspectLines");
        marks().HideAspectLines();
    }
    void ResetPlotCounter() override {
        calls << QStringLiteral("ResetPlotCounter");
        marks().ResetPlotCounter();
    }
    void PlaceAnalysisMarker(engine::Angle p) override { marks().PlaceAnalysisMarker(p); }
    QStringList calls;

private:
    shellui::WheelMarks& marks() { return *replaced_.marks; }
    shellui::divAdudozu& main_;
    shellui::WheelRoles replaced_;
};

class BirthWindow : public midpointstest::MidpointWindow {
protected:
    void SetUp() override {
        MidpointWindow::SetUp();
        markLog = std::make_unique<MarkLog>(main());
        testsupport::EnterKnownChart(main());
        QAction* item = main().findChild<QAction*>(QStringLiteral("mnuAnalysis(2)"));
        ASSERT_TRUE(item);
        item->trigger();
        w = tools().WindowAs<midpointsui::frmMidpointBirth>(shell::windows::frmMidpointBirth);
        ASSERT_TRUE(w);
        // Meanings that name their codes, so a text shows which picture it explains.
        midpoints::MeaningLookups l;
        l.plain = [](int mode, int a, int b, int c) { return QStringLiteral("plain %1 %2 %3 %4").arg(mode).arg(a).arg(b).arg(c); };
        l.meaning = [](int mode, int a, int b, int c) {
            return QStringLiteral("meaning %1 %2 %3 %4\r\nmore").arg(mode).arg(a).arg(b).arg(c);
        };
        l.name = [](int f) { return QStringLiteral("F%1").arg(f); };
        w->setLookups(l);
        list = w->findChild<QTableView*>(QStringLiteral("revAzideve"));
        ASSERT_TRUE(list);
    }
    const std::vector<ArmRow>& rows() const { return w->armModel()->rows(); }
    QString sub(int row, int column) {
        return w->armModel()->data(w->armModel()->index(row, column), Qt::DisplayRole).toString();
    }
    int rowOf(int point, bool direct) {
        for (size_t r = 0; r < rows().size(); ++r)
            if (rows()[r].point == point && rows()[r].direct == direct && !rows()[r].reflected) return int(r);
        return -1;
    }
    // A click on a button as the user gives it.
    void press(const char* bar, int b) {
        auto* a = w->findChild<QAction*>(testsupport::WindowDriver::ArrayName(QString::fromLatin1(bar), b));
        ASSERT_TRUE(a) << bar << b;
        QToolButton* button = nullptr;
        for (QToolButton* t : w->findChildren<QToolButton*>())
            if (t->defaultAction() == a) button = t;
        ASSERT_TRUE(button && button->isVisible()) << bar << b;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
    QPoint cell(int row, int column) { return list->visualRect(w->armModel()->index(row, column)).center(); }
    void clickRow(int row) { QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell(row, 2)); }
    void clickHeader(int section) {
        QHeaderView* h = list->horizontalHeader();
        const int x = h->sectionViewportPosition(section) + h->sectionSize(section) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, h->height() / 2));
    }

    // The windows bound to the log go before it.
    void TearDown() override {
        tools().Clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        markLog.reset();
        MidpointWindow::TearDown();
    }

    std::unique_ptr<MarkLog> markLog;
    midpointsui::frmMidpointBirth* w = nullptr;
    QTableView* list = nullptr;
};

TEST_F(BirthWindow, OpensEmptyAndListsTheArmOfEachButton) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ปัจจัยเป็นแขน"));
    for (const char* name : {"Toolbar1", "Toolbar2", "Toolbar3", "Check1", "cmdSort", "Command1", "revAzideve", "txtResult"})
        EXPECT_TRUE(w->findChild<QObject*>(QString::fromLatin1(name))) << name;
    EXPECT_EQ(rows().size(), 0u) << "nothing before a button";

    press("Toolbar1", 23);   // refresh: the arm AR
    ASSERT_FALSE(rows().empty());
    for (const ArmRow& r : rows()) EXPECT_EQ(r.arm, engine::AR);

    // The Sun as the arm: SU 298:24:54 and AS 28:05:03 stand 270:19:51 apart, a
    // square within its orb in the 45-degree module: a direct row SU = AS.
    press("Toolbar1", 4);
    ASSERT_FALSE(rows().empty());
    for (const ArmRow& r : rows()) {
        EXPECT_EQ(r.arm, engine::SU);
        EXPECT_NE(r.point, engine::SU) << "the arm is never its own point";
        EXPECT_FALSE(!r.direct && r.point == r.partner) << "nor is the partner";
        EXPECT_EQ(r.midpointRing, 0);
        EXPECT_EQ(r.pointRing, 0);
    }
    const int as = rowOf(engine::AS, true);
    ASSERT_GE(as, 0);
    EXPECT_EQ(sub(as, 3), QStringLiteral("28.05"));
    EXPECT_EQ(sub(as, 15), QStringLiteral("90"));
    // Sorted by j as text: "10" before "2".
    QStringList js;
    for (int r = 0; r < int(rows().size()); ++r) js << QString::number(rows()[size_t(r)].point);
    QStringList sorted = js;
    std::stable_sort(sorted.begin(), sorted.end());
    EXPECT_EQ(js, sorted);

    // The point ring "Transit" (tag 1): the points come from the transit ring.
    press("Toolbar2", 3);
    ASSERT_FALSE(rows().empty());
    for (const ArmRow& r : rows()) {
        EXPECT_EQ(r.midpointRing, 0);
        EXPECT_EQ(r.pointRing, 1);
    }
    // The midpoint ring "SolarArc" (tag 2).
    press("Toolbar3", 2);
    for (const ArmRow& r : rows()) EXPECT_EQ(r.midpointRing, 2);
}

// "..." and "V" sit in the header row at the list's right end and leave every title
// readable: each button stays clear of the drawn text of the titles it covers.
TEST_F(BirthWindow, TheHeaderButtonsLeaveTheTitlesReadable) {
    press("Toolbar1", 4);
    QHeaderView* h = list->horizontalHeader();
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const QFontMetrics fm(h->font());
    for (const char* name : {"cmdSort", "Command1"}) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b && b->isVisible()) << name;
        const QRect button(b->mapTo(w, QPoint(0, 0)), b->size());
        const QRect header(h->mapTo(w, QPoint(0, 0)), h->size());
        EXPECT_TRUE(header.intersects(button)) << name << " stands over the header row";
        EXPECT_LE(button.right(), list->mapTo(w, QPoint(list->width() - 1, 0)).x()) << name;
        for (int section = 0; section < h->count(); ++section) {
            if (h->isSectionHidden(section)) continue;
            const QString title = w->armModel()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            if (title.isEmpty() || section == 1) continue;   // the arm glyph stands at the left end
            const QRect cell(h->mapTo(w, QPoint(h->sectionViewportPosition(section), 0)),
                             QSize(h->sectionSize(section), h->height()));
            const QRect text = QStyle::alignedRect(Qt::LeftToRight, h->defaultAlignment(),
                                                   QSize(fm.horizontalAdvance(title), fm.height()),
                                                   cell.adjusted(margin, 0, -margin, 0));
            EXPECT_FALSE(button.intersects(text)) << name << " covers \"" << title.toStdString() << "\"";
        }
    }
}

TEST_F(BirthWindow, AClickExplainsTheRowAndMarksItAfterTheOldMarksGo) {
    press("Toolbar1", 4);
    const int as = rowOf(engine::AS, true);
    ASSERT_GE(as, 0);
    MarkLog& log = *markLog;
    log.calls.clear();
    clickRow(as);
    // SU = AS: codes index + 1, the picture SU/SU=AS then AS+AS-SU.
    EXPECT_EQ(w->resultText(), QStringLiteral("F3/F3=F2\nplain 2 4 4 3\n\nF2+F2-F3\nplain 2 3 3 4\n\n"));
    const engine::ChartState& c = main().state();
    const engine::Angle su = c.ChartPositions[0][engine::SU], asc = c.ChartPositions[0][engine::AS];
    const QStringList expected = {
        QStringLiteral("Hide"), QStringLiteral("HideAspects"),   // the mouse-up clears first, then the click draws
        QStringLiteral("Highlight 3 0 0 0"), QStringLiteral("Highlight 3 0 1 0"), QStringLiteral("Highlight 2 0 3 0"),
        QStringLiteral("Aspect 1 %1 %2 0 6").arg(su).arg(asc),   // 270:19:51 + 2 degrees over 45: class 6
        QStringLiteral("Line 6 %1 %1").arg(su), QStringLiteral("Line 7 %1 %1").arg(su), QStringLiteral("Line 8 %1 %1").arg(su),
        QStringLiteral("Mark %1 2").arg(su)};
    EXPECT_EQ(log.calls, expected);
}

// On the real wheel: the mouse-up over the list takes every mark away (circles
// 0..5, picture lines 0..12, aspect lines and signs 0..20, as another window or the
// hit list may have left them); the click that follows leaves exactly its own.
TEST_F(BirthWindow, TheMouseUpClearsEveryMarkAndTheClickedRowKeepsItsOwn) {
    press("Toolbar1", 4);
    const int as = rowOf(engine::AS, true);
    ASSERT_GE(as, 0);
    auto* picture = main().findPart<wheel::ChartPicture>();
    ASSERT_TRUE(picture);
    wheel::WheelState& ws = picture->wheelState();
    for (int i = 0; i <= 5; ++i) ws.imgCircle[size_t(i)].visible = true;
    for (auto& l : ws.LineStar) l.visible = true;
    for (auto& l : ws.LineAspect) l.visible = true;
    for (auto& sign : ws.lblAspectSign) sign.visible = true;

    clickRow(as);
    // SU = AS: circles 0, 1 (k, i) and 3 (j) on glyphs, 2 on the midpoint; picture
    // lines 6..8; aspect line 1 of the square class 6 with its sign.
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(ws.imgCircle[size_t(i)].visible, i <= 3) << "imgCircle " << i;
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(ws.LineStar[size_t(i)].visible, i >= 6 && i <= 8) << "LineStar " << i;
    for (int i = 0; i <= 20; ++i) {
        EXPECT_EQ(ws.LineAspect[size_t(i)].visible, i == 1) << "LineAspect " << i;
        EXPECT_EQ(ws.lblAspectSign[size_t(i)].visible, i == 1) << "lblAspectSign " << i;
    }
}

TEST_F(BirthWindow, TicksKeepTheirMeaningForTheReportInTheListsOrder) {
    press("Toolbar1", 4);
    const int as = rowOf(engine::AS, true);
    ASSERT_GE(as, 0);
    // A tick on the row's box: the row turns bold and keeps its first meaning line.
    const QRect box = list->visualRect(w->armModel()->index(as, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(box.left() + 8, box.center().y()));
    ASSERT_TRUE(rows()[size_t(as)].checked);
    EXPECT_TRUE(rows()[size_t(as)].bold);
    EXPECT_EQ(rows()[size_t(as)].report.meaningLine.trimmed(), QStringLiteral("meaning 2 4 4 3"));

    // The report follows the row after a re-sort ("..."), and only ticked rows go in.
    press("Toolbar1", 24);
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_TRUE(pane);
    const QString once = pane->toPlainText();
    EXPECT_TRUE(once.startsWith(QStringLiteral("F3"))) << once.toStdString();
    EXPECT_TRUE(once.contains(QStringLiteral("F3/F3=F2"))) << once.toStdString();
    EXPECT_TRUE(once.contains(QStringLiteral("meaning 2 4 4 3"))) << once.toStdString();
    EXPECT_EQ(once.count(QStringLiteral("meaning")), 1);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdSort")), Qt::LeftButton);
    press("Toolbar1", 24);
    EXPECT_EQ(pane->toPlainText(), once) << "the pane is emptied first; the entry moved with its row";

    // Check1 ticks every row; a new arm clears it and the ticks.
    auto* all = w->findChild<QCheckBox*>(QStringLiteral("Check1"));
    QTest::mouseClick(all, Qt::LeftButton, Qt::NoModifier, all->rect().center());
    for (const ArmRow& r : rows()) EXPECT_TRUE(r.checked);
    press("Toolbar1", 5);
    EXPECT_FALSE(all->isChecked());
    for (const ArmRow& r : rows()) EXPECT_FALSE(r.checked);
}

TEST_F(BirthWindow, OrbHeaderSortsBySignedOrbUpThenDown) {
    press("Toolbar1", 1);
    ASSERT_GT(rows().size(), 2u);
    auto orbs = [this] {
        std::vector<int> v;
        for (const ArmRow& r : rows()) v.push_back(r.signedOrb);
        return v;
    };
    clickHeader(4);   // "Orb"
    std::vector<int> up = orbs();
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    clickHeader(4);
    std::vector<int> down = orbs();
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    clickHeader(3);   // another header: ascending again (by the value's whole minutes)
    std::vector<int> values;
    for (const ArmRow& r : rows()) values.push_back(r.value / 60);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST_F(BirthWindow, ADoubleClickHandsTheRowBack) {
    press("Toolbar1", 4);
    const int as = rowOf(engine::AS, true);
    ASSERT_GE(as, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell(as, 2));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell(as, 2));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell(as, 2));
    const shell::Pick* pick = main().PendingPicks.Peek(midpointsui::MidpointBirthPick::kEntry);
    ASSERT_TRUE(pick);
    const auto p = pick->As<midpointsui::MidpointBirthPick>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Arm, engine::SU);
    EXPECT_EQ(p->Row1, engine::SU);
    EXPECT_EQ(p->Row2, engine::AS);
    EXPECT_EQ(p->Ring1Text, QStringLiteral("0"));
    EXPECT_EQ(p->Ring2Text, QStringLiteral("0"));
    main().handBack().StepLog.clear();
    main().DispatchHandBacks();
    const QStringList steps = main().handBack().StepLog;
    // Both rings the radix: the midpoint AS/SU as the manual point, the picture AS+AS-SU.
    EXPECT_TRUE(steps.contains(QStringLiteral("SetManualFactors 2 3 23"))) << steps.join(u'|').toStdString();
    EXPECT_TRUE(steps.contains(QStringLiteral("Pair 1 0 2 2 3 yes"))) << steps.join(u'|').toStdString();
    EXPECT_TRUE(main().PendingPicks.Empty());
}

}  // namespace
