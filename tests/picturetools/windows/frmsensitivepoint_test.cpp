// The sensitive-point window in the composed main window: opened by the hit list's
// button, it lists the pictures on the hit point of the known chart, follows each new
// point unless locked, skips the rebuild after its own pick's return, switches its
// families, its t=r/v list and its filters from Toolbar2, and opens the tree window.
#include "picturetools/picturetoolflags.h"
#include "picturetools/ui/picturetoolwindows.h"
#include "picturetools/ui/frmsensitivepoint.h"

#include "engine/nametables.h"
#include "listings/ui/listingcommands.h"
#include "picturetools/picturehandback.h"
#include "picturetools/ui/picturelist.h"
#include "search/ui/hitlistpanel.h"
#include "store/lookups.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <cstdlib>
#include <set>

using namespace testsupport;
using picturetools::PictureRow;
using picturetoolsui::frmSensitivePoint;

namespace {

const QString kWindow = QString(shell::windows::frmSensitivePoint);
const QString kTree = QString(shell::windows::frmSensitivePointListing);

constexpr engine::Angle kCircle = 1296000;

engine::Angle Reduce(qint64 x) { return engine::Angle(((x % kCircle) + kCircle) % kCircle); }

class SensitivePointWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        picturetoolsui::RegisterSensitivePointWindow(tools());
        // The tree window stands in: this window only opens it.
        ASSERT_TRUE(tools().Register({kTree, 1, shellui::OnMinimise::Hide, [](const shellui::ToolContext& context) { return new shellui::ToolWindow(context); }}));
        panel().RefreshPictureToolButtons();
    }

    searchui::HitListPanel& panel() { return *main().part<searchui::HitListPanel>(); }
    picturetools::PictureToolFlags& flags() { return picturetoolsui::ToolFlags(); }
    frmSensitivePoint* window() { return tools().WindowAs<frmSensitivePoint>(kWindow); }
    void open() {
        ASSERT_TRUE(panel().cmdSensitivePoint->isVisibleTo(&panel()));
        QTest::mouseClick(panel().cmdSensitivePoint, Qt::LeftButton);
        ASSERT_NE(window(), nullptr);
    }
    // The main window lists a point; the window follows once the listing is over.
    void listPoint(engine::Angle degree, int ring = 0, int mode = 0, int a = engine::SU) {
        panel().ShowPointHits(mode, a, a, a, degree, ring);
        QCoreApplication::sendPostedEvents();
    }
    engine::Angle radix(int f) { return main().state().ChartPositions[0][size_t(f)]; }
    // The picture SU + SA - MC of the known radix, by hand: 298.42 + 40.33 - 291.67 = 47.08 degrees.
    engine::Angle sunSaturnMinusMc() { return Reduce(qint64(radix(engine::SU)) + radix(engine::SA) - radix(engine::MC)); }
    QString box(int i) { return window()->list->zavIzidado[i] ? window()->list->zavIzidado[i]->text() : QString(); }
    const PictureRow* find(int a, int b, int c) {
        for (const PictureRow& r : window()->model->rows())
            if (((r.a == a && r.b == b) || (r.a == b && r.b == a)) && r.c == c) return &r;
        return nullptr;
    }
    int count(int a, int b, int c) {
        int n = 0;
        for (const PictureRow& r : window()->model->rows())
            if (((r.a == a && r.b == b) || (r.a == b && r.b == a)) && r.c == c) ++n;
        return n;
    }
    void press(int button) { window()->Toolbar2Buttons[size_t(button)]->trigger(); }
};

}  // namespace

TEST_F(SensitivePointWindow, OpensBeforeAnyPointWithAnEmptyListBesideTheMainWindow) {
    main().move(600, 80);
    panel().state = search::HitListState{};   // no point listed yet
    open();
    frmSensitivePoint* w = window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" SensitivePoint"));
    EXPECT_EQ(w->standing(), shellui::Standing::AboveMain);
    EXPECT_FALSE(w->pointKnown());
    EXPECT_TRUE(w->ListedRows().empty());
    EXPECT_EQ(box(4), QStringLiteral("0"));
    EXPECT_FALSE(flags().SensitivePointStale);
    // Its left edge 3300 twips (220 pixels) left of the main window's, at its top.
    EXPECT_EQ(w->frameGeometry().left(), std::max(0, main().frameGeometry().left() - 220));
    EXPECT_EQ(w->frameGeometry().top(), main().frameGeometry().top());
    EXPECT_EQ(w->height(), main().height());
    // The start values: family A+B-C, class 0, orb 30, ring of the main list, sort key 13.
    EXPECT_TRUE(w->OptFormula[0]->isChecked());
    EXPECT_TRUE(w->list->OptionHarmo[0]->isChecked());
    EXPECT_EQ(w->list->txtFormula->text(), QStringLiteral("30"));
    EXPECT_EQ(w->list->sortKey(), 13);
    EXPECT_FALSE(w->Toolbar2Buttons[3]->isEnabled());
    // Clicks on an empty list do nothing.
    w->revAzideve_ItemClick(0);
    w->list->revAzideve_DblClick(0);
    EXPECT_FALSE(main().PendingPicks.Picked(picturetools::SensitivePointPick::kEntry));
    // The list with meanings of no row: the report pane is emptied and gets nothing.
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_TRUE(pane);
    pane->setPlainText(QStringLiteral("earlier report"));
    press(2);
    EXPECT_EQ(pane->toPlainText(), QString());

    // It stays when the main window is minimised; closing it turns the button back.
    tools().HideAll();
    EXPECT_TRUE(w->isVisible());
    w->close();
    EXPECT_EQ(panel().cmdSensitivePoint->text(), QStringLiteral("+"));
    EXPECT_FALSE(flags().SensitivePointOpen);
}

TEST_F(SensitivePointWindow, ListsThePicturesOnTheHitPointOfTheKnownChart) {
    EnterKnownChart(main());
    open();
    // The point 10 minutes before SU+SA-MC: the picture lies after it.
    const engine::Angle x = sunSaturnMinusMc();
    const engine::Angle p = Reduce(qint64(x) - 600);
    listPoint(p);
    frmSensitivePoint* w = window();
    EXPECT_EQ(w->ListedPoint(), p);
    const PictureRow* row = find(engine::SU, engine::SA, engine::MC);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(count(engine::SU, engine::SA, engine::MC), 1) << "a picture and its mirror are one row";
    EXPECT_EQ(row->cell(picturetools::SpOrb), QStringLiteral("0.10"));
    EXPECT_EQ(row->longitude, x);
    EXPECT_EQ(row->ring, 0);
    EXPECT_EQ(row->family, 0);
    // Every row is a conjunction of the point within 30 minutes (and 30 seconds) in the radix.
    const auto& pos = main().state().ChartPositions[0];
    for (const PictureRow& r : w->ListedRows()) {
        const engine::Angle rx = Reduce(qint64(pos[size_t(r.a)]) + pos[size_t(r.b)] - pos[size_t(r.c)]);
        EXPECT_EQ(rx, r.longitude);
        const int d = std::abs(int(rx) - int(p));
        EXPECT_LE(std::min(d, int(kCircle) - d), 30 * 60 + 30) << r.a << " " << r.b << " " << r.c;
    }
    EXPECT_EQ(box(4), QString::number(w->ListedRows().size()));
    // After the rebuild the data columns stay hidden and the header boxes lie over their columns.
    for (int c : {0, 5, 6, 7, 8, 15, 17, 20, 21, 22}) EXPECT_TRUE(w->list->revAzideve->isColumnHidden(c)) << c;
    for (int c : {1, 2, 3, 4}) EXPECT_FALSE(w->list->revAzideve->isColumnHidden(c)) << c;
    for (int b : {0, 4, 7, 8}) EXPECT_TRUE(w->list->zavIzidado[b]->isVisibleTo(w)) << b;
    EXPECT_EQ(box(7), QStringLiteral("!"));
    // The rows come in the order of the remembered key: the aspect code, then as found.
    for (size_t i = 1; i < w->ListedRows().size(); ++i)
        EXPECT_LE(w->ListedRows()[i - 1].cell(13), w->ListedRows()[i].cell(13));

    // Class 1 adds the picture opposite the point.
    const engine::Angle opposite = Reduce(qint64(x) + 648000);
    listPoint(opposite);
    EXPECT_EQ(find(engine::SU, engine::SA, engine::MC), nullptr);
    w->list->OptionHarmo_Click(1);
    ASSERT_NE(find(engine::SU, engine::SA, engine::MC), nullptr);
    EXPECT_EQ(find(engine::SU, engine::SA, engine::MC)->aspect, 4);
}

TEST_F(SensitivePointWindow, FollowsNewPointsUnlessLockedAndUnlockingListsAtOnce) {
    EnterKnownChart(main());
    open();
    const engine::Angle x = sunSaturnMinusMc();
    listPoint(x);
    frmSensitivePoint* w = window();
    EXPECT_EQ(w->ListedPoint(), x);
    EXPECT_FALSE(flags().SensitivePointStale);

    w->CheckAuto->click();
    EXPECT_TRUE(flags().SensitivePointAuto);
    w->list->txtFormula->setText(QStringLiteral("5"));
    const engine::Angle other = Reduce(qint64(x) + 100000);
    listPoint(other);
    EXPECT_EQ(w->ListedPoint(), x) << "locked: the list keeps its point";
    ASSERT_NE(find(engine::SU, engine::SA, engine::MC), nullptr);

    // Unlocked: the current point at once, orb 30 and sort key 13 again; family kept.
    w->OptFormula[0]->setChecked(true);
    w->list->setSortKey(2);
    w->CheckAuto->click();
    EXPECT_FALSE(flags().SensitivePointAuto);
    EXPECT_EQ(w->ListedPoint(), other);
    EXPECT_EQ(find(engine::SU, engine::SA, engine::MC), nullptr);
    EXPECT_EQ(w->list->txtFormula->text(), QStringLiteral("30"));
    EXPECT_EQ(w->list->sortKey(), 13);
}

TEST_F(SensitivePointWindow, APickIsPostedAndItsReturnDoesNotRebuildTheList) {
    EnterKnownChart(main());
    open();
    const engine::Angle x = sunSaturnMinusMc();
    listPoint(x);
    frmSensitivePoint* w = window();
    const PictureRow* row = find(engine::SU, engine::SA, engine::MC);
    ASSERT_NE(row, nullptr);
    const PictureRow picked = *row;
    int at = 0;
    while (static_cast<const PictureRow*>(&w->model->rows()[size_t(at)]) != row) ++at;

    w->list->revAzideve_DblClick(at);
    const shell::Pick* pick = main().PendingPicks.Peek(picturetools::SensitivePointPick::kEntry);
    ASSERT_NE(pick, nullptr);
    const auto* p = pick->As<picturetools::SensitivePointPick>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Kind, QStringLiteral("0"));
    EXPECT_EQ(p->A, picked.a);
    EXPECT_EQ(p->B, picked.b);
    EXPECT_EQ(p->C, engine::MC);
    EXPECT_EQ(p->Ring, 0);
    EXPECT_EQ(p->Longitude, x);

    // The main window's return lists the picture's point; the list does not follow it.
    QSignalSpy rebuilt(w->list, &picturetoolsui::PictureList::rebuilt);
    main().handBack().Dispatch();
    EXPECT_TRUE(main().handBack().StepLog.contains(QStringLiteral("SensitivePointReturned")));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_FALSE(flags().SensitivePointReturned);

    // The next point is followed again.
    listPoint(Reduce(qint64(x) + 100000));
    EXPECT_EQ(rebuilt.count(), 1);
}

TEST_F(SensitivePointWindow, FamiliesNarrowingAndPersonalSwitches) {
    EnterKnownChart(main());
    open();
    listPoint(radix(engine::SU));
    frmSensitivePoint* w = window();
    w->list->OptionHarmo_Click(4);   // every multiple of 22.5 degrees: a long list
    ASSERT_FALSE(w->ListedRows().empty());

    // A family chosen lists only its own rows.
    for (int f = 0; f < 4; ++f) {
        w->OptFormula[size_t(f)]->click();
        EXPECT_EQ(w->family(), f);
        for (const PictureRow& r : w->ListedRows()) EXPECT_EQ(r.family, f);
    }
    // CheckAR(0): the sums A+B (C the Aries point) of family 0; CheckAR(1) unticks it.
    w->CheckAR[0]->click();
    EXPECT_TRUE(w->OptFormula[0]->isChecked());
    for (const PictureRow& r : w->ListedRows()) EXPECT_EQ(r.c, engine::AR);
    w->CheckAR[1]->click();
    EXPECT_FALSE(w->CheckAR[0]->isChecked());
    EXPECT_TRUE(w->OptFormula[2]->isChecked());
    for (const PictureRow& r : w->ListedRows()) EXPECT_EQ(r.c, engine::AR);
    w->CheckAR[1]->click();

    // Button 1: a personal point in every picture; button 5: personal points only.
    w->OptFormula[0]->click();
    press(1);
    for (const PictureRow& r : w->ListedRows())
        EXPECT_TRUE(r.a <= 5 || r.b <= 5 || r.c <= 5) << r.a << " " << r.b << " " << r.c;
    press(1);
    press(5);
    for (const PictureRow& r : w->ListedRows())
        EXPECT_TRUE(r.a <= 5 && r.b <= 5 && r.c <= 5) << r.a << " " << r.b << " " << r.c;
    press(5);

    // Button 4: the four families into one list.
    press(4);
    std::set<int> families;
    for (const PictureRow& r : w->ListedRows()) families.insert(r.family);
    EXPECT_GT(families.size(), 1u);
    EXPECT_EQ(box(4), QString::number(w->ListedRows().size()));
    // The next rebuild is the chosen family again.
    w->list->rebuild();
    for (const PictureRow& r : w->ListedRows()) EXPECT_EQ(r.family, 0);
}

TEST_F(SensitivePointWindow, TheTransitRadixVersoListLastsUntilARingButton) {
    EnterKnownChart(main());
    open();
    listPoint(radix(engine::SU));
    frmSensitivePoint* w = window();
    w->list->OptionHarmo_Click(4);
    press(6);
    EXPECT_TRUE(w->transitRadixVerso());
    EXPECT_EQ(box(0), QStringLiteral("t=r/v"));
    for (const PictureRow& r : w->ListedRows()) {
        EXPECT_EQ(r.cell(picturetools::SpMark), QStringLiteral("2"));
        EXPECT_EQ(r.handBackKind, 10 + r.family);
    }
    // A class stays in the mode; a ring button leaves it.
    w->list->OptionHarmo_Click(3);
    EXPECT_EQ(box(0), QStringLiteral("t=r/v"));
    w->list->Toolbar1_ButtonClick(1);
    EXPECT_FALSE(w->transitRadixVerso());
    EXPECT_EQ(box(0), panel().state.zavIzidado[0]);
    for (const PictureRow& r : w->ListedRows()) EXPECT_NE(r.cell(picturetools::SpMark), QStringLiteral("2"));
    // Toolbar1 button 5 ("Reset") leaves it too, listing the checked family.
    press(6);
    ASSERT_TRUE(w->transitRadixVerso());
    w->OptFormula[1]->setChecked(true);
    w->Toolbar1Reset->trigger();
    EXPECT_FALSE(w->transitRadixVerso());
    EXPECT_EQ(w->family(), 1);
    for (const PictureRow& r : w->ListedRows()) EXPECT_EQ(r.family, 1);
}

TEST_F(SensitivePointWindow, SwitchesThatDoNothingWhileTheDatesAreEqual) {
    EnterKnownRadix(main());
    main().dtPicker[1]->setValue(QDate(2000, 1, 19));   // the transit date is the birth date
    main().entry().RingDateChanged(1);
    ASSERT_EQ(main().view().DTPicker[0], main().view().DTPicker[1]);
    open();
    listPoint(radix(engine::SU));
    frmSensitivePoint* w = window();
    w->list->OptionHarmo_Click(4);
    const std::vector<PictureRow> before = w->ListedRows();
    press(6);
    EXPECT_FALSE(w->transitRadixVerso());
    w->cmdFilterAspect->click();
    EXPECT_EQ(w->ListedRows().size(), before.size());
    EXPECT_EQ(box(4), QString::number(before.size()));
}

TEST_F(SensitivePointWindow, TheAspectFilterKeepsTaggedRowsUntilTheNextRebuild) {
    EnterKnownChart(main());
    open();
    listPoint(radix(engine::SU));
    frmSensitivePoint* w = window();
    w->list->OptionHarmo_Click(4);
    const size_t all = w->ListedRows().size();
    ASSERT_GT(all, 0u);
    w->cmdFilterAspect->click();
    const std::vector<PictureRow> kept = w->ListedRows();
    EXPECT_LE(kept.size(), all);
    ASSERT_GT(kept.size(), 1u) << "the known chart keeps some rows";
    EXPECT_EQ(box(4), QString::number(kept.size()));
    // The position column holds the tag: a glyph (or two joined by "/") and the ring mark 216 or 217.
    for (const PictureRow& r : kept) {
        const QString tag = r.cell(picturetools::SpPosition);
        ASSERT_GE(tag.size(), 2);
        EXPECT_TRUE(tag.back() == QChar(0xF000 + 216) || tag.back() == QChar(0xF000 + 217)) << tag.toStdString();
    }
    // A header box sorts the kept rows: box 8 by the last factor (C, then B, then A).
    w->list->zavIzidado_Click(8);
    const std::vector<PictureRow> sorted = w->ListedRows();
    ASSERT_EQ(sorted.size(), kept.size());
    for (size_t i = 1; i < sorted.size(); ++i) {
        const auto key = [](const PictureRow& r) { return std::array<int, 3>{r.c, r.b, r.a}; };
        EXPECT_LE(key(sorted[i - 1]), key(sorted[i])) << i;
    }
    w->list->rebuild();
    EXPECT_EQ(w->ListedRows().size(), all);

    // A request on the directed ring leaves the list alone.
    listPoint(radix(engine::SU), 2);
    const size_t directed = w->ListedRows().size();
    w->cmdFilterAspect->click();
    EXPECT_EQ(w->ListedRows().size(), directed);
}

TEST_F(SensitivePointWindow, TheTreeWindowOpensFromLabel2AndFromButton3AboveClass1) {
    EnterKnownChart(main());
    open();
    frmSensitivePoint* w = window();
    for (int k : {1, 2, 0}) {
        w->list->OptionHarmo_Click(k);
        EXPECT_EQ(w->Toolbar2Buttons[3]->isEnabled(), k > 1) << k;
    }
    w->OptFormula[1]->click();
    EXPECT_FALSE(w->Toolbar2Buttons[3]->isEnabled());

    w->Toolbar2_ButtonClick(3);   // class 0: nothing
    EXPECT_FALSE(tools().IsOpen(kTree));
    w->list->OptionHarmo_Click(2);
    press(3);
    EXPECT_TRUE(tools().IsOpen(kTree));
    tools().Window(kTree)->close();

    QTest::mouseDClick(w->Label2, Qt::LeftButton);
    EXPECT_TRUE(tools().IsOpen(kTree));
}

TEST_F(SensitivePointWindow, ReadingReportAndMeaningPane) {
    EnterKnownChart(main());
    open();
    // The point SU+MO-AR of the radix (AR is 0 there), listed as the single factor SU.
    listPoint(Reduce(qint64(radix(engine::SU)) + radix(engine::MO) - radix(engine::AR)), 0, 0, engine::SU);
    frmSensitivePoint* w = window();
    // The window's family A-B-C, then every family at once: the A+B-C row is read with ".".
    w->OptFormula[2]->click();
    press(4);
    const PictureRow* row = find(engine::SU, engine::MO, engine::AR);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->family, 0);
    int at = 0;
    while (static_cast<const PictureRow*>(&w->model->rows()[size_t(at)]) != row) ++at;
    w->list->revAzideve_ItemClick(at);
    // The reference's picture SU+MO-AR (codes 4, 5, 1) and pair SU/MO; SU/AR has no meaning.
    const auto& thai = engine::Names().FactorNames[0];
    const QString name[3] = {thai[size_t(row->a)], thai[size_t(row->b)], thai[size_t(engine::AR)]};
    const QString picture = store::LookupFormulaMeaningPlain(2, row->a + 1, row->b + 1, 1);
    const QString pair = store::LookupFormulaMeaningPlain(3, row->a + 1, row->b + 1, 0);
    ASSERT_FALSE(picture.isEmpty());
    ASSERT_FALSE(pair.isEmpty());
    ASSERT_TRUE(store::LookupFormulaMeaningPlain(3, engine::SU + 1, engine::AR + 1, 0).isEmpty());
    const QString expected = name[0] + u'.' + name[1] + u'.' + name[2] + QStringLiteral("\r\n") + picture +
                             QStringLiteral("\r\n\r\n") + name[0] + u'/' + name[1] + QStringLiteral("\r\n") + pair;
    EXPECT_EQ(w->txtResult->toPlainText().trimmed(), shellui::ForResultBox(expected).trimmed());

    // Button 2 writes the rows with their summary lines into the report pane; class 4 leaves it.
    w->OptFormula[0]->click();
    w->list->OptionHarmo_Click(3);
    ASSERT_FALSE(w->ListedRows().empty());
    QTextEdit* pane = listingsui::ReportPane(main());
    ASSERT_NE(pane, nullptr);
    pane->setPlainText(QStringLiteral("old"));
    w->list->OptionHarmo_Click(4);
    press(2);
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("old"));
    w->list->OptionHarmo_Click(3);
    press(2);
    const PictureRow first = w->ListedRows().front();
    const QString line = QLatin1Char('=') + engine::FactorCode(engine::Names(), first.a) + u'+' +
                         engine::FactorCode(engine::Names(), first.b) + u'-';
    EXPECT_TRUE(pane->toPlainText().contains(line)) << line.toStdString() << "\n" << pane->toPlainText().left(300).toStdString();
    EXPECT_EQ(pane->toPlainText().count(QRegularExpression(QStringLiteral("^=.*\\]$"),
                                                           QRegularExpression::MultilineOption)),
              int(w->ListedRows().size()));

    // Button 8 hides and shows the meaning pane without listing.
    QSignalSpy rebuilt(w->list, &picturetoolsui::PictureList::rebuilt);
    press(8);
    EXPECT_FALSE(w->txtResult->isVisible());
    press(8);
    EXPECT_TRUE(w->txtResult->isVisible());
    EXPECT_EQ(rebuilt.count(), 0);
}

TEST_F(SensitivePointWindow, ARightPressDragsTheClickedRowWithTheKindOfItsRing) {
    EnterKnownChart(main());
    open();
    listPoint(radix(engine::SU));
    frmSensitivePoint* w = window();
    w->list->OptionHarmo_Click(4);
    // Toolbar1: 1 radix, 2 directed, 3 transit; kinds 20 radix, 21 transit, 22 directed.
    const struct { int button, ring, kind; } cases[] = {{1, 0, 20}, {2, 2, 22}, {3, 1, 21}};
    for (const auto& c : cases) {
        w->list->Toolbar1_ButtonClick(c.button);
        ASSERT_FALSE(w->ListedRows().empty()) << c.button;
        EXPECT_EQ(w->ListedRows().front().ring, c.ring);
        w->list->revAzideve_ItemClick(0);
        w->list->revAzideve_MouseDown(0, Qt::RightButton);
        EXPECT_EQ(w->list->DragSourceKind, c.kind) << c.button;
        EXPECT_EQ(w->list->PictureDragSource, 2);
        EXPECT_EQ(w->list->PictureDragActive, -1);
        const shellui::ControlRef payload = w->list->DragPayload(0);
        EXPECT_EQ(payload.window, kWindow);
        w->list->revAzideve_MouseDown(0, Qt::LeftButton);
        EXPECT_EQ(w->list->PictureDragActive, 0);
    }
}
