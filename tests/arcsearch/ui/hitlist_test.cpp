// The hit list of the Ar=Bv window in the composed main window, worked with the mouse:
// a row click chooses the hit, shows its caption and meaning and marks it on the real
// wheel; a release clears the marks; a double click hands the date with the Sun's
// culmination time back; button 3 hands the date alone; header clicks sort.
//
// The chart (Bangkok 13.75 N 100.5 E, zone 7): birth 17 May 1990 12:00 (05:00 UT),
// transit 4 March 2021 10:00 (03:00 UT). swetest -true (true positions, as the
// program computes them): natal Sun 56.0484, natal Moon 318.6650; the progressed Sun
// of 17 June 1990 00:09:51 UT stands at 85.5742, so the solar arc is 29.5258 and the
// directed Moon 348.1908. On 29 February 2024 the MC at Bangkok first stands on or
// past the Sun at 05:30:29 UT, 12:30:29 Thai time.
#include "arcsearch/ui/hitlist.h"

#include "engine/chartstate.h"
#include "platform/encoding.h"
#include "arcsearch/pictures.h"
#include "arcsearch/twoarc.h"
#include "listings/ui/listingcommands.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/saveexportdialog.h"
#include "shell/ui/windowhelpers.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/wheelroles.h"
#include "shell/windownames.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/wheelstate.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using arcsearch::HitRow;
using arcsearchui::ArcHitList;
using arcsearchui::ArcWindowPick;

// The Ar=Bv window's hit list as its profile row gives it.
arcsearchui::ArcWindowProfile ArBvProfile() {
    arcsearchui::ArcWindowProfile p;
    p.name = shell::windows::frmArBv;
    p.hitColumns = arcsearch::kArBvHitColumns;
    p.hitTexts = &arcsearch::kArBvHitTexts;
    p.marks = &arcsearch::ArBvHitMarks;
    p.release = arcsearchui::ReleaseClears::AllMarks;
    p.pickKind = arcsearchui::ArcWindowKind::ArBv;
    p.report = &arcsearch::kArBvReport;
    return p;
}

HitRow Hit(int a, int b, int k, int cls, engine::Angle arc, QDate date) {
    HitRow h;
    h.relation.a = int8_t(a);
    h.relation.b = int8_t(b);
    h.relation.k = int8_t(k);
    h.relation.cls = int8_t(cls);
    h.relation.arc = arc;
    h.day = date.toJulianDay();
    return h;
}

// Three hits as a search gives them, in rising order of arc; their relation keys
// ("FormulaID") order them AS/SA, SU/MO, VE/SU.
std::vector<HitRow> ThreeHits() {
    return {Hit(engine::SU, engine::MO, 1, 2, 33 * 3600 + 12 * 60 + 7, QDate(2024, 2, 29)),   // "03041"
            Hit(engine::VE, engine::SU, 0, 0, 33 * 3600 + 40 * 60, QDate(2024, 8, 10)),       // "07030"
            Hit(engine::AS, engine::SA, 2, 4, 34 * 3600 + 5 * 60, QDate(2025, 1, 15))};       // "02102"
}

// The marks a click gives, in order, passed on to the real wheel. Bound in place of
// the window's marks before the list is made, so the list marks through it.
class MarkLog : public shellui::WheelMarks {
public:
    explicit MarkLog(shellui::divAdudozu& main) : main_(main), roles_(main.wheel()), wheel_(main.wheel().marks) {
        shellui::WheelRoles roles = roles_;
        roles.marks = this;
        main_.SetWheel(roles);
    }
    ~MarkLog() override { main_.SetWheel(roles_); }
    QStringList log;

    void HighlightGlyph(int factor, int ring, int marker, bool mirror) override {
        log << QStringLiteral("circle %1 on %2 ring %3").arg(marker).arg(factor).arg(ring);
        wheel_->HighlightGlyph(factor, ring, marker, mirror);
    }
    void MarkPicturePoint(engine::Angle p, int marker) override {
        log << QStringLiteral("point %1").arg(marker);
        wheel_->MarkPicturePoint(p, marker);
    }
    void MarkPicturePointOnRing(engine::Angle p, int marker, int ring) override {
        log << QStringLiteral("point %1 ring %2").arg(marker).arg(ring);
        wheel_->MarkPicturePointOnRing(p, marker, ring);
    }
    void DrawPictureLine(int line, engine::Angle a, engine::Angle b) override {
        log << QStringLiteral("line %1").arg(line);
        lineEnds = {a, b};
        wheel_->DrawPictureLine(line, a, b);
    }
    void DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) override {
        wheel_->DrawPictureLineOnRing(line, a, b, ring);
    }
    void DrawAspectLine(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        wheel_->DrawAspectLine(line, a, b, ring, aspect);
    }
    void HideMarkers() override {
        log << QStringLiteral("HideMarkers");
        wheel_->HideMarkers();
    }
    void HideAspectMarks() override {
        log << QStringLiteral("HideAspectMarks");
        wheel_->HideAspectMarks();
    }
    void DrawWheelAspects(int ringA, int last, int ringB, int factor) override {
        log << QStringLiteral("aspects %1 %2 %3 %4").arg(ringA).arg(last).arg(ringB).arg(factor);
        wheel_->DrawWheelAspects(ringA, last, ringB, factor);
    }
    void HideAspectLines() override {
        log << QStringLiteral("HideAspectLines");
        wheel_->HideAspectLines();
    }
    void ResetPlotCounter() override {
        log << QStringLiteral("ResetPlotCounter");
        wheel_->ResetPlotCounter();
    }
    void DrawAspectLineRings(int line, engine::Angle a, engine::Angle b, int ring, int aspect) override {
        wheel_->DrawAspectLineRings(line, a, b, ring, aspect);
    }
    void SetAspectSignTip(int line, const QString& tip) override { wheel_->SetAspectSignTip(line, tip); }
    void PlaceAnalysisMarker(engine::Angle p) override { wheel_->PlaceAnalysisMarker(p); }

    std::pair<engine::Angle, engine::Angle> lineEnds{};

private:
    shellui::divAdudozu& main_;
    shellui::WheelRoles roles_;
    shellui::WheelMarks* wheel_;
};

class HitList : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        const int bangkok = window->cboPlace[0]->findText(QStringLiteral("กรุงเทพมหานคร"));
        ASSERT_GE(bangkok, 0);
        for (int ring : {0, 1}) main().entry().SelectRingPlace(ring, bangkok);
        main().entry().SetRingMoment(0, QDate(1990, 5, 17), QStringLiteral("12:00:00"));
        main().entry().RingDateChanged(0);
        main().entry().SetRingMoment(1, QDate(2021, 3, 4), QStringLiteral("10:00:00"));
        main().entry().RingDateChanged(1);
        picture = main().part<wheel::ChartPicture>();
        ASSERT_TRUE(picture);
        markLog = std::make_unique<MarkLog>(main());

        host = std::make_unique<QWidget>();
        host->setObjectName(QStringLiteral("frmArBv"));
        host->resize(330, 500);
        hits = new ArcHitList(profile, *main().toolContext(), host.get());
        hits->lvwFilter()->setGeometry(0, 30, 320, 300);
        hits->lblArBrBv()->setGeometry(0, 0, 320, 25);
        hits->txtResult()->setGeometry(0, 340, 320, 150);
        hits->lvwFilter()->show();
        hits->txtResult()->show();
        host->show();
        hits->ShowHits(ThreeHits(), true);
    }
    void TearDown() override {
        other.reset();
        host.reset();
        markLog.reset();
        shellui::SetMessageHook({});
        shellui::SetSaveFileHook({});
        shellui::SetOpenHook({});
        WindowFixture::TearDown();
    }
    // Message boxes answered with `answer` where offered, their texts kept.
    void answerMessages(QMessageBox::StandardButton answer) {
        shellui::SetMessageHook([this, answer](const QString& text, QMessageBox::StandardButtons buttons) {
            said << text;
            return buttons.testFlag(answer) ? answer : QMessageBox::Ok;
        });
    }

    wheel::WheelState& w() { return picture->wheelState(); }
    QTableView* list() { return hits->lvwFilter(); }
    QPoint cell(int row) {
        const QModelIndex index = list()->model()->index(row, 2);
        return list()->visualRect(index).center();
    }
    void clickRow(int row) { QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell(row)); }
    void doubleClickRow(int row) { doubleClickRowOf(hits, row); }
    static QPoint cellOf(ArcHitList* l, int row) {
        return l->lvwFilter()->visualRect(l->lvwFilter()->model()->index(row, 2)).center();
    }
    static void clickRowOf(ArcHitList* l, int row) {
        QTest::mouseClick(l->lvwFilter()->viewport(), Qt::LeftButton, {}, cellOf(l, row));
    }
    static void doubleClickRowOf(ArcHitList* l, int row) {
        QWidget* v = l->lvwFilter()->viewport();
        QTest::mouseClick(v, Qt::LeftButton, {}, cellOf(l, row));
        QTest::mouseDClick(v, Qt::LeftButton, {}, cellOf(l, row));
        QTest::mouseRelease(v, Qt::LeftButton, {}, cellOf(l, row));
    }
    // Another window's hit list on a host of its own, showing `rows`.
    ArcHitList* otherList(const arcsearchui::ArcWindowProfile& p, std::vector<HitRow> rows) {
        other = std::make_unique<QWidget>();
        other->setObjectName(QString(p.name));
        other->resize(330, 400);
        auto* l = new ArcHitList(p, *main().toolContext(), other.get());
        l->lvwFilter()->setGeometry(0, 30, 320, 300);
        l->lvwFilter()->show();
        other->show();
        l->ShowHits(std::move(rows), true);
        return l;
    }
    template <class Pick = ArcWindowPick>
    const Pick* pendingOf(arcsearchui::ArcWindowKind kind) {
        const shell::Pick* p = main().PendingPicks.Peek(arcsearchui::EntryOf(kind));
        return p ? p->As<Pick>() : nullptr;
    }
    // A click on the list below its rows.
    void clickBelowRows() {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(20, list()->viewport()->height() - 5));
    }
    void clickHeader(int column) {
        QHeaderView* header = list()->horizontalHeader();
        const int logical = column - 1;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                                 header->height() / 2));
    }
    // The shown rows by their relation key.
    QStringList keys() {
        QStringList out;
        for (const HitRow& h : hits->model()->rows()) out << arcsearch::HitSubItemText(h, 1);
        return out;
    }
    const ArcWindowPick* pending() {
        const shell::Pick* p = main().PendingPicks.Peek(arcsearchui::EntryOf(arcsearchui::ArcWindowKind::ArBv));
        return p ? p->As<ArcWindowPick>() : nullptr;
    }
    // The circle marker sits 5 units left of and above the glyph it rings.
    void ExpectCircleOn(int marker, int set, int factor) {
        const wheel::Item* glyph = wheel::GlyphItem(w(), set, factor);
        ASSERT_TRUE(glyph) << set;
        const wheel::Item& circle = w().imgCircle[size_t(marker)];
        EXPECT_TRUE(circle.visible) << marker;
        EXPECT_DOUBLE_EQ(circle.left, glyph->left - 5) << marker;
        EXPECT_DOUBLE_EQ(circle.top, glyph->top - 5) << marker;
    }
    // Aspect lines 0..19 shown (line 20 joins the rings).
    int shownAspectLines() {
        int n = 0;
        for (int i = 0; i < 20; ++i) n += w().LineAspect[size_t(i)].visible ? 1 : 0;
        return n;
    }

    const arcsearchui::ArcWindowProfile profile = ArBvProfile();
    wheel::ChartPicture* picture = nullptr;
    std::unique_ptr<MarkLog> markLog;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<QWidget> other;
    ArcHitList* hits = nullptr;
    QStringList said;
};

// The list as the window shows it: only "Formula", "Arc" and "Date" at their widths,
// the symbol font, the pair colours (249 for two personal points, blue for one).
TEST_F(HitList, ShowsThreeColumnsInThePairColours) {
    QStringList shown;
    for (int c = 0; c < list()->model()->columnCount(); ++c)
        if (!list()->isColumnHidden(c))
            shown << list()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() + QLatin1Char(' ') +
                         QString::number(list()->columnWidth(c));
    // 1110, 730 and 1100 twips at 15 twips a pixel.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Formula 74"), QStringLiteral("Arc 49"), QStringLiteral("Date 73")}));
    EXPECT_EQ(list()->font().family(), QStringLiteral("VerirOda"));
    EXPECT_EQ(list()->font().pointSize(), 9);
    EXPECT_EQ(hits->lblArBrBv()->font().family(), QStringLiteral("VerirOda"));
    EXPECT_TRUE(hits->txtResult()->isReadOnly());

    const QModelIndex date = list()->model()->index(0, 4);
    EXPECT_EQ(date.data().toString(), QStringLiteral("29/02/2567"));
    for (int c : {2, 3, 4}) {
        EXPECT_EQ(list()->model()->index(0, c).data(Qt::ForegroundRole).value<QColor>(), QColor(249, 0, 0)) << c;
        EXPECT_EQ(list()->model()->index(1, c).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255)) << c;
    }
    EXPECT_FALSE(list()->model()->index(0, 1).data(Qt::ForegroundRole).isValid());
}

// A row click: the chosen hit, the wheel's marks in the click's order, the caption and
// the meaning (the store's by default, then through the lookups seam).
TEST_F(HitList, ClickChoosesTheHitAndMarksItOnTheWheel) {
    MarkLog& marks = *markLog;
    // An earlier figure moves the counter on; the click's figure starts again at 0.
    main().wheel().marks->DrawWheelAspects(0, 21, 2, engine::SA);
    ASSERT_GT(w().PlotCounter, 0);
    marks.log.clear();

    clickRow(0);
    EXPECT_EQ(hits->Chosen().date, QDate(2024, 2, 29));
    EXPECT_EQ(hits->Chosen().a, engine::SU);
    EXPECT_EQ(hits->Chosen().b, engine::MO);
    EXPECT_EQ(marks.log, (QStringList{QStringLiteral("HideMarkers"), QStringLiteral("HideAspectMarks"),   // the release
                                      QStringLiteral("circle 0 on 3 ring 0"), QStringLiteral("circle 3 on 4 ring 2"),
                                      QStringLiteral("line 9"), QStringLiteral("HideAspectLines"),
                                      QStringLiteral("ResetPlotCounter"), QStringLiteral("aspects 0 21 2 4")}))
        << marks.log.join(u'|').toStdString();
    // Line 9 from the natal Sun to the directed Moon (swetest, to 0.01 degree).
    EXPECT_NEAR(marks.lineEnds.first / 3600.0, 56.0484, 0.01);
    EXPECT_NEAR(marks.lineEnds.second / 3600.0, 348.1908, 0.01);
    // On the wheel: the circles ring the glyphs, the line shows, the aspect lines of
    // the directed Moon are numbered from 0.
    ExpectCircleOn(0, wheel::SetR, engine::SU);
    ExpectCircleOn(3, wheel::SetV, engine::MO);
    EXPECT_TRUE(w().LineStar[9].visible);
    const int n = w().PlotCounter;
    EXPECT_EQ(shownAspectLines(), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(w().LineAspect[size_t(i)].visible) << i;
        EXPECT_TRUE(w().lblAspectSign[size_t(i)].toolTip.startsWith(QStringLiteral("MOv="))) << i;
    }

    // Caption: relation, three blanks, arc, two blanks, date.
    const QString relation = QString(platform::GlyphChar(193)) + platform::GlyphChar(213) + QLatin1Char(' ') +
                             platform::GlyphChar(229) + QLatin1Char(' ') + platform::GlyphChar(194) +
                             platform::GlyphChar(214);
    EXPECT_EQ(hits->lblArBrBv()->text(), relation + QStringLiteral("   33:12:07  29/02/2567"));
    // The reference database's meaning: names first, the reading line last.
    const QString stored = hits->txtResult()->toPlainText();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("อาทิตย์/จันทร์\n"))) << stored.toStdString();
    EXPECT_TRUE(stored.endsWith(QStringLiteral("\n\nSUr=MOv1, SUv2=MOr"))) << stored.toStdString();

    arcsearch::HitLookups echo = arcsearch::StoreHitLookups();
    echo.meaning = [](int mode, int c1, int c2, int c3) {
        return QStringLiteral("M%1:%2,%3,%4").arg(mode).arg(c1).arg(c2).arg(c3);
    };
    hits->setLookups(echo);
    clickRow(1);  // VE natal, SU directed
    EXPECT_EQ(hits->txtResult()->toPlainText(), QStringLiteral("ศุกร์/อาทิตย์\nM3:8,4,0\n\nVEr=SUv1, VEv2=SUr"));
    EXPECT_EQ(hits->Chosen().date, QDate(2024, 8, 10));
}

// A release over the list clears every mark; a click on another row ends with that
// row's marks; a click below the rows only clears. PlotCounter stays.
TEST_F(HitList, ReleaseClearsAndTheNextClickRedraws) {
    clickRow(0);
    const int n = w().PlotCounter;
    ASSERT_GT(n, 0);
    ASSERT_TRUE(w().LineStar[9].visible);

    clickBelowRows();
    for (int m : {0, 3}) EXPECT_FALSE(w().imgCircle[size_t(m)].visible) << m;
    EXPECT_FALSE(w().LineStar[9].visible);
    EXPECT_EQ(shownAspectLines(), 0);
    EXPECT_EQ(w().PlotCounter, n) << "the release keeps the counter";
    EXPECT_EQ(hits->Chosen().date, QDate(2024, 2, 29)) << "the chosen hit stays";

    clickRow(2);  // AS natal, SA directed
    ExpectCircleOn(0, wheel::SetR, engine::AS);
    ExpectCircleOn(3, wheel::SetV, engine::SA);
    EXPECT_TRUE(w().LineStar[9].visible);
}

// The double click hands the chosen date with the Sun's culmination at the transit
// place; the main window's transit date and time take them. Button 3 hands the date
// alone; before any click and after a refresh it hands nothing.
TEST_F(HitList, DoubleClickHandsTheDateAndCulminationBack) {
    hits->SendChosenDate();
    EXPECT_TRUE(main().PendingPicks.Empty()) << "no hit chosen yet";

    doubleClickRow(0);
    const ArcWindowPick* pick = pending();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->kind, arcsearchui::ArcWindowKind::ArBv);
    EXPECT_EQ(pick->moment.date, QDate(2024, 2, 29));
    EXPECT_EQ((std::array<int, 3>{pick->A, pick->B, pick->C}), (std::array<int, 3>{engine::SU, engine::MO, -1}));
    main().DispatchHandBacks();
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2024, 2, 29));
    // The MC passes the Sun during 12:30:29 (swetest); the culmination search names
    // the second after the passage.
    EXPECT_EQ(main().txtTime[1]->text(), QStringLiteral("12:30:30"));
    EXPECT_TRUE(main().PendingPicks.Empty());

    // Button 3: the date alone, the time box keeps its text.
    clickRow(2);
    const QString time = main().txtTime[1]->text();
    hits->SendChosenDate();
    pick = pending();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->moment.date, QDate(2025, 1, 15));
    EXPECT_TRUE(pick->moment.time.isEmpty());
    main().DispatchHandBacks();
    EXPECT_EQ(main().dtPicker[1]->value(), QDate(2025, 1, 15));
    EXPECT_EQ(main().txtTime[1]->text(), time);

    // The refresh empties the chosen date: neither road hands anything back.
    hits->ClearChosenDate();
    EXPECT_TRUE(hits->lblArBrBv()->text().isEmpty());
    hits->SendChosenDate();
    EXPECT_TRUE(main().PendingPicks.Empty());
}

// Header clicks right after a search: "Arc" reverses, "Arc" again back, "Date"
// ascending by the arc and again descending, "Formula" ascending by the relation key
// and again descending.
TEST_F(HitList, HeaderClicksSortByArcOrRelationKey) {
    const QStringList up{QStringLiteral("03041"), QStringLiteral("07030"), QStringLiteral("02102")};
    const QStringList down{up[2], up[1], up[0]};
    ASSERT_EQ(keys(), up);
    const struct {
        int column;
        QStringList expect;
    } steps[] = {
        {4, down},
        {4, up},
        {5, up},
        {5, down},
        {3, {QStringLiteral("02102"), QStringLiteral("03041"), QStringLiteral("07030")}},
        {3, {QStringLiteral("07030"), QStringLiteral("03041"), QStringLiteral("02102")}},
    };
    int step = 0;
    for (const auto& s : steps) {
        clickHeader(s.column);
        EXPECT_EQ(keys(), s.expect) << "step " << step << " header " << s.column;
        ++step;
    }
    // A new search remembers "Arc" again: its first click reverses.
    hits->ShowHits(ThreeHits(), true);
    clickHeader(4);
    EXPECT_EQ(keys(), down);
}

// Toolbar1 button 4: the rows in the order the list shows them replace the report
// pane, relation lines first, then the names with the first line of each meaning.
TEST_F(HitList, ListingReplacesTheReportPaneInTheShownOrder) {
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_TRUE(pane);
    pane->setPlainText(QStringLiteral("เดิม"));
    QList<std::pair<int, int>> asked;
    arcsearch::HitReportLookups lookups = arcsearch::StoreHitReportLookups();
    lookups.meaning = [&asked](int c1, int c2) -> std::optional<QString> {
        asked << std::pair{c1, c2};
        // The Sun and Moon's meaning has two paragraphs; the others have none.
        if (c1 == engine::SU + 1) return QStringLiteral("ชีวิตคู่\r\nย่อหน้าที่สอง");
        return QString();
    };
    hits->setReportLookups(lookups);
    clickHeader(3);  // by relation key: AS/SA, SU/MO, VE/SU

    hits->ListHitsToPane();
    const QString rule(97, QLatin1Char('-'));
    EXPECT_EQ(pane->toPlainText(),
              QStringLiteral("r AS=v SA  34:05:00  15/01/2568\n"
                             "r SU=v MO  33:12:07  29/02/2567\n"
                             "r VE=v SU  33:40:00  10/08/2567\n"
                             "\n") +
                  rule +
                  QStringLiteral("\n\n"
                                 "ลัคนา(กน) = เสาร์(จย)  34:05:00  15/01/2568\n"
                                 "\n\n"
                                 "อาทิตย์(กน) = จันทร์(จย)  33:12:07  29/02/2567\n"
                                 "ชีวิตคู่\n\n"
                                 "ศุกร์(กน) = อาทิตย์(จย)  33:40:00  10/08/2567\n"
                                 "\n\n"));
    const QList<std::pair<int, int>> codes{{engine::AS + 1, engine::SA + 1},
                                           {engine::SU + 1, engine::MO + 1},
                                           {engine::VE + 1, engine::SU + 1}};
    EXPECT_EQ(asked, codes);
    EXPECT_TRUE(said.isEmpty());

    // An empty list leaves the separator alone.
    hits->ClearHits();
    hits->ListHitsToPane();
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("\n") + rule + QStringLiteral("\n\n"));
}

// A meaning that cannot be read: the pane keeps its text and the window says so.
TEST_F(HitList, ListingWithAFailedLookupKeepsThePane) {
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_TRUE(pane);
    pane->setPlainText(QStringLiteral("เดิม"));
    answerMessages(QMessageBox::Ok);
    arcsearch::HitReportLookups lookups = arcsearch::StoreHitReportLookups();
    lookups.meaning = [](int c1, int) -> std::optional<QString> {
        if (c1 == engine::VE + 1) return std::nullopt;
        return QStringLiteral("ความหมาย");
    };
    hits->setReportLookups(lookups);
    hits->ListHitsToPane();
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("เดิม"));
    EXPECT_EQ(said, QStringList{arcsearch::kHitListingFailedText});
}

// Toolbar3: through the save dialog, the dated rows in the order shown under the
// chart line of the main window (code page 874, no commas), then the question, whose
// Yes opens the file.
TEST_F(HitList, ExportWritesTheShownDatedRowsUnderTheChartLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hits.csv"));
    std::optional<shellui::SaveFileRequest> request;
    shellui::SetSaveFileHook([&](const shellui::SaveFileRequest& r) {
        request = r;
        return path;
    });
    QList<QUrl> opened;
    shellui::SetOpenHook([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    answerMessages(QMessageBox::Yes);
    main().lblShow[0]->setText(QStringLiteral("นาย ก"));
    main().lblShowData[0]->setText(QStringLiteral("17/05/2533, 12:00\r\nกรุงเทพ"));
    std::vector<HitRow> rows = ThreeHits();
    HitRow undated = rows[0];
    undated.day.reset();
    rows.push_back(undated);
    hits->ShowHits(rows, true);
    clickHeader(4);  // arc descending: AS/SA, VE/SU, SU/MO, then the undated row

    hits->ExportHits();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->title, QStringLiteral("Export Text File"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The aspect is the class's angle: 4 -> 180, 0 -> 0, 2 -> 90.
    EXPECT_EQ(f.readAll(), QByteArray("\xb9\xd2\xc2 \xa1 17/05/2533 12:00 \xa1\xc3\xd8\xa7\xe0\xb7\xbe\r\n"
                                      "\r\n"
                                      "Formula,Aspect,Solar Arc,Date\r\n"
                                      "ASr=SAv,180,34:05:00,15/01/2568\r\n"
                                      "VEr=SUv,0,33:40:00,10/08/2567\r\n"
                                      "SUr=MOv,90,33:12:07,29/02/2567\r\n"
                                      "\r\n"));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("บันทึกไฟล์  "))) << said[0].toStdString();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
}

// The picture lists: a hit click writes A, B, C, P and the picture kind into the
// window's relation values (entries 5 and 6 keep theirs); the date pick reads the
// picture from them. A hit without a date writes nothing and hands nothing back.
TEST_F(HitList, PictureHitClickWritesTheRowFactorsTheDatePickReads) {
    arcsearchui::ArcWindowProfile p;
    p.name = shell::windows::frmFormulaArc;
    p.hitColumns = arcsearch::kPictureHitColumns;
    p.hitTexts = &arcsearch::kPictureHitTexts;
    p.hitLayout = &arcsearch::kPictureHitLayout;
    p.hitPick = arcsearchui::HitPick::RowFactors;
    p.pickKind = arcsearchui::ArcWindowKind::FormulaArc;
    const auto picture = [](int c, int pp, int kind, std::optional<QDate> date) {
        HitRow h;
        h.relation.a = engine::SU;
        h.relation.b = engine::MO;
        h.relation.c = int8_t(c);
        h.relation.p = int8_t(pp);
        h.relation.kind = int8_t(kind);
        h.relation.layout = c < 0 ? &arcsearch::kFormulaArcMidpointLayout : &arcsearch::kFormulaArcPictureLayout;
        h.relation.arc = 20 * 3600;
        h.layout = &arcsearch::kPictureHitLayout;
        if (date) h.day = date->toJulianDay();
        return h;
    };
    ArcHitList* l = otherList(p, {picture(engine::VE, engine::MC, 2, QDate(2024, 3, 1)),
                                  picture(-1, engine::AS, 1, QDate(2024, 4, 2)),
                                  picture(engine::VE, engine::MC, 2, std::nullopt)});
    shell::ArcRowPick values;
    values.ArcRowFactors = {-1, -1, -1, 0, 0, 7, 9};
    l->setArcRow(&values);
    const auto pick = [&] { return pendingOf(arcsearchui::ArcWindowKind::FormulaArc); };

    doubleClickRowOf(l, 0);
    EXPECT_EQ(values.ArcRowFactors, (std::array<int, 7>{engine::SU, engine::MO, engine::VE, engine::MC, 2, 7, 9}));
    ASSERT_TRUE(pick());
    EXPECT_EQ(pick()->moment.date, QDate(2024, 3, 1));
    EXPECT_EQ((std::array<int, 4>{pick()->A, pick()->B, pick()->C, pick()->relation}),
              (std::array<int, 4>{engine::SU, engine::MO, engine::VE, 2}));
    main().PendingPicks.Clear(arcsearchui::EntryOf(arcsearchui::ArcWindowKind::FormulaArc));

    doubleClickRowOf(l, 2);
    EXPECT_EQ(values.ArcRowFactors, (std::array<int, 7>{engine::SU, engine::MO, engine::VE, engine::MC, 2, 7, 9}));
    EXPECT_FALSE(pick()) << "no date, no hand-back";

    doubleClickRowOf(l, 1);
    EXPECT_EQ(values.ArcRowFactors, (std::array<int, 7>{engine::SU, engine::MO, -1, engine::AS, 1, 7, 9}));
    ASSERT_TRUE(pick());
    EXPECT_EQ((std::array<int, 4>{pick()->A, pick()->B, pick()->C, pick()->relation}),
              (std::array<int, 4>{engine::SU, engine::MO, -1, 1}));
}

// frmFormulaArBv: the date pick carries the hit's kind as the relation to show.
TEST_F(HitList, FormulaArBvDatePickCarriesTheKind) {
    arcsearchui::ArcWindowProfile p;
    p.name = shell::windows::frmFormulaArBv;
    p.hitColumns = arcsearch::kFormulaArBvHitColumns;
    p.hitTexts = &arcsearch::kFormulaArBvHitTexts;
    p.hitLayout = &arcsearch::kFormulaArBvHitLayout;
    p.chosenHit = &arcsearch::FormulaArBvChosenHitOf;
    p.hitPick = arcsearchui::HitPick::Kind;
    p.pickKind = arcsearchui::ArcWindowKind::FormulaArBv;
    std::vector<HitRow> rows;
    for (int kind : {1, 2, 3}) {
        HitRow h = Hit(engine::SU, engine::MO, 0, 0, (30 + kind) * 3600, QDate(2024, 5, kind));
        h.relation.kind = int8_t(kind);
        h.relation.layout = &arcsearch::kFormulaArBvHalfLayout;
        h.layout = &arcsearch::kFormulaArBvHitLayout;
        rows.push_back(h);
    }
    ArcHitList* l = otherList(p, rows);
    for (int row = 0; row < 3; ++row) {
        doubleClickRowOf(l, row);
        const ArcWindowPick* pick = pendingOf(arcsearchui::ArcWindowKind::FormulaArBv);
        ASSERT_TRUE(pick) << row;
        EXPECT_EQ(pick->moment.date, QDate(2024, 5, row + 1));
        EXPECT_EQ((std::array<int, 4>{pick->A, pick->B, pick->C, pick->relation}),
                  (std::array<int, 4>{engine::SU, engine::MO, -1, row + 1}))
            << row;
    }
}

}  // namespace
