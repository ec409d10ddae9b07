// The same-as window over the composed main window: opened from the analysis menu,
// its modes and switches (the birth-equals-transit test of the toolbar), the row
// click's boxes and wheel marks, the double-click's pick, the count label's report
// in the report pane, the labels' drag payload for the formula list, the header sort
// and the list height. Hand charts: factors placed exactly so that the expected rows,
// marks and texts follow from the definitions.
#include "picturetools/ui/frmsameas.h"

#include "engine/chartring.h"
#include "listings/ui/listingcommands.h"
#include "picturetools/picturehandback.h"
#include "platform/encoding.h"
#include "picturetools/ui/picturelist.h"
#include "search/formulalist.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/wheelroles.h"

#include <QCoreApplication>
#include <memory>
#include "shell/windownames.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "shell/ui/handbackdispatcher.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/wheelstate.h"
#include "../../../bench/picturesameas_plain.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>

namespace {

using picturetools::SameAsRow;
using picturetoolsui::frmSameAs;

constexpr engine::Angle D(double degrees) { return engine::Angle(degrees * 3600 + 0.5); }

// The marks a window asks of the wheel, as text, passed on to the wheel's marks.
// Bound in place of the window's marks before any window is made, so every window
// the test makes marks through it.
class RecordingWheel : public shellui::WheelMarks {
public:
    explicit RecordingWheel(shellui::divAdudozu& main) : main_(main), replaced_(main.wheel()) {
        shellui::WheelRoles roles = replaced_;
        roles.marks = this;
        main.SetWheel(roles);
    }
    ~RecordingWheel() override { main_.SetWheel(replaced_); }
    QStringList calls;

    void HighlightGlyph(int factor, int ring, int marker, bool mirror) override {
        calls << QStringLiteral("glyph %1 ring %2 circle %3").arg(factor).arg(ring).arg(marker);
        marks().HighlightGlyph(factor, ring, marker, mirror);
    }
    void MarkPicturePoint(engine::Angle at, int marker) override {
        calls << QStringLiteral("point");
        marks().MarkPicturePoint(at, marker);
    }
    void MarkPicturePointOnRing(engine::Angle at, int marker, int ring) override {
        calls << QStringLiteral("point %1 circle %2 ring %3").arg(at).arg(marker).arg(ring);
        marks().MarkPicturePointOnRing(at, marker, ring);
    }
    void DrawPictureLine(int line, engine::Angle a, engine::Angle b) override {
        calls << QStringLiteral("line");
        marks().DrawPictureLine(line, a, b);
    }
    void DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) override {
        calls << QStringLiteral("line %1 %2-%3 ring %4").arg(line).arg(a).arg(b).arg(ring);
        marks().DrawPictureLineOnRing(line, a, b, ring);
    }
    void DrawAspectLine(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        calls << QStringLiteral("aspect %1 %2-%3 ring %4 class %5").arg(line).arg(a).arg(b).arg(ring).arg(aspect);
        marks().DrawAspectLine(line, a, b, ring, aspect);
    }
    void DrawAspectLineRings(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        calls << QStringLiteral("aspect %1 %2-%3 ring %4 class %5").arg(line).arg(a).arg(b).arg(ring).arg(aspect);
        marks().DrawAspectLineRings(line, a, b, ring, aspect);
    }
    void SetAspectSignTip(int line, const QString& tip) override { marks().SetAspectSignTip(line, tip); }
    void HideMarkers() override {
        calls << QStringLiteral("hide markers");
        marks().HideMarkers();
    }
    void HideAspectMarks() override {
        calls << QStringLiteral("hide aspects");
        marks().HideAspectMarks();
    }
    void DrawWheelAspects(int ringA, int last, int ringB, int factor) override {
        marks().DrawWheelAspects(ringA, last, ringB, factor);
    }
    void HideAspectLines() override { marks().HideAspectLines(); }
    void ResetPlotCounter() override { marks().ResetPlotCounter(); }
    void PlaceAnalysisMarker(engine::Angle at) override { marks().PlaceAnalysisMarker(at); }

private:
    shellui::WheelMarks& marks() { return *replaced_.marks; }
    shellui::divAdudozu& main_;
    shellui::WheelRoles replaced_;
};

class SameAsWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        recorder = std::make_unique<RecordingWheel>(main());
        picturetoolsui::RegisterSameAsWindow(tools());
        testsupport::EnterKnownChart(main());
    }
    // The windows bound to the recorder go before it.
    void TearDown() override {
        tools().Clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recorder.reset();
        WindowFixture::TearDown();
    }
    // The marks the windows ask of the wheel from the last clear on.
    std::unique_ptr<RecordingWheel> recorder;
    frmSameAs* open() {
        auto* w = qobject_cast<frmSameAs*>(tools().Show(shell::windows::frmSameAs));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Places factors by hand on the main window's chart (every other factor keeps
    // its known place) and renews the midpoint tables.
    void place(int ring, int factor, engine::Angle at) {
        main().state().ChartPositions[size_t(ring)][size_t(factor)] = at;
        for (int r = 0; r <= 3; ++r) engine::MidpointPass(main().state(), main().view(), r);
    }
    void press(frmSameAs* w, int button) {
        auto* b = qobject_cast<QToolButton*>(w->Toolbar2->widgetForAction(w->Toolbar2Buttons[size_t(button)]));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static int rowOf(frmSameAs* w, int i, int j, int k) {
        const auto rows = w->ListedRows();
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].i == i && rows[r].j == j && rows[r].k == k) return int(r);
        return -1;
    }
    // The centre of a shown cell of the row (column 1 is hidden).
    static QPoint cellOf(frmSameAs* w, int row) {
        return w->lvwAspect->visualRect(w->lvwAspect->model()->index(row, picturetools::SaFactor - 1)).center();
    }
    QString header(frmSameAs* w, int column) {
        return w->lvwAspect->model()->headerData(column - 1, Qt::Horizontal).toString();
    }
    QTextEdit* pane() { return listingsui::ReportPane(main()); }
};

}  // namespace

TEST_F(SameAsWindow, OpensFromTheAnalysisMenuEmptyInSameAsModeAndClearsAWaitingPick) {
    auto* menus = main().part<shellui::MainMenus>();
    ASSERT_NE(menus, nullptr);
    menus->RefreshItems();
    QAction* item = menus->Item(QStringLiteral("mnuAnalysis"), 22);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    main().PendingPicks.Post(picturetools::SameAsPick{3, 4, 5, false});
    menus->Click(QStringLiteral("mnuAnalysis"), 22);
    auto* w = tools().WindowAs<frmSameAs>(shell::windows::frmSameAs);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Reciprocal , SameAs Pictures"));
    EXPECT_FALSE(main().PendingPicks.Picked(picturetools::SameAsPick::kEntry)) << "the load clears the pick";
    // Nothing is scanned until asked; SameAs is the pressed mode.
    EXPECT_EQ(w->lvwAspect->model()->rowCount(), 0);
    EXPECT_EQ(w->Mode(), picturetools::SameAsPictures);
    EXPECT_TRUE(w->Toolbar2Buttons[3]->isChecked());
    EXPECT_FALSE(w->Toolbar2Buttons[5]->isChecked());
    EXPECT_EQ(header(w, 3), QString(platform::GlyphChar(227)));
    EXPECT_EQ(header(w, 6), QStringLiteral("Orb"));
    // Beside the main window, at its top.
    EXPECT_EQ(w->frameGeometry().top(), main().frameGeometry().top());
    // A minimise of the main window hides it; the restore shows it again.
    tools().HideAll();
    EXPECT_FALSE(w->isVisible());
    tools().RestoreAll();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SameAsWindow, ToolbarModesSwitchesAndTheBirthEqualsTransitTest) {
    frmSameAs* w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        int button;
        int mode;
        const char* type;
        const char* header4;
        std::vector<int> rings;   // the rings its rows may come from, in list order
    } cases[] = {
        {1, picturetools::SameAsReciprocalRadix, "Reciprocal", "R !", {0}},
        {2, picturetools::SameAsReciprocalDirected, "Reciprocal", "V !", {2, 3}},
        {3, picturetools::SameAsPictures, "Same As", "!!", {1}},
    };
    for (const Case& c : cases) {
        press(w, c.button);
        EXPECT_EQ(w->Mode(), c.mode) << c.button;
        EXPECT_EQ(w->lblType->text(), QString::fromLatin1(c.type)) << c.button;
        EXPECT_EQ(header(w, 2), QStringLiteral("T")) << c.button;
        EXPECT_EQ(header(w, 4), QString::fromLatin1(c.header4)) << c.button;
        const auto rows = w->ListedRows();
        EXPECT_EQ(w->lblCount->text(), QString::number(rows.size())) << c.button;
        ASSERT_FALSE(rows.empty()) << "the known chart lists rows in every mode, button " << c.button;
        EXPECT_EQ(rows.front().ring, c.rings.front()) << c.button;
        std::vector<int> rings;
        for (const SameAsRow& r : rows) {
            EXPECT_NE(std::find(c.rings.begin(), c.rings.end(), r.ring), c.rings.end()) << "button " << c.button;
            rings.push_back(r.ring);
        }
        EXPECT_TRUE(std::is_sorted(rings.begin(), rings.end())) << "button " << c.button << ": ring 2's rows come first";
    }

    // CheckSingle: single factors only, in the current mode.
    QTest::mouseClick(w->CheckSingle, Qt::LeftButton);
    const auto singles = w->ListedRows();
    EXPECT_TRUE(std::all_of(singles.begin(), singles.end(), [](const SameAsRow& r) { return r.i == r.j; }));
    EXPECT_EQ(w->lblType->text(), QStringLiteral("Same As"));
    QTest::mouseClick(w->CheckSingle, Qt::LeftButton);

    // The transit date equal to the birth date: the toolbar does nothing and keeps
    // showing the mode in force, while the check boxes still scan.
    main().view().DTPicker[1] = main().view().DTPicker[0];
    const size_t before = w->ListedRows().size();
    press(w, 1);
    press(w, 5);
    EXPECT_EQ(w->Mode(), picturetools::SameAsPictures);
    EXPECT_TRUE(w->Toolbar2Buttons[3]->isChecked());
    EXPECT_FALSE(w->Toolbar2Buttons[1]->isChecked());
    EXPECT_FALSE(w->Toolbar2Buttons[5]->isChecked());
    EXPECT_FALSE(w->DirectedFilter());
    EXPECT_EQ(w->ListedRows().size(), before);
    QTest::mouseClick(w->CheckSingle, Qt::LeftButton);
    const auto rescanned = w->ListedRows();
    EXPECT_EQ(rescanned.size(), singles.size());
    EXPECT_TRUE(std::all_of(rescanned.begin(), rescanned.end(), [](const SameAsRow& r) { return r.i == r.j; }));
}

TEST_F(SameAsWindow, RowClickMarksTheRelationsAndDoubleClickPostsThePick) {
    // Transit SU 90 degrees behind radix SU: the reciprocal row SU, SU, SU needs no exchange.
    const engine::Angle radixSun = D(200), transitSun = D(110);
    place(0, engine::SU, radixSun);
    place(1, engine::SU, transitSun);
    frmSameAs* w = open();
    ASSERT_NE(w, nullptr);
    press(w, 1);
    const int row = rowOf(w, engine::SU, engine::SU, engine::SU);
    ASSERT_GE(row, 0);
    EXPECT_EQ(w->ListedRows()[size_t(row)].cell(picturetools::SaAngle), QStringLiteral("90"));

    RecordingWheel& wheel = *recorder;
    wheel.calls.clear();
    QTest::mousePress(w->lvwAspect->viewport(), Qt::LeftButton, {}, cellOf(w, row));
    const QString r = QString::number(radixSun), t = QString::number(transitSun);
    EXPECT_EQ(wheel.calls, (QStringList{
                               "hide markers", "hide aspects",
                               // the scanned relation: radix SU against transit SU, at the transit radius
                               "glyph 3 ring 0 circle 0", "glyph 3 ring 1 circle 1",
                               "aspect 1 " + r + "-" + t + " ring 1 class 2",
                               // the exchange: transit SU against radix SU, at the radix radius
                               "glyph 3 ring 1 circle 3", "glyph 3 ring 0 circle 4",
                               "aspect 2 " + t + "-" + r + " ring 0 class 2",
                           }));
    const QStringList boxes{w->txtStar[0]->text(), w->txtStar[1]->text(), w->txtStar[2]->text(),
                            w->txtStar[3]->text(), w->txtStar[4]->text()};
    EXPECT_EQ(boxes, (QStringList{"3", "3", "3", "", "0"}));
    // The release over the list takes every mark away, aspect lines included.
    wheel.calls.clear();
    QTest::mouseRelease(w->lvwAspect->viewport(), Qt::LeftButton, {}, cellOf(w, row));
    EXPECT_EQ(wheel.calls, (QStringList{"hide markers", "hide aspects"}));

    QTest::mouseDClick(w->lvwAspect->viewport(), Qt::LeftButton, {}, cellOf(w, row));
    const shell::Pick* pick = main().PendingPicks.Peek(picturetools::SameAsPick::kEntry);
    ASSERT_NE(pick, nullptr);
    ASSERT_NE(pick->As<picturetools::SameAsPick>(), nullptr);
    const picturetools::SameAsPick p = *pick->As<picturetools::SameAsPick>();
    EXPECT_EQ(pick->Sender(), QString(shell::windows::frmSameAs));
    EXPECT_EQ(std::tuple(p.A, p.B, p.Third, p.FourthEmpty), std::tuple(3, 3, 3, false));
}

TEST_F(SameAsWindow, MidpointTestRowDrawsNothingAndHandsBackWithAnEmptyRingBox) {
    // Transit, radix and directed SU/MO on one midpoint: the test's row SU/MO, k 22, orb 0.
    for (int ring : {0, 1, 2}) {
        place(ring, engine::SU, D(10));
        place(ring, engine::MO, D(50));
    }
    frmSameAs* w = open();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->cmdMidpoint, Qt::LeftButton);
    EXPECT_TRUE(w->MidpointTest());
    EXPECT_EQ(w->lblType->text(), QStringLiteral("T=R/V"));
    EXPECT_EQ(header(w, 2), QString());
    EXPECT_EQ(header(w, 4), QStringLiteral("T"));
    const int row = rowOf(w, engine::SU, engine::MO, picturetools::kSameAsMidpointK);
    ASSERT_GE(row, 0);
    EXPECT_EQ(w->ListedRows()[size_t(row)].cell(picturetools::SaOrb), QStringLiteral("0.00"));

    RecordingWheel& wheel = *recorder;
    wheel.calls.clear();
    QTest::mousePress(w->lvwAspect->viewport(), Qt::LeftButton, {}, cellOf(w, row));
    EXPECT_TRUE(wheel.calls.isEmpty()) << wheel.calls.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(w->txtStar[2]->text(), QStringLiteral("22"));
    EXPECT_EQ(w->txtStar[4]->text(), QString());
    QTest::mouseRelease(w->lvwAspect->viewport(), Qt::LeftButton, {}, cellOf(w, row));
    QTest::mouseDClick(w->lvwAspect->viewport(), Qt::LeftButton, {}, cellOf(w, row));
    const shell::Pick* pick = main().PendingPicks.Peek(picturetools::SameAsPick::kEntry);
    ASSERT_NE(pick, nullptr);
    const picturetools::SameAsPick p = *pick->As<picturetools::SameAsPick>();
    EXPECT_EQ(std::tuple(p.A, p.B, p.Third, p.FourthEmpty), std::tuple(3, 4, 22, true));

    // The button runs again from a mode button: the flag goes.
    press(w, 3);
    EXPECT_FALSE(w->MidpointTest());
}

TEST_F(SameAsWindow, DoubleClickOnAnEmptyListPostsNothing) {
    frmSameAs* w = open();
    ASSERT_NE(w, nullptr);
    w->txtStar[0]->setText(QStringLiteral("3"));
    w->txtStar[1]->setText(QStringLiteral("3"));
    w->lvwAspect_DblClick(0);
    QTest::mouseDClick(w->lvwAspect->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(main().PendingPicks.Picked(picturetools::SameAsPick::kEntry));
}

TEST_F(SameAsWindow, CountClickWritesTheReportTitledByTheSameAsButton) {
    place(0, engine::SU, D(200));
    place(1, engine::SU, D(110));
    for (int ring : {0, 1, 2}) {
        place(ring, engine::MO, D(80));
        place(ring, engine::ME, D(100));
    }
    frmSameAs* w = open();
    ASSERT_NE(w, nullptr);
    QTextEdit* report = pane();
    ASSERT_NE(report, nullptr);
    struct Case {
        std::function<void()> scan;
        QString starts;   // the first line of the pane
        QString holds;    // a block's header
    } cases[] = {
        {[&] { press(w, 1); }, QStringLiteral("Reciprocal"), QStringLiteral("SU=SU ")},
        {[&] { press(w, 3); }, QStringLiteral("SameAs Picture"), QString()},
        {[&] { QTest::mouseClick(w->cmdMidpoint, Qt::LeftButton); }, QStringLiteral("t=r/v "),
         QStringLiteral("t=r/v MO/ME")},
    };
    for (const Case& c : cases) {
        c.scan();
        ASSERT_FALSE(w->ListedRows().empty()) << c.starts.toStdString();
        report->setPlainText(QStringLiteral("the former report"));
        QTest::mouseClick(w->lblCount, Qt::LeftButton);
        const QString text = report->toPlainText();
        EXPECT_TRUE(text.startsWith(c.starts)) << text.left(80).toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("the former report")));
        if (!c.holds.isEmpty()) {
            EXPECT_TRUE(text.contains(c.holds)) << c.holds.toStdString();
        }
    }
    // A click on lblType writes nothing.
    report->setPlainText(QStringLiteral("kept"));
    QTest::mouseClick(w->lblType, Qt::LeftButton);
    EXPECT_EQ(report->toPlainText(), QStringLiteral("kept"));
}

TEST_F(SameAsWindow, LabelsDragTheRowsToTheFormulaList) {
    place(0, engine::SU, D(200));
    place(1, engine::SU, D(110));
    frmSameAs* w = open();
    ASSERT_NE(w, nullptr);
    press(w, 1);
    const auto rows = w->ListedRows();
    ASSERT_GE(rowOf(w, engine::SU, engine::SU, engine::SU), 0);
    // lblCount: each row's i, j and k as formula codes (index + 1) of mode 2; lblType:
    // the pair i, j of mode 3 — read by the main window's drop from the payload alone.
    struct Case {
        QString label;
        int mode;
        bool withK;
    } cases[] = {{QStringLiteral("lblCount"), 2, true}, {QStringLiteral("lblType"), 3, false}};
    for (const Case& c : cases) {
        const shellui::ControlRef ref = w->LabelDragPayload(c.label);
        EXPECT_EQ(ref.window, QString(shell::windows::frmSameAs));
        EXPECT_EQ(ref.control, c.label);
        const auto sources = search::DropSourcesFor(ref.control, ref.window, shell::RowCellsOf(ref));
        ASSERT_EQ(sources.size(), rows.size()) << c.label.toStdString();
        for (size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(sources[r].mode, c.mode);
            EXPECT_EQ(std::tuple(sources[r].code1, sources[r].code2, sources[r].code3),
                      std::tuple(rows[r].i + 1, rows[r].j + 1, c.withK ? rows[r].k + 1 : 0))
                << c.label.toStdString() << " row " << r;
        }
    }
    EXPECT_TRUE(shell::RowCellsOf(w->LabelDragPayload(QStringLiteral("txtResult"))).empty());
}

TEST_F(SameAsWindow, HeaderClicksToggleTheOrderOfTheirHiddenColumnAndTypeDoubleClickSwitchesTheHeight) {
    frmSameAs* w = open();
    ASSERT_NE(w, nullptr);
    press(w, 3);
    ASSERT_GE(w->ListedRows().size(), 3u);
    auto keys = [w](int column) {
        QStringList out;
        for (const SameAsRow& r : w->ListedRows()) out << r.cell(column);
        return out;
    };
    struct Case {
        int clicked;   // the header clicked
        int sorts;     // the hidden column it sorts by
    } cases[] = {{picturetools::SaOrb, picturetools::SaOrbKey}, {picturetools::SaPicture, picturetools::SaSort3},
                 {picturetools::SaAngle, picturetools::SaSort4}, {picturetools::SaFactor, picturetools::SaSort2}};
    bool descending = false;
    for (const Case& c : cases) {
        for (int click = 0; click < 2; ++click) {
            QHeaderView* h = w->lvwAspect->header();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(c.clicked - 1) + h->sectionSize(c.clicked - 1) / 2,
                                     h->height() / 2));
            descending = !descending;
            QStringList k = keys(c.sorts), sorted = k;
            std::stable_sort(sorted.begin(), sorted.end());
            if (descending) std::reverse(sorted.begin(), sorted.end());
            EXPECT_EQ(k, sorted) << "header " << c.clicked << (descending ? " descending" : " ascending");
        }
    }

    const int shortList = w->list->height();
    QTest::mouseDClick(w->lblType, Qt::LeftButton);
    EXPECT_EQ(w->ListHeightTwips(), 7800);
    EXPECT_GT(w->list->height(), shortList);
    QTest::mouseDClick(w->lblType, Qt::LeftButton);
    EXPECT_EQ(w->ListHeightTwips(), 5520);
    EXPECT_EQ(w->list->height(), shortList);
}

// The head row of the fixed window: the five toolbar buttons all on the bar (none
// behind its overflow arrow), the kind's name and the count whole and apart, left of
// cmdMidpoint, whatever the scan wrote.
TEST_F(SameAsWindow, TheHeadRowShowsEveryButtonAndBothTextsWhole) {
    frmSameAs* w = open();
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    for (int b = 1; b <= 5; ++b) {
        QWidget* button = w->Toolbar2->widgetForAction(w->Toolbar2Buttons[size_t(b)]);
        ASSERT_NE(button, nullptr) << b;
        EXPECT_TRUE(button->isVisible()) << "button " << b;
        EXPECT_TRUE(w->Toolbar2->rect().contains(button->geometry())) << "button " << b;
    }
    std::vector<std::function<void()>> scans = {[&] { press(w, 1); }, [&] { press(w, 2); }, [&] { press(w, 3); },
                                                [&] { QTest::mouseClick(w->cmdMidpoint, Qt::LeftButton); }};
    for (size_t s = 0; s < scans.size(); ++s) {
        scans[s]();
        const QString type = w->lblType->text(), count = w->lblCount->text();
        ASSERT_FALSE(type.isEmpty()) << s;
        EXPECT_LE(QFontMetrics(w->lblType->font()).horizontalAdvance(type), w->lblType->width()) << type.toStdString();
        EXPECT_LE(QFontMetrics(w->lblCount->font()).horizontalAdvance(count), w->lblCount->width())
            << count.toStdString();
        EXPECT_FALSE(w->lblType->geometry().intersects(w->lblCount->geometry())) << type.toStdString();
        EXPECT_LE(w->lblCount->geometry().right(), w->cmdMidpoint->geometry().left()) << type.toStdString();
        EXPECT_GE(w->lblType->x(), w->CheckSingle->geometry().right()) << type.toStdString();
    }
}

// --- after New, with the birth typed: the transit ring the scans read -----------------

namespace {

// A user's second chart of the day: a first birth typed, then New (both rings at the
// present moment, the transit and directed rings blank), then the birth of
// 15/06/2523 typed; the transit stays at the present moment.
void SecondChartOfTheDay(shellui::divAdudozu& main) {
    testsupport::WindowDriver driver(&main);
    auto typeBirth = [&](const QString& text) {
        QTest::mouseClick(main.panel().txtShowDate[0], Qt::LeftButton);
        ASSERT_TRUE(driver.type(QStringLiteral("txtDate(0)"), text));
    };
    typeBirth(QStringLiteral("15/6/2513"));
    main.part<shellui::MainMenus>()->Click(QStringLiteral("mnuFile"), 0);
    ASSERT_EQ(main.dtPicker[0]->value(), main.dtPicker[1]->value());
    typeBirth(QStringLiteral("15/6/2523"));
    ASSERT_EQ(main.dtPicker[0]->value(), QDate(1980, 6, 15));
    ASSERT_NE(main.dtPicker[1]->value(), main.dtPicker[0]->value());
    QCoreApplication::processEvents();
}

}  // namespace

// The transit glyphs come back with the typed birth, and each mode lists what the
// plain reading of its loops finds with the wheel's usual glyphs (factors 0..13 in
// every ring): the window reads the glyphs the wheel shows.
TEST_F(SameAsWindow, AfterNewATypedBirthListsRowsInEveryMode) {
    SecondChartOfTheDay(main());
    const engine::ChartView& v = main().view();
    for (int f = 0; f <= 13; ++f) {
        EXPECT_TRUE(v.imgStarR[size_t(f)]) << "radix " << f;
        EXPECT_TRUE(v.imgStarT[size_t(f)]) << "transit " << f;
        EXPECT_TRUE(v.imgStarV[size_t(f)]) << "directed " << f;
    }
    auto* layers = main().findPart<wheel::LayerControls>();
    ASSERT_NE(layers, nullptr);
    picturetools::SameAsRequest usual;
    usual.module2230 = layers->chkOrb2230->isChecked();
    for (int f = 0; f <= 13; ++f)
        usual.glyphs.imgStarR[size_t(f)] = usual.glyphs.imgStarT[size_t(f)] = usual.glyphs.imgStarV[size_t(f)] = true;

    frmSameAs* w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        int button;
        int mode;
        std::vector<int> rings;
    } cases[] = {{1, picturetools::SameAsReciprocalRadix, {0}},
                 {2, picturetools::SameAsReciprocalDirected, {2, 3}},
                 {3, picturetools::SameAsPictures, {1}}};
    for (const Case& c : cases) {
        press(w, c.button);
        usual.mode = c.mode;
        engine::ChartState chart = main().state();
        plainpictures::sameas::Plain plain{chart, usual};
        for (int ring : c.rings) {
            if (ring == 1) plain.sameAs();
            else plain.reciprocal(ring);
        }
        const auto rows = w->ListedRows();
        EXPECT_FALSE(rows.empty()) << "button " << c.button;
        ASSERT_EQ(rows.size(), plain.rows.size()) << "button " << c.button;
        for (size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(QStringList(rows[r].cells.begin(), rows[r].cells.end()), plain.rows[r].cells)
                << "button " << c.button << " row " << r;
        EXPECT_EQ(w->lblCount->text(), QString::number(rows.size()));
    }
}

// Four factors shown and placed by hand in the four rings (degrees):
//            SU    MO    MA     JU
//   radix   120   300   210    210
//   transit  90    30   105.5  285
//   directed 195  225    90    210
//   ring 3   90    15    45    225
// With the 45-degree module a candidate hits when its picture and factor stand the same
// distance past a multiple of 45 degrees, within the class orb. Worked through for every
// candidate of the three scans and the test among these four: each one not listed
// below misses by 3.5 degrees or more (beyond every orb), or its confirmation misses
// the 22.5-degree module by 7 degrees or more.
TEST_F(SameAsWindow, ThreeModesOnAHandChartAndTheReadingOfARealRow) {
    using namespace engine;
    SecondChartOfTheDay(main());
    // The 45-degree module: the astrologer unticks 22:30 (ticked by the default options).
    auto* layers = main().findPart<wheel::LayerControls>();
    ASSERT_NE(layers, nullptr);
    if (layers->chkOrb2230->isChecked()) QTest::mouseClick(layers->chkOrb2230, Qt::LeftButton);
    ASSERT_FALSE(layers->chkOrb2230->isChecked());
    engine::ChartView& v = main().view();
    for (int f = 0; f <= 21; ++f) {
        if (f == SU || f == MO || f == MA || f == JU) continue;
        v.imgStarR[size_t(f)] = v.imgStarT[size_t(f)] = v.imgStarV[size_t(f)] = false;
    }
    const double at[4][4] = {{120, 300, 210, 210}, {90, 30, 105.5, 285}, {195, 225, 90, 210}, {90, 15, 45, 225}};
    const int factors[4] = {SU, MO, MA, JU};
    for (int ring = 0; ring < 4; ++ring)
        for (int f = 0; f < 4; ++f) place(ring, factors[f], D(at[ring][f]));

    frmSameAs* w = open();
    ASSERT_NE(w, nullptr);
    const auto& n = engine::Names();
    const auto& tables = engine::Aspects();
    auto g = [&n](int f) { return n.FactorGlyphs[size_t(f)]; };
    const QString pairMark = QStringLiteral(" ") + QString(platform::GlyphChar(149));
    struct Row {
        int k, i, j, ring;
        QString picture;    // column 4
        const char* angle;  // column 5
        const char* orb;    // column 6
        int natal;          // c, column 16
    };
    struct Case {
        int button;
        std::vector<Row> rows;
    } cases[] = {
        // Same-as: transit MA 105.5 is 45.5 from transit SU/MO 60, the picture half a degree
        // behind (-0.30), and radix MA 210 stands on radix SU/MO 210 (the opposition's mean);
        // transit JU 285 is 179.5 from transit MA, 0.5 behind, radix JU on radix MA; transit
        // JU is 225 from SU/MO 60 exactly, radix JU on radix SU/MO.
        {3,
         {{MA, SU, MO, 1, g(SU) + "/" + g(MO), "-45", "-0.30", 0},
          {MA, JU, JU, 1, g(JU), "180", "-0.30", 0},
          {JU, SU, MO, 1, g(SU) + "/" + g(MO), "135", "0.00", 0}}},
        // T=R: radix SU/MA and SU/JU both 165, 135 from transit MO 30; radix MO 300 stands
        // 202.25 from transit SU/MA 97.75 (22.5 less a quarter degree, class 9) and 292.5 from
        // transit SU/JU 7.5; radix SU squares radix MA and JU (the pair mark). Radix MO
        // 270 from transit MO stands on the first test alone (class 6 in 22.5 degrees).
        {1,
         {{MO, SU, MA, 0, g(SU) + "/" + g(MA) + pairMark, "135", "0.00", 9},
          {MO, SU, JU, 0, g(SU) + "/" + g(JU) + pairMark, "135", "0.00", 9},
          {MO, MO, MO, 0, g(MO), "-90", "0.00", 6}}},
        // T=V: directed MA 90 on transit SU 90, directed SU 195 89.5 from transit MA (a
        // square); ring 3 SU 90 on transit SU, alone.
        {2,
         {{SU, MA, MA, 2, g(MA), "0", "0.00", 2},
          {SU, SU, SU, 3, g(SU) + QString(platform::GlyphChar(217)), "0", "0.00", 0}}},
    };
    for (const Case& c : cases) {
        press(w, c.button);
        const auto rows = w->ListedRows();
        ASSERT_EQ(rows.size(), c.rows.size()) << "button " << c.button;
        for (size_t r = 0; r < rows.size(); ++r) {
            const Row& e = c.rows[r];
            const SameAsRow& got = rows[r];
            EXPECT_EQ(std::tuple(got.k, got.i, got.j, got.ring), std::tuple(e.k, e.i, e.j, e.ring))
                << "button " << c.button << " row " << r;
            EXPECT_EQ(got.cell(picturetools::SaPicture), e.picture) << "button " << c.button << " row " << r;
            EXPECT_EQ(got.cell(picturetools::SaAngle), QString::fromLatin1(e.angle))
                << "button " << c.button << " row " << r;
            EXPECT_EQ(got.cell(picturetools::SaOrb), QString::fromLatin1(e.orb)) << "button " << c.button << " row " << r;
            EXPECT_EQ(got.cell(picturetools::SaNatalGlyph), tables.AspectGlyphs45[size_t(e.natal)])
                << "button " << c.button << " row " << r;
        }
    }

    // The midpoint test reads every factor; of the four placed, only MA: radix 210 and
    // directed 90 meet at 150, 44.5 past transit MA, half a degree behind.
    QTest::mouseClick(w->cmdMidpoint, Qt::LeftButton);
    const auto tested = w->ListedRows();
    std::vector<std::pair<int, int>> placedPairs;
    for (const SameAsRow& r : tested) {
        const auto placed = [&](int f) {
            return std::find(std::begin(factors), std::end(factors), f) != std::end(factors);
        };
        if (placed(r.i) && placed(r.j)) placedPairs.emplace_back(r.i, r.j);
    }
    EXPECT_EQ(placedPairs, (std::vector<std::pair<int, int>>{{MA, MA}}));
    const int maRow = rowOf(w, MA, MA, picturetools::kSameAsMidpointK);
    ASSERT_GE(maRow, 0);
    EXPECT_EQ(tested[size_t(maRow)].cell(picturetools::SaAngle), QStringLiteral("45"));
    EXPECT_EQ(tested[size_t(maRow)].cell(picturetools::SaOrb), QStringLiteral("-0.30"));

    // --- the reading of the same-as row JU on SU/MO
    press(w, 3);
    const int row = rowOf(w, SU, MO, JU);
    ASSERT_EQ(row, 2);
    auto* picture = main().part<wheel::ChartPicture>();
    ASSERT_NE(picture, nullptr);
    QTest::mousePress(w->lvwAspect->viewport(), Qt::LeftButton, {}, cellOf(w, row));
    const QStringList boxes{w->txtStar[0]->text(), w->txtStar[1]->text(), w->txtStar[2]->text(),
                            w->txtStar[3]->text(), w->txtStar[4]->text()};
    EXPECT_EQ(boxes, (QStringList{"3", "4", "9", "", "1"}));
    // The transit picture (circles 0 to 3, lines 6 to 8, aspect line 1) and the radix one
    // (circles 3 to 5, lines 9 to 11, aspect line 2) on the main wheel.
    const wheel::WheelState& ws = picture->wheelState();
    for (int c = 0; c <= 5; ++c) EXPECT_TRUE(ws.imgCircle[size_t(c)].visible) << "imgCircle " << c;
    for (int l = 6; l <= 11; ++l) EXPECT_TRUE(ws.LineStar[size_t(l)].visible) << "LineStar " << l;
    for (int l = 1; l <= 2; ++l) EXPECT_TRUE(ws.LineAspect[size_t(l)].visible) << "LineAspect " << l;
    // Meanings of the fixture's reference data: SU/MO=JU (codes 4, 5, 10), then SU/MO.
    const QString su = n.FactorNames[0][SU], mo = n.FactorNames[0][MO], ju = n.FactorNames[0][JU];
    EXPECT_EQ(w->txtResult->toPlainText(),
              su + "/" + mo + "=" + ju + "\n" + QStringLiteral("ความสุขในชีวิตคู่ โชคลาภของครอบครัว") + "\n\n" + su + "/" +
                  mo + "\n" + QStringLiteral("ความสัมพันธ์ระหว่างชายหญิง การแต่งงาน"));
    QTest::mouseRelease(w->lvwAspect->viewport(), Qt::LeftButton, {}, cellOf(w, row));
    for (int c = 0; c <= 5; ++c) EXPECT_FALSE(ws.imgCircle[size_t(c)].visible) << "imgCircle " << c << " after release";

    // --- the report of the three rows
    QTextEdit* report = pane();
    ASSERT_NE(report, nullptr);
    QTest::mouseClick(w->lblCount, Qt::LeftButton);
    const QString ma = n.FactorNames[0][MA];
    EXPECT_EQ(report->toPlainText(),
              "SameAs Picture\n\n"
              "MA=SU/MO " + ma + "=" + su + "/" + mo + "\n\n\n"
              "MA=JU " + ma + "=" + ju + "\n\n\n"
              "JU=SU/MO " + ju + "=" + su + "/" + mo + "\n" + QStringLiteral("ความสุขในชีวิตคู่ โชคลาภของครอบครัว") + "\n\n");

    // --- the hand-back through the main window's dispatcher
    main().handBack().StepLog.clear();
    QTest::mouseDClick(w->lvwAspect->viewport(), Qt::LeftButton, {}, cellOf(w, row));
    // The pass runs here, before any later activation's pass replaces the step log.
    if (main().PendingPicks.Picked(picturetools::SameAsPick::kEntry)) main().DispatchHandBacks();
    EXPECT_FALSE(main().PendingPicks.Picked(picturetools::SameAsPick::kEntry));
    QStringList expected{"Entry 9 frmSameAs", "SetHitListRequest 1 3 4 9", "HideManual", "Pair 0 1 3 4 0 yes"};
    if (v.imgStarV[22]) expected << "PlotPicture 1 3 4 0 2";
    if (v.imgStarR[22]) expected << "PlotPicture 1 3 4 0 0";
    QStringList steps = main().handBack().StepLog.filter(QRegularExpression(
        QStringLiteral("^(Entry|SetHitListRequest|HideManual|Pair|PlotPicture)")));
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(main().handBack().StepLog.contains(QStringLiteral("FocusBack frmSameAs 0")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(v.imgStarUraT[0]) << "the transit SU/MO is the formula point";
    EXPECT_EQ(v.imgStarUra[0], bool(v.imgStarR[22])) << "the radix SU/MO is drawn while the radix ring is on";
}
