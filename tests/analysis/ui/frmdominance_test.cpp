// The dominance window through the composed main window: opened by the analysis menu,
// its caption and place, the result list and its total for the known chart, the Sun's
// and the Moon's own columns, the neighbour pairs by hand, the chart choice, the
// recompute only when asked, and the width toggle.
#include "analysis/ui/frmdominance.h"

#include "shell/ui/chartentrypanel.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <QToolButton>

#include <algorithm>
#include <vector>

using analysisui::frmDominance;

namespace {

const QString kName = QString(shell::windows::frmDominance);

// Column indices of the result list (0-based).
constexpr int kMark = 1, kName_ = 3, kScore = 4, kMC = 7, kSU = 9, kMO = 11, kSuMo = 17, kShare = 19;
constexpr int kMcSu = 15, kAsSu = 16;

long long Number(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const long long v = t.toLongLong(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return v;
}

class DominanceWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        analysisui::RegisterDominanceWindow(tools());
        Start();
        testsupport::EnterKnownChart(main());
    }
    frmDominance* open() {
        auto* menus = main().part<shellui::MainMenus>();
        QAction* item = menus->Item(QStringLiteral("mnuAnalysis"), 0);
        EXPECT_NE(item, nullptr);
        if (!item) return nullptr;
        EXPECT_EQ(item->text(), QStringLiteral("ดาวเด่นในดวง - Aspect Dominance"));
        item->trigger();
        return tools().WindowAs<frmDominance>(kName);
    }
    // The texts of a list row as shown (column c of row i).
    static QString text(QTreeView* list, int i, int c) { return list->model()->index(i, c).data().toString(); }
    static int rowCount(QTreeView* list) { return list->model()->rowCount(); }
    int row(frmDominance* w, const QString& name) {
        for (int i = 0; i < rowCount(w->lvwFilter); ++i)
            if (text(w->lvwFilter, i, kName_) == name) return i;
        return -1;
    }
    QStringList texts(QTreeView* list) {
        QStringList out;
        for (int i = 0; i < rowCount(list); ++i)
            for (int c = 0; c < list->model()->columnCount(); ++c) out << text(list, i, c);
        return out;
    }
};

TEST_F(DominanceWindow, OpensFromTheMenuCaptionedWithTheNameOnTheRadixBesideTheMainWindow) {
    main().panel().txtName->setText(QStringLiteral("สมชาย"));
    frmDominance* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" ดาวเด่น - สมชาย"));
    EXPECT_TRUE(w->optType[0]->isChecked());
    EXPECT_FALSE(w->optType[1]->isChecked());
    EXPECT_EQ(w->ring(), 0);
    EXPECT_TRUE(w->DominanceOpen());
    EXPECT_EQ(w->Text1->toPlainText(), QStringLiteral("ดาว\nโคจร \nเข้า->สู่"));
    EXPECT_TRUE(w->Text1->isReadOnly());
    // Its top 1000 twips below the main window's; its right edge at the main window's
    // left edge, or 100 twips from the screen's left when that would be off it.
    EXPECT_EQ(w->frameGeometry().top(), main().frameGeometry().top() + shellui::TwipsToPixels(1000));
    const int left = main().frameGeometry().left() - w->frameGeometry().width();
    EXPECT_EQ(w->frameGeometry().left(), left < 0 ? shellui::TwipsToPixels(100) : left);
    EXPECT_EQ(open(), w);
    EXPECT_EQ(tools().OpenCount(kName), 1);
}

TEST_F(DominanceWindow, ListsAllNineteenBodiesHighestFirstWithTheirSharesAndTheTotal) {
    frmDominance* w = open();
    ASSERT_NE(w, nullptr);
    QTreeView* list = w->lvwFilter;
    ASSERT_EQ(rowCount(list), 20);
    long long sum = 0, previous = -1;
    double shares = 0;
    for (int i = 0; i < 19; ++i) {
        const auto r = [&](int c) { return text(list, i, c); };
        SCOPED_TRACE(r(kName_).toStdString());
        const long long score = Number(r(kScore));
        if (previous >= 0) {
            EXPECT_LE(score, previous);
        }
        previous = score;
        // The score is the sum of the counted fields MC .. SM as listed (each already a
        // whole number); the AR/SU midpoint is not among them.
        long long parts = 0;
        for (int c = kMC; c <= kSuMo; ++c) parts += Number(r(c));
        EXPECT_EQ(score, parts);
        sum += score;
        shares += r(kShare).toDouble();
        // The mark is "*" or empty.
        EXPECT_TRUE(r(kMark).isEmpty() || r(kMark) == QStringLiteral("*"));
    }
    EXPECT_EQ(text(list, 19, kName_), QStringLiteral("    Total"));
    EXPECT_EQ(Number(text(list, 19, kScore)), sum);
    EXPECT_EQ(text(list, 19, kShare), QStringLiteral("100.00"));
    EXPECT_GT(sum, 0);
    EXPECT_NEAR(shares, 100.0, 19 * 0.005 + 1e-9);

    // The Sun scores nothing with itself nor on the midpoints that hold it; the Moon
    // nothing with itself nor on SU/MO.
    const int sun = row(w, QStringLiteral("Sun"));
    const int moon = row(w, QStringLiteral("Moon"));
    ASSERT_GE(sun, 0);
    ASSERT_GE(moon, 0);
    for (int c : {kSU, kMcSu, kAsSu, kSuMo}) EXPECT_EQ(text(list, sun, c), QStringLiteral("0")) << c;
    for (int c : {kMO, kSuMo}) EXPECT_EQ(text(list, moon, c), QStringLiteral("0")) << c;
    // Only the glyph, mark, score and share show; the digit code column is folded.
    EXPECT_EQ(list->columnWidth(kName_), 0);
    EXPECT_EQ(list->columnWidth(20), 0);
    EXPECT_GT(list->columnWidth(kScore), 0);
}

TEST_F(DominanceWindow, PairsTheNeighbouringBodiesLessThanFortyFiveDegreesApart) {
    frmDominance* w = open();
    ASSERT_NE(w, nullptr);
    // By hand from the radix: SU..PL without the node, by position, consecutive
    // bodies under 45 degrees apart, then the last with the first across 0 Aries.
    const auto& pos = main().state().ChartPositions[0];
    std::vector<engine::Angle> p;
    for (int f : {3, 4, 6, 7, 8, 9, 10, 11, 12, 13}) p.push_back(pos[size_t(f)]);
    std::sort(p.begin(), p.end());
    std::vector<engine::Angle> earlier;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        if (p[i + 1] - p[i] < 162000) earlier.push_back(p[i]);
    if (p.front() + 1296000 - p.back() < 162000) earlier.push_back(p.back());
    ASSERT_EQ(rowCount(w->lvwJornInto), int(earlier.size()));
    ASSERT_FALSE(earlier.empty());
    for (size_t i = 0; i < earlier.size(); ++i)
        EXPECT_EQ(text(w->lvwJornInto, int(i), 2).toLongLong(), earlier[i]) << i;
    EXPECT_TRUE(w->lvwJornInto->isColumnHidden(2));
}

TEST_F(DominanceWindow, RecomputesOnlyWhenAskedForTheChosenRing) {
    frmDominance* w = open();
    ASSERT_NE(w, nullptr);
    const QStringList radix = texts(w->lvwFilter);

    w->optType[1]->click();
    EXPECT_EQ(w->ring(), 1);
    EXPECT_TRUE(w->optType[1]->isChecked());
    const QStringList transit = texts(w->lvwFilter);
    EXPECT_NE(transit, radix);
    w->optType[0]->click();
    EXPECT_EQ(texts(w->lvwFilter), radix);

    // A new chart and name in the main window: the list and caption wait for the user.
    main().panel().txtName->setText(QStringLiteral("ใหม่"));
    main().txtTime[0]->setText(QStringLiteral("03:00:00"));
    main().dtPicker[0]->setValue(QDate(1985, 7, 2));
    main().entry().RingDateChanged(0);
    EXPECT_EQ(texts(w->lvwFilter), radix);
    EXPECT_NE(w->windowTitle(), QStringLiteral(" ดาวเด่น - ใหม่"));

    QTest::mouseClick(w->cmdRefresh, Qt::LeftButton);
    const QStringList fresh = texts(w->lvwFilter);
    EXPECT_NE(fresh, radix);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" ดาวเด่น - ใหม่"));

    // A double-click on the list recomputes too.
    main().dtPicker[0]->setValue(QDate(1972, 11, 23));
    main().entry().RingDateChanged(0);
    EXPECT_EQ(texts(w->lvwFilter), fresh);
    const QRect rect = w->lvwFilter->visualRect(w->lvwFilter->model()->index(0, kScore));
    ASSERT_TRUE(rect.isValid());
    // A double-click is a press, a release, then the double press.
    QTest::mouseClick(w->lvwFilter->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(w->lvwFilter->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_NE(texts(w->lvwFilter), fresh);

    // The transit again; a choice outside the two is ignored.
    w->optType_Click(1);
    EXPECT_EQ(texts(w->lvwFilter), transit);
    w->optType_Click(5);
    EXPECT_EQ(w->ring(), 1);
}

TEST_F(DominanceWindow, Label1TogglesTheListWidthAndTheCodeColumn) {
    frmDominance* w = open();
    ASSERT_NE(w, nullptr);
    // The narrow list holds its shown columns (at least its design 2025 twips); the
    // wide one adds the code column's 600.
    const int narrow = w->lvwFilter->width();
    EXPECT_GE(narrow, shellui::TwipsToPixels(2025));
    QTest::mouseClick(w->Label1, Qt::LeftButton);
    EXPECT_EQ(w->lvwFilter->width(), narrow + shellui::TwipsToPixels(600));
    EXPECT_EQ(w->lvwFilter->columnWidth(20), shellui::TwipsToPixels(600));
    QTest::mouseClick(w->Label1, Qt::LeftButton);
    EXPECT_EQ(w->lvwFilter->width(), narrow);
    EXPECT_EQ(w->lvwFilter->columnWidth(20), 0);
}

TEST_F(DominanceWindow, HidesWithTheMinimisedMainWindowAndClosingClearsItsOpenFlag) {
    frmDominance* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    tools().HideAll();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(tools().OpenCount(kName), 1);
    tools().RestoreAll();
    EXPECT_TRUE(w->isVisible());
    w->close();
    EXPECT_FALSE(w->DominanceOpen());
    EXPECT_EQ(tools().OpenCount(kName), 0);
}

}  // namespace
