// The midpoint tree window through the composed main window: opened by the hit
// list's "Integrated Midpoint Tree" button, it writes MidpointListing.html into the
// data folder and shows it; the page follows the main list only on a refresh; the
// filter leaves out empty tree rows; a page that cannot be written is reported and
// the old page stays shown.
#include "midpointwindow_fixture.h"
#include "midpoints/ui/frmmidpointlisting.h"
#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "search/ui/hitlistpanel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTextBrowser>

#include <cerrno>
#include <cstring>

namespace {

using midpointsui::frmMidpointListing;

class ListingWindow : public midpointstest::MidpointWindow {
protected:
    void SetUp() override {
        MidpointWindow::SetUp();
        panel = main().part<searchui::HitListPanel>();
        ASSERT_TRUE(panel);
        QFile::remove(pagePath());
        QDir(pagePath()).removeRecursively();
    }
    void TearDown() override {
        QDir(pagePath()).removeRecursively();
        MidpointWindow::TearDown();
    }
    static QString pagePath() { return platform::DataFolder() + QStringLiteral("/MidpointListing.html"); }
    static QString pageFile() {
        QFile f(pagePath());
        return f.open(QIODevice::ReadOnly) ? platform::FromCp874(f.readAll()) : QString();
    }
    frmMidpointListing* open() {
        auto* button = main().findChild<QAction*>(QStringLiteral("Toolbar14(1)"));
        if (!button || !button->isEnabled()) return nullptr;
        button->trigger();
        return tools().WindowAs<frmMidpointListing>(shell::windows::frmMidpointListing);
    }
    QString shown(frmMidpointListing* w) {
        return w->findChild<QTextBrowser*>(QStringLiteral("brwWebBrowser"))->toPlainText();
    }
    void List(int factor) {
        panel->ShowPointHits(0, factor, factor, factor, main().state().ChartPositions[0][size_t(factor)], 0);
    }
    static int Rows(const QString& page) { return int(page.count(QStringLiteral("</tr>"))); }

    searchui::HitListPanel* panel = nullptr;
};

TEST_F(ListingWindow, EmptyListGivesTheWholeTreeAndTheFilterLeavesItsRowsOut) {
    panel->model->setRows({});
    frmMidpointListing* w = open();
    ASSERT_TRUE(w) << "Toolbar14(1) opens the registered window";
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Integrated Midpoint Tree"));
    const QString page = pageFile();
    ASSERT_TRUE(page.startsWith(QStringLiteral(
        "<html><head><title></title><meta http-equiv='Content-Type' content='text/html; charset=tis-620'>")));
    // Head row, the 0 row, seven pairs, the 180 row; the cross's three rows.
    EXPECT_EQ(Rows(page), 10 + 3);
    EXPECT_TRUE(page.contains(QStringLiteral("<div align='center'>-157.5</div>")));
    EXPECT_TRUE(shown(w).contains(QStringLiteral("-157.5")));

    auto* filter = w->findChild<QAction*>(QStringLiteral("Toolbar1(2)"));
    ASSERT_TRUE(filter && filter->isCheckable());
    filter->trigger();
    EXPECT_TRUE(w->filter());
    EXPECT_EQ(Rows(pageFile()), 1 + 3) << "only the head row and the cross";
    EXPECT_FALSE(shown(w).contains(QStringLiteral("-157.5")));
    filter->trigger();
    EXPECT_EQ(Rows(pageFile()), 10 + 3);
    EXPECT_FALSE(w->findChild<QAction*>(QStringLiteral("Toolbar1(3)"))->isEnabled()) << "no command yet";
}

TEST_F(ListingWindow, PageFollowsTheMainListOnlyOnRefresh) {
    testsupport::EnterKnownChart(main());
    List(engine::SU);
    frmMidpointListing* w = open();
    ASSERT_TRUE(w);
    ASSERT_FALSE(panel->model->rows().empty());
    EXPECT_EQ(w->copy().rows.size(), panel->model->rows().size());
    const QString sunPage = pageFile();
    EXPECT_EQ(w->shownPath(), pagePath());

    List(engine::MO);
    EXPECT_EQ(pageFile(), sunPage) << "a new point leaves the page";
    w->findChild<QAction*>(QStringLiteral("Toolbar1(1)"))->trigger();
    EXPECT_NE(pageFile(), sunPage);
    EXPECT_EQ(w->copy().HitListRequest[1], engine::MO);
}

TEST_F(ListingWindow, UnwritablePageIsReportedAndTheOldOneStaysShown) {
    testsupport::EnterKnownChart(main());
    List(engine::SU);
    frmMidpointListing* w = open();
    ASSERT_TRUE(w);
    const QString before = shown(w);
    ASSERT_FALSE(before.isEmpty());
    // The page's name taken by a folder: the write cannot replace it.
    ASSERT_TRUE(QFile::remove(pagePath()));
    ASSERT_TRUE(QDir().mkpath(pagePath()));
    List(engine::MO);
    asked.clear();
    w->findChild<QAction*>(QStringLiteral("Toolbar1(1)"))->trigger();
    ASSERT_EQ(asked.size(), 1);
    // The reason said with it, as every page writer says it.
    EXPECT_EQ(asked[0], QStringLiteral("บันทึกไฟล์ %1 ไม่ได้ หน้าเดิมยังอยู่ครบ\r\nชื่อนี้เป็นโฟลเดอร์ ไม่ใช่ไฟล์ (%2)")
                            .arg(pagePath(), QString::fromLocal8Bit(std::strerror(EISDIR))));
    EXPECT_EQ(shown(w), before);
}

}  // namespace
